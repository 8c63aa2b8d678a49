/*
 * Swaps the application palette for a dark one and back, with the saved original doubling as the
 * state: while one is stored, the dark palette is in force. follow ties apply to the settings'
 * change signal and also runs it at once; apply acts only when the wanted look and that state
 * differ, so repeated calls change nothing.
 */
#include "desktop/WidgetPalette.h"

#include <QGuiApplication>
#include <QPointer>

#include <optional>

namespace kestrane::WidgetPalette {

namespace {

// The palette the application had before the dark one replaced it; absent while it stands.
std::optional<QPalette>& replaced() {
    static std::optional<QPalette> palette;
    return palette;
}

void apply(DesktopSettings& settings) {
    const bool wantsDark = settings.appearance() == DesktopSettings::Appearance::dark;
    auto& before = replaced();
    if (wantsDark && !before && !isDark(QGuiApplication::palette())) {
        before = QGuiApplication::palette();
        // The desktop's own palette, not ours, is what the appearance falls back on.
        settings.setSystemPalette(before);
        QGuiApplication::setPalette(dark());
    } else if (!wantsDark && before) {
        // Copied out first, because the reset destroys the stored palette.
        const QPalette light = *before;
        before.reset();
        settings.setSystemPalette(std::nullopt);
        QGuiApplication::setPalette(light);
    }
}

}  // namespace

QPalette dark() {
    const QColor window(53, 53, 53);
    const QColor base(35, 35, 35);
    const QColor text(235, 235, 235);
    const QColor disabled(127, 127, 127);
    const QColor highlight(42, 130, 218);
    // The arguments are, in order: window text, button, light, dark, mid, text, bright text, base
    // and window.
    QPalette palette(text, window, QColor(80, 80, 80), QColor(20, 20, 20), QColor(45, 45, 45), text, Qt::white, base,
                     window);
    palette.setColor(QPalette::Midlight, QColor(66, 66, 66));
    palette.setColor(QPalette::Shadow, QColor(10, 10, 10));
    palette.setColor(QPalette::AlternateBase, window);
    palette.setColor(QPalette::ToolTipBase, QColor(25, 25, 25));
    palette.setColor(QPalette::ToolTipText, text);
    palette.setColor(QPalette::Button, window);
    palette.setColor(QPalette::ButtonText, text);
    palette.setColor(QPalette::Highlight, highlight);
    palette.setColor(QPalette::HighlightedText, Qt::white);
    palette.setColor(QPalette::Link, QColor(90, 160, 240));
    palette.setColor(QPalette::LinkVisited, QColor(160, 120, 230));
    palette.setColor(QPalette::PlaceholderText, disabled);
    // Set after the general colours, since those calls cover all colour groups and would overwrite
    // the disabled ones.
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText, QPalette::HighlightedText}) {
        palette.setColor(QPalette::Disabled, role, disabled);
    }
    palette.setColor(QPalette::Disabled, QPalette::Highlight, QColor(80, 80, 80));
    return palette;
}

// The dark palette's own window colour has a lightness of 53/255, about 0.21, and so counts as
// dark.
bool isDark(const QPalette& palette) { return palette.color(QPalette::Window).lightnessF() < 0.5f; }

void follow(DesktopSettings& settings) {
    // The pointer clears itself when the settings object is destroyed, so a later object is
    // connected anew even at the same address, while repeated calls with the same one do not
    // connect twice.
    static QPointer<DesktopSettings> followed;
    if (followed != &settings) {
        followed = &settings;
        QObject::connect(&settings, &DesktopSettings::appearanceChanged, &settings, [&settings] { apply(settings); });
    }
    apply(settings);
}

}  // namespace kestrane::WidgetPalette
