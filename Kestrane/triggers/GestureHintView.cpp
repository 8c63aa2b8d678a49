#include "Kestrane/triggers/GestureHintView.h"

#include "Kestrane/common/Palette.h"
#include "Kestrane/common/TextFormat.h"
#include "symbols/Symbol.h"

#include <QAccessibleWidget>
#include <QCloseEvent>
#include <QDir>
#include <QEasingCurve>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QProgressBar>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWindow>

#include <filesystem>

namespace kestrane {

namespace {

// A system symbol drawn at a size, in a frame of a fixed width.
class SymbolView final : public QWidget {
public:
    SymbolView(const char* name, const Palette::Color& colour, QWidget* parent)
        : QWidget(parent), name_(name), colour_(colour) {
        setFixedSize(36, 34);
    }
    void setAppearance(DesktopSettings::Appearance appearance) {
        appearance_ = appearance;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        Symbol::draw(painter, name_, QRectF(3, 2, 30, 30), colour_.resolved(appearance_));
    }

private:
    const char* name_;
    const Palette::Color& colour_;
    DesktopSettings::Appearance appearance_ = DesktopSettings::Appearance::light;
};

QLabel* wrappingLabel(QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setWordWrap(true);
    label->setTextFormat(Qt::PlainText);
    label->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Minimum);
    return label;
}

// The name a settings program goes by: touchégg's is Touché, installed as "touche".
QString touchegSettingsName(const std::filesystem::path& program) {
    const QString file = QString::fromStdString(program.filename().string());
    return file == QLatin1String("touche") ? QStringLiteral("Touché") : file;
}

QFont titleFont(const QFont& base) {
    QFont font = base;
    font.setPointSizeF(base.pointSizeF() * 1.25);
    font.setBold(true);
    return font;
}

// A window of its own for assistive technologies, named by its title.
QAccessibleInterface* hintAccessibility(const QString& key, QObject* object) {
    if (key != QLatin1String("kestrane::GestureHintView")) return nullptr;
    auto* widget = qobject_cast<QWidget*>(object);
    return widget != nullptr ? new QAccessibleWidget(widget, QAccessible::Window) : nullptr;
}

}  // namespace

GestureHintView::GestureHintView(GestureHintModel& model, TrackpadSettingsPicture::Environment picture, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint),
      model_(model) {
    static const bool installed = [] {
        QAccessible::installFactory(hintAccessibility);
        return true;
    }();
    Q_UNUSED(installed);
    //: Gesture hint window title: how to make the touchpad's pinch open Kestrane alone.
    setWindowTitle(tr("Touchpad Gestures"));
    setAccessibleName(windowTitle());
    setFixedWidth(windowWidth);

    auto* column = new QVBoxLayout(this);
    column->setSpacing(18);
    column->setContentsMargins(28, 8, 28, 24);
    column->setSizeConstraint(QLayout::SetFixedSize);

    picture_ = new TrackpadSettingsPicture(std::move(picture), this);
    picture_->setFixedWidth(windowWidth - 56);
    column->addWidget(picture_);

    // The request.
    request_ = new QWidget(this);
    auto* requestColumn = new QVBoxLayout(request_);
    requestColumn->setContentsMargins(0, 0, 0, 0);
    requestColumn->setSpacing(14);
    auto* header = new QHBoxLayout();
    header->setSpacing(14);
    header->setAlignment(Qt::AlignTop);
    auto* pinch = new SymbolView("hand.pinch.fill", Palette::hintHighlight, request_);
    pinch->setObjectName(QStringLiteral("pinchSymbol"));
    header->addWidget(pinch, 0, Qt::AlignTop);
    auto* headerText = new QVBoxLayout();
    headerText->setSpacing(6);
    title_ = wrappingLabel(request_);
    title_->setObjectName(QStringLiteral("title"));
    title_->setFont(titleFont(font()));
    headerText->addWidget(title_);
    explanation_ = wrappingLabel(request_);
    explanation_->setObjectName(QStringLiteral("explanation"));
    explanation_->setForegroundRole(QPalette::PlaceholderText);
    headerText->addWidget(explanation_);
    header->addLayout(headerText, 1);
    requestColumn->addLayout(header);

    auto* stepsColumn = new QVBoxLayout();
    stepsColumn->setSpacing(6);
    stepsColumn->setContentsMargins(50, 0, 0, 0);
    for (int i = 0; i < 3; ++i) {
        auto* row = new QHBoxLayout();
        row->setSpacing(8);
        row->addWidget(NumberBadge::make(i + 1, appearance_, request_), 0, Qt::AlignTop);
        steps_[i] = wrappingLabel(request_);
        steps_[i]->setObjectName(QStringLiteral("step%1").arg(i + 1));
        row->addWidget(steps_[i], 1);
        stepsColumn->addLayout(row);
    }
    requestColumn->addLayout(stepsColumn);

    auto* waiting = new QHBoxLayout();
    waiting->setSpacing(8);
    waiting->setContentsMargins(50, 0, 0, 0);
    auto* spinner = new QProgressBar(request_);
    spinner->setRange(0, 0);
    spinner->setTextVisible(false);
    spinner->setFixedSize(40, 8);
    waiting->addWidget(spinner);
    auto* closesItself = new QLabel(tr("This closes by itself once they are off."), request_);
    QFont caption = font();
    caption.setPointSizeF(font().pointSizeF() * 0.85);
    closesItself->setFont(caption);
    closesItself->setForegroundRole(QPalette::PlaceholderText);
    waiting->addWidget(closesItself, 1);
    requestColumn->addLayout(waiting);

    auto* buttons = new QHBoxLayout();
    buttons->setContentsMargins(0, 4, 0, 0);
    buttons->addStretch(1);
    later_ = new QPushButton(tr("Later"), request_);
    later_->setObjectName(QStringLiteral("later"));
    later_->setAutoDefault(false);
    open_ = new QPushButton(request_);
    open_->setObjectName(QStringLiteral("openSettings"));
    open_->setDefault(true);
    open_->setVisible(false);
    buttons->addWidget(later_);
    buttons->addWidget(open_);
    requestColumn->addLayout(buttons);
    column->addWidget(request_);

    // The confirmation.
    confirmation_ = new QWidget(this);
    auto* doneRow = new QHBoxLayout(confirmation_);
    doneRow->setContentsMargins(0, 0, 0, 0);
    doneRow->setSpacing(14);
    auto* check = new SymbolView("checkmark.circle.fill", Palette::hintDone, confirmation_);
    check->setObjectName(QStringLiteral("checkSymbol"));
    doneRow->addWidget(check, 0, Qt::AlignTop);
    auto* doneText = new QVBoxLayout();
    doneText->setSpacing(6);
    auto* allSet = wrappingLabel(confirmation_);
    allSet->setFont(titleFont(font()));
    allSet->setText(tr("All Set"));
    doneText->addWidget(allSet);
    auto* pinchNow = wrappingLabel(confirmation_);
    pinchNow->setForegroundRole(QPalette::PlaceholderText);
    pinchNow->setText(tr("Pinch with your thumb and three fingers to open Kestrane, and spread them to close it."));
    doneText->addWidget(pinchNow);
    doneRow->addLayout(doneText, 1);
    column->addWidget(confirmation_);

    connect(later_, &QPushButton::clicked, this, [this] { model_.close(); });
    connect(open_, &QPushButton::clicked, this, [this] {
        if (openSettings_) openSettings_();
    });
    connect(&model_, &GestureHintModel::namesChanged, this, [this] { updateTexts(); });
    connect(&model_, &GestureHintModel::doneChanged, this, [this] { updateState(); });
    updateTexts();
    updateState();
}

GestureHintView::~GestureHintView() = default;

void GestureHintView::setOpenSettings(std::function<void()> open) {
    openSettings_ = std::move(open);
    open_->setVisible(static_cast<bool>(openSettings_));
}

void GestureHintView::setAppearance(DesktopSettings::Appearance appearance) {
    appearance_ = appearance;
    picture_->setAppearance(appearance);
    for (auto* symbol : findChildren<QWidget*>()) {
        if (auto* view = dynamic_cast<SymbolView*>(symbol)) view->setAppearance(appearance);
    }
    update();
}

void GestureHintView::setDaemon(std::optional<SystemGestures::Daemon> daemon) {
    if (daemon == daemon_) return;
    daemon_ = std::move(daemon);
    updateTexts();
}

void GestureHintView::updateTexts() {
    if (daemon_) {
        updateDaemonTexts(*daemon_);
    } else {
        updateNameTexts();
    }
    picture_->setNames(model_.names());
    // Texts that wrap anew: the window's size is redone now, not once the request reaches it.
    for (QLayout* nested : findChildren<QLayout*>()) nested->invalidate();
    request_->updateGeometry();
    layout()->invalidate();
    layout()->activate();
    adjustSize();
}

void GestureHintView::updateNameTexts() {
    const TrackpadSettingsNames& names = model_.names();
    title_->setText(tr("Turn Off Two System Gestures"));
    // The names are outside input, put in unchanged in one pass (a "%2" in one stays as it is).
    explanation_->setText(TextFormat::substitute(
        tr("Pinching and spreading with your thumb and three fingers also opens the system’s own “%1” and “%2”. "
           "Turn both off, and the same gestures open and close Kestrane alone — smooth and delightful."),
        {names.apps, names.showDesktop}));
    //: Gesture hint step; the name of the Trackpad settings.
    steps_[0]->setText(TextFormat::substitute(tr("Open System Settings › %1."), {names.trackpad}));
    //: Gesture hint step; the name of the More Gestures tab.
    steps_[1]->setText(TextFormat::substitute(tr("Click “%1” at the top."), {names.moreGestures}));
    //: Gesture hint step; the names of the two gestures.
    steps_[2]->setText(TextFormat::substitute(tr("Turn off “%1” and “%2”."), {names.apps, names.showDesktop}));
    //: Gesture hint button; the name of the Trackpad settings.
    open_->setText(TextFormat::substitute(tr("Open %1 Settings"), {names.trackpad}));
}

// The program found, the file it reads (or its settings program) and what to take out there.
void GestureHintView::updateDaemonTexts(const SystemGestures::Daemon& daemon) {
    using Kind = SystemGestures::Daemon::Kind;
    const QString program = QString::fromUtf8(SystemGestures::programName(daemon.kind));
    const QString file = TextFormat::abbreviatingHome(QString::fromStdString(daemon.config.string()), QDir::homePath());
    const QString settings = daemon.settingsProgram ? touchegSettingsName(*daemon.settingsProgram) : QString();
    //: Gesture hint title; the gesture program found (touchégg, libinput-gestures or fusuma).
    title_->setText(TextFormat::substitute(tr("Turn Off the Pinch Gestures of %1"), {program}));
    //: Gesture hint; the gesture program found.
    explanation_->setText(TextFormat::substitute(
        tr("Pinching and spreading with your thumb and three fingers also runs what %1 does with a pinch. Turn its "
           "pinch gestures off, and the same gestures open and close Kestrane alone — smooth and delightful."),
        {program}));
    if (!settings.isEmpty()) {
        //: Gesture hint step; the settings program (Touché), then the gesture program (touchégg).
        steps_[0]->setText(TextFormat::substitute(tr("Open %1, the settings of %2."), {settings, program}));
    } else {
        //: Gesture hint step; a file's path, then the gesture program.
        steps_[0]->setText(TextFormat::substitute(tr("Open %1, the configuration file of %2."), {file, program}));
    }
    switch (daemon.kind) {
    case Kind::touchegg:
        //: Gesture hint step for touchégg; PINCH is a word of its configuration, not translated.
        steps_[1]->setText(tr("Remove its pinch gestures for four and five fingers (type “PINCH”)."));
        break;
    case Kind::libinputGestures:
        //: Gesture hint step for libinput-gestures; “gesture pinch” is a word of its configuration, not translated.
        steps_[1]->setText(tr("Put a “#” before each “gesture pinch” line with 4, 5 or no finger count."));
        break;
    case Kind::fusuma:
        //: Gesture hint step for fusuma; “pinch:”, “4:” and “5:” are words of its configuration, not translated.
        steps_[1]->setText(tr("Under “pinch:”, delete the entries “4:” and “5:” with what they hold."));
        break;
    }
    if (!settings.isEmpty()) {
        //: Gesture hint step; the settings program (Touché), then the gesture program.
        steps_[2]->setText(TextFormat::substitute(tr("Close %1, then restart %2."), {settings, program}));
    } else if (daemon.kind == Kind::libinputGestures) {
        //: Gesture hint step for libinput-gestures; the command is not translated.
        steps_[2]->setText(tr("Save the file, then run “libinput-gestures-setup restart”."));
    } else {
        //: Gesture hint step; the gesture program.
        steps_[2]->setText(TextFormat::substitute(tr("Save the file, then restart %1."), {program}));
    }
    if (!settings.isEmpty()) {
        //: Gesture hint button; the settings program of the gesture program (Touché).
        open_->setText(TextFormat::substitute(tr("Open %1"), {settings}));
    } else {
        //: Gesture hint button: opens the gesture program's configuration file.
        open_->setText(tr("Open Configuration File"));
    }
}

void GestureHintView::updateState() {
    const bool done = model_.done();
    picture_->setDone(done);
    request_->setVisible(!done);
    confirmation_->setVisible(done);
    adjustSize();
    // The confirmation fades in over 0.25 s when it comes while the window is shown.
    if (done && isVisible()) {
        auto* fade = new QGraphicsOpacityEffect(confirmation_);
        confirmation_->setGraphicsEffect(fade);
        auto* animation = new QPropertyAnimation(fade, "opacity", confirmation_);
        animation->setDuration(250);
        animation->setStartValue(0.0);
        animation->setEndValue(1.0);
        animation->setEasingCurve(QEasingCurve::InOutQuad);
        connect(animation, &QPropertyAnimation::finished, confirmation_,
                [this] { confirmation_->setGraphicsEffect(nullptr); });
        animation->start(QAbstractAnimation::DeleteWhenStopped);
    }
}

void GestureHintView::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Escape:
        if (!model_.done()) {
            model_.close();
            return;
        }
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (!model_.done() && open_->isVisible()) {
            open_->click();
            return;
        }
        break;
    default:
        break;
    }
    QWidget::keyPressEvent(event);
}

void GestureHintView::closeEvent(QCloseEvent* event) {
    if (onClose) onClose();
    QWidget::closeEvent(event);
}

// Movable by its background: the window manager moves it.
void GestureHintView::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && windowHandle() != nullptr) {
        windowHandle()->startSystemMove();
        return;
    }
    QWidget::mousePressEvent(event);
}

}  // namespace kestrane
