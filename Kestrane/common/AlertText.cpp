/*
 * Adjusts a QMessageBox in place: one function sets a minimum width on Qt's own informative label,
 * the other fills in an empty window title.
 */
#include "Kestrane/common/AlertText.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <QScreen>

#include <algorithm>

namespace kestrane {

void widenInformativeText(QMessageBox& alert) {
    // Qt creates this label only when informative text is set, so call this afterwards; before
    // that nothing happens.
    auto* text = alert.findChild<QLabel*>(QStringLiteral("qt_msgbox_informativelabel"));
    if (!text) return;
    const QFontMetrics metrics(text->font());
    int width = metrics.averageCharWidth() * 50;
    if (const QScreen* screen = alert.screen() ? alert.screen() : QGuiApplication::primaryScreen()) {
        width = std::min(width, screen->availableGeometry().width() / 2);
    }
    // No wider than the text itself on one line.
    width = std::min(width, metrics.horizontalAdvance(text->text()) + 1);
    text->setMinimumWidth(width);
}

void titleAlertWindow(QMessageBox& alert) {
    if (alert.windowTitle().isEmpty()) alert.setWindowTitle(QStringLiteral("Kestrane"));
}

}  // namespace kestrane
