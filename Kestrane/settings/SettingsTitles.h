#pragma once

#include "Kestrane/common/SettingsPane.h"
#include "KestraneCore/geometry/HotCornerDetector.h"
#include "KestraneCore/layout/LayoutOrder.h"

#include <QString>

namespace kestrane {

// The localized titles the settings show, looked up anew on every call.
QString title(SettingsPane pane);
QString title(HotCornerDetector::Corner corner);
QString title(LayoutOrder order);

// The symbol of a pane's tab.
const char* symbolName(SettingsPane pane);
// How tall a pane is, in points.
int paneHeight(SettingsPane pane);
// The width of the window and of every pane, in points.
inline constexpr int settingsWidth = 540;

}  // namespace kestrane
