/*
 * Finds touchpads by reading sysfs text files, without opening a device node. touchpads() walks
 * the input class folder and passes each name to classify(), which tests capability bitmaps
 * through bit() and then consults the udev record or, failing that, the bus type. Nothing is kept
 * between calls, so each answer reflects the files at that moment. Missing files read as empty
 * lines, which bit() takes as no bits set.
 */
#include "MultitouchBridge/TouchpadDiscovery.h"

#include <linux/input.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <system_error>

namespace kestrane {

namespace fs = std::filesystem;

namespace {

constexpr unsigned bitsPerWord = 8 * sizeof(unsigned long);

// The first line of a small sysfs file; empty when there is none.
std::string firstLine(const fs::path& path) {
    std::ifstream in(path);
    std::string line;
    if (in) std::getline(in, line);
    return line;
}

std::optional<int> eventNumber(const std::string& name) {
    if (name.size() <= 5 || name.rfind("event", 0) != 0) return std::nullopt;
    int number = 0;
    for (std::size_t i = 5; i < name.size(); ++i) {
        // The limit is tested before the multiplication, which keeps the number far below the int
        // maximum however many digits follow.
        if (name[i] < '0' || name[i] > '9' || number > 100000) return std::nullopt;
        number = number * 10 + (name[i] - '0');
    }
    return number;
}

// udev's record of the device ("E:KEY=value" lines), when the database has one.
std::optional<std::vector<std::string>> udevProperties(const TouchpadDiscovery::Roots& roots, const fs::path& entry) {
    const std::string dev = firstLine(entry / "dev");  // "13:69"
    const auto colon = dev.find(':');
    if (colon == std::string::npos) return std::nullopt;
    // Records are named by device type and number: "13:69" leads to "c13:69". Only the minor
    // number is taken from the file, as 13 is the major number of input devices.
    std::ifstream in(roots.udevData / ("c13:" + dev.substr(colon + 1)));
    // No record differs from an empty list: without one classify() falls back on the bus, while a
    // record lacking the touchpad property rules the device out.
    if (!in) return std::nullopt;
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("E:", 0) == 0) lines.push_back(line.substr(2));
    }
    return lines;
}

}  // namespace

bool TouchpadDiscovery::bit(const std::string& bitmap, unsigned bit) {
    std::vector<std::string> words;
    std::istringstream in(bitmap);
    for (std::string word; in >> word;) words.push_back(word);
    // Words are counted from the right, since the last holds bits 0 and up. With 64-bit words,
    // BTN_TOOL_FINGER (325) is bit 5 of the sixth word from the right, because 325 = 5 * 64 + 5.
    // Fewer words than that mean the bit is not set.
    const std::size_t fromRight = bit / bitsPerWord;
    if (fromRight >= words.size()) return false;
    const std::string& word = words[words.size() - 1 - fromRight];
    // More hex digits than an unsigned long holds would make strtoul saturate and show every bit
    // as set.
    if (word.empty() || word.size() > 2 * sizeof(unsigned long) ||
        word.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos) {
        return false;
    }
    const unsigned long value = std::strtoul(word.c_str(), nullptr, 16);
    return (value >> (bit % bitsPerWord)) & 1ul;
}

bool TouchpadDiscovery::known(const Roots& roots, const std::string& name) {
    std::error_code error;
    // The error_code overload reports a failed lookup as false instead of throwing.
    return fs::exists(roots.sysfs / "class/input" / name / "device/capabilities", error);
}

std::optional<TouchpadDiscovery::Touchpad> TouchpadDiscovery::classify(const Roots& roots, const std::string& name) {
    const auto number = eventNumber(name);
    if (!number) return std::nullopt;
    const fs::path entry = roots.sysfs / "class/input" / name;
    const fs::path device = entry / "device";
    const std::string ev = firstLine(device / "capabilities/ev");
    const std::string abs = firstLine(device / "capabilities/abs");
    const std::string key = firstLine(device / "capabilities/key");
    const std::string properties = firstLine(device / "properties");
    const bool multitouch = bit(ev, EV_ABS) && bit(abs, ABS_MT_SLOT) && bit(abs, ABS_MT_TRACKING_ID) &&
                            bit(abs, ABS_MT_POSITION_X) && bit(abs, ABS_MT_POSITION_Y);
    const bool fingers = bit(key, BTN_TOOL_FINGER) && bit(key, BTN_TOUCH) && !bit(key, BTN_TOOL_PEN);
    // A touchscreen points directly; a semi-multitouch pad reports a box around the fingers.
    const bool pad = !bit(properties, INPUT_PROP_DIRECT) && !bit(properties, INPUT_PROP_SEMI_MT);
    if (!multitouch || !fingers || !pad) return std::nullopt;

    Touchpad touchpad{name, roots.devices / name, *number, false};
    std::optional<bool> builtIn;
    if (const auto udev = udevProperties(roots, entry)) {
        // The record has the last word: a device that passed the capability tests is still refused
        // without this property.
        if (std::find(udev->begin(), udev->end(), "ID_INPUT_TOUCHPAD=1") == udev->end()) return std::nullopt;
        if (std::find(udev->begin(), udev->end(), "ID_INPUT_TOUCHPAD_INTEGRATION=internal") != udev->end()) {
            builtIn = true;
        } else if (std::find(udev->begin(), udev->end(), "ID_INPUT_TOUCHPAD_INTEGRATION=external") != udev->end()) {
            builtIn = false;
        }
    }
    if (!builtIn) {
        const std::string bus = firstLine(device / "id/bustype");
        // The file holds hex digits: "0011" is 0x11, BUS_I8042, so built in, while "0003" is USB
        // and external. A missing file gives 0, which matches none of the four buses.
        const unsigned long type = bus.empty() ? 0 : std::strtoul(bus.c_str(), nullptr, 16);
        // i8042, I2C, host and SPI are inside the machine; USB and Bluetooth are not.
        builtIn = type == BUS_I8042 || type == BUS_I2C || type == BUS_HOST || type == BUS_SPI;
    }
    touchpad.isBuiltIn = *builtIn;
    return touchpad;
}

std::vector<TouchpadDiscovery::Touchpad> TouchpadDiscovery::touchpads(const Roots& roots) {
    std::vector<Touchpad> found;
    std::error_code error;
    // A missing folder gives an empty list, and an error midway ends the walk with what was found
    // so far.
    for (fs::directory_iterator it(roots.sysfs / "class/input", error), end; !error && it != end; it.increment(error)) {
        if (auto touchpad = classify(roots, it->path().filename().string())) found.push_back(std::move(*touchpad));
    }
    // Directory order is unspecified. Sorting by number puts event5 before event10, which sorting
    // by name would not, and gives the bridge a stable order for its device indices.
    std::sort(found.begin(), found.end(), [](const Touchpad& a, const Touchpad& b) { return a.number < b.number; });
    return found;
}

}  // namespace kestrane
