#pragma once

#include <cstdint>
#include <functional>

namespace kestrane {

// One key event as the X server reports it to a grab: the keycode (8...255), the modifier
// state (X's mask: Shift 1, Lock 2, Control 4, Mod1 8, Mod2 16, Mod4 64) and the server time.
struct KeyEvent {
    bool press = true;
    std::uint8_t keycode = 0;
    std::uint16_t state = 0;
    std::uint32_t time = 0;
    bool operator==(const KeyEvent&) const = default;
};

// Catching keys for the whole desktop: passive grabs of single combinations on the root
// window, and an active grab of the whole keyboard for recording. The events of both go to
// `onKey` on the main thread, which answers whether to hide them from the rest of the
// application (the grab itself already keeps them from every other program).
class KeyGrabber {
public:
    // X's modifier bits.
    static constexpr std::uint16_t shiftMask = 1;
    static constexpr std::uint16_t lockMask = 2;
    static constexpr std::uint16_t controlMask = 4;
    static constexpr std::uint16_t mod1Mask = 8;   // Alt
    static constexpr std::uint16_t mod2Mask = 16;  // NumLock
    static constexpr std::uint16_t mod4Mask = 64;  // Super
    // Grab the key whatever the modifiers.
    static constexpr std::uint16_t anyModifier = 0x8000;

    enum class Result {
        grabbed,
        // Another program holds it (BadAccess), or the keyboard is grabbed already.
        taken,
        // There is no X server to ask (another display server, or none).
        unavailable,
    };

    virtual ~KeyGrabber() = default;

    virtual Result grabKey(std::uint8_t keycode, std::uint16_t modifiers) = 0;
    virtual void ungrabKey(std::uint8_t keycode, std::uint16_t modifiers) = 0;
    virtual Result grabKeyboard() = 0;
    virtual void ungrabKeyboard() = 0;

    // Every key event of the grabs; true hides it from the application.
    std::function<bool(const KeyEvent&)> onKey;
    // A key grab that was held is gone and could not be had back (another program took it
    // while the program's grabs of that key were made anew); on the main thread.
    std::function<void(std::uint8_t keycode, std::uint16_t modifiers)> onGrabLost;
    // A held key arrives as presses without releases in between. Where the server cannot do
    // that, a repeat is a release and a press at the same server time.
    bool detectableAutoRepeat = true;
};

}  // namespace kestrane
