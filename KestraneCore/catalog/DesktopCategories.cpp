#include "KestraneCore/catalog/DesktopCategories.h"

#include <array>
#include <string_view>
#include <utility>

namespace kestrane::DesktopCategories {

namespace {

// Every main category of the desktop menu, with the nearest app category. Network covers
// browsers, mail and chat alike; social networking is the nearest of the app categories.
constexpr std::array<std::pair<std::string_view, std::string_view>, 13> mainCategories{{
    {"AudioVideo", "public.app-category.entertainment"},
    {"Audio", "public.app-category.music"},
    {"Video", "public.app-category.video"},
    {"Development", "public.app-category.developer-tools"},
    {"Education", "public.app-category.education"},
    {"Game", "public.app-category.games"},
    {"Graphics", "public.app-category.graphics-design"},
    {"Network", "public.app-category.social-networking"},
    {"Office", "public.app-category.productivity"},
    {"Science", "public.app-category.education"},
    {"Settings", "public.app-category.utilities"},
    {"System", "public.app-category.utilities"},
    {"Utility", "public.app-category.utilities"},
}};

// The identifier of one main category ("Game" gives "public.app-category.games"); absent for
// every other name, additional categories ("TextEditor") included.
std::optional<std::string_view> identifierOfMainCategory(std::string_view category) {
    for (const auto& [name, identifier] : mainCategories) {
        if (name == category) return identifier;
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::string> categoryUTI(const std::vector<std::string>& categories) {
    for (const auto& category : categories) {
        if (const auto identifier = identifierOfMainCategory(category)) return std::string(*identifier);
    }
    return std::nullopt;
}

}  // namespace kestrane::DesktopCategories
