#include "input/KeyGrabTable.h"

#include <algorithm>

namespace kestrane {

KeyGrabber::Result KeyGrabTable::grab(Owner owner, std::uint8_t keycode, std::uint16_t modifiers) {
    if (holds(owner, keycode, modifiers)) return KeyGrabber::Result::grabbed;
    // The server refuses only what another client holds: this client's own grabs of the same
    // key live side by side.
    const KeyGrabber::Result result = server_.grab(keycode, modifiers);
    if (result == KeyGrabber::Result::grabbed) grabs_.push_back({owner, keycode, modifiers});
    return result;
}

void KeyGrabTable::ungrab(Owner owner, std::uint8_t keycode, std::uint16_t modifiers) {
    const auto found = std::find(grabs_.begin(), grabs_.end(), Grab{owner, keycode, modifiers});
    if (found == grabs_.end()) return;
    grabs_.erase(found);
    std::vector<Grab> others;
    std::copy_if(grabs_.begin(), grabs_.end(), std::back_inserter(others),
                 [keycode](const Grab& g) { return g.keycode == keycode; });
    if (others.empty()) {
        server_.ungrab(keycode, modifiers);
        return;
    }
    if (modifiers != KeyGrabber::anyModifier) {
        // Ungrabbing it would also cut it out of the same or a wider grab another owner holds;
        // left in place, it is covered by that one.
        const bool covered = std::any_of(others.begin(), others.end(), [modifiers](const Grab& g) {
            return g.modifiers == modifiers || g.modifiers == KeyGrabber::anyModifier;
        });
        if (!covered) server_.ungrab(keycode, modifiers);
        return;
    }
    // The server can only take all grabs of the key at once: the others' are made again.
    server_.ungrab(keycode, KeyGrabber::anyModifier);
    std::vector<Grab> lost;
    std::vector<std::uint16_t> regrabbed;
    for (const Grab& other : others) {
        if (std::find(regrabbed.begin(), regrabbed.end(), other.modifiers) != regrabbed.end()) continue;
        if (server_.grab(keycode, other.modifiers) == KeyGrabber::Result::grabbed) {
            regrabbed.push_back(other.modifiers);
            continue;
        }
        for (const Grab& g : others)
            if (g.modifiers == other.modifiers) lost.push_back(g);
    }
    for (const Grab& g : lost) grabs_.erase(std::find(grabs_.begin(), grabs_.end(), g));
    if (!onLost) return;
    for (const Grab& g : lost) onLost(g.owner, g.keycode, g.modifiers);
}

void KeyGrabTable::forget(Owner owner) {
    std::vector<Grab> own;
    std::copy_if(grabs_.begin(), grabs_.end(), std::back_inserter(own),
                 [owner](const Grab& g) { return g.owner == owner; });
    for (const Grab& g : own) ungrab(g.owner, g.keycode, g.modifiers);
}

bool KeyGrabTable::holds(Owner owner, std::uint8_t keycode, std::uint16_t modifiers) const {
    return std::find(grabs_.begin(), grabs_.end(), Grab{owner, keycode, modifiers}) != grabs_.end();
}

}  // namespace kestrane
