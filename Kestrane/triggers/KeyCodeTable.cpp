/*
 * Translates between stored key codes, X keycodes and printed labels by means of one constant
 * table. xKeycode() and label() search it by stored code, code() searches it by input code, so
 * both directions stay in step as long as no code appears twice in either column. A key without a
 * row travels as 1000 plus its X keycode, which needs no entry. The functions keep no state and
 * can be called in any order.
 */
#include "Kestrane/triggers/KeyCodeTable.h"

#include <array>

namespace kestrane::KeyCodeTable {

namespace {

// `evdev` is kept without the X offset of 8. The largest value in the table is 204, which gives
// 212, so the sum fits the eight bits of an X keycode; a new row must stay at 247 or below.
struct Row {
    std::int64_t code;
    std::uint8_t evdev;
    const char* label;
};

// Key positions of Apple's keyboards and the Linux input codes of the same keys (ANSI,
// with the ISO and JIS extras); X keycodes are these plus 8.
constexpr std::array rows{
    Row{0, 30, "A"},
    Row{1, 31, "S"},
    Row{2, 32, "D"},
    Row{3, 33, "F"},
    Row{4, 35, "H"},
    Row{5, 34, "G"},
    Row{6, 44, "Z"},
    Row{7, 45, "X"},
    Row{8, 46, "C"},
    Row{9, 47, "V"},
    Row{10, 86, "§"},
    Row{11, 48, "B"},
    Row{12, 16, "Q"},
    Row{13, 17, "W"},
    Row{14, 18, "E"},
    Row{15, 19, "R"},
    Row{16, 21, "Y"},
    Row{17, 20, "T"},
    Row{18, 2, "1"},
    Row{19, 3, "2"},
    Row{20, 4, "3"},
    Row{21, 5, "4"},
    Row{22, 7, "6"},
    Row{23, 6, "5"},
    Row{24, 13, "="},
    Row{25, 10, "9"},
    Row{26, 8, "7"},
    Row{27, 12, "-"},
    Row{28, 9, "8"},
    Row{29, 11, "0"},
    Row{30, 27, "]"},
    Row{31, 24, "O"},
    Row{32, 22, "U"},
    Row{33, 26, "["},
    Row{34, 23, "I"},
    Row{35, 25, "P"},
    Row{36, 28, "Return"},
    Row{37, 38, "L"},
    Row{38, 36, "J"},
    Row{39, 40, "'"},
    Row{40, 37, "K"},
    Row{41, 39, ";"},
    Row{42, 43, "\\"},
    Row{43, 51, ","},
    Row{44, 53, "/"},
    Row{45, 49, "N"},
    Row{46, 50, "M"},
    Row{47, 52, "."},
    Row{48, 15, "Tab"},
    Row{49, 57, "Space"},
    Row{50, 41, "`"},
    Row{51, 14, "Backspace"},
    Row{53, 1, "Escape"},
    Row{54, 126, "Right Super"},
    Row{55, 125, "Super"},
    Row{56, 42, "Shift"},
    Row{57, 58, "Caps Lock"},
    Row{58, 56, "Alt"},
    Row{59, 29, "Control"},
    Row{60, 54, "Right Shift"},
    Row{61, 100, "Right Alt"},
    Row{62, 97, "Right Control"},
    Row{64, 187, "F17"},
    Row{65, 83, "Keypad ."},
    Row{67, 55, "Keypad *"},
    Row{69, 78, "Keypad +"},
    Row{71, 69, "Num Lock"},
    Row{72, 115, "Volume Up"},
    Row{73, 114, "Volume Down"},
    Row{74, 113, "Mute"},
    Row{75, 98, "Keypad /"},
    Row{76, 96, "Keypad Enter"},
    Row{78, 74, "Keypad -"},
    Row{79, 188, "F18"},
    Row{80, 189, "F19"},
    Row{81, 117, "Keypad ="},
    Row{82, 82, "Keypad 0"},
    Row{83, 79, "Keypad 1"},
    Row{84, 80, "Keypad 2"},
    Row{85, 81, "Keypad 3"},
    Row{86, 75, "Keypad 4"},
    Row{87, 76, "Keypad 5"},
    Row{88, 77, "Keypad 6"},
    Row{89, 71, "Keypad 7"},
    Row{90, 190, "F20"},
    Row{91, 72, "Keypad 8"},
    Row{92, 73, "Keypad 9"},
    Row{93, 124, "¥"},
    Row{94, 89, "_"},
    Row{95, 121, "Keypad ,"},
    Row{96, 63, "F5"},
    Row{97, 64, "F6"},
    Row{98, 65, "F7"},
    Row{99, 61, "F3"},
    Row{100, 66, "F8"},
    Row{101, 67, "F9"},
    Row{103, 87, "F11"},
    Row{105, 183, "F13"},
    Row{106, 186, "F16"},
    Row{107, 184, "F14"},
    Row{109, 68, "F10"},
    Row{111, 88, "F12"},
    Row{113, 185, "F15"},
    Row{114, 110, "Insert"},
    Row{115, 102, "Home"},
    Row{116, 104, "Page Up"},
    Row{117, 111, "Delete"},
    Row{118, 62, "F4"},
    Row{119, 107, "End"},
    Row{120, 60, "F2"},
    Row{121, 109, "Page Down"},
    Row{122, 59, "F1"},
    Row{123, 105, "Left"},
    Row{124, 106, "Right"},
    Row{125, 108, "Down"},
    Row{126, 103, "Up"},
    Row{131, 204, "Launchpad"},
};

constexpr std::array<std::int64_t, 9> modifiers{54, 55, 56, 57, 58, 59, 60, 61, 62};

// The result points into the constant table, so it stays valid for the whole run; null means that
// the code has no row.
const Row* rowOfCode(std::int64_t code) {
    for (const Row& row : rows)
        if (row.code == code) return &row;
    return nullptr;
}

}  // namespace

// Code 37 has input code 38 and gives 46; code 1092 has no row and gives 1092 - 1000 = 92. Codes
// 1000 to 1007 give none, as does 63, which lies below the base and has no row.
std::optional<std::uint8_t> xKeycode(std::int64_t code) {
    if (const Row* row = rowOfCode(code)) return static_cast<std::uint8_t>(row->evdev + 8);
    // X keycodes run from 8 to 255.
    if (code >= xKeycodeBase + 8 && code <= xKeycodeBase + 255) return static_cast<std::uint8_t>(code - xKeycodeBase);
    return std::nullopt;
}

// Keycode 46 matches the row with 38 + 8 and gives 37; keycode 92 matches no row and gives 1092.
// The table comes first, so a key that has a row is never stored in the 1000 form.
std::int64_t code(std::uint8_t xKeycode) {
    for (const Row& row : rows)
        if (row.evdev + 8 == xKeycode) return row.code;
    return xKeycodeBase + xKeycode;
}

// The labels are UTF-8 because "§" and "¥" lie outside ASCII. A code without a row shows its
// stored number, such as "Key 1092".
QString label(std::int64_t code) {
    if (const Row* row = rowOfCode(code)) return QString::fromUtf8(row->label);
    return QStringLiteral("Key ") + QString::number(code);
}

// The listed codes all have rows in the table; the two codes below have none and are therefore
// compared by number.
bool isModifier(std::int64_t code) {
    for (const std::int64_t modifier : modifiers)
        if (modifier == code) return true;
    // Fn, and the level-3 shift of ISO layouts (X keycode 92).
    return code == 63 || code == xKeycodeBase + 92;
}

}  // namespace kestrane::KeyCodeTable
