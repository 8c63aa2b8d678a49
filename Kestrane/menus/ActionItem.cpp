/*
 * Builds a menu action that calls a stored callback when triggered.
 */
#include "Kestrane/menus/ActionItem.h"

namespace kestrane {

// Qt shows a doubled ampersand as one: "R&D" is stored as "R&&D".
ActionItem::ActionItem(const QString& title, bool enabled, std::function<void()> handler, QObject* parent)
    : QAction(QString(title).replace(QLatin1Char('&'), QLatin1String("&&")), parent), handler_(std::move(handler)) {
    setEnabled(enabled);
    connect(this, &QAction::triggered, this, [this] { run(); });
}

void ActionItem::run() {
    if (handler_) handler_();
}

}  // namespace kestrane
