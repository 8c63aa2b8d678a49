#pragma once

#include "MultitouchBridge/EvdevFrameAssembler.h"
#include "MultitouchBridge/TouchpadDiscovery.h"
#include "foundation/Expected.h"
#include "foundation/FileDescriptor.h"
#include "gesture/TouchFrame.h"

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace kestrane {

// The raw contacts of every touchpad, read from the kernel's evdev devices on a thread of the
// bridge's own and handed on as `TouchFrame`s. The devices are only read: never grabbed, so
// the pointer keeps working in X.
//
// Made by `open()` (main thread), started once, stopped by `stop()` or by going; no callback
// runs once `stop()` has returned, so `stop()` must never be called from a callback.
class MultitouchBridge {
public:
    struct Device {
        // Its position in `devices()`; the `source` of its frames.
        std::int64_t index = 0;
        bool isBuiltIn = false;
        double width = 0;   // mm
        double height = 0;  // mm
        friend bool operator==(const Device&, const Device&) = default;
    };

    // Why the bridge could not open, or gave up.
    struct Failure {
        enum class Kind : std::uint8_t { frameworkMissing, symbolMissing, noDevice, layoutChanged, permissionDenied };
        Kind kind = Kind::noDevice;
        // The loader's text, the missing name, or the path that could not be read.
        std::string detail;

        static Failure noDevice() { return {Kind::noDevice, {}}; }
        static Failure layoutChanged() { return {Kind::layoutChanged, {}}; }
        static Failure permissionDenied(std::string path) { return {Kind::permissionDenied, std::move(path)}; }
        friend bool operator==(const Failure&, const Failure&) = default;
    };

    // Where touchpads come from: the system's (sysfs and /dev/input) or a test's.
    class DeviceSource {
    public:
        struct Opened {
            FileDescriptor fd;  // read-only, non-blocking
            EvdevFrameAssembler::Axes axes;
            EvdevFrameAssembler::Snapshot state;
        };
        virtual ~DeviceSource() = default;
        // The touchpads to try, in order.
        virtual std::vector<TouchpadDiscovery::Touchpad> touchpads() = 0;
        // The device opened, with its axes and slots; else the errno of the failure.
        virtual Expected<Opened, int> open(const TouchpadDiscovery::Touchpad& touchpad) = 0;
        // The slots as they are now (after the kernel dropped events); nothing when unreadable.
        virtual std::optional<EvdevFrameAssembler::Snapshot> readState(int fd, std::size_t slotCount) = 0;
    };
    // The system's touchpads under these roots ("/sys", "/run/udev", "/dev/input" by default).
    static std::unique_ptr<DeviceSource> systemDevices(TouchpadDiscovery::Roots roots = {});

    using FrameCallback = std::function<void(const TouchFrame&)>;
    using FailureCallback = std::function<void(const Failure&)>;

    // Opens every touchpad that can be read. None found: `noDevice`; found but none readable
    // for want of permission: `permissionDenied` with the first such path.
    static Expected<std::unique_ptr<MultitouchBridge>, Failure> open(std::shared_ptr<DeviceSource> source);

    ~MultitouchBridge();
    MultitouchBridge(const MultitouchBridge&) = delete;
    MultitouchBridge& operator=(const MultitouchBridge&) = delete;

    const std::vector<Device>& devices() const { return devices_; }

    // Starts the reader thread. Both callbacks run on it. Ten frames in a row that do not
    // decode report `layoutChanged` once, after which nothing more is delivered.
    void start(FrameCallback onFrame, FailureCallback onFailure);
    // Stops and joins the reader thread. Idempotent.
    void stop();

    // The records of one frame, checked against their layout.
    static std::optional<TouchFrame> decode(const void* records, std::int64_t count, double timestamp,
                                            std::int64_t source) {
        return ContactRecords::decode(records, count, timestamp, source);
    }

    // A touchpad's size from its axes; an axis without resolution takes 124.8 or 76.8 mm.
    static Device device(std::int64_t index, bool isBuiltIn, const EvdevFrameAssembler::Axes& axes);

private:
    struct Open {
        FileDescriptor fd;
        std::int64_t index = 0;
        std::size_t slotCount = 0;
        EvdevFrameAssembler assembler;
        std::vector<unsigned char> carry;  // a partial event left by the last read
    };

    MultitouchBridge(std::shared_ptr<DeviceSource> source, std::vector<Device> devices, std::vector<Open> open);
    void run();
    // Reads what `device` has; false when it is gone.
    bool read(Open& device);
    void deliver(const EvdevFrameAssembler::Output& output, std::int64_t source);

    std::shared_ptr<DeviceSource> source_;
    std::vector<Device> devices_;
    std::vector<Open> open_;
    FileDescriptor wake_;  // eventfd that stops the reader
    std::thread reader_;
    FrameCallback onFrame_;
    FailureCallback onFailure_;
    // Only the reader thread touches these.
    int badFrames_ = 0;
    bool failed_ = false;
};

}  // namespace kestrane
