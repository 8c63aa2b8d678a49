#pragma once

#include "input/KeyGrabber.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace kestrane {

// The passive key grabs of one X client, shared by the parts of the program that grab on it.
// X keeps one list of grabs per client and window, so the parts' grabs meet there: an ungrab
// with any modifier removes every grab of that key the client holds, and an ungrab of one
// combination cuts it out of a grab with any modifier. Here each grab is noted with its owner,
// and an ungrab takes from the server only what no other owner still holds; what an ungrab with
// any modifier took from the others is grabbed again, and an owner that cannot have its grab
// back (another program took it meanwhile) is told through `onLost`.
//
// Main thread only.
class KeyGrabTable {
public:
    using Owner = const void*;

    // The X server's side: one request each.
    class Server {
    public:
        virtual ~Server() = default;
        virtual KeyGrabber::Result grab(std::uint8_t keycode, std::uint16_t modifiers) = 0;
        virtual void ungrab(std::uint8_t keycode, std::uint16_t modifiers) = 0;
    };

    explicit KeyGrabTable(Server& server) : server_(server) {}

    KeyGrabber::Result grab(Owner owner, std::uint8_t keycode, std::uint16_t modifiers);
    // Releases what `owner` grabbed with exactly these values; nothing when it holds no such grab.
    void ungrab(Owner owner, std::uint8_t keycode, std::uint16_t modifiers);
    // Releases everything `owner` holds (it goes away).
    void forget(Owner owner);
    bool holds(Owner owner, std::uint8_t keycode, std::uint16_t modifiers) const;

    // A grab of `owner` is gone; called once the table is consistent again.
    std::function<void(Owner owner, std::uint8_t keycode, std::uint16_t modifiers)> onLost;

private:
    struct Grab {
        Owner owner;
        std::uint8_t keycode;
        std::uint16_t modifiers;
        bool operator==(const Grab&) const = default;
    };

    Server& server_;
    std::vector<Grab> grabs_;
};

}  // namespace kestrane
