#include "AnimationTestSupport.h"

#include "animation/LayerWidget.h"
#include "animation/Transaction.h"
#include "support/Application.h"

#include <QApplication>
#include <QBackingStore>
#include <QMouseEvent>
#include <QScreen>
#include <QTemporaryFile>
#include <QWheelEvent>
#include <QWindow>

using namespace kestrane;

namespace {

// Two offscreen screens side by side, the second one of twice the density. Each test of this
// suite runs in a process of its own under ctest, so it can start the application with them.
void ensureTwoScreens() {
    test::ensureApplicationOnScreens<QApplication>("animation_tests", R"({"screens": [
        {"name": "one", "x": 0, "y": 0, "width": 800, "height": 600, "logicalDpi": 96, "logicalBaseDpi": 96},
        {"name": "two", "x": 800, "y": 0, "width": 800, "height": 600, "logicalDpi": 192, "logicalBaseDpi": 96}
    ]})");
}

// Records the events a delegate is sent, with the layer-local point of each.
class Recorder : public QObject {
public:
    explicit Recorder(std::shared_ptr<Layer> layer, bool takes = true) : layer_(std::move(layer)), takes_(takes) {}
    std::vector<std::pair<QEvent::Type, QPointF>> events;

    bool event(QEvent* e) override {
        if (auto* m = dynamic_cast<QSinglePointEvent*>(e)) {
            events.emplace_back(e->type(), layer_->convertPointFrom(m->position(), nullptr));
            return takes_;
        }
        return QObject::event(e);
    }

private:
    std::shared_ptr<Layer> layer_;
    bool takes_;
};

class LayerWidgetTest : public test::AnimationTest {
protected:
    void SetUp() override {
        AnimationTest::SetUp();
        ensureTwoScreens();
        root->setAnchorPoint({0, 0});
        root->setBounds({0, 0, 300, 200});
    }
    static std::shared_ptr<Layer> placed(const std::shared_ptr<Layer>& parent, QRectF frame) {
        auto layer = Layer::create();
        layer->setFrame(frame);
        parent->addSublayer(layer);
        return layer;
    }
    static void mouse(QWidget& w, QEvent::Type type, QPointF at, Qt::MouseButtons buttons) {
        QMouseEvent e(type, at, w.mapToGlobal(at), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons,
                      Qt::NoModifier);
        QCoreApplication::sendEvent(&w, &e);
    }
};

}  // namespace

TEST_F(LayerWidgetTest, PointerEventsReachTheViewUnderThePointer) {
    // A grid, and a folder overlay over its right half with a panel; a glass stage on top lets
    // every click through.
    auto grid = placed(root, {0, 0, 300, 200});
    auto icon = placed(grid, {20, 20, 40, 40});
    auto overlay = placed(root, {150, 0, 150, 200});
    auto panel = placed(overlay, {25, 50, 100, 100});
    auto stage = placed(root, {0, 0, 300, 200});
    stage->setHitTesting(Layer::HitTesting::passThrough);
    placed(stage, {10, 10, 60, 60})->setHitTesting(Layer::HitTesting::none);  // a glass tile
    Recorder gridView(grid), overlayView(overlay);
    grid->setDelegate(&gridView);
    overlay->setDelegate(&overlayView);

    LayerWidget widget;
    widget.resize(300, 200);
    widget.setRootLayer(root);

    mouse(widget, QEvent::MouseButtonPress, {30, 30}, Qt::LeftButton);
    // A drag that leaves the grid still reports to it, until the release.
    mouse(widget, QEvent::MouseMove, {200, 100}, Qt::LeftButton);
    mouse(widget, QEvent::MouseButtonRelease, {210, 100}, Qt::NoButton);
    ASSERT_EQ(gridView.events.size(), 3u);
    EXPECT_EQ(gridView.events[0], std::make_pair(QEvent::MouseButtonPress, QPointF(30, 30)));
    EXPECT_EQ(gridView.events[1].first, QEvent::MouseMove);
    EXPECT_EQ(gridView.events[2].first, QEvent::MouseButtonRelease);
    EXPECT_TRUE(overlayView.events.empty());

    // Over the panel (inside the overlay) the overlay takes it, in its own coordinates.
    mouse(widget, QEvent::MouseButtonPress, {200, 100}, Qt::LeftButton);
    ASSERT_EQ(overlayView.events.size(), 1u);
    EXPECT_EQ(overlayView.events[0].second, QPointF(50, 100));
    mouse(widget, QEvent::MouseButtonRelease, {200, 100}, Qt::NoButton);
    EXPECT_EQ(widget.eventTarget({100, 150}), &gridView);
    EXPECT_EQ(widget.eventTarget({40, 40}), &gridView);  // through the tile and its stage

    // A faded-out overlay lets clicks through; a wheel turn goes where the pointer is.
    overlay->setOpacity(0);
    QWheelEvent wheel({200, 100}, widget.mapToGlobal(QPointF(200, 100)), {}, {0, -120}, Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(&widget, &wheel);
    EXPECT_EQ(gridView.events.back().first, QEvent::Wheel);
    EXPECT_EQ(overlayView.events.size(), 2u);
}

TEST_F(LayerWidgetTest, ReportsANewDevicePixelRatioAndPresentsAtOnce) {
    const auto screens = QGuiApplication::screens();
    if (screens.size() < 2 || screens[0]->devicePixelRatio() == screens[1]->devicePixelRatio())
        GTEST_SKIP() << "needs the two offscreen screens of different density that this suite starts with; "
                        "run it under ctest, one test per process";
    auto layer = placed(root, {0, 0, 100, 100});
    layer->setBackgroundColor(Qt::red);
    LayerWidget widget;
    widget.resize(300, 200);
    widget.setRootLayer(root);
    std::vector<double> ratios;
    widget.onDevicePixelRatioChange = [&](double r) { ratios.push_back(r); };
    EXPECT_FALSE(widget.presentFrameNow());  // not shown yet
    widget.show();
    EXPECT_TRUE(widget.presentFrameNow());
    EXPECT_TRUE(ratios.empty());

    widget.windowHandle()->setScreen(screens[1]);
    widget.move(900, 10);
    QCoreApplication::processEvents();
    widget.presentFrameNow();
    ASSERT_EQ(ratios.size(), 1u);
    EXPECT_EQ(ratios[0], screens[1]->devicePixelRatio());
    EXPECT_EQ(widget.grab().toImage().devicePixelRatio(), screens[1]->devicePixelRatio());

    widget.windowHandle()->setScreen(screens[0]);
    widget.move(10, 10);
    QCoreApplication::processEvents();
    widget.presentFrameNow();
    EXPECT_EQ(ratios, (std::vector<double>{screens[1]->devicePixelRatio(), screens[0]->devicePixelRatio()}));
}

TEST_F(LayerWidgetTest, AnOpaqueWidgetCoversTheLastFrameWhereverItPaints) {
    // Qt neither clears nor fills what lies under an opaque widget: the last frame is there.
    auto layer = placed(root, {0, 0, 100, 100});
    layer->setBackgroundColor(QColor(0, 0, 255, 128));
    LayerWidget widget;
    widget.setAttribute(Qt::WA_OpaquePaintEvent);
    widget.resize(300, 200);
    widget.setRootLayer(root);
    const QColor halfBlue = QColor(0, 0, 128);
    // The whole widget at once (straight into the device), then part of it (through an image).
    for (const QRegion& region : {QRegion(0, 0, 300, 200), QRegion(50, 0, 200, 200)}) {
        QImage image(300, 200, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::red);
        widget.render(&image, region.boundingRect().topLeft(), region);
        SCOPED_TRACE(region.boundingRect().left());
        EXPECT_TRUE(test::near(image.pixelColor(60, 50), halfBlue));
        EXPECT_EQ(image.pixelColor(200, 150), QColor(Qt::black));
    }
}

TEST_F(LayerWidgetTest, AStorePreparedBeforeShowingHasTheWindowsSizeAndTakesTheFirstFrame) {
    root->setBackgroundColor(Qt::white);
    placed(root, {10, 10, 40, 40})->setBackgroundColor(Qt::red);
    LayerWidget widget;
    widget.resize(300, 200);
    widget.setRootLayer(root);
    widget.prepareBackingStore();
    ASSERT_NE(widget.backingStore(), nullptr);
    EXPECT_EQ(widget.backingStore()->size(), QSize(300, 200));
    widget.backingStore()->beginPaint(QRegion());
    const auto* prepared = dynamic_cast<const QImage*>(widget.backingStore()->paintDevice());
    const uchar* pixels = prepared != nullptr ? prepared->constBits() : nullptr;
    widget.backingStore()->endPaint();
    if (pixels == nullptr) GTEST_SKIP() << "the platform's backing store is not an image to look at";

    widget.show();
    widget.windowHandle()->setScreen(QGuiApplication::screens()[0]);
    QCoreApplication::processEvents();
    widget.presentFrameNow();
    const auto* store = dynamic_cast<const QImage*>(widget.backingStore()->paintDevice());
    ASSERT_NE(store, nullptr);
    if (widget.devicePixelRatioF() == 1) {
        EXPECT_EQ(store->constBits(), pixels);  // painted where it was prepared
    }
    LayerRenderer fresh;
    const QImage want = fresh.renderImage(*root, store->size(), widget.devicePixelRatioF(), now(), Qt::transparent);
    EXPECT_LE(test::largestDifference(store->convertToFormat(QImage::Format_ARGB32_Premultiplied), want), 1);

    // Shown, the store is Qt's to size.
    widget.resize(200, 100);
    widget.prepareBackingStore();
    EXPECT_NE(widget.backingStore()->size(), QSize(200, 100));
}

TEST_F(LayerWidgetTest, EachFramePaintsOnlyWhereThePictureChanged) {
    Transaction::begin();
    Transaction::setDisableActions(true);
    root->setBackgroundColor(Qt::white);
    auto mover = placed(root, {10, 10, 40, 40});
    mover->setBackgroundColor(Qt::red);
    placed(root, {200, 100, 60, 60})->setBackgroundColor(Qt::blue);
    LayerWidget widget;
    widget.resize(300, 200);
    widget.setRootLayer(root);
    std::vector<QRegion> painted;
    struct Watch : QObject {
        std::vector<QRegion>& regions;
        explicit Watch(std::vector<QRegion>& r) : regions(r) {}
        bool eventFilter(QObject*, QEvent* e) override {
            if (e->type() == QEvent::Paint) regions.push_back(static_cast<QPaintEvent*>(e)->region());
            return false;
        }
    } watch(painted);
    widget.installEventFilter(&watch);
    widget.show();
    widget.windowHandle()->setScreen(QGuiApplication::screens()[0]);
    QCoreApplication::processEvents();
    widget.presentFrameNow();
    if (!dynamic_cast<const QImage*>(widget.backingStore()->paintDevice()))
        GTEST_SKIP() << "the platform's backing store is not an image to compare with";
    const double ratio = widget.devicePixelRatioF();
    const auto matchesAWholeFrame = [&] {
        // Qt may replace the store's image.
        const auto* store = dynamic_cast<const QImage*>(widget.backingStore()->paintDevice());
        LayerRenderer fresh;
        const QImage want = fresh.renderImage(*root, store->size(), ratio, now(), Qt::black);
        return test::largestDifference(store->convertToFormat(QImage::Format_ARGB32_Premultiplied), want) <= 1;
    };
    EXPECT_TRUE(matchesAWholeFrame());

    // Nothing changed: nothing to paint.
    painted.clear();
    widget.presentFrameNow();
    EXPECT_TRUE(painted.empty());

    mover->setPosition({60, 40});
    QCoreApplication::processEvents();  // the change asks for a frame of its own
    widget.presentFrameNow();
    ASSERT_FALSE(painted.empty());
    const QRect changed = painted.back().boundingRect();
    EXPECT_TRUE(changed.contains(QRect(10, 10, 70, 50)));
    EXPECT_FALSE(changed.intersects(QRect(200, 110, 60, 50)));
    EXPECT_TRUE(matchesAWholeFrame());

    // A picture taken elsewhere in between: the next frame is whole.
    (void)widget.grab();
    mover->setBackgroundColor(Qt::green);
    painted.clear();
    widget.presentFrameNow();
    ASSERT_FALSE(painted.empty());
    EXPECT_EQ(painted.back(), QRegion(widget.rect()));
    EXPECT_TRUE(matchesAWholeFrame());
    Transaction::commit();
}
