// Renders an open folder and the rename field over the launcher, without a display, to look at.
//
//   kestrane_folder_probe snapshot <folder>
//       writes PNG files for light and dark, on a 2560 × 1600 and a 1440 × 900 screen: the
//       folder growing out of its icon, the folder open on its first page, its name being
//       renamed, and an app's name being renamed on glass over the main grid.
#include "Kestrane/launcher/FolderOverlay.h"
#include "Kestrane/launcher/LauncherController.h"
#include "Kestrane/launcher/RenameField.h"
#include "Kestrane/layout/LayoutFolderAdapter.h"
#include "LauncherFixture.h"
#include "ProbeSnapshots.h"
#include "animation/Animator.h"
#include "animation/MediaClock.h"
#include "windowing/WindowSystem.h"

#include <QApplication>
#include <QCursor>
#include <QDir>
#include <QLineEdit>
#include <QPainter>
#include <QScreen>
#include <QTemporaryDir>

#include <chrono>
#include <cstdio>
#include <cstring>

using namespace kestrane;

namespace {

// The main grid's pages with a folder of `count` apps in the ninth place.
GridView::Pages pagesWithFolder(const Uuid& folder, int count, int perPage) {
    // The folder replaces the item at index 8 instead of being inserted, so the first page keeps
    // its size. That page must hold at least nine items, since neither index is checked.
    GridView::Pages pages = test::fixturePages(40, perPage);
    std::vector<AppRecord> apps;
    // Numbers from 100 up, as in folderPages, so the folder's icon and its open pages show the
    // same apps.
    for (int i = 0; i < count; ++i) apps.push_back(test::fixtureApp(100 + i));
    pages[0][8] = GridView::Item::folder(folder, apps, QStringLiteral("Games"));
    return pages;
}

// Splits `count` apps into pages of `perPage`, the last one taking the rest: 25 apps at 21 to a
// page start new pages at i = 0 and i = 21, which gives 21 and 4. A count of 0 gives no pages;
// `perPage` must not be 0, as it divides.
GridView::Pages folderPages(int count, int perPage) {
    GridView::Pages pages;
    for (int i = 0; i < count; ++i) {
        if (i % perPage == 0) pages.emplace_back();
        const AppRecord record = test::fixtureApp(100 + i);
        pages.back().push_back(GridView::Item::app(record, QString::fromStdString(record.displayName)));
    }
    return pages;
}

// The body runs once for each appearance with a new fixture and launcher, while the clock and the
// window system carry on from one to the next. Within an appearance one launcher serves both
// screens, so each pass of the loop has to put it back as it found it.
int snapshot(int argc, char** argv) {
    return test::snapshotEachAppearance(argc, argv, [](test::SnapshotRun& run, const test::SnapshotAppearance& look) {
        ManualClock& clock = run.clock;
        const QDir& out = run.out;
        const bool dark = look.dark;
        const QString& appearance = look.name;
        // One failed write makes the result false for good. `shoot` writes before it looks at
        // `ok`, so the later pictures are still made.
        bool ok = true;
        test::LauncherFixture fixture(run.windowSystem, look.picture);
        LauncherController launcher(fixture.services());
        // Media time stands still unless it is moved here. The clock goes first so that the
        // animations see the new time, and the queue is drained last to run what they have put on
        // it.
        const auto step = [&](double seconds) {
            clock.advance(std::chrono::duration_cast<Clock::Duration>(std::chrono::duration<double>(seconds)));
            Animator::update();
            fixture.mainQueue.drain();
        };
        launcher.grid().setIconVariant(
            GridView::iconVariant(dark ? DesktopSettings::Appearance::dark : DesktopSettings::Appearance::light));
        // The grid's item, the adapter and the search for the icon's frame must all use this one
        // id.
        const Uuid folder = Uuid::random();
        launcher.grid().setPages(pagesWithFolder(folder, 25, launcher.gridShape.columns * launcher.gridShape.rows));

        // Leaves the clock alone, so a picture shows the moment that the last `step` reached.
        const auto shoot = [&](const QString& name) {
            fixture.mainQueue.drain();
            Animator::update();
            // The window as painted, with the widgets over its layers (a rename field).
            ok = test::writePng(launcher.window().grab().toImage(), out.filePath(name)) && ok;
        };

        // The launcher opens on the screen with the pointer, so the pointer has to move before
        // `show`.
        for (QScreen* screen : QGuiApplication::screens()) {
            QCursor::setPos(screen->geometry().center());
            const QString size =
                QStringLiteral("%1x%2").arg(screen->geometry().width()).arg(screen->geometry().height());
            launcher.show();
            step(1);

            // The folder, growing out of its icon.
            const auto adapter = LayoutFolderAdapter::make(launcher, folder, QStringLiteral("Games"), 25);
            FolderOverlay& overlay = *adapter->overlay();
            // Three rows to a page, however many the main grid has. The 25 must match the count
            // given to the adapter and the grid's folder.
            overlay.grid().setPages(folderPages(25, launcher.gridShape.columns * 3));
            // The icon's frame is relative to its cell; `rectInView` turns it into the place in
            // the grid from which the folder grows.
            const Rect icon = launcher.grid().metrics().iconFrameInCell();
            const auto from = launcher.grid().rectInView(ItemID::folder(folder),
                                                         QRectF(icon.minX(), icon.minY(), icon.width(), icon.height()));
            launcher.grid().setBlurred(true, 0.2);
            overlay.present(from);
            // A tenth of a second catches the folder still growing; the whole second after the
            // picture lets it settle.
            step(0.1);
            shoot(QStringLiteral("folder-opening-%1-%2.png").arg(size, appearance));
            step(1);
            shoot(QStringLiteral("folder-open-%1-%2.png").arg(size, appearance));

            overlay.beginRenaming();
            // Without a name field the picture is still taken, just without the new text.
            if (RenameField* field = overlay.nameField()) {
                field->field().setText(QStringLiteral("Games & Puzzles"));
                field->field().selectAll();
            }
            step(1);
            shoot(QStringLiteral("folder-rename-%1-%2.png").arg(size, appearance));
            // The blur was set on the grid by hand, so it is taken off by hand too; the glass
            // picture needs the grid sharp and the folder gone.
            overlay.dismiss(false, std::nullopt);
            launcher.grid().setBlurred(false, 0);
            step(1);

            // An app's name on glass over the main grid.
            const ItemID app = launcher.grid().pages()[0][3].id();
            const Rect label = launcher.grid().metrics().labelFrameInCell();
            if (const auto title = launcher.grid().rectInView(
                    app, QRectF(label.minX(), label.minY(), label.width(), label.height()))) {
                // Paired with the reset after `commit`, so that the next screen starts with no
                // item being renamed.
                launcher.grid().setRenamingItem(app);
                auto* field = new RenameField(QStringLiteral("App 4"), launcher.grid().metrics().labelFontSize, *title,
                                              240, RenameField::Surface::glass);
                field->attach(launcher.window(), launcher.grid().rootLayer());
                field->begin(&launcher.window());
                field->field().setText(QStringLiteral("My Favourite App"));
                step(1);
                shoot(QStringLiteral("rename-glass-%1-%2.png").arg(size, appearance));
                field->commit();
                launcher.grid().setRenamingItem(std::nullopt);
            }
            launcher.hide(false);
            step(1);
            // No event loop runs here, so objects given to `deleteLater` would pile up. This
            // deletes them, whoever they belong to, before the next screen.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        return ok;
    });
}

}  // namespace

// A call without the folder gets past this test and is answered with 2 further in, without the
// usage line.
int main(int argc, char** argv) {
    if (argc >= 2 && std::strcmp(argv[1], "snapshot") == 0) return snapshot(argc, argv);
    std::fprintf(stderr, "usage: %s snapshot <folder>\n", argv[0]);
    return 2;
}
