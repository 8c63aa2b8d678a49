#pragma once

// Touchpads for the bridge's tests: a device source whose devices are pipes the test writes
// kernel input events into, and a fixture sysfs tree.

#include "MultitouchBridge/MultitouchBridge.h"

#include <linux/input.h>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace kestrane::test {

// 0..1200 x 0..750 at 12 units/mm (100.0 x 62.5 mm), five slots.
inline const EvdevFrameAssembler::Axes standardPad{{0, 1200, 12}, {0, 750, 12}, 5};

class PipeDevices final : public MultitouchBridge::DeviceSource {
public:
    // A write to a pipe whose reader has gone fails with EPIPE rather than ending the tests.
    PipeDevices() { std::signal(SIGPIPE, SIG_IGN); }

    struct Pad {
        TouchpadDiscovery::Touchpad touchpad;
        EvdevFrameAssembler::Axes axes = standardPad;
        int openError = 0;  // errno that open gives, or 0
        int writeEnd = -1;
    };

    ~PipeDevices() override {
        for (auto& pad : pads_) closeWriter(pad);
    }

    // Adds a touchpad; returns its index among those added.
    std::size_t add(bool builtIn = true, EvdevFrameAssembler::Axes axes = standardPad, int openError = 0) {
        std::lock_guard lock(mutex_);
        const int number = static_cast<int>(pads_.size()) + 3;
        const std::string name = "event" + std::to_string(number);
        pads_.push_back({{name, "/dev/input/" + name, number, builtIn}, axes, openError, -1});
        return pads_.size() - 1;
    }
    void setOpenError(std::size_t pad, int error) {
        std::lock_guard lock(mutex_);
        pads_[pad].openError = error;
    }

    std::vector<TouchpadDiscovery::Touchpad> touchpads() override {
        std::lock_guard lock(mutex_);
        std::vector<TouchpadDiscovery::Touchpad> list;
        for (const auto& pad : pads_) list.push_back(pad.touchpad);
        return list;
    }

    Expected<Opened, int> open(const TouchpadDiscovery::Touchpad& touchpad) override {
        std::lock_guard lock(mutex_);
        for (auto& pad : pads_) {
            if (!(pad.touchpad == touchpad)) continue;
            if (pad.openError) return Unexpected{pad.openError};
            int fds[2];
            if (pipe2(fds, O_CLOEXEC | O_NONBLOCK) != 0) return Unexpected{errno};
            closeWriter(pad);
            pad.writeEnd = fds[1];
            Opened opened;
            opened.fd = FileDescriptor(fds[0]);
            opened.axes = pad.axes;
            ++opens;
            return opened;
        }
        return Unexpected{ENOENT};
    }

    std::optional<EvdevFrameAssembler::Snapshot> readState(int, std::size_t) override { return std::nullopt; }

    // Writes events to a pad, as the kernel would; a few bytes of the last one may be held
    // back (`keep`) to make a read end inside an event.
    void write(std::size_t pad, const std::vector<input_event>& events, std::size_t keep = 0) {
        const auto* bytes = reinterpret_cast<const char*>(events.data());
        std::size_t size = events.size() * sizeof(input_event) - keep;
        held_.assign(bytes + size, bytes + size + keep);
        writeAll(pad, bytes, size);
    }
    void writeHeld(std::size_t pad) { writeAll(pad, held_.data(), held_.size()); }
    // The device goes: its reader sees the end of the stream.
    void unplug(std::size_t pad) {
        std::lock_guard lock(mutex_);
        closeWriter(pads_[pad]);
    }

    int opens = 0;

private:
    void writeAll(std::size_t pad, const char* bytes, std::size_t size) {
        int fd;
        {
            std::lock_guard lock(mutex_);
            fd = pads_[pad].writeEnd;
        }
        while (size > 0) {
            const ssize_t n = ::write(fd, bytes, size);
            if (n <= 0) return;
            bytes += n;
            size -= static_cast<std::size_t>(n);
        }
    }
    static void closeWriter(Pad& pad) {
        if (pad.writeEnd >= 0) ::close(pad.writeEnd);
        pad.writeEnd = -1;
    }

    std::mutex mutex_;
    std::vector<Pad> pads_;
    std::vector<char> held_;
};

// Kernel events, built up one after another; times in seconds.
struct Events {
    std::vector<input_event> list;
    double time = 100.0;

    Events& add(std::uint16_t type, std::uint16_t code, std::int32_t value) {
        input_event e{};
        e.input_event_sec = static_cast<decltype(e.input_event_sec)>(time);
        e.input_event_usec =
            static_cast<decltype(e.input_event_usec)>((time - static_cast<double>(e.input_event_sec)) * 1e6 + 0.5);
        e.type = type;
        e.code = code;
        e.value = value;
        list.push_back(e);
        return *this;
    }
    Events& slot(int s) { return add(EV_ABS, ABS_MT_SLOT, s); }
    Events& id(int i) { return add(EV_ABS, ABS_MT_TRACKING_ID, i); }
    Events& at(int x, int y) { return add(EV_ABS, ABS_MT_POSITION_X, x).add(EV_ABS, ABS_MT_POSITION_Y, y); }
    Events& report() {
        add(EV_SYN, SYN_REPORT, 0);
        time += 0.007;
        return *this;
    }
    // Four fingers at the corners of a square of half-side r (units) around the pad's centre.
    Events& square(int r, bool land = false, int firstId = 1) {
        const int dx[] = {-1, 1, 1, -1};
        const int dy[] = {-1, -1, 1, 1};
        for (int i = 0; i < 4; ++i) {
            slot(i);
            if (land) id(firstId + i);
            at(600 + dx[i] * r, 375 + dy[i] * r);
        }
        return report();
    }
    Events& liftAll(int fingers = 4) {
        for (int i = 0; i < fingers; ++i) slot(i).id(-1);
        return report();
    }
    std::vector<input_event> take() { return std::exchange(list, {}); }
};

// Writes a fixture sysfs entry for /sys/class/input/<name>.
inline void writeSysfsDevice(const std::filesystem::path& sysfs, const std::string& name, const std::string& ev,
                             const std::string& abs, const std::string& key, const std::string& properties,
                             const std::string& bustype, const std::string& dev) {
    const auto entry = sysfs / "class/input" / name;
    std::filesystem::create_directories(entry / "device/capabilities");
    std::filesystem::create_directories(entry / "device/id");
    const auto put = [](const std::filesystem::path& path, const std::string& text) {
        std::ofstream(path) << text << "\n";
    };
    put(entry / "device/capabilities/ev", ev);
    put(entry / "device/capabilities/abs", abs);
    put(entry / "device/capabilities/key", key);
    put(entry / "device/properties", properties);
    put(entry / "device/id/bustype", bustype);
    put(entry / "dev", dev);
}

// The values of a real clickpad on i8042.
inline void writeSysfsTouchpad(const std::filesystem::path& sysfs, const std::string& name,
                               const std::string& bus = "0011") {
    writeSysfsDevice(sysfs, name, "b", "660800001000003", "e520 10000 0 0 0 0", "5", bus, "13:" + name.substr(5));
}

}  // namespace kestrane::test
