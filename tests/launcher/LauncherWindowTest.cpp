#include "Kestrane/launcher/LauncherWindow.h"

#include "LauncherTestApplication.h"
#include "animation/Animator.h"
#include "animation/LayerRenderer.h"
#include "animation/MediaClock.h"
#include "support/FakeWindowSystem.h"
#include "support/Snapshots.h"
#include "windowing/WindowSystem.h"

#include <QApplication>
#include <QCloseEvent>
#include <QPainter>
#include <QTest>

#include <gtest/gtest.h>

using namespace kestrane;

namespace {

class LauncherWindowTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { test::ensureLauncherApplication(); }
    void SetUp() override {
        windows = WindowSystem::create();
        window = std::make_unique<LauncherWindow>(*windows);
    }

    std::unique_ptr<WindowSystem> windows;
    std::unique_ptr<LauncherWindow> window;
};

}  // namespace

TEST_F(LauncherWindowTest, IsAFramelessTranslucentWindowThatShowsWithoutActivating) {
    EXPECT_TRUE(window->isWindow());
    EXPECT_TRUE(window->windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_TRUE(window->testAttribute(Qt::WA_TranslucentBackground));
    EXPECT_TRUE(window->testAttribute(Qt::WA_ShowWithoutActivating));
    EXPECT_EQ(window->rootLayer()->sublayers(),
              (std::vector{window->shadowLayer(), window->contentLayer(), window->rimLayer()}));
}

TEST_F(LauncherWindowTest, MadeWithoutACompositorItIsOpaqueAndNeverTakenForComposited) {
    test::FakeWindowSystem plain;
    plain.compositor = false;
    LauncherWindow opaque(plain);
    EXPECT_FALSE(opaque.testAttribute(Qt::WA_TranslucentBackground));
    EXPECT_FALSE(opaque.isComposited());
    // A compositor that starts later cannot see through it: the screen as it was goes under it.
    plain.compositor = true;
    opaque.setComposited(true);
    EXPECT_FALSE(opaque.isComposited());
    EXPECT_FALSE(opaque.hasShadow());

    test::FakeWindowSystem composited;
    LauncherWindow translucent(composited);
    EXPECT_TRUE(translucent.testAttribute(Qt::WA_TranslucentBackground));
    translucent.setComposited(false);
    EXPECT_FALSE(translucent.isComposited());
    translucent.setComposited(true);
    EXPECT_TRUE(translucent.isComposited());
}

TEST_F(LauncherWindowTest, CloseRequestsReachOnlyTheOwner) {
    int closes = 0;
    window->show();
    // Without an owner nothing happens and the window stays.
    window->close();
    EXPECT_TRUE(window->isVisible());
    window->onClose = [&] { ++closes; };
    window->close();
    EXPECT_EQ(closes, 1);
    EXPECT_TRUE(window->isVisible());
    // The standard Close command.
    window->activateWindow();
    QApplication::setActiveWindow(window.get());
    QTest::keyClick(window.get(), Qt::Key_W, Qt::ControlModifier);
    EXPECT_EQ(closes, 2);
    EXPECT_TRUE(window->isVisible());
}

TEST_F(LauncherWindowTest, AFrameIsKeptExactlyAndTheShadowGetsRoomAroundIt) {
    const QRect frame(212, 133, 1089, 755);
    window->setFrame(frame);
    EXPECT_EQ(window->geometry(), frame);
    EXPECT_EQ(window->contentLayer()->frame(), QRectF(0, 0, 1089, 755));
    EXPECT_TRUE(window->shadowLayer()->isHidden());

    window->setRounded(true);
    EXPECT_TRUE(window->hasShadow());
    EXPECT_EQ(window->frame(), frame);
    EXPECT_EQ(window->geometry(), frame.adjusted(-48, -48, 48, 48));
    EXPECT_EQ(window->contentLayer()->frame(), QRectF(48, 48, 1089, 755));
    EXPECT_EQ(window->rimLayer()->frame(), window->contentLayer()->frame());
    EXPECT_EQ(window->contentLayer()->cornerRadius(), 26);
    EXPECT_EQ(window->contentLayer()->cornerCurve(), Layer::CornerCurve::continuous);
    EXPECT_NEAR(window->rimLayer()->borderColor().alphaF(), 0.18, 1e-3);
    ASSERT_FALSE(window->shadowLayer()->isHidden());
    // The shadow lies around and below the frame, never under it.
    const QImage shadow = window->shadowLayer()->contents();
    ASSERT_FALSE(shadow.isNull());
    const double k = double(shadow.width()) / window->geometry().width();
    EXPECT_EQ(qAlpha(shadow.pixel(int(shadow.width() / 2), int(shadow.height() / 2))), 0);
    const int below = int((48 + 755 + 12) * k);
    EXPECT_GT(qAlpha(shadow.pixel(shadow.width() / 2, below)), 0);

    // Without a compositor: no room for a shadow, the corners cut from the window instead.
    window->setComposited(false);
    EXPECT_FALSE(window->hasShadow());
    EXPECT_EQ(window->geometry(), frame);
    EXPECT_TRUE(window->shadowLayer()->isHidden());
    EXPECT_FALSE(window->mask().isEmpty());
    EXPECT_FALSE(window->mask().contains(QPoint(0, 0)));
    EXPECT_TRUE(window->mask().contains(QPoint(500, 300)));

    window->setRounded(false);
    EXPECT_TRUE(window->mask().isEmpty());
    EXPECT_EQ(window->rimLayer()->borderWidth(), 0);
    EXPECT_FALSE(window->contentLayer()->masksToBounds());
}

// The windowed panel's corners, as the window shows them over a light desktop: inside the
// rounded outline the panel's own light colour (the rim a little darker at its edge), outside it
// the desktop with at most the shadow's tint. No pixel of a corner is darker than the rim, with
// a compositor (a translucent window and its shadow) or without (an opaque window whose corners
// are cut away, which starts each frame from black).
TEST_F(LauncherWindowTest, TheRoundedPanelsCornersShowNoDarkPixels) {
    for (const bool compositor : {true, false}) {
        SCOPED_TRACE(compositor ? "composited" : "without a compositor");
        test::FakeWindowSystem windowSystem;
        windowSystem.compositor = compositor;
        auto panelWindow = std::make_unique<LauncherWindow>(windowSystem);
        const QRect frame(100, 100, 400, 300);
        panelWindow->setFrame(frame);
        panelWindow->setRounded(true);
        ASSERT_EQ(panelWindow->hasShadow(), compositor);
        auto panel = Layer::create();
        panel->setBackgroundColor(QColor(236, 236, 236));
        panel->setFrame(panelWindow->contentLayer()->bounds());
        panelWindow->contentLayer()->addSublayer(panel);
        Animator::update();
        // The window's own pixels (the mask is in them), as it paints them.
        const QRect geometry = panelWindow->geometry();
        LayerRenderer renderer;
        QImage image = renderer.renderImage(*panelWindow->rootLayer(), geometry.size(), 1, MediaClock::now(),
                                            compositor ? QColor(Qt::transparent) : QColor(Qt::black));
        // Over the desktop, where the window shows.
        const QRegion shown =
            panelWindow->mask().isEmpty() ? QRegion(QRect(QPoint(), geometry.size())) : panelWindow->mask();
        QImage screen(geometry.size(), QImage::Format_ARGB32_Premultiplied);
        screen.fill(QColor(250, 250, 250));
        {
            QPainter painter(&screen);
            painter.setClipRegion(shown);
            painter.drawImage(0, 0, image);
        }
        test::saveSnapshot(screen, std::string("launcher-window-corners-") + (compositor ? "composited" : "opaque"));
        const int rim = static_cast<int>(qGray(QColor(236, 236, 236).rgb()) * (1 - LauncherWindow::rimOpacity)) - 2;
        const int m = panelWindow->hasShadow() ? LauncherWindow::shadowMargin : 0;
        const int r = static_cast<int>(LauncherWindow::cornerRadius);
        std::vector<std::string> dark;
        for (const QPoint corner : {QPoint(m, m), QPoint(m + frame.width() - r, m), QPoint(m, m + frame.height() - r),
                                    QPoint(m + frame.width() - r, m + frame.height() - r)}) {
            for (int y = 0; y < r; ++y) {
                for (int x = 0; x < r; ++x) {
                    const QPoint at = corner + QPoint(x, y);
                    const int gray = qGray(screen.pixel(at));
                    if (gray < rim)
                        dark.push_back(std::to_string(at.x()) + "," + std::to_string(at.y()) + ": " +
                                       std::to_string(gray));
                }
            }
        }
        EXPECT_TRUE(dark.empty()) << dark.size() << " dark pixels, first " << dark.front();
    }
}
