// Shows a grid in a window of its own until it is ended, for the accessibility check that reads
// it from outside over the AT-SPI bus. Pressing an app turns to the second page; each press is
// written to standard output.
#include "Kestrane/grid/GridView.h"
#include "KestraneCore/icons/IconStore.h"
#include "foundation/Clock.h"
#include "support/GridViewHost.h"
#include "support/InlineExecutor.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>

using namespace kestrane;

namespace {

// Runs each job from the event loop, after the caller has returned and never inside post. The
// application object must exist before the first post, as qApp is the timer's context.
class PostingMainQueue final : public MainQueue {
public:
    void post(std::function<void()> job) override { QTimer::singleShot(0, qApp, std::move(job)); }
};

GridView::Item app(const std::string& name) {
    AppRecord r;
    r.identity = AppIdentity("org.example." + name, "/Applications/" + name + ".app");
    r.displayName = name;
    r.fileName = name + ".app";
    r.modificationDate = Date(std::chrono::seconds(1700000000));
    return GridView::Item::app(r, QString::fromStdString(name));
}

}  // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    // Locals are destroyed in reverse order, so the directory, the executors and the queue
    // declared ahead of the store outlive it, and the host, declared last, goes first. Keep this
    // order.
    QTemporaryDir cache;
    auto executor = std::make_shared<test::InlineExecutor>();
    test::InlineExecutor titles;
    PostingMainQueue main;
    // The path is ignored and a plain square of the wanted side returned, so the applications
    // named below need not be installed.
    IconRenderer::IconOfFile icons = [](const std::filesystem::path&, int side) -> std::optional<QImage> {
        QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
        image.fill(QColor(40, 120, 220));
        return image;
    };
    IconStore store(cache.path().toStdString(), 100, icons, executor, executor, main);
    const GridView::Services services{store, main, titles};

    GridMetrics::Input input;
    input.size = {1024, 700};
    input.safeAreaTop = 25;
    input.columns = 5;
    input.rows = 3;
    auto* grid = new GridView(services, GridMetrics(input));
    grid->setIconVariant("-Light");
    GridView::Pages pages(2);
    for (const char* name : {"Atlas", "Beacon", "Compass"}) pages[0].push_back(app(name));
    pages[0].push_back(GridView::Item::folder(Uuid::random(), {*app("Dial").appRecord(), *app("Easel").appRecord()},
                                              QStringLiteral("Tools")));
    for (const char* name : {"Falcon", "Garnet"}) pages[1].push_back(app(name));
    grid->setPages(pages);
    grid->onActivate = [grid](const AppRecord& record) {
        // Output to a pipe is buffered in blocks, so without the flush a waiting reader would not
        // see the line in time.
        std::printf("activated %s\n", record.displayName.c_str());
        std::fflush(stdout);
        grid->settle(1, 0, false);
    };
    grid->onOpenFolder = [](const Uuid&) {
        std::printf("opened folder\n");
        std::fflush(stdout);
    };

    GridViewHost host(grid);
    host.setWindowTitle(QStringLiteral("Kestrane grid"));
    host.show();
    // Written before the event loop runs: the window has been asked to show, but a reader may
    // still have to wait for its contents.
    std::printf("shown\n");
    std::fflush(stdout);
    // Never outlives a check that forgot it.
    QTimer::singleShot(120000, &application, &QCoreApplication::quit);
    return application.exec();
}
