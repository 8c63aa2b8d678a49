// The grid view: a frame of a full page at rest and with every icon jiggling at 2560 × 1600
// (goal: at most half of a 120 Hz frame, 4.15 ms), building a grid of 500 items on 15 pages with
// its first layout (goal: one 60 Hz frame, 16 ms), the content-window update after a page
// turn (goal: 1 ms), and one touchpad event of a swipe, from the X11 bytes to the moved pages
// (goal: 1 ms), with the lateness of the gesture's end after the idle gap; and one pointer move
// of a drag over a full page, with the flow of the other icons around the gap (goal: 1 ms).
#include "Kestrane/common/QtMainTimers.h"
#include "Kestrane/grid/GridView.h"
#include "Kestrane/grid/GridView_p.h"
#include "KestraneCore/icons/IconStore.h"
#include "animation/Animator.h"
#include "animation/LayerRenderer.h"
#include "animation/MediaClock.h"
#include "foundation/Clock.h"
#include "input/SmoothScrollFilter.h"
#include "support/Application.h"
#include "support/InlineExecutor.h"
#include "support/ManualExecutor.h"
#include "support/ManualMainQueue.h"
#include "support/XInputEvents.h"

#include <QApplication>
#include <QPainter>
#include <QPointingDevice>
#include <QWheelEvent>

#include <benchmark/benchmark.h>

#include <QTemporaryDir>
#include <chrono>
#include <deque>
#include <memory>

using namespace kestrane;

namespace {

void ensureApplication() { test::ensureApplication<QApplication>(); }

AppRecord record(int i) {
    AppRecord r;
    r.identity = AppIdentity("org.example.app" + std::to_string(i), "/Applications/App " + std::to_string(i) + ".app");
    r.displayName = "App " + std::to_string(i);
    r.modificationDate = Date(std::chrono::seconds(1000 + i));
    return r;
}

// `count` items on pages of `perPage`, every fifth one a folder of six apps.
GridView::Pages makePages(int count, int perPage) {
    GridView::Pages pages;
    for (int i = 0; i < count; ++i) {
        if (i % perPage == 0) pages.emplace_back();
        if (i % 5 == 4) {
            std::vector<AppRecord> apps;
            for (int k = 0; k < 6; ++k) apps.push_back(record(10000 + i * 10 + k));
            pages.back().push_back(
                GridView::Item::folder(Uuid::random(), std::move(apps), QStringLiteral("Folder %1").arg(i)));
        } else {
            pages.back().push_back(
                GridView::Item::app(record(i), QStringLiteral("Application number %1").arg(i), true));
        }
    }
    return pages;
}

GridMetrics metrics(double width, double height) {
    GridMetrics::Input input;
    input.size = {width, height};
    input.safeAreaTop = 25;
    input.columns = 7;
    input.rows = 5;
    return GridMetrics(input);
}

QImage icon(const std::filesystem::path& file, int side) {
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor::fromHsv(static_cast<int>(std::hash<std::string>{}(file.string()) % 360), 160, 220));
    p.drawRoundedRect(QRectF(side * 0.08, side * 0.08, side * 0.84, side * 0.84), side * 0.2, side * 0.2);
    return image;
}

// A full page (35 cells, seven of them folders with glass) at 2560 × 1600 points, scale 1, over
// a backdrop, with every picture loaded.
struct FullPage {
    QTemporaryDir cache;
    std::shared_ptr<test::InlineExecutor> inline_ = std::make_shared<test::InlineExecutor>();
    test::ManualMainQueue main;
    test::InlineExecutor titles;
    IconStore store{cache.path().toStdString(),
                    500,
                    [](const std::filesystem::path& f, int side) -> std::optional<QImage> { return icon(f, side); },
                    inline_,
                    inline_,
                    main};
    std::unique_ptr<GridView> grid;
    std::shared_ptr<Layer> root = Layer::create();
    QImage frame{2560, 1600, QImage::Format_ARGB32_Premultiplied};
    LayerRenderer renderer;

    FullPage() {
        ensureApplication();
        grid = std::make_unique<GridView>(GridView::Services{store, main, titles}, metrics(2560, 1600));
        grid->setIconVariant("-Light");
        grid->onUninstall = [](const AppRecord&) {};
        grid->setPages(makePages(105, 35));
        main.drain();
        auto backdrop = Layer::create();
        backdrop->setAnchorPoint({0, 0});
        backdrop->setBounds({0, 0, 2560, 1600});
        QImage picture(2560, 1600, QImage::Format_ARGB32_Premultiplied);
        QPainter p(&picture);
        QLinearGradient g(0, 0, 2560, 1600);
        g.setColorAt(0, QColor(60, 90, 160));
        g.setColorAt(1, QColor(180, 110, 90));
        p.fillRect(picture.rect(), g);
        p.end();
        backdrop->setContents(picture);
        root->setAnchorPoint({0, 0});
        root->setBounds({0, 0, 2560, 1600});
        root->addSublayer(backdrop);
        root->addSublayer(grid->rootLayer());
        grid->rootLayer()->setPosition({0, 0});
    }
};

// Bands of the figures, so that a small change of machine does not read as a change of speed.
void band(benchmark::State& state, double goalMilliseconds) { state.counters["goal_ms"] = goalMilliseconds; }

void BM_FullPageFrameAtRest(benchmark::State& state) {
    FullPage page;
    double t = MediaClock::now();
    page.renderer.renderInto(page.frame, *page.root, 1, t, Qt::black);
    for (auto _ : state) {
        page.renderer.renderInto(page.frame, *page.root, 1, t, Qt::black);
        benchmark::DoNotOptimize(page.frame.constBits());
    }
    band(state, 8.3 / 2);
}
BENCHMARK(BM_FullPageFrameAtRest)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_FullPageFrameJiggling(benchmark::State& state) {
    FullPage page;
    page.grid->setEditing(true);
    double t = MediaClock::now();
    for (auto _ : state) {
        t += 1.0 / 120;
        page.renderer.renderInto(page.frame, *page.root, 1, t, Qt::black);
        benchmark::DoNotOptimize(page.frame.constBits());
    }
    band(state, 8.3 / 2);
}
BENCHMARK(BM_FullPageFrameJiggling)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Build500ItemsOn15PagesAndLayOut(benchmark::State& state) {
    ensureApplication();
    QTemporaryDir cache;
    auto discard = std::make_shared<test::DiscardingExecutor>();
    test::ManualMainQueue main;
    test::DiscardingExecutor titles;
    IconStore store(cache.path().toStdString(), 500, {}, discard, discard, main);
    const auto pages = makePages(500, 34);
    const GridMetrics m = metrics(2560, 1600);
    for (auto _ : state) {
        auto grid = std::make_unique<GridView>(GridView::Services{store, main, titles}, m);
        grid->setPages(pages);
        benchmark::DoNotOptimize(GridViewTestAccess(*grid).iconLayers().size());
        state.PauseTiming();
        grid.reset();
        Animator::update();
        state.ResumeTiming();
    }
    band(state, 16);
}
BENCHMARK(BM_Build500ItemsOn15PagesAndLayOut)->Unit(benchmark::kMillisecond);

void BM_ContentWindowAfterPageTurn(benchmark::State& state) {
    ensureApplication();
    QTemporaryDir cache;
    auto discard = std::make_shared<test::DiscardingExecutor>();
    test::ManualMainQueue main;
    test::DiscardingExecutor titles;
    IconStore store(cache.path().toStdString(), 500, {}, discard, discard, main);
    GridView grid(GridView::Services{store, main, titles}, metrics(2560, 1600));
    grid.setPages(makePages(500, 34));
    int page = 0;
    int step = 1;
    for (auto _ : state) {
        if (page + step < 0 || page + step > 14) step = -step;
        page += step;
        // Without animation: the turn's own work, the new neighbours' requests and the far
        // cells emptied.
        grid.settle(page, 0, false);
    }
    band(state, 1);
}
BENCHMARK(BM_ContentWindowAfterPageTurn)->Unit(benchmark::kMicrosecond);

// One event of a touchpad swipe as it arrives on X11: the XInput 2 motion reaches the valuator
// filter, then Qt's coarse wheel event reaches the grid, which takes the exact deltas, keeps the
// gesture open (re-arming its end on the application's timers) and moves the pages. Paged: the
// content follows the fingers. Vertical: every event crosses into another page, so each one
// also updates the content window (loads the new neighbours, empties the far pages).
void swipeEvents(benchmark::State& state, bool vertical) {
    ensureApplication();
    QTemporaryDir cache;
    auto discard = std::make_shared<test::DiscardingExecutor>();
    test::ManualMainQueue main;
    test::DiscardingExecutor titles;
    IconStore store(cache.path().toStdString(), 500, {}, discard, discard, main);
    GridView grid(GridView::Services{store, main, titles}, metrics(2560, 1600));
    grid.setPages(makePages(500, 34));
    grid.setScrollsVertically(vertical);
    // Pages change half way between their starts.
    if (vertical) grid.scrollVertically(6.5 * grid.metrics().contentRect.height() - 5, false);
    const int firstPage = grid.currentPage();

    constexpr std::uint8_t opcode = 131;
    SmoothScrollFilter filter(opcode);
    SmoothScrollFilter::Device device;
    device.vertical = {2, 15, 0.0};
    device.horizontal = {3, 15, 0.0};
    device.isTouchpad = true;
    filter.setDevice(11, device);
    PreciseScrollSource::setCurrent(&filter);
    QPointingDevice touchpad("Touchpad", 11, QInputDevice::DeviceType::TouchPad, QPointingDevice::PointerType::Finger,
                             QInputDevice::Capability::Position | QInputDevice::Capability::Scroll, 2, 3);

    std::uint32_t time = 1000;
    double valuator = 0;
    const double step = vertical ? 10 : 3;  // valuator units: 10 points, or 3 points sideways
    std::int64_t n = 0;
    for (auto _ : state) {
        // Back and forth across a page boundary (vertical), or to and fro within a page.
        const double next = ++n % 2 == 1 ? step : 0;
        const double moved = next - valuator;
        valuator = next;
        time += 8;
        const auto bytes = vertical ? kestrane::test::xiMotion(opcode, 11, time, {{2, valuator}})
                                    : kestrane::test::xiMotion(opcode, 11, time, {{3, valuator}});
        filter.nativeEventFilter(QByteArrayLiteral("xcb_generic_event_t"), const_cast<std::uint8_t*>(bytes.data()),
                                 nullptr);
        const QPoint angle =
            vertical ? QPoint(0, static_cast<int>(-moved * 8)) : QPoint(static_cast<int>(-moved * 8), 0);
        QWheelEvent event(QPointF(1280, 800), QPointF(1280, 800), QPoint(), angle, Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false, Qt::MouseEventNotSynthesized, &touchpad);
        event.setTimestamp(time);
        QCoreApplication::sendEvent(&grid, &event);
        // The event loop takes the re-armed (and mostly cancelled) gesture ends now and then.
        if (n % 64 == 0) QCoreApplication::sendPostedEvents();
    }
    if (!vertical && !GridViewTestAccess(grid).swipe()) state.SkipWithError("the swipe did not begin");
    if (vertical && grid.currentPage() == firstPage && n % 2 == 1) state.SkipWithError("no page was crossed");
    PreciseScrollSource::setCurrent(nullptr);
    band(state, 1);
}

// How long after the fingers' last event a touchpad gesture ends on the application's own timers:
// the idle gap plus what the event loop adds (goal: within 5 ms of the gap).
void BM_GestureEndAfterIdleGap(benchmark::State& state) {
    ensureApplication();
    bool ended = false;
    ScrollInput input(QtMainTimers::shared(), [&](const ScrollEvent& e) { ended = e.has(ScrollEvent::ended); });
    double late = 0;
    for (auto _ : state) {
        ended = false;
        const auto start = std::chrono::steady_clock::now();
        input.handleUnphased(0, -4, 1);
        while (!ended) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
        late += took.count() - static_cast<double>(ScrollInput::idleGap.count());
    }
    state.counters["late_ms"] = late / static_cast<double>(state.iterations());
    state.counters["gap_ms"] = static_cast<double>(ScrollInput::idleGap.count());
}
BENCHMARK(BM_GestureEndAfterIdleGap)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);

void BM_SwipeEventPaged(benchmark::State& state) { swipeEvents(state, false); }
BENCHMARK(BM_SwipeEventPaged)->Unit(benchmark::kMicrosecond);

void BM_SwipeEventVerticalAcrossPages(benchmark::State& state) { swipeEvents(state, true); }
BENCHMARK(BM_SwipeEventVerticalAcrossPages)->Unit(benchmark::kMicrosecond);

}  // namespace

// A drag over a full page of a grid of 500 items: the pointer moves to another cell and rests
// there for the slot dwell, the tick moves the gap and every icon of the 15 pages is walked,
// those of the page on screen and its neighbours springing to their new cells. Each iteration
// alternates between two cells, so the gap moves every time.
void BM_DragMoveWithFlowOfTheOtherIcons(benchmark::State& state) {
    ensureApplication();
    QTemporaryDir cache;
    auto discard = std::make_shared<test::DiscardingExecutor>();
    test::ManualMainQueue main;
    test::DiscardingExecutor titles;
    IconStore store(cache.path().toStdString(), 500, {}, discard, discard, main);
    ManualClock clock;
    ScopedMediaClock media(clock);
    test::ManualExecutor timers(clock);
    GridView grid(GridView::Services{store, main, titles}, metrics(2560, 1600));
    GridViewTestAccess(grid).setScheduler(timers);
    grid.onMove = [](const std::vector<ItemID>&, const LayoutPosition&, const GridView::DragSource&) {};
    grid.setPages(makePages(500, 35));
    const GridMetrics& m = grid.metrics();
    const auto corner = [&](int index) {
        const Rect cell = m.cellFrame(index);
        return QPointF(cell.minX() + 4, cell.minY() + 4);
    };
    const auto& first = grid.displayedPages()[0][0];
    GridViewTestAccess(grid).beginDrag(first, GridViewTestAccess(grid).iconLayer(first.id()), corner(0), corner(0));
    int turn = 0;
    for (auto _ : state) {
        grid.continueDrag(corner(turn % 2 == 0 ? 30 : 3));
        ++turn;
        timers.advance(std::chrono::milliseconds(200));
    }
    if (!grid.drag() || grid.drag()->slot != (turn % 2 == 1 ? 30 : 3)) state.SkipWithError("the gap did not follow");
    GridViewTestAccess(grid).cancelSession();
    Animator::update();
    band(state, 1);
}
BENCHMARK(BM_DragMoveWithFlowOfTheOtherIcons)->Unit(benchmark::kMicrosecond);
