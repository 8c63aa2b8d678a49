/*
 * Draws a small settings card with three numbered badges and two switches that slide from on to
 * off in a loop. Timer callbacks only set whether the switches are on and when the slide began;
 * slide() turns these into a fraction, and painting derives colour and knob position from it. The
 * geometry comes from layout(), which sizing and painting share, so the reported height fits what
 * is drawn. Changes of the done state and showing the widget go through animate(), which retires
 * the timers of the previous loop before it starts another.
 */
#include "Kestrane/triggers/TrackpadSettingsPicture.h"

#include "Kestrane/common/Palette.h"
#include "Kestrane/common/QtMainTimers.h"
#include "Kestrane/common/TextFormat.h"
#include "symbols/Symbol.h"

#include <QAccessibleWidget>
#include <QFontMetricsF>
#include <QHideEvent>
#include <QPainter>
#include <QPainterPath>
#include <QShowEvent>

#include <algorithm>
#include <array>
#include <cmath>

namespace kestrane {

namespace {

using namespace std::chrono_literals;

// The slide is part of the off time, since both begin at the same moment. One round therefore
// lasts 1200 + 2200 = 3400 ms, with the switches at rest in the off position for 1900 ms of it.
constexpr auto onFor = 1200ms;
constexpr auto slideFor = 300ms;
constexpr auto offFor = 2200ms;
constexpr auto frameInterval = 16ms;

constexpr double padding = 16;
constexpr double partSpacing = 12;
constexpr double overhang = 8;  // the badges stick out past the card's top-right corner
constexpr QSizeF switchSize(26, 15);

// Needs a font whose size is set in points, as pointSizeF() is -1 for one set in pixels. The
// weight is replaced too: a bold base comes out normal unless a weight is given.
QFont scaled(const QFont& base, double factor, QFont::Weight weight = QFont::Normal) {
    QFont font = base;
    font.setPointSizeF(base.pointSizeF() * factor);
    font.setWeight(weight);
    return font;
}

QColor secondary(DesktopSettings::Appearance appearance) {
    return appearance == DesktopSettings::Appearance::dark ? QColor(255, 255, 255, 140) : QColor(0, 0, 0, 128);
}
QColor primary(DesktopSettings::Appearance appearance) {
    return appearance == DesktopSettings::Appearance::dark ? QColor(255, 255, 255, 230) : QColor(0, 0, 0, 217);
}

// Slow at both ends: 0.25 gives 0.125, 0.5 gives 0.5 and 0.75 gives 0.875. The clamp holds a late
// frame at 1.
double easeInOut(double t) {
    t = std::clamp(t, 0.0, 1.0);
    return t < 0.5 ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2) / 2;
}

}  // namespace

// Draws with the painter's current font as the base for the digit's size, and restores the painter
// afterwards, so callers keep their pen, brush and font.
void NumberBadge::paint(QPainter& painter, QPointF centre, int number, DesktopSettings::Appearance appearance) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Palette::hintHighlight.resolved(appearance));
    const QRectF circle(centre.x() - side / 2, centre.y() - side / 2, side, side);
    painter.drawEllipse(circle);
    QFont font = painter.font();
    // A base of 10 points gives 8.5; the floor of 6 keeps the digit legible with very small fonts.
    font.setPointSizeF(std::max(6.0, font.pointSizeF() * 0.85));
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(Palette::hintHighlightText.resolved(appearance));
    // Plain decimal digits, whatever the locale.
    painter.drawText(circle, Qt::AlignCenter, QString::fromLatin1(std::to_string(number)));
    painter.restore();
}

namespace {
// Lets a badge stand in a layout by itself, with the same drawing as in the picture. Number and
// appearance are fixed at construction, so a change of appearance needs a new widget.
class BadgeWidget final : public QWidget {
public:
    BadgeWidget(int number, DesktopSettings::Appearance appearance, QWidget* parent)
        : QWidget(parent), number_(number), appearance_(appearance) {
        setFixedSize(int(NumberBadge::side), int(NumberBadge::side));
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setFont(font());
        NumberBadge::paint(painter, QPointF(width() / 2.0, height() / 2.0), number_, appearance_);
    }

private:
    int number_;
    DesktopSettings::Appearance appearance_;
};
// The picture is one element, a graphic, read as its sentence; what it draws has no parts.
QAccessibleInterface* pictureAccessibility(const QString& key, QObject* object) {
    // Qt offers the factory objects of other classes too; null tells it to look elsewhere.
    if (key != QLatin1String("kestrane::TrackpadSettingsPicture")) return nullptr;
    auto* widget = qobject_cast<QWidget*>(object);
    return widget != nullptr ? new QAccessibleWidget(widget, QAccessible::Graphic) : nullptr;
}
}  // namespace

QWidget* NumberBadge::make(int number, DesktopSettings::Appearance appearance, QWidget* parent) {
    return new BadgeWidget(number, appearance, parent);
}

// The result of one layout pass, in the widget's coordinates. The tabs carry their final font and
// text, already shrunk and cut, so painting need not measure them again.
struct TrackpadSettingsPicture::Layout {
    QRectF card;
    QRectF symbol;
    QRectF title;
    QPointF badge1;
    struct Tab {
        QRectF capsule;
        QString text;
        QFont font;
    };
    std::array<Tab, 3> tabs;
    QPointF badge2;
    QRectF box;
    struct Row {
        QRectF title;
        QRectF gesture;
        QRectF toggle;
    };
    std::array<Row, 2> rows;
    double dividerY = 0;
    QPointF badge3;
    double height = 0;
};

TrackpadSettingsPicture::TrackpadSettingsPicture(Environment environment, QWidget* parent)
    : QWidget(parent), environment_(std::move(environment)) {
    if (environment_.timers == nullptr) environment_.timers = &QtMainTimers::shared();
    if (environment_.clock == nullptr) environment_.clock = &SystemClock::shared();
    if (!environment_.reduceMotion)
        environment_.reduceMotion = [] { return DesktopSettings::shared().reducesMotion(); };
    // A function-local static runs this once per process, however many pictures are made; each
    // further installation would add the same factory again.
    static const bool installed = [] {
        QAccessible::installFactory(pictureAccessibility);
        return true;
    }();
    Q_UNUSED(installed);
    // Clicks go through to the widget behind: the switches are only drawn and must not seem to
    // respond.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    setAccessibleName(sentence(names_));
    // The widget is not shown yet, so this only sets the resting state; the loop starts with the
    // first show event.
    animate();
}

TrackpadSettingsPicture::~TrackpadSettingsPicture() {
    // The timer callbacks use this object. Their guard is ended first, then the waiting timers are
    // cancelled.
    lifetime_.end();
    if (step_) step_->cancel();
    if (frame_) frame_->cancel();
}

QString TrackpadSettingsPicture::sentence(const TrackpadSettingsNames& names) {
    //: Screen readers: the description of the gesture hint's picture.
    return TextFormat::substitute(tr("Picture: in %1 › %2, “%3” and “%4” are turned off."),
                                  {names.trackpad, names.moreGestures, names.apps, names.showDesktop});
}

void TrackpadSettingsPicture::setNames(const TrackpadSettingsNames& names) {
    if (names == names_) return;
    names_ = names;
    setAccessibleName(sentence(names_));
    // Other names can wrap to a different number of lines and so change the height, which the
    // parent layout has to ask for again.
    updateGeometry();
    update();
}

void TrackpadSettingsPicture::setDone(bool done) {
    // Setting the same value again must not restart a running loop from its beginning.
    if (done == done_) return;
    done_ = done;
    animate();
}

void TrackpadSettingsPicture::setAppearance(DesktopSettings::Appearance appearance) {
    appearance_ = appearance;
    update();
}

// 0 is fully on, 1 fully off. Switches that are off without a start time are at rest, as when done
// or with reduced motion. In a slide, 75 ms of 300 is a quarter of the way and gives 0.125 after
// easing.
double TrackpadSettingsPicture::slide() const {
    if (switchesOn_) return 0;
    if (!slideStart_) return 1;
    const double elapsed = std::chrono::duration<double>(environment_.clock->now() - *slideStart_).count();
    return easeInOut(elapsed / std::chrono::duration<double>(slideFor).count());
}

bool TrackpadSettingsPicture::isSliding() const {
    return !switchesOn_ && slideStart_ && environment_.clock->now() - *slideStart_ < slideFor;
}

// Each change of `done` starts a new loop; a step of an older one finds its generation gone
// and writes nothing, so it can never turn the switches off during a fresh cycle.
void TrackpadSettingsPicture::animate() {
    stop();
    // Read after stop(), which has just raised the counter. A value taken before it would make
    // every step of the new loop look outdated.
    const std::uint64_t generation = generation_;
    // The motion setting is asked only here, so a change of it takes effect when the next loop
    // starts, not in the middle of one.
    if (done_ || environment_.reduceMotion()) {
        switchesOn_ = false;
        slideStart_.reset();
        update();
        return;
    }
    if (!shown_) {
        // As a new loop starts: on. It runs once the picture is shown.
        switchesOn_ = true;
        slideStart_.reset();
        update();
        return;
    }
    cycle(generation);
}

void TrackpadSettingsPicture::stop() {
    // Raising the counter backs up the cancels: a callback that still arrives compares its own
    // number and returns.
    ++generation_;
    if (step_) step_->cancel();
    if (frame_) frame_->cancel();
    step_.reset();
    frame_.reset();
}

// A show or hide can come twice (a spontaneous one from the window system): one loop only.
void TrackpadSettingsPicture::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (shown_) return;
    shown_ = true;
    animate();
}

void TrackpadSettingsPicture::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    if (!shown_) return;
    // The switch state is left as it stands, even in the middle of a slide; the next show calls
    // animate(), which sets it anew.
    shown_ = false;
    stop();
}

// One round: on at 0 ms, the slide begins at 1200 ms and ends at 1500 ms, and the next round
// starts at 3400 ms. It keeps itself going until the generation changes.
void TrackpadSettingsPicture::cycle(std::uint64_t generation) {
    switchesOn_ = true;
    slideStart_.reset();
    update();
    step_ = environment_.timers->postAfter(onFor, lifetime_.guard([this, generation] {
        if (generation != generation_) return;
        switchesOn_ = false;
        // The start time must be set before the repaint loop begins, as that loop stops at once
        // when no slide is under way.
        slideStart_ = environment_.clock->now();
        repaintWhileSliding(generation);
        // The handle of the wait that has just ended is reused for this one, so stop() needs to
        // cancel only one step.
        step_ = environment_.timers->postAfter(offFor, lifetime_.guard([this, generation] {
            if (generation != generation_) return;
            cycle(generation);
        }));
    }));
}

void TrackpadSettingsPicture::repaintWhileSliding(std::uint64_t generation) {
    // The repaint is requested before the test, so the frame that finds the slide over still draws
    // the end position. With 16 ms steps that is the 19th later frame at best, at 304 ms; without
    // it the knob could stop just short.
    update();
    if (!isSliding()) return;
    frame_ = environment_.timers->postAfter(frameInterval, lifetime_.guard([this, generation] {
        if (generation != generation_) return;
        repaintWhileSliding(generation);
    }));
}

TrackpadSettingsPicture::Layout TrackpadSettingsPicture::layout(double width) const {
    Layout l;
    const QFont base = font();
    const QFont headline = scaled(base, 1.0, QFont::DemiBold);
    const QFont body = scaled(base, 1.0);
    const QFont caption = scaled(base, 0.85);
    // The card is narrower than the widget by the overhang, which leaves room for the badges at
    // its right. At a width of 464 the card has 456 and its content 456 - 32 = 424. The lower
    // bounds of zero keep very small widths from giving negative sizes.
    const double cardWidth = std::max(0.0, width - overhang);
    const double inner = std::max(0.0, cardWidth - 2 * padding);
    double y = overhang + padding;
    const double x = padding;

    // Title row: symbol, name, badge 1.
    const QFontMetricsF headlineMetrics(headline);
    const double titleHeight = std::max(headlineMetrics.height(), NumberBadge::side);
    l.symbol = QRectF(x, y + (titleHeight - 18) / 2, 22, 18);
    // The name gets what the symbol (22), two gaps of 8 and the badge leave over. A short name
    // takes only its own width, so the badge stands right behind it.
    const double titleWidth = std::min(headlineMetrics.horizontalAdvance(names_.trackpad),
                                       std::max(0.0, inner - 22 - 16 - NumberBadge::side));
    l.title = QRectF(l.symbol.right() + 8, y, titleWidth, titleHeight);
    l.badge1 = QPointF(l.title.right() + 8 + NumberBadge::side / 2, y + titleHeight / 2);
    y += titleHeight + partSpacing;

    // Tabs: centred; a name too long shrinks to 0.7 of its size, then is cut off.
    const QFont callout = scaled(base, 0.92);
    const QFontMetricsF calloutMetrics(callout);
    const double tabHeight = calloutMetrics.height() + 8;
    const std::array<QString, 3> texts{names_.pointAndClick, names_.scrollAndZoom, names_.moreGestures};
    std::array<double, 3> widths{};
    // The 8 stands for the two gaps of 4 between three tabs; the same gap is added when the tabs
    // are placed below.
    double total = 8;
    for (std::size_t i = 0; i < 3; ++i) {
        QFont font = i == 2 ? scaled(base, 0.92, QFont::DemiBold) : callout;
        // Ten points of padding at either side, which painting takes off again. The last tab is
        // measured in its heavier font, or its text would not fit.
        widths[i] = QFontMetricsF(font).horizontalAdvance(texts[i]) + 20;
        total += widths[i];
    }
    const double share = (inner - 8) / 3;
    double tabX = x;
    std::array<double, 3> finalWidths{};
    double used = 8;
    for (std::size_t i = 0; i < 3; ++i) {
        // If all three fit, each keeps its natural width. Otherwise the wide ones are limited to
        // an equal share, at 424 points (424 - 8) / 3, about 138.7, while narrower ones keep their
        // width. What this leaves free is split between both sides.
        finalWidths[i] = total <= inner ? widths[i] : std::min(widths[i], share);
        used += finalWidths[i];
    }
    tabX = x + std::max(0.0, (inner - used) / 2);
    for (std::size_t i = 0; i < 3; ++i) {
        QFont font = i == 2 ? scaled(base, 0.92, QFont::DemiBold) : callout;
        const double room = std::max(0.0, finalWidths[i] - 20);
        const double natural = QFontMetricsF(font).horizontalAdvance(texts[i]);
        if (natural > room && natural > 0) {
            // With room for 100 points, a text of 125 is scaled by 0.8 and fits. One of 200 stops
            // at 0.7, still needs about 140, and is shortened with an ellipsis below.
            font.setPointSizeF(font.pointSizeF() * std::max(0.7, room / natural));
        }
        const QString text = QFontMetricsF(font).elidedText(texts[i], Qt::ElideRight, room);
        l.tabs[i] = {QRectF(tabX, y, finalWidths[i], tabHeight), text, font};
        tabX += finalWidths[i] + 4;
    }
    // Top-trailing corner of the badge's frame at the tab's corner, then moved by (+8, −8).
    l.badge2 = QPointF(l.tabs[2].capsule.right() - NumberBadge::side / 2 + overhang,
                       l.tabs[2].capsule.top() + NumberBadge::side / 2 - overhang);
    y += tabHeight + partSpacing;

    // The switch box.
    const QFontMetricsF bodyMetrics(body), captionMetrics(caption);
    // The width left of the switch: 424 - 24 for the insets - 26 for the switch - 8 for the gap =
    // 366. It stays at 1 or more, so that the text has a valid box to wrap in.
    const double textWidth = std::max(1.0, inner - 24 - switchSize.width() - 8);
    const double boxTop = y;
    const std::array<std::pair<QString, QString>, 2> rows{std::pair{names_.apps, names_.appsGesture},
                                                          std::pair{names_.showDesktop, names_.showDesktopGesture}};
    for (std::size_t i = 0; i < 2; ++i) {
        // The height given is practically unlimited, so the text wraps at the width alone and the
        // result tells how tall it became.
        const QRectF titleBounds =
            bodyMetrics.boundingRect(QRectF(0, 0, textWidth, 1e6), Qt::TextWordWrap, rows[i].first);
        const QRectF gestureBounds =
            captionMetrics.boundingRect(QRectF(0, 0, textWidth, 1e6), Qt::TextWordWrap, rows[i].second);
        const double textHeight = titleBounds.height() + 2 + gestureBounds.height();
        // The 16 are 8 points above and 8 below the content. A title of 16 and a gesture line of
        // 14 make 16 + 2 + 14 = 32 and a row of 48, with the switch centred at (48 - 15) / 2 =
        // 16.5.
        const double rowHeight = std::max(textHeight, switchSize.height()) + 16;
        const double top = y + 8;
        l.rows[i].title = QRectF(x + 12, top, textWidth, titleBounds.height());
        l.rows[i].gesture = QRectF(x + 12, top + titleBounds.height() + 2, textWidth, gestureBounds.height());
        l.rows[i].toggle = QRectF(x + inner - 12 - switchSize.width(), y + (rowHeight - switchSize.height()) / 2,
                                  switchSize.width(), switchSize.height());
        y += rowHeight;
        // Only the first row is followed by a divider, which takes up one point of height of its
        // own.
        if (i == 0) {
            l.dividerY = y;
            y += 1;
        }
    }
    l.box = QRectF(x, boxTop, inner, y - boxTop);
    l.badge3 =
        QPointF(l.box.right() - NumberBadge::side / 2 + overhang, l.box.top() + NumberBadge::side / 2 - overhang);
    y += padding;
    // The card begins below the overhang, so the strip above it stays free for badges that rise
    // over the top edge.
    l.card = QRectF(0, overhang, cardWidth, y - overhang);
    l.height = y;
    return l;
}

QSize TrackpadSettingsPicture::sizeHint() const { return QSize(464, heightForWidth(464)); }

// Rounded up, since a height rounded down would cut off the card's lower edge.
int TrackpadSettingsPicture::heightForWidth(int width) const { return int(std::ceil(layout(width).height)); }

void TrackpadSettingsPicture::paintEvent(QPaintEvent*) {
    // Computed anew for each paint, so there is no stored geometry to refresh when names, font or
    // width change.
    const Layout l = layout(width());
    const auto appearance = appearance_;
    const QColor highlight = Palette::hintHighlight.resolved(appearance);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);

    // The card, its 1 pt edge drawn inside the shape.
    QPainterPath card;
    card.addRoundedRect(l.card, 12, 12);
    painter.fillPath(card, Palette::hintCard.resolved(appearance));
    QPainterPath edge;
    // A stroke lies half on each side of its path. Moving the path in by half the pen's width, and
    // reducing the radius from 12 to 11.5 with it, keeps the outer edge on the card's outline.
    edge.addRoundedRect(l.card.adjusted(0.5, 0.5, -0.5, -0.5), 11.5, 11.5);
    painter.strokePath(edge, QPen(Palette::hintCardEdge.resolved(appearance), 1));

    // Title row.
    Symbol::draw(painter, "rectangle.and.hand.point.up.left", l.symbol, secondary(appearance));
    painter.setFont(scaled(font(), 1.0, QFont::DemiBold));
    painter.setPen(primary(appearance));
    painter.drawText(l.title, Qt::AlignLeft | Qt::AlignVCenter,
                     QFontMetricsF(painter.font()).elidedText(names_.trackpad, Qt::ElideRight, l.title.width()));
    NumberBadge::paint(painter, l.badge1, 1, appearance);

    // Tabs.
    for (std::size_t i = 0; i < 3; ++i) {
        const auto& tab = l.tabs[i];
        const bool highlighted = i == 2;
        if (highlighted) {
            QPainterPath capsule;
            capsule.addRoundedRect(tab.capsule, tab.capsule.height() / 2, tab.capsule.height() / 2);
            painter.fillPath(capsule, highlight);
        }
        painter.setFont(tab.font);
        painter.setPen(highlighted ? Palette::hintHighlightText.resolved(appearance) : secondary(appearance));
        painter.drawText(tab.capsule.adjusted(10, 0, -10, 0), Qt::AlignCenter, tab.text);
    }
    // Drawn after the tabs, because it overlaps the corner of the last one.
    NumberBadge::paint(painter, l.badge2, 2, appearance);

    // The switch box at 0.14 of the highlight, its 1.5 pt edge inside.
    QPainterPath box;
    box.addRoundedRect(l.box, 8, 8);
    QColor fill = highlight;
    fill.setAlphaF(0.14f);
    painter.fillPath(box, fill);
    QPainterPath boxEdge;
    boxEdge.addRoundedRect(l.box.adjusted(0.75, 0.75, -0.75, -0.75), 7.25, 7.25);
    painter.strokePath(boxEdge, QPen(highlight, 1.5));
    painter.setPen(QPen(Palette::hintCardEdge.resolved(appearance), 1));
    // Half a point down puts the line in the middle of the one-point strip reserved for it. It
    // starts level with the row texts and runs to the right edge of the box.
    painter.drawLine(QPointF(l.box.left() + 12, l.dividerY + 0.5), QPointF(l.box.right(), l.dividerY + 0.5));

    // The order and the two font sizes, 1.0 and 0.85, must match those in layout(): the rectangles
    // were measured for exactly these texts, and another font would wrap differently and run out
    // of them.
    const std::array<std::pair<QString, QString>, 2> rows{std::pair{names_.apps, names_.appsGesture},
                                                          std::pair{names_.showDesktop, names_.showDesktopGesture}};
    // Read once per paint, so both switches stand at the same point even though the clock moves on
    // while drawing.
    const double off = slide();
    for (std::size_t i = 0; i < 2; ++i) {
        const auto& row = l.rows[i];
        painter.setFont(scaled(font(), 1.0));
        painter.setPen(primary(appearance));
        painter.drawText(row.title, Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, rows[i].first);
        painter.setFont(scaled(font(), 0.85));
        painter.setPen(secondary(appearance));
        painter.drawText(row.gesture, Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, rows[i].second);
        // The switch: the highlight when on, grey when off, the knob sliding between.
        QColor offColour =
            appearance == DesktopSettings::Appearance::dark ? QColor(255, 255, 255, 64) : QColor(0, 0, 0, 38);
        QColor track;
        // A straight blend of each channel, opacity included: 0 gives the pure highlight, 1 the
        // pure grey, 0.5 the mean of the two.
        track.setRgbF(float(highlight.redF() * (1 - off) + offColour.redF() * off),
                      float(highlight.greenF() * (1 - off) + offColour.greenF() * off),
                      float(highlight.blueF() * (1 - off) + offColour.blueF() * off),
                      float(highlight.alphaF() * (1 - off) + offColour.alphaF() * off));
        QPainterPath capsule;
        capsule.addRoundedRect(row.toggle, row.toggle.height() / 2, row.toggle.height() / 2);
        painter.fillPath(capsule, track);
        const double knob = row.toggle.height() - 3;
        // The knob is 15 - 3 = 12 points wide, with a margin of 1.5 around it, and can travel 26 -
        // 3 - 12 = 11. It stands 12.5 from the left edge when on and 1.5 when off.
        const double knobX = row.toggle.left() + 1.5 + (1 - off) * (row.toggle.width() - 3 - knob);
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::white);
        painter.drawEllipse(QRectF(knobX, row.toggle.top() + 1.5, knob, knob));
    }
    // Comes last, so that it lies on top of the box's corner and edge.
    NumberBadge::paint(painter, l.badge3, 3, appearance);
}

}  // namespace kestrane
