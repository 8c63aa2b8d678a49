#include "windowing/X11ScreenGrab.h"
#include "imaging/LargeImage.h"

#include <xcb/xcb.h>

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace kestrane::X11ScreenGrab {

namespace {

constexpr int bandBytes = 1 << 20;

// Whether the root's visual keeps its pixels as Qt's RGB32 does: 32 bits each, in the byte
// order of this machine, red, green and blue from the top byte down.
bool matchesRgb32(xcb_connection_t* connection, std::uint32_t root) {
    const xcb_setup_t* setup = xcb_get_setup(connection);
    const bool little = std::endian::native == std::endian::little;
    if (setup->image_byte_order != (little ? XCB_IMAGE_ORDER_LSB_FIRST : XCB_IMAGE_ORDER_MSB_FIRST)) return false;
    for (auto screens = xcb_setup_roots_iterator(setup); screens.rem > 0; xcb_screen_next(&screens)) {
        if (screens.data->root != root) continue;
        for (auto depths = xcb_screen_allowed_depths_iterator(screens.data); depths.rem > 0; xcb_depth_next(&depths)) {
            for (auto visuals = xcb_depth_visuals_iterator(depths.data); visuals.rem > 0;
                 xcb_visualtype_next(&visuals)) {
                if (visuals.data->visual_id != screens.data->root_visual) continue;
                return visuals.data->red_mask == 0xff0000u && visuals.data->green_mask == 0xff00u &&
                       visuals.data->blue_mask == 0xffu;
            }
        }
    }
    return false;
}

}  // namespace

Request ask(xcb_connection_t* connection, std::uint32_t root, const QRect& area) {
    if (connection == nullptr || area.isEmpty() || area.width() > 0x7fff || area.height() > 0x7fff ||
        !matchesRgb32(connection, root))
        return {};
    const auto cookie = xcb_get_image(connection, XCB_IMAGE_FORMAT_Z_PIXMAP, root, static_cast<std::int16_t>(area.x()),
                                      static_cast<std::int16_t>(area.y()), static_cast<std::uint16_t>(area.width()),
                                      static_cast<std::uint16_t>(area.height()), ~0u);
    xcb_flush(connection);
    return {cookie.sequence, true, area};
}

QImage take(xcb_connection_t* connection, const Request& request) {
    if (connection == nullptr || !request.sent) return {};
    xcb_generic_error_t* error = nullptr;
    xcb_get_image_reply_t* reply = xcb_get_image_reply(connection, xcb_get_image_cookie_t{request.sequence}, &error);
    std::free(error);
    if (reply == nullptr) return {};
    const QRect& area = request.area;
    const auto width = static_cast<qsizetype>(area.width()), height = static_cast<qsizetype>(area.height());
    if ((reply->depth != 24 && reply->depth != 32) || xcb_get_image_data_length(reply) != width * height * 4) {
        std::free(reply);
        return {};
    }
    auto* pixels = reinterpret_cast<std::uint32_t*>(xcb_get_image_data(reply));
    // X leaves the top byte of a 24-bit pixel at 0; Qt copies RGB32 pixels as they are into
    // premultiplied pictures, where that would read as transparent.
    for (qsizetype i = 0; i < width * height; ++i) pixels[i] |= 0xff000000u;
    return QImage(
        reinterpret_cast<uchar*>(pixels), area.width(), area.height(), area.width() * 4, QImage::Format_RGB32,
        [](void* answer) { std::free(answer); }, reply);
}

void drop(xcb_connection_t* connection, const Request& request) {
    if (connection != nullptr && request.sent) xcb_discard_reply(connection, request.sequence);
}

QImage root(xcb_connection_t* connection, std::uint32_t root, const QRect& area) {
    if (connection == nullptr || area.isEmpty() || area.width() > 0x7fff || area.height() > 0x7fff ||
        !matchesRgb32(connection, root))
        return {};
    // Asked for in bands of about a megabyte, one after the other, and copied into a picture
    // that large pages may back: the answer of a whole screen would be thousands of fresh small
    // pages, where each band's answer reuses the memory of the one before.
    // Taken at every opening, at one size: the memory of the last one is used again.
    QImage picture = LargeImage::makeReusing(area.size(), QImage::Format_RGB32);
    if (picture.isNull()) return {};
    const int rows = std::max(1, bandBytes / (area.width() * 4));
    const auto lineBytes = static_cast<std::size_t>(area.width()) * 4;
    for (int y = 0; y < area.height(); y += rows) {
        const QImage band =
            take(connection,
                 ask(connection, root, QRect(area.x(), area.y() + y, area.width(), std::min(rows, area.height() - y))));
        if (band.isNull()) return {};
        for (int line = 0; line < band.height(); ++line)
            std::memcpy(picture.scanLine(y + line), band.constScanLine(line), lineBytes);
    }
    return picture;
}

Ahead::Ahead(std::string display, std::uint32_t root, const QRect& area)
    : area_(area), worker_([this, display = std::move(display), root] {
          xcb_connection_t* connection = xcb_connect(display.empty() ? nullptr : display.c_str(), nullptr);
          if (xcb_connection_has_error(connection) == 0) picture_ = X11ScreenGrab::root(connection, root, area_);
          // The picture keeps its answer's memory, which is no longer the connection's.
          xcb_disconnect(connection);
      }) {}

Ahead::~Ahead() {
    if (worker_.joinable()) worker_.join();
}

QImage Ahead::take() {
    if (worker_.joinable()) worker_.join();
    return std::exchange(picture_, QImage());
}

}  // namespace kestrane::X11ScreenGrab
