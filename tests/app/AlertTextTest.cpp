// An alert with a short title and a long text reads in a few wide lines, not a narrow column.
#include "Kestrane/common/AlertText.h"
#include "support/Application.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>

#include <gtest/gtest.h>

namespace kestrane {
namespace {

int textLines(QMessageBox& alert) {
    alert.show();
    QCoreApplication::processEvents();
    auto* text = alert.findChild<QLabel*>(QStringLiteral("qt_msgbox_informativelabel"));
    if (!text) return 0;
    // As the label wraps its text at the width it was given.
    const QFontMetrics metrics(text->font());
    const QRect wrapped =
        metrics.boundingRect(QRect(0, 0, text->contentsRect().width(), 100000), Qt::TextWordWrap, text->text());
    return wrapped.height() / metrics.lineSpacing();
}

TEST(AlertText, AShortTitleDoesNotMakeALongTextNarrow) {
    test::ensureApplication<QApplication>();
    QMessageBox alert(QMessageBox::Information, QString(), QStringLiteral("Kestrane 0.1.0 (812)"), QMessageBox::Ok);
    alert.setInformativeText(
        QStringLiteral("This copy was built from source, so there is nowhere to check for updates. Updates come "
                       "with your system's packages."));
    widenInformativeText(alert);
    EXPECT_LE(textLines(alert), 3);
    // A short text stays as wide as it is.
    QMessageBox brief(QMessageBox::Information, QString(), QStringLiteral("Kestrane 0.1.0 (812)"), QMessageBox::Ok);
    brief.setInformativeText(QStringLiteral("Up to date."));
    widenInformativeText(brief);
    EXPECT_EQ(textLines(brief), 1);
}

}  // namespace
}  // namespace kestrane
