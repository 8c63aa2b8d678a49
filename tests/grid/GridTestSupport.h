#pragma once

#include "Kestrane/GridView.h"
#include "KestraneCore/IconStore.h"
#include "animation/Animator.h"
#include "animation/MediaClock.h"
#include "support/ManualExecutor.h"
#include "support/ManualMainQueue.h"
#include "support/TemporaryDirectory.h"

#include <QApplication>
#include <QColor>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace kestrane::test {

// The widgets' application, on the offscreen platform (ctest sets it; a run of the whole program
// sets it here).
inline void ensureApplication() {
    if (QCoreApplication::instance()) return;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "grid_tests";
    static char* argv[] = {name, nullptr};
    new QApplication(argc, argv);
}

// A colour per app path, so a test can tell which icon a cell shows.
inline QColor iconColour(const std::string& path) {
    const auto hash = std::hash<std::string>{}(path);
    return QColor::fromRgb(static_cast<QRgb>(0xFF000000u | (hash & 0xFFFFFFu)));
}

inline AppRecord appRecord(const std::string& name, int modified = 1000, bool available = true) {
    AppRecord record;
    record.identity = AppIdentity("org.example." + name, "/Applications/" + name + ".app");
    record.displayName = name;
    record.fileName = name + ".app";
    record.isAvailable = available;
    record.modificationDate = Date(std::chrono::seconds(modified));
    return record;
}

inline GridView::Item appItem(const std::string& name, bool canUninstall = false) {
    return GridView::Item::app(appRecord(name), QString::fromStdString(name), canUninstall);
}

inline GridView::Item folderItem(const std::string& name, int apps, Uuid id = Uuid::random()) {
    std::vector<AppRecord> records;
    for (int i = 0; i < apps; ++i) records.push_back(appRecord(name + "-" + std::to_string(i)));
    return GridView::Item::folder(id, std::move(records), QString::fromStdString(name));
}

// 1440 × 900 points, 7 × 5, no Dock.
inline GridMetrics standardMetrics(double width = 1440, double height = 900, int columns = 7, int rows = 5) {
    GridMetrics::Input input;
    input.size = {width, height};
    input.safeAreaTop = 25;
    input.columns = columns;
    input.rows = rows;
    return GridMetrics(input);
}

// A grid with every source of work run by hand: the icon store's executors, the title
// renderer and the main queue; media time moves only by hand.
class GridFixture : public ::testing::Test {
protected:
    GridFixture() {
        ensureApplication();
        clock.advance(std::chrono::seconds(100));
    }
    ~GridFixture() override {
        grid.reset();
        Animator::update();
    }

    IconRenderer::IconOfFile iconOfFile() {
        return [this](const std::filesystem::path& file, int side) -> std::optional<QImage> {
            ++iconCalls;
            if (giveNoIcons) return std::nullopt;
            QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
            image.fill(iconColour(file.string()));
            return image;
        };
    }

    std::unique_ptr<GridView> makeGrid(const GridMetrics& metrics = standardMetrics()) {
        auto view = std::make_unique<GridView>(services, metrics);
        view->setIconVariant("-Light");
        return view;
    }

    // Runs every job of every queue until none is left.
    void deliver() {
        for (int ran = 1; ran > 0;) {
            ran = storeExecutor.runUntilIdle() + renderers.runUntilIdle() + titles.runUntilIdle() + main.drain();
        }
    }

    // Runs the icon store and the main queue, leaving titles waiting.
    void deliverIcons() {
        for (int ran = 1; ran > 0;) ran = storeExecutor.runUntilIdle() + renderers.runUntilIdle() + main.drain();
    }

    ManualClock clock;
    ScopedMediaClock scopedClock{clock};
    TemporaryDirectory temporary;
    ManualMainQueue main;
    std::shared_ptr<ManualExecutor> storeExecutor_ = std::make_shared<ManualExecutor>(clock);
    std::shared_ptr<ManualExecutor> renderers_ = std::make_shared<ManualExecutor>(clock);
    ManualExecutor& storeExecutor = *storeExecutor_;
    ManualExecutor& renderers = *renderers_;
    ManualExecutor titles{clock};
    int iconCalls = 0;
    bool giveNoIcons = false;
    IconStore store{temporary / "Icons", 500, iconOfFile(), storeExecutor_, renderers_, main, clock};
    GridView::Services services{store, main, titles};
    std::unique_ptr<GridView> grid;
};

// The colour at a point of an image given in points.
inline QColor pixelAt(const QImage& image, QPointF point, double scale) {
    return image.pixelColor(static_cast<int>(point.x() * scale), static_cast<int>(point.y() * scale));
}

}  // namespace kestrane::test
