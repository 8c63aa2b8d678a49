// The screen beneath a launcher that cannot be seen through, taken from the X server: on an Xvfb screen whose root window shows rectangles of known colours, the picture
// holds exactly those pixels, opaque. Skips, saying why, where Xvfb cannot run.
#include "support/XSession.h"
#include "windowing/X11ScreenGrab.h"

#include <QImage>

#include <xcb/xcb.h>

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <tuple>

using namespace kestrane;

namespace {

// An Xvfb screen of 1440 × 900 and a connection of the test's own to it.
class ScreenGrabX11Test : public ::testing::Test {
protected:
    void SetUp() override {
        if (const std::string problem = session.start("1440x900x24"); !problem.empty()) GTEST_SKIP() << problem;
        int number = 0;
        connection = xcb_connect(session.display().c_str(), &number);
        ASSERT_EQ(xcb_connection_has_error(connection), 0);
        root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    }
    void TearDown() override {
        if (connection == nullptr) return;
        EXPECT_EQ(xcb_connection_has_error(connection), 0);
        xcb_disconnect(connection);
    }
    // Fills a rectangle of the root window with a pixel value of the 24-bit visual.
    void fill(std::uint32_t pixel, xcb_rectangle_t rect) {
        const xcb_gcontext_t gc = xcb_generate_id(connection);
        xcb_create_gc(connection, gc, root, XCB_GC_FOREGROUND | XCB_GC_SUBWINDOW_MODE,
                      std::array<std::uint32_t, 2>{pixel, XCB_SUBWINDOW_MODE_INCLUDE_INFERIORS}.data());
        xcb_poly_fill_rectangle(connection, root, gc, 1, &rect);
        xcb_free_gc(connection, gc);
    }
    // Returns once the server has done all asked before.
    void sync() { std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr)); }

    test::XSession session;
    xcb_connection_t* connection = nullptr;
    std::uint32_t root = 0;
};

}  // namespace

TEST_F(ScreenGrabX11Test, TakesTheRootWindowsPixelsExactlyAndOpaque) {
    // A red and a blue rectangle side by side.
    fill(0xd02010, {100, 100, 200, 150});
    fill(0x1040e0, {300, 100, 200, 150});
    sync();

    const QImage picture = X11ScreenGrab::root(connection, root, QRect(150, 120, 300, 100));
    ASSERT_FALSE(picture.isNull());
    EXPECT_EQ(picture.size(), QSize(300, 100));
    EXPECT_FALSE(picture.hasAlphaChannel());
    for (const auto& [x, y, colour] : {std::tuple{0, 0, qRgb(0xd0, 0x20, 0x10)},
                                       {149, 99, qRgb(0xd0, 0x20, 0x10)},
                                       {150, 0, qRgb(0x10, 0x40, 0xe0)},
                                       {299, 99, qRgb(0x10, 0x40, 0xe0)}}) {
        SCOPED_TRACE(testing::Message() << x << "," << y);
        EXPECT_EQ(picture.pixel(x, y), colour);
        // Opaque as a premultiplied picture too, which is how the launcher lays it down.
        EXPECT_EQ(qAlpha(picture.convertToFormat(QImage::Format_ARGB32_Premultiplied).pixel(x, y)), 255);
    }
    // Beyond the screen the server refuses: no picture, and the connection goes on.
    EXPECT_TRUE(X11ScreenGrab::root(connection, root, QRect(1400, 800, 100, 200)).isNull());
    // Wider than any X request can name: none, and nothing asked.
    EXPECT_TRUE(X11ScreenGrab::root(connection, root, QRect(0, 0, 40000, 10)).isNull());
    EXPECT_FALSE(X11ScreenGrab::root(connection, root, QRect(0, 0, 16, 16)).isNull());

    // Asked for ahead, the picture is the screen as it was when asked, though it changed since;
    // a request dropped unanswered leaves the connection as it was.
    const X11ScreenGrab::Request ahead = X11ScreenGrab::ask(connection, root, QRect(100, 100, 50, 50));
    fill(0x00ff00, {100, 100, 50, 50});
    sync();
    X11ScreenGrab::drop(connection, X11ScreenGrab::ask(connection, root, QRect(0, 0, 500, 500)));
    EXPECT_EQ(X11ScreenGrab::take(connection, ahead).pixel(10, 10), qRgb(0xd0, 0x20, 0x10));
    EXPECT_EQ(X11ScreenGrab::root(connection, root, QRect(100, 100, 50, 50)).pixel(10, 10), qRgb(0, 0xff, 0));
}

// Asked ahead on a connection of its own, the picture is the root window's pixels exactly,
// whatever the caller's own connection does meanwhile; one never taken is let go quietly.
TEST_F(ScreenGrabX11Test, TakesTheScreenAheadOnAConnectionOfItsOwn) {
    // A red rectangle on blue.
    fill(0x1040e0, {0, 0, 1440, 900});
    fill(0xd02010, {200, 100, 300, 200});
    sync();

    X11ScreenGrab::Ahead ahead(session.display(), root, QRect(150, 50, 400, 300));
    { X11ScreenGrab::Ahead unused(session.display(), root, QRect(0, 0, 1440, 900)); }
    EXPECT_EQ(ahead.area(), QRect(150, 50, 400, 300));
    const QImage picture = ahead.take();
    ASSERT_EQ(picture.size(), QSize(400, 300));
    for (const auto& [x, y, colour] : {std::tuple{49, 49, qRgb(0x10, 0x40, 0xe0)},
                                       {50, 50, qRgb(0xd0, 0x20, 0x10)},
                                       {349, 249, qRgb(0xd0, 0x20, 0x10)},
                                       {350, 250, qRgb(0x10, 0x40, 0xe0)}}) {
        SCOPED_TRACE(testing::Message() << x << "," << y);
        EXPECT_EQ(qAlpha(picture.convertToFormat(QImage::Format_ARGB32_Premultiplied).pixel(x, y)), 255);
        EXPECT_EQ(picture.pixel(x, y), colour);
    }
    // Taken once; beyond the screen, none.
    EXPECT_TRUE(ahead.take().isNull());
    EXPECT_TRUE(X11ScreenGrab::Ahead(session.display(), root, QRect(1400, 800, 100, 200)).take().isNull());
}

// A whole screen comes band by band: every line lands where it belongs, the last band as short
// as the area leaves it, an area that starts off the screen's corner too.
TEST_F(ScreenGrabX11Test, AWholeScreenIsPutTogetherLineByLine) {
    // Every line of the root window a colour of its own.
    for (int y = 0; y < 900; ++y)
        fill(static_cast<std::uint32_t>(y * 0x010203 + 0x405060) & 0xffffffu,
             {0, static_cast<std::int16_t>(y), 1440, 1});
    sync();
    for (const QRect& area : {QRect(0, 0, 1440, 900), QRect(7, 3, 1433, 897), QRect(0, 0, 1440, 1)}) {
        SCOPED_TRACE(testing::Message() << area.x() << "," << area.y() << " " << area.width() << "x" << area.height());
        const QImage picture = X11ScreenGrab::root(connection, root, area);
        ASSERT_EQ(picture.size(), area.size());
        for (int y = 0; y < area.height(); ++y) {
            const std::uint32_t pixel = (static_cast<std::uint32_t>((area.y() + y) * 0x010203 + 0x405060) & 0xffffffu);
            const QRgb expected = 0xff000000u | pixel;
            ASSERT_EQ(picture.pixel(0, y), expected) << "line " << y;
            ASSERT_EQ(picture.pixel(area.width() - 1, y), expected) << "line " << y;
        }
    }
}
