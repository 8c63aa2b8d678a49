#pragma once

#include <optional>

namespace kestrane {

// The pointer as the X server knows it, through Qt's own connection.
namespace X11Pointer {

// Whether the left, middle or right button is held in any program (the wheel's buttons 4 and
// 5 do not count); none without an X server or when it does not answer.
std::optional<bool> buttonsDown();

}  // namespace X11Pointer

}  // namespace kestrane
