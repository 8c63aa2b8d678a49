/*
 * Picks the desktop's startup token from the environment and checks it: the first candidate that
 * passes the character check wins, so an unusable startup id does not block the activation token.
 */
#include "Kestrane/shell/ActivationToken.h"

#include <charconv>
#include <cstdlib>

namespace kestrane::ActivationToken {

std::optional<std::string> fromEnvironment(const char* startupId, const char* activationToken) {
    for (const char* candidate : {startupId, activationToken}) {
        if (candidate != nullptr && isValid(candidate)) return std::string(candidate);
    }
    return std::nullopt;
}

std::optional<std::string> fromEnvironment() {
    return fromEnvironment(std::getenv("DESKTOP_STARTUP_ID"), std::getenv("XDG_ACTIVATION_TOKEN"));
}

bool isValid(std::string_view token) {
    if (token.empty() || token.size() > maximumSize) return false;
    for (const char c : token) {
        if (c <= ' ' || c > '~' || c == '"' || c == '\'' || c == '\\') return false;
    }
    return true;
}

std::optional<std::uint32_t> time(std::string_view token) {
    // The last "_TIME" counts, wherever else the text occurs. The digits must run to the end:
    // "a_TIME42" gives 42, while "a_TIME42x", "a_TIME", "a_TIME0" and anything above 4294967295
    // give none.
    const std::size_t at = token.rfind("_TIME");
    if (at == std::string_view::npos) return std::nullopt;
    const std::string_view digits = token.substr(at + 5);
    std::uint32_t value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (error != std::errc() || end != digits.data() + digits.size() || digits.empty() || value == 0)
        return std::nullopt;
    return value;
}

}  // namespace kestrane::ActivationToken
