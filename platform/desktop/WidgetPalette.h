#pragma once

#include "desktop/DesktopSettings.h"

#include <QPalette>

namespace kestrane {

// Qt's widgets (menus, alerts, dialogs) in the desktop's light or dark. Without a platform
// theme that follows the desktop, Qt's palette stays light when the desktop says dark through
// its portal: then the widgets get a dark palette, and the one they had comes back when the
// desktop turns light again. A palette that is dark by itself is left alone.
namespace WidgetPalette {

// Qt's Fusion colours for a dark desktop.
QPalette dark();

// Whether `palette` reads as dark: a dark window colour.
bool isDark(const QPalette& palette);

// Brings the application's palette in line with `settings` now and on every change of its
// appearance. Once per process (later calls only bring it in line again).
void follow(DesktopSettings& settings);

}  // namespace WidgetPalette

}  // namespace kestrane
