/*
 * Resolves a colour for now, asking the desktop's appearance only if it is dynamic.
 */
#include "Kestrane/common/Palette.h"

namespace kestrane::Palette {

QColor Color::current() const {
    if (!isDynamic()) return light.toQColor();
    return resolved(DesktopSettings::shared().appearance());
}

}  // namespace kestrane::Palette
