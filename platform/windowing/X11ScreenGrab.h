#pragma once

#include <QImage>
#include <QRect>

#include <cstdint>
#include <string>
#include <thread>

struct xcb_connection_t;

namespace kestrane::X11ScreenGrab {

// The pixels of the root window within `area` (root coordinates), asked of the X server band by
// band, opaque RGB32; null when the server refuses (an area beyond the screen) or answers in a
// pixel format other than 32-bit little-endian RGB.
QImage root(xcb_connection_t* connection, std::uint32_t root, const QRect& area);

// The same in one request, in two steps, so that the server takes the picture while the caller
// works on: the request is sent at once and its answer, the screen as it was then, taken later
// (or dropped), kept in the answer's memory.
struct Request {
    unsigned int sequence = 0;
    bool sent = false;
    QRect area;
};
Request ask(xcb_connection_t* connection, std::uint32_t root, const QRect& area);
QImage take(xcb_connection_t* connection, const Request& request);
void drop(xcb_connection_t* connection, const Request& request);

// The same asked at once on a connection and a thread of their own: a full screen is megabytes,
// which would hold up every later answer on the caller's connection while they arrive, and
// fresh memory that is slow to touch the first time.
class Ahead {
public:
    // `display` as xcb_connect takes it (empty: $DISPLAY); `root` and `area` of that display.
    Ahead(std::string display, std::uint32_t root, const QRect& area);
    ~Ahead();
    Ahead(const Ahead&) = delete;
    Ahead& operator=(const Ahead&) = delete;

    const QRect& area() const { return area_; }
    // Waits for the picture, as `root` gives it; null once taken.
    QImage take();

private:
    QRect area_;
    QImage picture_;
    std::thread worker_;
};

}  // namespace kestrane::X11ScreenGrab
