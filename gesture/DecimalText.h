#pragma once

#include <string>

namespace kestrane {

// Numbers for log lines and diagnostics, written with a point whatever the locale.
namespace DecimalText {

// The shortest decimal form that reads back as the same double, never in exponent form and
// always with a digit after the point: 0.0, 1.0, 0.25, 12.3, -0.0. NaN and the infinities give
// "nan", "inf" and "-inf".
std::string shortest(double value);

// `value` rounded to a multiple of 10^-decimals with halves away from zero, as
// round(value * 10^decimals) / 10^decimals, then written as `shortest` writes it: 14.25 at one
// decimal gives "14.3" where printf's "%.1f" gives "14.2".
std::string rounded(double value, int decimals);

// Exactly `decimals` digits after the point (none and no point for 0), rounded as printf does
// in the C locale: what "%.2f" writes, without the locale.
std::string fixed(double value, int decimals);

}  // namespace DecimalText

}  // namespace kestrane
