#pragma once

#include <QAbstractNativeEventFilter>
#include <QPointF>

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <unordered_map>

struct xcb_connection_t;

namespace kestrane {

// Where a wheel event that Qt reported coarsely finds the fine scrolling of a touchpad.
class PreciseScrollSource {
public:
    virtual ~PreciseScrollSource() = default;
    // What a touchpad (by the system's id of the device) scrolled up to and including the event
    // time `time` (milliseconds on the clock of the input events) and was not taken yet, in
    // points that follow the content (`ScrollEvent`'s signs); absent when the device is no
    // touchpad this source knows.
    virtual std::optional<QPointF> take(int deviceId, std::uint64_t time) = 0;

    // The process's source: the X11 filter once installed, or one a test put; may be null.
    static PreciseScrollSource* current();
    static void setCurrent(PreciseScrollSource* source);
};

// Reads a touchpad's scrolling from XInput 2's smooth-scroll valuators on Qt's xcb connection.
//
// Qt's xcb backend turns those valuators into wheel events whose angle delta is truncated to
// whole eighths of a degree, gives pixel deltas only for drivers whose scroll increment exceeds
// 15 (libinput's is exactly 15), and drops the events that round to nothing: a slow swipe
// barely moves. This filter watches the same XInput 2 motion events before Qt handles them
// (it never swallows one), keeps the exact valuator movement of every touchpad as timed
// samples, and hands them out for the wheel event Qt makes of them.
//
// The mapping: a valuator moves by its device's scroll increment per wheel notch; libinput makes
// one increment 15 pixels of finger travel (its "Scrolling Pixel Distance"), so one increment is
// 15 points for every device. The sign follows Qt: the valuator growing (scrolling down)
// gives a negative delta. A device is a touchpad when libinput offers it two-finger or edge
// scrolling, when it carries the Synaptics driver's properties, or when its name says so.
// Other devices (mice, whose wheels also move valuators) are not taken: their wheel events
// keep Qt's deltas, 120 per notch.
//
// Main thread only (native events arrive there).
class SmoothScrollFilter final : public QAbstractNativeEventFilter, public PreciseScrollSource {
public:
    static constexpr double pointsPerIncrement = 15;

    struct Axis {
        int valuator = -1;  // none
        double increment = 0;
        std::optional<double> position;  // last seen
        friend bool operator==(const Axis&, const Axis&) = default;
    };
    struct Device {
        Axis vertical;
        Axis horizontal;
        bool isTouchpad = false;
    };

    // Installs one filter on the application's xcb connection and makes it the current source.
    // Nothing on another platform, or when XInput 2 is missing, or the second time.
    static void installOnX11();

    // A filter of the events of the XInput extension with this major opcode. Without a
    // connection it asks the server nothing: tests describe the devices with `setDevice`.
    explicit SmoothScrollFilter(std::uint8_t xinputOpcode, xcb_connection_t* connection = nullptr);
    ~SmoothScrollFilter() override;
    SmoothScrollFilter(const SmoothScrollFilter&) = delete;
    SmoothScrollFilter& operator=(const SmoothScrollFilter&) = delete;

    void setDevice(int id, const Device& device);
    const Device* device(int id) const;

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;
    std::optional<QPointF> take(int deviceId, std::uint64_t time) override;

    // Whether a device of this name, with these scroll methods of libinput (two-finger, edge,
    // button; empty when the property is missing) or a Synaptics property, is a touchpad.
    static bool looksLikeTouchpad(const std::string& name, const std::string& libinputScrollMethods,
                                  bool hasSynapticsProperty);

private:
    struct Sample {
        std::uint32_t time = 0;
        QPointF delta;
    };

    void motion(const void* event);
    // Asks the server for the devices' scroll valuators and their positions (all devices for
    // id 0), as Qt does when the pointer enters a window or the devices change.
    void query(int id);

    std::uint8_t opcode_;
    xcb_connection_t* connection_;
    std::uint32_t methodsAtom_ = 0;
    std::uint32_t synapticsAtom_ = 0;
    std::unordered_map<int, Device> devices_;
    std::unordered_map<int, std::deque<Sample>> samples_;
};

}  // namespace kestrane
