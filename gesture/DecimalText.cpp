#include "gesture/DecimalText.h"

#include <array>
#include <charconv>
#include <cmath>
#include <system_error>

namespace kestrane::DecimalText {

namespace {

// Room for the longest fixed form of a double (over 300 digits before the point).
using Buffer = std::array<char, 400>;

std::string nonFinite(double value) {
    if (std::isnan(value)) return "nan";
    return value < 0 ? "-inf" : "inf";
}

}  // namespace

std::string shortest(double value) {
    if (!std::isfinite(value)) return nonFinite(value);
    Buffer buffer;
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::fixed);
    std::string text(buffer.data(), result.ptr);
    if (text.find('.') == std::string::npos) text += ".0";
    return text;
}

std::string rounded(double value, int decimals) {
    const double scale = std::pow(10.0, decimals);
    const double scaled = value * scale;
    // Beyond 2^53 every double is already whole; scaling back would only add error.
    if (!std::isfinite(scaled) || std::fabs(scaled) >= 9007199254740992.0) return shortest(value);
    return shortest(std::round(scaled) / scale);
}

std::string fixed(double value, int decimals) {
    if (!std::isfinite(value)) return nonFinite(value);
    Buffer buffer;
    const auto result =
        std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::fixed, decimals);
    return std::string(buffer.data(), result.ptr);
}

}  // namespace kestrane::DecimalText
