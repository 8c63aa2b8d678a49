#pragma once

// What a launcher controller needs without a desktop: an icon store that draws made-up app
// icons, executors that run at once, a main queue drained by hand, pages of fixture apps and a
// made-up desktop picture. For the launcher's tests, its probe program and its benchmarks.

#include "FixtureWallpaper.h"
#include "InlineExecutor.h"
#include "Kestrane/grid/GridView.h"
#include "Kestrane/launcher/LauncherController.h"
#include "KestraneCore/icons/IconStore.h"
#include "ManualMainQueue.h"

#include <QColor>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QTemporaryDir>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace kestrane::test {

inline QColor fixtureColour(std::size_t index) {
    return QColor::fromHsv(static_cast<int>((index * 47) % 360), 170, 225);
}

// A rounded tile with a gradient, a little darker for the dark variant.
inline QImage fixtureIcon(const std::filesystem::path& file, int side) {
    const std::string name = file.stem().string();
    const QColor colour = fixtureColour(std::hash<std::string>{}(name));
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF tile(side * 0.09, side * 0.09, side * 0.82, side * 0.82);
    QPainterPath path;
    path.addRoundedRect(tile, side * 0.19, side * 0.19);
    QLinearGradient gradient(tile.topLeft(), tile.bottomLeft());
    gradient.setColorAt(0, colour.lighter(125));
    gradient.setColorAt(1, colour.darker(120));
    p.fillPath(path, gradient);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 200));
    p.drawEllipse(tile.center(), tile.width() * 0.2, tile.width() * 0.2);
    return image;
}

inline AppRecord fixtureApp(int index) {
    AppRecord record;
    const std::string name = "App " + std::to_string(index + 1);
    record.identity = AppIdentity("org.example.app" + std::to_string(index), "/Applications/" + name + ".app");
    record.displayName = name;
    record.fileName = name + ".app";
    return record;
}

// `count` apps on pages of `perPage`.
inline GridView::Pages fixturePages(int count, int perPage) {
    GridView::Pages pages;
    for (int i = 0; i < count; ++i) {
        if (i % perPage == 0) pages.emplace_back();
        const AppRecord record = fixtureApp(i);
        pages.back().push_back(GridView::Item::app(record, QString::fromStdString(record.displayName)));
    }
    return pages;
}

// The services of a controller; the wallpaper renders on `wallpaperExecutor` (at once unless
// the test gives its own).
class LauncherFixture {
public:
    explicit LauncherFixture(WindowSystem& windowSystem, std::optional<std::filesystem::path> wallpaper = std::nullopt,
                             std::shared_ptr<Executor> wallpaperExecutor = nullptr)
        : windowSystem_(windowSystem),
          wallpaper_(std::move(wallpaper)),
          wallpaperExecutor_(wallpaperExecutor ? std::move(wallpaperExecutor) : std::make_shared<InlineExecutor>()),
          iconExecutor_(std::make_shared<InlineExecutor>()),
          iconStore_(
              std::filesystem::path(cache_.path().toStdString()), 200,
              [](const std::filesystem::path& file, int side) -> std::optional<QImage> {
                  return fixtureIcon(file, side);
              },
              iconExecutor_, iconExecutor_, mainQueue) {}

    LauncherController::Services services(std::function<bool()> reducesMotion = [] { return false; }) {
        return LauncherController::Services{
            .grid = GridView::Services{iconStore_, mainQueue, titles_},
            .windowSystem = windowSystem_,
            .mainQueue = mainQueue,
            .wallpaperExecutor = wallpaperExecutor_,
            .reportedPicture = [picture = wallpaper_] { return picture; },
            // No store: only the reported picture counts.
            .wallpaperStore = std::filesystem::path(cache_.path().toStdString()) / "no-store",
            .wallpaperCache = {},
            .reducesMotion = std::move(reducesMotion),
            // Built and searched at once; the answers wait on the main queue.
            .searchIndexExecutor = search_,
            .searchExecutor = search_,
        };
    }

    ManualMainQueue mainQueue;

private:
    WindowSystem& windowSystem_;
    std::optional<std::filesystem::path> wallpaper_;
    std::shared_ptr<Executor> wallpaperExecutor_;
    std::shared_ptr<Executor> iconExecutor_;
    InlineExecutor titles_;
    std::shared_ptr<Executor> search_ = std::make_shared<InlineExecutor>();
    QTemporaryDir cache_;
    IconStore iconStore_;
};

}  // namespace kestrane::test
