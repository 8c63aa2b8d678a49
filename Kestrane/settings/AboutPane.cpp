#include "Kestrane/settings/AboutPane.h"

#include "Kestrane/common/TextFormat.h"
#include "Kestrane/settings/SettingsForm.h"

#include <QGuiApplication>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#ifndef KESTRANE_VERSION
#define KESTRANE_VERSION ""
#endif
#ifndef KESTRANE_BUILD
#define KESTRANE_BUILD ""
#endif

namespace kestrane {

namespace {

constexpr int aboutIconSide = 96;
constexpr int descriptionWidth = 360;

}  // namespace

QString AboutPane::versionText(const QString& version, const QString& build) {
    const QString unknown = QStringLiteral("?");
    //: About: version and build.
    return TextFormat::substitute(tr("Version %1 (%2)"),
                                  {version.isEmpty() ? unknown : version, build.isEmpty() ? unknown : build});
}

QString AboutPane::versionText() {
    return versionText(QStringLiteral(KESTRANE_VERSION), QStringLiteral(KESTRANE_BUILD));
}

AboutPane::AboutPane(SettingsModel& model, QWidget* parent) : QWidget(parent), model_(model) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(30, 30, 30, 30);
    layout->setSpacing(12);
    layout->addStretch(1);

    icon_ = new QLabel(this);
    icon_->setFixedSize(aboutIconSide, aboutIconSide);
    icon_->setAccessibleName(QStringLiteral("Kestrane"));
    layout->addWidget(icon_, 0, Qt::AlignHCenter);

    auto* name = new QLabel(QStringLiteral("Kestrane"), this);
    QFont font = name->font();
    font.setPointSizeF(font.pointSizeF() * 22.0 / 13.0);
    font.setWeight(QFont::DemiBold);
    name->setFont(font);
    layout->addWidget(name, 0, Qt::AlignHCenter);

    version_ = new QLabel(versionText(), this);
    version_->setTextFormat(Qt::PlainText);
    version_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    SettingsForm::makeSecondary(version_);
    layout->addWidget(version_, 0, Qt::AlignHCenter);

    //: About: what Kestrane is.
    auto* description = new QLabel(tr("Your apps, one gesture away, on the pages of a full-screen grid."), this);
    description->setTextFormat(Qt::PlainText);
    description->setWordWrap(true);
    description->setAlignment(Qt::AlignHCenter);
    // Wraps within its width rather than growing past it; a layout's centring would otherwise
    // give it the width of one line and the height of one line too.
    description->setFixedWidth(descriptionWidth);
    description->setFixedHeight(description->heightForWidth(descriptionWidth));
    SettingsForm::makeSecondary(description);
    layout->addWidget(description, 0, Qt::AlignHCenter);

    layout->addSpacing(6);
    check_ = new QPushButton(tr("Check for Updates…"), this);
    layout->addWidget(check_, 0, Qt::AlignHCenter);
    layout->addStretch(1);

    connect(check_, &QAbstractButton::clicked, &model_, [model = &model_] {
        if (const auto coordinator = model->coordinator()) coordinator->checkForUpdates();
    });
    // The coordinator sets the new picture once the setting is stored, after this signal.
    connect(&model_.preferences(), &Preferences::appIconChanged, this,
            [this] { QTimer::singleShot(0, this, &AboutPane::syncIcon); });
    syncIcon();
}

void AboutPane::showEvent(QShowEvent* event) {
    syncIcon();
    QWidget::showEvent(event);
}

void AboutPane::syncIcon() {
    // The picture the coordinator gave the app, which follows the chosen style; the style's own
    // before it has (a window shown before the settings were first applied).
    QIcon icon = QGuiApplication::windowIcon();
    if (icon.isNull()) icon = model_.preferences().appIcon().icon();
    icon_->setPixmap(icon.pixmap(QSize(aboutIconSide, aboutIconSide), devicePixelRatioF()));
}

}  // namespace kestrane
