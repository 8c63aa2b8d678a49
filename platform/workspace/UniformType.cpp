/*
 * Turns the identifier of an app category into a value and gives that value a name in the user's
 * language. Both steps go through one constant table that pairs each identifier with an English
 * source text, searched without regard to ASCII case. Creation accepts an identifier found there
 * and keeps the table's spelling of it; the description looks that identifier up again and
 * translates the text beside it. An identifier outside the table yields no value from creation,
 * and an empty string from the description.
 */
#include "workspace/UniformType.h"

#include <QCoreApplication>

#include <array>
#include <cstddef>

namespace kestrane {

namespace {

struct Known {
    // Views a string literal, which lives as long as the program, so a view taken from an entry
    // stays valid.
    std::string_view identifier;
    // QT_TRANSLATE_NOOP only marks the text for extraction and leaves it in English. Its context,
    // "UniformType", must match the one given to translate(), or the translation is not found.
    const char* description;  // the source text of its translation
};

// Every app category an app may declare, with the name the user knows it by.
constexpr std::array<Known, 40> appCategories{{
    {"public.app-category.business", QT_TRANSLATE_NOOP("UniformType", "Business")},
    {"public.app-category.developer-tools", QT_TRANSLATE_NOOP("UniformType", "Developer Tools")},
    {"public.app-category.education", QT_TRANSLATE_NOOP("UniformType", "Education")},
    {"public.app-category.entertainment", QT_TRANSLATE_NOOP("UniformType", "Entertainment")},
    {"public.app-category.finance", QT_TRANSLATE_NOOP("UniformType", "Finance")},
    {"public.app-category.games", QT_TRANSLATE_NOOP("UniformType", "Games")},
    {"public.app-category.action-games", QT_TRANSLATE_NOOP("UniformType", "Action Games")},
    {"public.app-category.adventure-games", QT_TRANSLATE_NOOP("UniformType", "Adventure Games")},
    {"public.app-category.arcade-games", QT_TRANSLATE_NOOP("UniformType", "Arcade Games")},
    {"public.app-category.board-games", QT_TRANSLATE_NOOP("UniformType", "Board Games")},
    {"public.app-category.card-games", QT_TRANSLATE_NOOP("UniformType", "Card Games")},
    {"public.app-category.casino-games", QT_TRANSLATE_NOOP("UniformType", "Casino Games")},
    {"public.app-category.dice-games", QT_TRANSLATE_NOOP("UniformType", "Dice Games")},
    {"public.app-category.educational-games", QT_TRANSLATE_NOOP("UniformType", "Educational Games")},
    {"public.app-category.family-games", QT_TRANSLATE_NOOP("UniformType", "Family Games")},
    {"public.app-category.kids-games", QT_TRANSLATE_NOOP("UniformType", "Kids Games")},
    {"public.app-category.music-games", QT_TRANSLATE_NOOP("UniformType", "Music Games")},
    {"public.app-category.puzzle-games", QT_TRANSLATE_NOOP("UniformType", "Puzzle Games")},
    {"public.app-category.racing-games", QT_TRANSLATE_NOOP("UniformType", "Racing Games")},
    {"public.app-category.role-playing-games", QT_TRANSLATE_NOOP("UniformType", "Role Playing Games")},
    {"public.app-category.simulation-games", QT_TRANSLATE_NOOP("UniformType", "Simulation Games")},
    {"public.app-category.sports-games", QT_TRANSLATE_NOOP("UniformType", "Sports Games")},
    {"public.app-category.strategy-games", QT_TRANSLATE_NOOP("UniformType", "Strategy Games")},
    {"public.app-category.trivia-games", QT_TRANSLATE_NOOP("UniformType", "Trivia Games")},
    {"public.app-category.word-games", QT_TRANSLATE_NOOP("UniformType", "Word Games")},
    {"public.app-category.graphics-design", QT_TRANSLATE_NOOP("UniformType", "Graphics & Design")},
    {"public.app-category.healthcare-fitness", QT_TRANSLATE_NOOP("UniformType", "Healthcare & Fitness")},
    {"public.app-category.lifestyle", QT_TRANSLATE_NOOP("UniformType", "Lifestyle")},
    {"public.app-category.medical", QT_TRANSLATE_NOOP("UniformType", "Medical")},
    {"public.app-category.music", QT_TRANSLATE_NOOP("UniformType", "Music")},
    {"public.app-category.news", QT_TRANSLATE_NOOP("UniformType", "News")},
    {"public.app-category.photography", QT_TRANSLATE_NOOP("UniformType", "Photography")},
    {"public.app-category.productivity", QT_TRANSLATE_NOOP("UniformType", "Productivity")},
    {"public.app-category.reference", QT_TRANSLATE_NOOP("UniformType", "Reference")},
    {"public.app-category.social-networking", QT_TRANSLATE_NOOP("UniformType", "Social Networking")},
    {"public.app-category.sports", QT_TRANSLATE_NOOP("UniformType", "Sports")},
    {"public.app-category.travel", QT_TRANSLATE_NOOP("UniformType", "Travel")},
    {"public.app-category.utilities", QT_TRANSLATE_NOOP("UniformType", "Utilities")},
    {"public.app-category.video", QT_TRANSLATE_NOOP("UniformType", "Video")},
    {"public.app-category.weather", QT_TRANSLATE_NOOP("UniformType", "Weather")},
}};

// Compares whole strings, never prefixes: "public.app-category.music" (25 bytes) and
// "public.app-category.music-games" (31) already differ by size. The size check also keeps b[i]
// within bounds.
bool equalIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        // Folds only A to Z, whatever the locale: 'M' (77) becomes 77 - 65 + 97 = 109, 'm'. Other
        // bytes, those of UTF-8 letters included, must match exactly.
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

// Scans the table in order and returns a pointer into it, which the caller must not free, or null
// when nothing matches, as for an empty identifier.
const Known* find(std::string_view identifier) {
    for (const auto& known : appCategories) {
        if (equalIgnoringCase(known.identifier, identifier)) return &known;
    }
    return nullptr;
}

}  // namespace

std::optional<UniformType> UniformType::fromIdentifier(std::string_view identifier) {
    const Known* known = find(identifier);
    if (known == nullptr) return std::nullopt;
    // Takes the table's spelling, not the caller's, so "PUBLIC.APP-CATEGORY.MUSIC" and
    // "public.app-category.music" give the same identifier.
    return UniformType(known->identifier);
}

// Translates at each call, so the text follows the translators installed at that moment.
QString UniformType::localizedDescription() const {
    const Known* known = find(identifier_);
    // Must come before the description is read, since there is no entry to read it from; the
    // caller gets an empty string, not the raw identifier.
    if (known == nullptr) return {};
    // The names are the table's source texts.
    return QCoreApplication::translate("UniformType", known->description);
}

}  // namespace kestrane
