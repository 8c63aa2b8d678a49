#pragma once

// What the launcher's benchmarks share: a widget application offscreen on one screen of their
// choosing, and a launcher over the tests' fixture apps and desktop picture whose media time
// moves by hand.

#include "Kestrane/launcher/LauncherController.h"
#include "Kestrane/layout/LayoutFolderAdapter.h"
#include "animation/Animator.h"
#include "animation/MediaClock.h"
#include "foundation/SerialExecutor.h"
#include "support/LauncherFixture.h"
#include "windowing/WindowSystem.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include <chrono>
#include <memory>
#include <string>

namespace kestrane::bench {

// A folder for the benchmark's files, removed when the program ends.
inline QTemporaryDir& folder() {
    static QTemporaryDir dir;
    return dir;
}

// Makes the application once, offscreen on one screen of `width` × `height` points at 2 pixels
// per point. The screen has the pixels and Qt scales points to them, as on an X11 screen at 2×:
// the offscreen platform's own device ratio would give windows a store of half the pixels, and
// every frame a scaled copy into it that no real screen makes.
inline void ensureApplication(const char* program, const char* screen, int width, int height) {
    if (QApplication::instance() != nullptr) return;
    const QString config = folder().filePath(QStringLiteral("screens.json"));
    QFile file(config);
    if (file.open(QIODevice::WriteOnly))
        file.write(QStringLiteral(R"({"screens": [{"name": "%1", "x": 0, "y": 0, "width": %2, "height": %3,
                   "logicalDpi": 96, "dpr": 1}]})")
                       .arg(QString::fromUtf8(screen))
                       .arg(width * 2)
                       .arg(height * 2)
                       .toUtf8());
    file.close();
    qputenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + config).toLocal8Bit());
    qputenv("QT_SCALE_FACTOR", "2");
    static int argc = 1;
    static std::string name;
    name = program;
    static char* argv[] = {name.data(), nullptr};
    new QApplication(argc, argv);
}

// A launcher over a dark desktop picture (rendered by the wallpaper executor), not yet shown.
struct OffscreenLauncher {
    OffscreenLauncher() {
        const QString picture = folder().filePath(QStringLiteral("desktop.png"));
        test::fixtureWallpaper(QSize(3840, 2400), true).save(picture);
        clock.advance(std::chrono::seconds(100));
        fixture = std::make_unique<test::LauncherFixture>(*windows, picture.toStdString(), executor);
        launcher = std::make_unique<LauncherController>(fixture->services());
    }
    ~OffscreenLauncher() {
        adapter.reset();
        launcher.reset();
        Animator::update();
    }
    OffscreenLauncher(const OffscreenLauncher&) = delete;
    OffscreenLauncher& operator=(const OffscreenLauncher&) = delete;

    // Runs the picture's rendering and the main queue's jobs, and the animations at this time.
    void settle() {
        executor->drain();
        fixture->mainQueue.drain();
        Animator::update();
    }
    void step(double seconds) {
        clock.advance(std::chrono::duration_cast<Clock::Duration>(std::chrono::duration<double>(seconds)));
        Animator::update();
    }

    // Pages of `apps` fixture apps, 35 a page, with the folder (20 more apps) in the ninth place.
    GridView::Pages pagesWithFolder(int apps) const {
        GridView::Pages pages = test::fixturePages(apps, 35);
        std::vector<AppRecord> inside;
        for (int i = 0; i < 20; ++i) inside.push_back(test::fixtureApp(100 + i));
        pages[0][8] = GridView::Item::folder(folderID, inside, QStringLiteral("Games"));
        return pages;
    }
    // Opens the folder as the layout controller does: the overlay grows out of the icon and
    // the main grid blurs.
    void openFolder() {
        adapter = LayoutFolderAdapter::make(*launcher, folderID, QStringLiteral("Games"), 20);
        GridView::Pages pages(1);
        for (int i = 0; i < 20; ++i) {
            const AppRecord record = test::fixtureApp(100 + i);
            pages[0].push_back(GridView::Item::app(record, QString::fromStdString(record.displayName)));
        }
        adapter->grid().setPages(pages);
        settle();
        const Rect icon = launcher->grid().metrics().iconFrameInCell();
        const auto from = launcher->grid().rectInView(ItemID::folder(folderID),
                                                      QRectF(icon.minX(), icon.minY(), icon.width(), icon.height()));
        adapter->present(from);
        launcher->grid().setBlurred(true, 0.2);
        opened = MediaClock::now();
    }
    void closeFolder() {
        adapter->dismiss(false, std::nullopt);
        adapter.reset();
        launcher->grid().setBlurred(false, 0);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        Animator::update();
    }

    ManualClock clock;
    ScopedMediaClock media{clock};
    std::unique_ptr<WindowSystem> windows = WindowSystem::create();
    std::shared_ptr<SerialExecutor> executor = std::make_shared<SerialExecutor>("wallpaper");
    std::unique_ptr<test::LauncherFixture> fixture;
    std::unique_ptr<LauncherController> launcher;
    Uuid folderID = Uuid::random();
    std::shared_ptr<LayoutFolderAdapter> adapter;
    double opened = 0;  // media time the folder last began to open
};

}  // namespace kestrane::bench
