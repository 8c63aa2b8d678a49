/*
 * Turns a "file:" URL into a local path by checking its characters, cutting off scheme, query,
 * fragment and host, and only then decoding the percent escapes. As the cutting comes first, an
 * escaped `%3F` or `%23` stays part of the file name. A step that fails gives nothing rather than
 * a partial path.
 */
#include "foundation/FileURL.h"

#include "foundation/Text.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace kestrane::FileURL {

namespace {

bool allowed(char c, Parsing parsing) {
    // Unsigned, so that bytes above 0x7f do not compare as negative where char is signed.
    const auto u = static_cast<unsigned char>(c);
    if (u < 0x20 || u == 0x7f) return false;
    if (parsing == Parsing::lenient) return true;
    if (u == 0x20 || u > 0x7f) return false;
    return std::string_view("\"<>\\^`{|}").find(c) == std::string_view::npos;
}

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

}  // namespace

std::optional<std::filesystem::path> localPath(std::string_view url, Parsing parsing) {
    if (!std::all_of(url.begin(), url.end(), [parsing](char c) { return allowed(c, parsing); })) return std::nullopt;
    const auto colon = url.find(':');
    if (colon == std::string_view::npos || !equalsIgnoringCase(url.substr(0, colon), "file")) return std::nullopt;
    std::string_view rest = url.substr(colon + 1);
    rest = rest.substr(0, rest.find_first_of("?#"));
    if (rest.starts_with("//")) {
        rest.remove_prefix(2);
        const auto slash = rest.find('/');
        const std::string_view host = rest.substr(0, slash);
        if (!host.empty() && !equalsIgnoringCase(host, "localhost")) return std::nullopt;
        rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash);
    }
    if (!rest.starts_with('/')) return std::nullopt;

    std::string path;
    path.reserve(rest.size());
    for (std::size_t i = 0; i < rest.size(); ++i) {
        if (rest[i] != '%') {
            path.push_back(rest[i]);
            continue;
        }
        // Both digits must lie inside the text: a final `%41` passes and gives 4 * 16 + 1, an `A`,
        // while a final `%4` fails.
        const int high = i + 2 < rest.size() ? Text::hexDigitValue(rest[i + 1]) : -1;
        const int low = i + 2 < rest.size() ? Text::hexDigitValue(rest[i + 2]) : -1;
        if (high < 0 || low < 0) return std::nullopt;
        const char byte = static_cast<char>(high * 16 + low);
        if (byte == '\0') return std::nullopt;
        path.push_back(byte);
        i += 2;
    }
    return std::filesystem::path(path);
}

}  // namespace kestrane::FileURL
