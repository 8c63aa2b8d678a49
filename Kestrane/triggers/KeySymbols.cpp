/*
 * Turns a stored key position into a symbol, and the symbol into what GNOME, Qt or a reader of the
 * settings expects. keysym() does the first step for all of them: stored code to X keycode, then
 * the caller's lookup or defaultLookup(), then lower case. gnomeBinding() writes the symbol's name
 * behind the modifiers, qtKey() finds Qt's number for it, and text() shows that number or falls
 * back to unnamedKey(). The one thing kept between calls is the default keymap, built at its first
 * use.
 */
#include "Kestrane/triggers/KeySymbols.h"

#include "Kestrane/triggers/KeyCodeTable.h"
#include "input/X11Keymap.h"

#include <QCoreApplication>
#include <QKeySequence>

#include <xkbcommon/xkbcommon.h>

#include <array>
#include <memory>

namespace kestrane::KeySymbols {

namespace {

// Lets a unique_ptr own the keymap by giving back its reference; the pointer does not call this
// for null.
struct KeymapDeleter {
    void operator()(xkb_keymap* keymap) const { xkb_keymap_unref(keymap); }
};

// The default layout's keymap, made once (main thread); null when xkbcommon finds no layouts.
xkb_keymap* defaultKeymap() {
    // A failure is kept as well: once this holds null it is not tried again, and defaultLookup()
    // answers none for the keys that X gives no symbol for.
    static const std::unique_ptr<xkb_keymap, KeymapDeleter> keymap = [] {
        xkb_context* context = xkb_context_new(XKB_CONTEXT_NO_FLAGS);
        if (context == nullptr) return std::unique_ptr<xkb_keymap, KeymapDeleter>();
        // Null names make xkbcommon take its defaults, including those from the environment. The
        // keymap holds its own reference to the context, so ours can be dropped at once, even when
        // no keymap was made.
        xkb_keymap* made = xkb_keymap_new_from_names(context, nullptr, XKB_KEYMAP_COMPILE_NO_FLAGS);
        xkb_context_unref(context);
        return std::unique_ptr<xkb_keymap, KeymapDeleter>(made);
    }();
    return keymap.get();
}

// The X server's answer wins. The fallback reads the first layout at its lowest level, the symbol
// the key gives without Shift.
std::optional<std::uint32_t> defaultLookup(std::uint8_t keycode) {
    if (const auto symbol = X11Keymap::keysym(keycode)) return symbol;
    xkb_keymap* keymap = defaultKeymap();
    if (keymap == nullptr) return std::nullopt;
    const xkb_keysym_t* symbols = nullptr;
    // The count is tested first: with no symbols there is no first element to read.
    if (xkb_keymap_key_get_syms_by_level(keymap, keycode, 0, 0, &symbols) < 1 || symbols[0] == XKB_KEY_NoSymbol)
        return std::nullopt;
    return symbols[0];
}

// `key` may carry Qt's keypad flag beside the key, as the row of the keypad's Enter does; qtKey()
// then adds the modifiers to it.
struct QtKeyRow {
    std::uint32_t keysym;
    int key;
};

// Symbols without a character, as Qt names their keys (Qt's own table: XF86LaunchB is LaunchD).
constexpr std::array qtKeys{
    QtKeyRow{XKB_KEY_Escape, Qt::Key_Escape},
    QtKeyRow{XKB_KEY_Tab, Qt::Key_Tab},
    QtKeyRow{XKB_KEY_BackSpace, Qt::Key_Backspace},
    QtKeyRow{XKB_KEY_Return, Qt::Key_Return},
    QtKeyRow{XKB_KEY_KP_Enter, static_cast<int>(Qt::Key_Enter) | static_cast<int>(Qt::KeypadModifier)},
    QtKeyRow{XKB_KEY_Insert, Qt::Key_Insert},
    QtKeyRow{XKB_KEY_Delete, Qt::Key_Delete},
    QtKeyRow{XKB_KEY_Home, Qt::Key_Home},
    QtKeyRow{XKB_KEY_End, Qt::Key_End},
    QtKeyRow{XKB_KEY_Left, Qt::Key_Left},
    QtKeyRow{XKB_KEY_Up, Qt::Key_Up},
    QtKeyRow{XKB_KEY_Right, Qt::Key_Right},
    QtKeyRow{XKB_KEY_Down, Qt::Key_Down},
    QtKeyRow{XKB_KEY_Prior, Qt::Key_PageUp},
    QtKeyRow{XKB_KEY_Next, Qt::Key_PageDown},
    QtKeyRow{XKB_KEY_Num_Lock, Qt::Key_NumLock},
    QtKeyRow{XKB_KEY_XF86AudioLowerVolume, Qt::Key_VolumeDown},
    QtKeyRow{XKB_KEY_XF86AudioMute, Qt::Key_VolumeMute},
    QtKeyRow{XKB_KEY_XF86AudioRaiseVolume, Qt::Key_VolumeUp},
    QtKeyRow{XKB_KEY_XF86Launch0, Qt::Key_Launch2},
    QtKeyRow{XKB_KEY_XF86Launch1, Qt::Key_Launch3},
    QtKeyRow{XKB_KEY_XF86Launch2, Qt::Key_Launch4},
    QtKeyRow{XKB_KEY_XF86Launch3, Qt::Key_Launch5},
    QtKeyRow{XKB_KEY_XF86Launch4, Qt::Key_Launch6},
    QtKeyRow{XKB_KEY_XF86Launch5, Qt::Key_Launch7},
    QtKeyRow{XKB_KEY_XF86Launch6, Qt::Key_Launch8},
    QtKeyRow{XKB_KEY_XF86Launch7, Qt::Key_Launch9},
    QtKeyRow{XKB_KEY_XF86Launch8, Qt::Key_LaunchA},
    QtKeyRow{XKB_KEY_XF86Launch9, Qt::Key_LaunchB},
    QtKeyRow{XKB_KEY_XF86LaunchA, Qt::Key_LaunchC},
    QtKeyRow{XKB_KEY_XF86LaunchB, Qt::Key_LaunchD},
    QtKeyRow{XKB_KEY_XF86LaunchC, Qt::Key_LaunchE},
    QtKeyRow{XKB_KEY_XF86LaunchD, Qt::Key_LaunchF},
    QtKeyRow{XKB_KEY_XF86LaunchE, Qt::Key_LaunchG},
    QtKeyRow{XKB_KEY_XF86LaunchF, Qt::Key_LaunchH},
};

// Qt's modifier flags of a combination.
int qtModifiers(const KeyCombination& combination) {
    // Qt keeps modifiers in bits above those of the key, so the result can be combined with a key
    // by |. Command becomes CTRL and control becomes META, the same exchange that gnomeBinding()
    // makes.
    int modifiers = 0;
    if ((combination.modifiers & KeyCombination::shift) != 0) modifiers |= static_cast<int>(Qt::SHIFT);
    if ((combination.modifiers & KeyCombination::command) != 0) modifiers |= static_cast<int>(Qt::CTRL);
    if ((combination.modifiers & KeyCombination::option) != 0) modifiers |= static_cast<int>(Qt::ALT);
    if ((combination.modifiers & KeyCombination::control) != 0) modifiers |= static_cast<int>(Qt::META);
    return modifiers;
}

// Splits the combined number into key and modifiers and lets Qt write both in its native,
// translated form.
QString native(int key) { return QKeySequence(QKeyCombination::fromCombined(key)).toString(QKeySequence::NativeText); }

// A key Qt has no name for: the symbol's own name; without a layout, the character an English
// keyboard prints on it; else its number.
QString unnamedKey(std::int64_t code, const Lookup& lookup) {
    if (const auto symbol = keysym(code, lookup)) {
        // The length returned is not positive for an invalid symbol, and the next fallback is then
        // used.
        std::array<char, 64> name{};
        if (xkb_keysym_get_name(*symbol, name.data(), name.size()) > 0) return QString::fromLatin1(name.data());
    }
    // A label of one character is what the key prints, such as "L". Longer labels are English
    // words and are passed over: without a symbol, code 101 ("F9") becomes "Key 75", from its
    // input code 67 + 8.
    if (const QString printed = KeyCodeTable::label(code); printed.size() == 1) return printed;
    const auto keycode = KeyCodeTable::xKeycode(code);
    //: A key that has no name; %1 is its number (the X keycode).
    return QCoreApplication::translate("KeySymbols", "Key %1")
        .arg(keycode ? static_cast<long long>(*keycode) : static_cast<long long>(code));
}

}  // namespace

// An empty `lookup` means defaultLookup(). Lower case gives one symbol per letter key, whichever
// case the lookup reports; a lookup that answers NoSymbol counts as none.
std::optional<std::uint32_t> keysym(std::int64_t code, const Lookup& lookup) {
    const std::optional<std::uint8_t> keycode = KeyCodeTable::xKeycode(code);
    if (!keycode) return std::nullopt;
    const std::optional<std::uint32_t> symbol = lookup ? lookup(*keycode) : defaultLookup(*keycode);
    if (!symbol || *symbol == XKB_KEY_NoSymbol) return std::nullopt;
    return xkb_keysym_to_lower(*symbol);
}

// Shift and command with the key at code 37 give "<Shift><Control>l" on a US layout. Without
// modifiers the name stands alone.
std::optional<QString> gnomeBinding(const KeyCombination& combination, const Lookup& lookup) {
    const std::optional<std::uint32_t> symbol = keysym(combination.keyCode, lookup);
    if (!symbol) return std::nullopt;
    std::array<char, 64> name{};
    if (xkb_keysym_get_name(*symbol, name.data(), name.size()) <= 0) return std::nullopt;
    QString binding;
    if ((combination.modifiers & KeyCombination::shift) != 0) binding += QStringLiteral("<Shift>");
    if ((combination.modifiers & KeyCombination::command) != 0) binding += QStringLiteral("<Control>");
    if ((combination.modifiers & KeyCombination::option) != 0) binding += QStringLiteral("<Alt>");
    if ((combination.modifiers & KeyCombination::control) != 0) binding += QStringLiteral("<Super>");
    return binding + QString::fromLatin1(name.data());
}

// Tries three ways in turn: the table, the run of function keys, then the symbol's character. On a
// US layout code 37 gives "l", whose upper case 0x4C is Qt::Key_L.
std::optional<int> qtKey(const KeyCombination& combination, const Lookup& lookup) {
    const std::optional<std::uint32_t> symbol = keysym(combination.keyCode, lookup);
    if (!symbol) return std::nullopt;
    std::optional<int> key;
    // The table has to come before the character step: Escape and Return stand for control
    // characters, which that step refuses.
    for (const QtKeyRow& row : qtKeys)
        if (row.keysym == *symbol) key = row.key;
    // Both libraries number the function keys without gaps, so F9 lies 8 above F1 in each.
    if (!key && *symbol >= XKB_KEY_F1 && *symbol <= XKB_KEY_F35)
        key = static_cast<int>(Qt::Key_F1) + static_cast<int>(*symbol - XKB_KEY_F1);
    if (!key) {
        // A symbol without a character gives 0 here, which the test for values below 0x20 turns
        // into none.
        const std::uint32_t character = xkb_keysym_to_utf32(*symbol);
        // Qt's key of a character is its upper case; beyond the basic plane it has none.
        if (character < 0x20 || character == 0x7f || character > 0xffff) return std::nullopt;
        key = QChar(static_cast<char16_t>(character)).toUpper().unicode();
        // The keypad's 1 has the same character as the 1 of the main row; the flag keeps the two
        // apart.
        if (*symbol >= XKB_KEY_KP_Space && *symbol <= XKB_KEY_KP_9) *key |= static_cast<int>(Qt::KeypadModifier);
    }
    return *key | qtModifiers(combination);
}

// Anything qtKey() can express is written by Qt as a whole. Otherwise modifiers and key are
// written apart and joined, so the text is not empty even for a key without a symbol.
QString text(const KeyCombination& combination, const Lookup& lookup) {
    if (const auto key = qtKey(combination, lookup)) return native(*key);
    // Qt writes the modifiers alone with their joining "+" ("Strg+Alt+").
    const int modifiers = qtModifiers(combination);
    return (modifiers != 0 ? native(modifiers) : QString()) + unnamedKey(combination.keyCode, lookup);
}

QString keyText(std::int64_t code, const Lookup& lookup) { return text(KeyCombination{code, 0}, lookup); }

}  // namespace kestrane::KeySymbols
