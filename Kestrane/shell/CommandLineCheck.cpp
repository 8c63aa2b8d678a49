#include "Kestrane/shell/CommandLine.h"

#include "foundation/Text.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace kestrane {

namespace {

// Qt's own options (QGuiApplication, QApplication and the xcb platform), written with one dash
// or two, which QApplication takes out of the arguments itself.
constexpr std::array<std::string_view, 16> qtOptionsWithValue{
    "platform",   "platformpluginpath", "platformtheme", "plugin",  "qwindowgeometry", "geometry", "qwindowicon",
    "icon",       "qwindowtitle",       "title",         "session", "display",         "name",     "style",
    "stylesheet", "qmljsdebugger"};
constexpr std::array<std::string_view, 6> qtFlags{"reverse", "nograb", "dograb", "widgetcount", "testability", "sync"};

template <std::size_t N>
bool among(std::string_view name, const std::array<std::string_view, N>& names) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

}  // namespace

CommandLine::Check CommandLine::check(const std::vector<std::string>& arguments) {
    // Settings are text, and the running copy is handed the arguments as text: bytes that are no
    // text are refused before anything else, wherever they stand.
    for (const std::string& argument : arguments) {
        if (!Text::isValidUtf8(argument)) return {Verdict::notText, argument};
    }
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (argument == "--help" || argument == "-h") return {Verdict::help, argument};
        if (argument == "--version") return {Verdict::version, argument};
        const bool doubleDash = argument.starts_with("--");
        const std::string_view name = std::string_view(argument).substr(doubleDash ? 2 : 1);
        if (argument.size() < 2 || argument[0] != '-' || name.empty()) return {Verdict::notAnOption, argument};
        if (const auto equals = name.find('='); equals != std::string_view::npos) {
            if (among(name.substr(0, equals), qtOptionsWithValue)) continue;
        } else if (among(name, qtFlags)) {
            continue;
        } else if (among(name, qtOptionsWithValue) || (!doubleDash && isLetter(name.front()))) {
            // A launch argument, or a Qt option, with its value.
            if (i + 1 >= arguments.size()) return {Verdict::needsValue, argument};
            ++i;
            continue;
        }
        return {Verdict::unknownOption, argument};
    }
    return {};
}

}  // namespace kestrane
