// Puts the launcher on screen over a fixture desktop picture, for tests from outside and to look
// at it.
//
//   kestrane_launcher_probe run <picture.png> [windowed] [-KNDebugLog YES]
//       shows the launcher on the X server of $DISPLAY, wired as the application wires it for
//       the keyboard (Escape closes an open folder, then ends editing; a context menu and the
//       more button's menu; a folder in the ninth place opens over the grid; the application's
//       loss of activation closes it). Prints "point <name> <x> <y>" for places on the screen to
//       click (icon0…icon3, folder, more, dot0, dot1), then "shown" once asked to show, "open <window
//       id>" once it is open, "text <text>" when what is typed into it changed, "editing 0|1",
//       "folder 0|1", "activate <name>" when an app is opened from it and "hidden" once it has
//       hidden again; reads commands, one a line, on standard input: "hide" (closes, handing
//       the keyboard back), "show", "toggle" (as a trigger does), "rename" (an app's name in a
//       rename field), "windowed", "fullscreen", "alert" (an alert over the launcher;
//       "answered" once it is closed), "quit".
//   kestrane_launcher_probe typist
//       a window of another program with a text field, titled "kestrane-typist", that prints
//       "typed <text>" when its text changed.
//   kestrane_launcher_probe snapshot <folder>
//       renders the launcher without a display into PNG files: light and dark, a 2560 × 1600
//       and a 1440 × 900 screen, full-screen and windowed, searching (a Japanese composition,
//       typed letters), and one frame half-way open.
#include "Kestrane/grid/GridView_p.h"
#include "Kestrane/launcher/FolderOverlay.h"
#include "Kestrane/launcher/LauncherController.h"
#include "Kestrane/launcher/RenameField.h"
#include "Kestrane/layout/LayoutFolderAdapter.h"
#include "LauncherFixture.h"
#include "ProbeSnapshots.h"
#include "animation/Animator.h"
#include "animation/LayerRenderer.h"
#include "animation/MediaClock.h"
#include "windowing/WindowSystem.h"

#include <QApplication>
#include <QCursor>
#include <QDir>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPainter>
#include <QScreen>
#include <QSocketNotifier>
#include <QTemporaryDir>
#include <QTimer>

#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>
#include <tuple>
#include <vector>

using namespace kestrane;

namespace {

int run(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc < 3) return 2;
    const std::filesystem::path picture = argv[2];
    const bool windowed = argc > 3 && std::strcmp(argv[3], "windowed") == 0;

    auto windowSystem = WindowSystem::create();
    test::LauncherFixture fixture(*windowSystem, picture);
    LauncherController launcher(fixture.services([] { return false; }));
    GridView::Pages pages = test::fixturePages(40, launcher.gridShape.columns * launcher.gridShape.rows);
    std::vector<AppRecord> records;
    for (const auto& page : pages)
        for (const auto& item : page) records.push_back(*item.appRecord());
    const Uuid folderID = Uuid::random();
    std::vector<AppRecord> folderApps{test::fixtureApp(100), test::fixtureApp(101), test::fixtureApp(102)};
    pages[0][8] = GridView::Item::folder(folderID, folderApps, QStringLiteral("Games"));
    launcher.grid().setPages(pages);
    launcher.input().setRecords(records);
    launcher.setWindowed(windowed);
    launcher.onActivate = [](const AppRecord& record) {
        std::printf("activate %s\n", record.displayName.c_str());
        std::fflush(stdout);
    };

    // What the application wires for the keyboard: menus, a folder over the grid, Escape's
    // steps back and the loss of activation.
    GridView& grid = launcher.grid();
    // Long presses begin editing only where items can be moved.
    grid.onMove = [](const std::vector<ItemID>&, const LayoutPosition&, const GridView::DragSource&) {};
    grid.contextMenu = [](const std::vector<GridView::Item>&) {
        auto menu = std::make_unique<QMenu>();
        menu->addAction(QStringLiteral("Open"));
        menu->addAction(QStringLiteral("Rename"));
        return menu;
    };
    grid.onMoreButtonClick = [&grid](QRectF frame) {
        auto* menu = new QMenu;
        menu->addAction(QStringLiteral("Sort by Name"));
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->popup(grid.mapToGlobal(frame.bottomLeft().toPoint()));
    };
    std::shared_ptr<LayoutFolderAdapter> folder;
    const auto closeFolder = [&] {
        if (!folder) return;
        folder->dismiss(false, std::nullopt);
        folder.reset();
        grid.setBlurred(false, 0);
    };
    grid.onOpenFolder = [&](const Uuid& id) {
        if (folder) return;
        folder = LayoutFolderAdapter::make(launcher, id, QStringLiteral("Games"), 3);
        GridView::Pages inside(1);
        for (const auto& app : folderApps)
            inside[0].push_back(GridView::Item::app(app, QString::fromStdString(app.displayName)));
        folder->overlay()->grid().setPages(inside);
        LayoutController::Folder::Slots wiring;
        wiring.onClose = [&] { QTimer::singleShot(0, [&] { closeFolder(); }); };
        wiring.keyboardHome = [&] { launcher.focusKeyInput(); };
        folder->connect(std::move(wiring));
        grid.setBlurred(true, 0.2);
        folder->present(std::nullopt);
    };
    launcher.input().stepBack = [&] {
        if (folder) {
            closeFolder();
            return true;
        }
        if (grid.isEditing()) {
            grid.setEditing(false);
            return true;
        }
        return false;
    };
    QObject::connect(&app, &QGuiApplication::applicationStateChanged, [&](Qt::ApplicationState state) {
        using Phase = LauncherController::Phase;
        const Phase phase = launcher.phase();
        const bool showing = phase == Phase::opening || phase == Phase::open || phase == Phase::interactive;
        if (state == Qt::ApplicationInactive && showing && !launcher.presentingAlert() && !launcher.focusLossIsStale())
            launcher.hide(false);
    });

    QTimer drain;
    QObject::connect(&drain, &QTimer::timeout, [&] { fixture.mainQueue.drain(); });
    drain.start(5);

    bool reportedOpen = false;
    bool editing = false;
    bool folderOpen = false;
    QString typed;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        const QString now = launcher.keyInput()->text() + launcher.keyInput()->markedText();
        if (now != typed) {
            typed = now;
            std::printf("text %s\n", typed.toUtf8().constData());
            std::fflush(stdout);
        }
        if (grid.isEditing() != editing) {
            editing = grid.isEditing();
            std::printf("editing %d\n", editing ? 1 : 0);
            std::fflush(stdout);
        }
        if ((folder != nullptr) != folderOpen) {
            folderOpen = folder != nullptr;
            std::printf("folder %d\n", folderOpen ? 1 : 0);
            std::fflush(stdout);
        }
        if (!reportedOpen && launcher.phase() == LauncherController::Phase::open) {
            reportedOpen = true;
            std::printf("open %llu\n", static_cast<unsigned long long>(launcher.window().winId()));
            std::fflush(stdout);
        } else if (reportedOpen && launcher.phase() == LauncherController::Phase::hidden) {
            reportedOpen = false;
            std::printf("hidden\n");
            std::fflush(stdout);
        }
    });
    watch.start(10);

    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    std::string pending;
    QObject::connect(&input, &QSocketNotifier::activated, [&] {
        char buffer[256];
        const ssize_t n = ::read(STDIN_FILENO, buffer, sizeof buffer);
        if (n <= 0) {
            // The end of the input: nothing more will come.
            input.setEnabled(false);
            QCoreApplication::exit(0);
            return;
        }
        pending.append(buffer, static_cast<std::size_t>(n));
        for (auto end = pending.find('\n'); end != std::string::npos; end = pending.find('\n')) {
            const std::string command = pending.substr(0, end);
            pending.erase(0, end + 1);
            if (command == "hide")
                launcher.hide(true);
            else if (command == "show")
                launcher.show();
            else if (command == "toggle") {
                // As a trigger toggles.
                using Phase = LauncherController::Phase;
                const Phase phase = launcher.phase();
                if (phase == Phase::opening || phase == Phase::open)
                    launcher.hide(true);
                else if (phase == Phase::hidden || phase == Phase::closing)
                    launcher.show();
            } else if (command == "rename") {
                // An app's name, renamed as its context menu does; the end gives the keys back.
                const ItemID item = pages[0][3].id();
                const Rect label = grid.metrics().labelFrameInCell();
                if (const auto title =
                        grid.rectInView(item, QRectF(label.minX(), label.minY(), label.width(), label.height()))) {
                    grid.setRenamingItem(item);
                    auto* field = new RenameField(QStringLiteral("App 4"), grid.metrics().labelFontSize, *title, 240,
                                                  RenameField::Surface::glass);
                    field->onCommit = [&](const QString& name) {
                        grid.setRenamingItem(std::nullopt);
                        std::printf("renamed %s\n", name.toUtf8().constData());
                        std::fflush(stdout);
                        launcher.focusKeyInput();
                    };
                    field->onCancel = [&] {
                        grid.setRenamingItem(std::nullopt);
                        launcher.focusKeyInput();
                    };
                    field->attach(launcher.window(), grid.rootLayer());
                    field->begin(&launcher.window());
                }
            } else if (command == "windowed")
                launcher.setWindowed(true);
            else if (command == "fullscreen")
                launcher.setWindowed(false);
            // Leaves at once: quitting would ask the window to close, which hides the launcher.
            else if (command == "quit")
                QCoreApplication::exit(0);
            else if (command == "alert") {
                auto* alert = new QMessageBox(QMessageBox::Warning, QStringLiteral("Kestrane"),
                                              QStringLiteral("An alert over the launcher"), QMessageBox::Ok);
                launcher.present(alert, [](int) {
                    std::printf("answered\n");
                    std::fflush(stdout);
                });
            }
        }
    });

    QTimer::singleShot(0, [&] {
        launcher.show();
        // Where to click, on the screen.
        const GridMetrics& m = grid.metrics();
        const auto print = [&](const char* name, QPointF at) {
            const auto screen = grid.toScreen(at);
            if (!screen) return;
            std::printf("point %s %d %d\n", name, static_cast<int>(std::lround(screen->x())),
                        static_cast<int>(std::lround(screen->y())));
        };
        for (const int index : {0, 1, 2, 3, 8}) {
            const Rect cell = m.cellFrame(index);
            const Rect icon = m.iconFrameInCell();
            const QPointF centre(cell.minX() + icon.minX() + icon.width() / 2,
                                 cell.minY() + icon.minY() + icon.height() / 2);
            print(index == 8 ? "folder" : ("icon" + std::to_string(index)).c_str(), centre);
        }
        print("more", GridViewTestAccess(grid).moreButtonRect().center());
        for (const int index : {0, 1}) {
            const Point dot = m.pageDotCenter(index, static_cast<int>(pages.size()));
            print(index == 0 ? "dot0" : "dot1", QPointF(dot.x, dot.y));
        }
        // From here on typed keys belong to the launcher.
        std::printf("shown\n");
        std::fflush(stdout);
    });
    return app.exec();
}

// Apps with names to search for, beside the numbered ones.
std::vector<AppRecord> searchableApps() {
    std::vector<AppRecord> records;
    for (const auto& [id, name, localized] :
         {std::tuple<const char*, const char*, const char*>{"calculator", "Calculator", ""},
          {"calendar", "Calendar", ""},
          {"camera", "Camera", "カメラ"},
          {"photos", "Photos", "写真"}}) {
        AppRecord record;
        record.identity = AppIdentity(std::string("org.example.") + id, std::string("/Applications/") + name + ".app");
        record.displayName = name;
        record.fileName = std::string(name) + ".app";
        if (*localized) record.localizedNames = {localized};
        records.push_back(std::move(record));
    }
    return records;
}

// What an input method sends while it composes.
void compose(KeyInputView& view, const QString& preedit) {
    QInputMethodEvent event(preedit, {{QInputMethodEvent::Cursor, static_cast<int>(preedit.size()), 1}});
    QCoreApplication::sendEvent(&view, &event);
}

int snapshot(int argc, char** argv) {
    return test::snapshotEachAppearance(argc, argv, [](test::SnapshotRun& run, const test::SnapshotAppearance& look) {
        const QDir& out = run.out;
        const bool dark = look.dark;
        const QString& appearance = look.name;
        const QImage& desktop = look.desktop;
        const auto step = [&](double seconds) {
            run.clock.advance(std::chrono::duration_cast<Clock::Duration>(std::chrono::duration<double>(seconds)));
            Animator::update();
        };
        bool ok = true;
        test::LauncherFixture fixture(run.windowSystem, look.picture);
        LauncherController launcher(fixture.services());
        launcher.grid().setIconVariant(
            GridView::iconVariant(dark ? DesktopSettings::Appearance::dark : DesktopSettings::Appearance::light));
        const GridView::Pages pages = test::fixturePages(40, launcher.gridShape.columns * launcher.gridShape.rows);
        launcher.grid().setPages(pages);
        std::vector<AppRecord> records = searchableApps();
        for (const auto& page : pages)
            for (const auto& item : page) records.push_back(*item.appRecord());
        launcher.input().setRecords(records);

        const auto shoot = [&](const QString& name) {
            fixture.mainQueue.drain();
            Animator::update();
            LauncherWindow& window = launcher.window();
            const QRect geometry = window.geometry();
            const QScreen* screen = window.screen();
            const QRect screenFrame = screen->geometry();
            // The desktop as it lies behind the window, with the window over it.
            QImage image(screenFrame.size(), QImage::Format_ARGB32_Premultiplied);
            QPainter painter(&image);
            painter.drawImage(QRectF(QPointF(0, 0), screenFrame.size()), desktop);
            LayerRenderer renderer;
            const QImage shown = renderer.renderImage(*window.rootLayer(), geometry.size(), 1, MediaClock::now());
            painter.drawImage(geometry.topLeft() - screenFrame.topLeft(), shown);
            painter.end();
            ok = test::writePng(image, out.filePath(name)) && ok;
        };

        for (QScreen* screen : QGuiApplication::screens()) {
            QCursor::setPos(screen->geometry().center());
            const QString size =
                QStringLiteral("%1x%2").arg(screen->geometry().width()).arg(screen->geometry().height());
            for (const bool windowed : {false, true}) {
                launcher.setWindowed(windowed);
                launcher.show();
                fixture.mainQueue.drain();
                step(1);
                shoot(QStringLiteral("launcher-%1-%2-%3.png")
                          .arg(size, windowed ? QStringLiteral("windowed") : QStringLiteral("fullscreen"), appearance));
                launcher.hide(false);
                step(1);
            }
            // Searching: a Japanese composition, underlined, and typed letters with the first
            // result selected.
            launcher.setWindowed(false);
            launcher.show();
            fixture.mainQueue.drain();
            step(1);
            compose(*launcher.keyInput(), QStringLiteral("かめら"));
            shoot(QStringLiteral("launcher-%1-composing-%2.png").arg(size, appearance));
            launcher.keyInput()->clear();
            for (const QChar c : QStringLiteral("cal")) {
                QKeyEvent key(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
                QCoreApplication::sendEvent(launcher.keyInput(), &key);
            }
            shoot(QStringLiteral("launcher-%1-search-%2.png").arg(size, appearance));
            launcher.hide(false);
            step(1);
        }
        // Half-way through opening on the laptop screen.
        QCursor::setPos(QGuiApplication::screens().last()->geometry().center());
        launcher.setWindowed(false);
        launcher.show();
        fixture.mainQueue.drain();
        step(0.06);
        shoot(QStringLiteral("launcher-opening-%1.png").arg(appearance));
        step(1);
        launcher.hide(false);
        step(1);
        return ok;
    });
}

}  // namespace

// A window of another program that takes typed text.
int typist(int argc, char** argv) {
    QApplication app(argc, argv);
    QLineEdit field;
    field.setWindowTitle(QStringLiteral("kestrane-typist"));
    field.resize(400, 40);
    QObject::connect(&field, &QLineEdit::textChanged, [](const QString& text) {
        std::printf("typed %s\n", text.toUtf8().constData());
        std::fflush(stdout);
    });
    field.show();
    return app.exec();
}

int main(int argc, char** argv) {
    if (argc >= 2 && std::strcmp(argv[1], "run") == 0) return run(argc, argv);
    if (argc >= 2 && std::strcmp(argv[1], "typist") == 0) return typist(argc, argv);
    if (argc >= 2 && std::strcmp(argv[1], "snapshot") == 0) return snapshot(argc, argv);
    std::fprintf(stderr, "usage: %s run <picture.png> [windowed] | typist | snapshot <folder>\n", argv[0]);
    return 2;
}
