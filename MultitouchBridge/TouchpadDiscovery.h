#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace kestrane {

// Which input devices are multitouch touchpads, from what sysfs says of them (readable without
// any permission): absolute axes with multitouch slots, tracking ids and positions, a finger
// tool and touch; no pen, not a touchscreen (INPUT_PROP_DIRECT), not semi-multitouch (a
// bounding box rather than fingers). The udev database, where it exists, confirms it and says
// whether the touchpad is built in; otherwise the bus says so.
class TouchpadDiscovery {
public:
    struct Roots {
        std::filesystem::path sysfs = "/sys";
        std::filesystem::path udevData = "/run/udev/data";
        std::filesystem::path devices = "/dev/input";
    };
    struct Touchpad {
        std::string name;            // "event5"
        std::filesystem::path node;  // "/dev/input/event5"
        int number = 0;
        bool isBuiltIn = true;
        friend bool operator==(const Touchpad&, const Touchpad&) = default;
    };

    // The touchpads among /sys/class/input/event*, ordered by number.
    static std::vector<Touchpad> touchpads(const Roots& roots);
    // One node by name ("event5"); nothing when it is no touchpad or sysfs has no entry.
    static std::optional<Touchpad> classify(const Roots& roots, const std::string& name);
    // Whether sysfs has an entry for the node at all.
    static bool known(const Roots& roots, const std::string& name);

    // A capability bitmap as sysfs writes it: hex words, most significant first; bit `bit`.
    static bool bit(const std::string& bitmap, unsigned bit);
};

}  // namespace kestrane
