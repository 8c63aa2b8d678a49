#include "Kestrane/launcher/RenameField.h"
#include "Kestrane/common/MainThread.h"

#include "Kestrane/common/Palette.h"
#include "animation/Animation.h"
#include "animation/MediaClock.h"
#include "animation/Transaction.h"

#include <QFocusEvent>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QGraphicsOpacityEffect>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPalette>
#include <QThread>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace kestrane {

namespace {

// Past this many characters the text is measured only as far as the field can grow.
constexpr qsizetype measuredPrefix = 2048;

}  // namespace

// The line edit itself: it ends the field on the keys that end editing and when it loses the
// keyboard, and reports text being composed so the pill grows with it.
class RenameField::Editor final : public QLineEdit {
public:
    Editor(const QString& text, RenameField& owner) : QLineEdit(text, &owner), owner_(owner) {}

    // The text an input method is composing, not yet part of `text()`.
    QString preedit;

protected:
    bool event(QEvent* event) override {
        if (event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            switch (key->key()) {
            case Qt::Key_Escape:
            case Qt::Key_Return:
            case Qt::Key_Enter:
            case Qt::Key_Tab:
            case Qt::Key_Backtab:
                // Taken here: passed up, Escape would close the launcher and Return would launch
                // the selected app; Tab would move the keyboard away.
                event->accept();
                if (event->type() == QEvent::KeyPress) {
                    if (key->key() == Qt::Key_Escape)
                        owner_.cancel();
                    else
                        owner_.commit();
                }
                return true;
            default:
                break;
            }
        }
        return QLineEdit::event(event);
    }

    void focusOutEvent(QFocusEvent* event) override {
        QLineEdit::focusOutEvent(event);
        // The line edit's own menu (copy, paste) and another window taking the keyboard for a
        // moment leave the field editing; anything else that takes the keyboard ends it.
        if (event->reason() == Qt::PopupFocusReason || event->reason() == Qt::ActiveWindowFocusReason) return;
        owner_.commit();
    }

    void inputMethodEvent(QInputMethodEvent* event) override {
        QLineEdit::inputMethodEvent(event);
        preedit = event->preeditString();
        owner_.fit();
    }

private:
    RenameField& owner_;
};

RenameField::RenameField(const QString& name, double fontSize, const QRectF& nameFrame, double maxWidth,
                         Surface surface)
    : field_(new Editor(name, *this)),
      surface_(surface),
      center_(nameFrame.center()),
      maxWidth_(std::isfinite(maxWidth) && maxWidth > 0 ? maxWidth : std::numeric_limits<double>::max()) {
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);

    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    const double size = std::isfinite(fontSize) && fontSize > 0 ? fontSize : 13;
    font.setPointSizeF(size * 72.0 / std::max(logicalDpiY(), 1));
    field_->setFont(font);
    field_->setFrame(false);
    field_->setAlignment(Qt::AlignCenter);
    field_->setAutoFillBackground(false);
    field_->setAttribute(Qt::WA_NoSystemBackground);
    // A pasted name of any length goes to the owner whole; the layout's rules decide about it.
    field_->setMaxLength(std::numeric_limits<int>::max());
    // Light text on the dark pill, whatever the desktop's theme.
    QPalette palette = field_->palette();
    for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        palette.setColor(group, QPalette::Text, Palette::label.current());
        palette.setColor(group, QPalette::Base, Qt::transparent);
        palette.setColor(group, QPalette::Window, Qt::transparent);
        palette.setColor(group, QPalette::Highlight,
                         withAlpha(Palette::system::controlAccent.resolved(DesktopSettings::Appearance::dark), 0.55));
        palette.setColor(group, QPalette::HighlightedText, Palette::label.current());
    }
    field_->setPalette(palette);
    setFocusProxy(field_);

    if (surface == Surface::glass) {
        glass_ = GlassLayer::create();
        pill_ = glass_;
    } else {
        pill_ = Layer::create();
        pill_->setBackgroundColor(withAlpha(Palette::renameFieldFill.current(), 0.14));
        pill_->setBorderColor(withAlpha(Palette::renameFieldEdge.current(), 0.22));
        pill_->setBorderWidth(1);
    }
    pill_->setAnchorPoint({0, 0});
    pill_->setHitTesting(Layer::HitTesting::none);

    QObject::connect(field_, &QLineEdit::textChanged, this, [this] { fit(); });
    fit();
}

RenameField::~RenameField() {
    // Destroyed while editing (its window went): the text is not lost.
    if (!finished_) {
        finished_ = true;
        if (onCommit) onCommit(field_->text());
    }
    Transaction::Scope transaction;
    Transaction::setDisableActions(true);
    pill_->removeFromSuperlayer();
}

QLineEdit& RenameField::field() const { return *field_; }

// Placing

void RenameField::attach(QWidget& window, const std::shared_ptr<Layer>& host) {
    requireMainThread("RenameField");
    setParent(&window);
    window_ = &window;
    host_ = host;
    if (host) {
        Transaction::Scope transaction;
        Transaction::setDisableActions(true);
        host->addSublayer(pill_);
    }
    fit();
}

void RenameField::begin(QWidget* window) {
    if (finished_) return;
    show();
    raise();
    if (window != nullptr) field_->setFocus(Qt::OtherFocusReason);
    field_->selectAll();

    fade_ = new QGraphicsOpacityEffect(field_);
    fade_->setOpacity(0);
    field_->setGraphicsEffect(fade_);
    BasicAnimation fade("opacity");
    fade.fromValue = 0.0;
    fade.toValue = 1.0;
    fade.duration = fadeDuration;
    {
        Transaction::Scope transaction;
        Transaction::setDisableActions(true);
        pill_->setOpacity(1);
    }
    pill_->addAnimation(fade, fadeKey);
    syncFade();
}

double RenameField::textWidth(const QString& text) const {
    QString shown = text;
    // The line edit shows line breaks as spaces.
    for (QChar& c : shown)
        if (c == u'\n' || c == u'\r' || c == QChar::LineSeparator || c == QChar::ParagraphSeparator) c = u' ';
    const QFontMetricsF metrics(field_->font());
    if (shown.size() > measuredPrefix) {
        // Wider than the field can grow already: the rest changes nothing.
        const double prefix = metrics.horizontalAdvance(shown.left(measuredPrefix));
        if (prefix >= maxWidth_) return prefix;
    }
    return metrics.horizontalAdvance(shown);
}

void RenameField::fit() {
    if (finished_) return;
    const QFontMetricsF metrics(field_->font());
    const double width = textWidth(field_->text()) + (field_->preedit.isEmpty() ? 0 : textWidth(field_->preedit));
    const double lineHeight = metrics.ascent() + metrics.descent() + metrics.leading();
    const double h = std::ceil(lineHeight) + extraHeight;
    const double w = std::min(maxWidth_, std::max(std::ceil(width) + extraWidth, minimumWidthRatio * h));
    frame_ = QRectF(std::round(center_.x() - w / 2), std::round(center_.y() - h / 2), w, h);
    {
        Transaction::Scope transaction;
        Transaction::setDisableActions(true);
        pill_->setFrame(frame_);
        pill_->setCornerRadius(h / 2);
    }
    placeWidget();
}

void RenameField::placeWidget() {
    QRectF inWindow(QPointF(0, 0), frame_.size());
    if (const auto host = host_.lock()) inWindow = host->convertRectTo(frame_, nullptr);
    const QRect geometry(static_cast<int>(std::round(inWindow.x())), static_cast<int>(std::round(inWindow.y())),
                         static_cast<int>(std::ceil(inWindow.width())), static_cast<int>(std::ceil(inWindow.height())));
    setGeometry(geometry);
    const int h = geometry.height();
    const int fh = std::min(field_->sizeHint().height(), h);
    field_->setGeometry(static_cast<int>(sideInset), static_cast<int>(std::round((h - fh) / 2.0)),
                        std::max(geometry.width() - static_cast<int>(2 * sideInset), 0), fh);
}

// Fading in

double RenameField::fadeProgress() const {
    if (!pill_->animation(fadeKey)) return pill_->opacity();
    return std::clamp(pill_->presentation(MediaClock::now()).opacity, 0.0, 1.0);
}

void RenameField::syncFade() {
    if (fade_ == nullptr) return;
    const double progress = fadeProgress();
    if (std::abs(fade_->opacity() - progress) > 1e-6) fade_->setOpacity(progress);
}

void RenameField::paintEvent(QPaintEvent*) {
    // Painted with every frame of the window beneath while the pill fades in: the text follows.
    syncFade();
}

void RenameField::mousePressEvent(QMouseEvent* event) {
    // A press on the pill's margin keeps editing; it must not reach the window, which would end it.
    event->accept();
    field_->setFocus(Qt::MouseFocusReason);
}

bool RenameField::event(QEvent* event) {
    if (event->type() == QEvent::ParentAboutToChange && window_ && !finished_) commit();
    return QWidget::event(event);
}

// Ending

void RenameField::commit() {
    if (finished_) return;
    finished_ = true;
    const QPointer<RenameField> self(this);
    if (onCommit) onCommit(field_->text());
    if (self) removeFromWindow();
}

void RenameField::cancel() {
    if (finished_) return;
    finished_ = true;
    const QPointer<RenameField> self(this);
    if (onCancel) onCancel();
    if (self) removeFromWindow();
}

void RenameField::removeFromWindow() {
    if (ending_) return;
    ending_ = true;
    {
        Transaction::Scope transaction;
        Transaction::setDisableActions(true);
        pill_->removeFromSuperlayer();
    }
    hide();
    deleteLater();
}

void RenameField::commitAll(QWidget& window, const Layer* under) {
    std::vector<QPointer<RenameField>> editing;
    for (RenameField* field : window.findChildren<RenameField*>()) {
        if (field->finished_) continue;
        if (under != nullptr) {
            const auto host = field->host_.lock();
            bool inside = false;
            for (const Layer* layer = host.get(); layer != nullptr && !inside; layer = layer->superlayer())
                inside = layer == under;
            if (!inside) continue;
        }
        editing.emplace_back(field);
    }
    for (const auto& field : editing)
        if (field) field->commit();
}

}  // namespace kestrane
