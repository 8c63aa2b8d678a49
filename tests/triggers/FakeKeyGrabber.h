#pragma once

#include "input/KeyGrabber.h"

#include <cstdint>
#include <set>
#include <utility>
#include <vector>

namespace kestrane::test {

// The X server's grabs as a test sets them up: combinations another program holds are
// refused, the keyboard can be held by another program, and every grab and ungrab is kept.
class FakeKeyGrabber final : public KeyGrabber {
public:
    struct Shared {
        std::set<std::pair<std::uint8_t, std::uint16_t>> grabbed;
        std::set<std::pair<std::uint8_t, std::uint16_t>> takenByOthers;
        bool keyboardTakenByOther = false;
        bool keyboardGrabbed = false;
        bool noServer = false;
        int keyboardGrabs = 0;
        int keyGrabs = 0;
    };

    explicit FakeKeyGrabber(Shared& shared) : shared_(shared) {}

    Result grabKey(std::uint8_t keycode, std::uint16_t modifiers) override {
        if (shared_.noServer) return Result::unavailable;
        ++shared_.keyGrabs;
        if (shared_.takenByOthers.count({keycode, modifiers}) != 0 ||
            shared_.takenByOthers.count({keycode, anyModifier}) != 0)
            return Result::taken;
        shared_.grabbed.insert({keycode, modifiers});
        return Result::grabbed;
    }
    void ungrabKey(std::uint8_t keycode, std::uint16_t modifiers) override {
        shared_.grabbed.erase({keycode, modifiers});
    }
    Result grabKeyboard() override {
        if (shared_.noServer) return Result::unavailable;
        ++shared_.keyboardGrabs;
        if (shared_.keyboardTakenByOther) return Result::taken;
        shared_.keyboardGrabbed = true;
        return Result::grabbed;
    }
    void ungrabKeyboard() override { shared_.keyboardGrabbed = false; }

    // What the server sends: true when the application swallowed it.
    bool send(KeyEvent event) { return onKey ? onKey(event) : false; }

    // Another program took a grab while the program's grabs of that key were made anew.
    void lose(std::uint8_t keycode, std::uint16_t modifiers) {
        shared_.grabbed.erase({keycode, modifiers});
        shared_.takenByOthers.insert({keycode, modifiers});
        if (onGrabLost) onGrabLost(keycode, modifiers);
    }

private:
    Shared& shared_;
};

}  // namespace kestrane::test
