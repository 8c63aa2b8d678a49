/*
 * Maps panes, hot corners and sort orders to the words shown for them, and panes to their tab
 * symbol and usual height. Each function is a switch without a default whose last enumerator
 * breaks out to the return at the end, so a compiler can warn of an enumerator left out while each
 * path still returns a value. Nothing is cached: a widget that keeps a title must ask again when
 * the language changes, as the tab buttons do.
 */
#include "Kestrane/settings/SettingsTitles.h"

#include <QCoreApplication>

namespace kestrane {

// The translation context is "LayoutOrder" for panes and corners as well. Translations are found
// by context and source text together, so changing either here alone brings back the English
// words.
QString title(SettingsPane pane) {
    switch (pane) {
    case SettingsPane::general:
        //: Settings tab.
        return QCoreApplication::translate("LayoutOrder", "General");
    case SettingsPane::appearance:
        //: Settings tab.
        return QCoreApplication::translate("LayoutOrder", "Appearance");
    case SettingsPane::apps:
        //: Settings tab.
        return QCoreApplication::translate("LayoutOrder", "Apps");
    case SettingsPane::advanced:
        //: Settings tab.
        return QCoreApplication::translate("LayoutOrder", "Advanced");
    case SettingsPane::about:
        break;
    }
    //: Settings tab.
    return QCoreApplication::translate("LayoutOrder", "About");
}

QString title(HotCornerDetector::Corner corner) {
    // value() gives the plain enumerator, which a switch needs.
    switch (corner.value()) {
    case HotCornerDetector::Corner::topLeft:
        //: Hot corner.
        return QCoreApplication::translate("LayoutOrder", "Top Left");
    case HotCornerDetector::Corner::topRight:
        //: Hot corner.
        return QCoreApplication::translate("LayoutOrder", "Top Right");
    case HotCornerDetector::Corner::bottomLeft:
        //: Hot corner.
        return QCoreApplication::translate("LayoutOrder", "Bottom Left");
    case HotCornerDetector::Corner::bottomRight:
        break;
    }
    //: Hot corner.
    return QCoreApplication::translate("LayoutOrder", "Bottom Right");
}

QString title(LayoutOrder order) {
    switch (order.value()) {
    case LayoutOrder::custom:
        //: Sort order: as arranged.
        return QCoreApplication::translate("LayoutOrder", "Custom");
    case LayoutOrder::nameAscending:
        //: Sort order.
        return QCoreApplication::translate("LayoutOrder", "Name, A to Z");
    case LayoutOrder::nameDescending:
        //: Sort order.
        return QCoreApplication::translate("LayoutOrder", "Name, Z to A");
    case LayoutOrder::addedNewest:
        //: Sort order.
        return QCoreApplication::translate("LayoutOrder", "Date Added, Newest First");
    case LayoutOrder::addedOldest:
        //: Sort order.
        return QCoreApplication::translate("LayoutOrder", "Date Added, Oldest First");
    case LayoutOrder::openedNewest:
        //: Sort order.
        return QCoreApplication::translate("LayoutOrder", "Date Last Opened, Most Recent First");
    case LayoutOrder::openedOldest:
        //: Sort order.
        return QCoreApplication::translate("LayoutOrder", "Date Last Opened, Least Recent First");
    // Shares the final return, which a value outside the enumerators would also reach.
    case LayoutOrder::mostUsed:
        break;
    }
    //: Sort order: most launches first.
    return QCoreApplication::translate("LayoutOrder", "Most Used");
}

// Returns string literals, which last as long as the program; the caller must not free them. The
// tab's paintEvent hands the name to Symbol::draw.
const char* symbolName(SettingsPane pane) {
    switch (pane) {
    case SettingsPane::general:
        return "gearshape";
    case SettingsPane::appearance:
        return "paintbrush";
    case SettingsPane::apps:
        return "app.badge";
    case SettingsPane::advanced:
        return "slider.horizontal.3";
    case SettingsPane::about:
        break;
    }
    return "info.circle";
}

// A least height rather than a fixed one: heightFor takes the larger of this and the content, so
// 520 with a content of 600 gives 600. Where the screen is too short for that, the content's
// height alone counts.
int paneHeight(SettingsPane pane) {
    switch (pane) {
    case SettingsPane::general:
        return 520;
    case SettingsPane::appearance:
        return 830;
    case SettingsPane::apps:
        return 520;
    case SettingsPane::advanced:
        return 690;
    case SettingsPane::about:
        break;
    }
    return 360;
}

}  // namespace kestrane
