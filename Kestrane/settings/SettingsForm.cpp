/*
 * Builds the widgets that settings panes are put together from: boxed sections with aligned
 * labels, a segmented picker, a slider and a stepper. A caller gets a Section from addSection and
 * hands it to addRow, which places the control in that section's box and then evens out the label
 * widths across all sections. In the picker, slider and stepper, setCurrent and show put a value
 * in with signals blocked, while user input leaves through chosen, moved and stepped. The form
 * keeps plain pointers to its row labels and walks them on each alignment, so a label must not be
 * deleted while the form is in use.
 */
#include "Kestrane/settings/SettingsForm.h"

#include "Kestrane/common/ControlStyle.h"
#include "symbols/Symbol.h"

#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QSignalBlocker>
#include <QStyle>

#include <cmath>

namespace kestrane {

namespace {

constexpr int sectionSpacing = 6;
constexpr int boxRadius = 8;

// The box of a section: the base colour with rounded corners.
class SectionBox final : public QFrame {
public:
    explicit SectionBox(QWidget* parent) : QFrame(parent) { setAttribute(Qt::WA_StyledBackground, false); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // A tenth of the text colour gives a faint edge on light and dark backgrounds alike.
        QColor edge = palette().color(QPalette::Text);
        edge.setAlphaF(0.1f);
        painter.setPen(QPen(edge, 1));
        painter.setBrush(palette().color(QPalette::Base));
        // The pen is centred on its path, so half a pixel of inset keeps the line whole: in a box
        // 100 wide the path runs from 0.5 to 99.5 and the stroke fills the outermost pixels.
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), boxRadius, boxRadius);
    }
};

// One segment of a picker, drawn from the palette at the time it is painted, so that it follows
// a change between light and dark: an edge that stands out from the window, the chosen segment
// in the accent colour.
class SegmentButton final : public QToolButton {
public:
    SegmentButton(std::string_view symbol, QWidget* parent) : QToolButton(parent), symbol_(symbol) {
        setCheckable(true);
        setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        setFocusPolicy(Qt::TabFocus);
    }
    void setEnds(bool first, bool last) {
        first_ = first;
        last_ = last;
        update();
    }
    // The parts paintEvent lays out, plus padding at both sides: a text 40 wide gives 8 + 16 + 5 +
    // 40 + 8 = 77. Keep the two in step when changing either.
    QSize sizeHint() const override {
        const QFontMetrics metrics(font());
        const int width = segmentPadding + symbolSide + symbolGap + metrics.horizontalAdvance(text()) + segmentPadding;
        return {width, std::max(metrics.height(), symbolSide) + 8};
    }
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QPalette& colours = palette();
        const bool chosen = isChecked();
        const QColor fill = chosen ? colours.color(QPalette::Highlight) : colours.color(QPalette::Button);
        const QColor ink = chosen ? colours.color(QPalette::HighlightedText) : colours.color(QPalette::ButtonText);
        // Round outer corners: a rounded rectangle that reaches past the inner sides.
        const QRectF bounds = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        // For a middle segment 80 wide, bounds run from 0.5 to 79.5 and the shape from -4.5 to
        // 84.5, so its rounded corners fall outside the clip and the inner sides look straight.
        const QRectF shape = bounds.adjusted(first_ ? 0 : -segmentRadius, 0, last_ ? 0 : segmentRadius, 0);
        painter.setClipRect(rect());
        QPainterPath path;
        path.addRoundedRect(shape, segmentRadius, segmentRadius);
        painter.setPen(QPen(ControlStyle::edge(colours), 1));
        painter.setBrush(fill);
        painter.drawPath(path);
        // The stretched shape has its left edge outside the widget, so the divider is drawn by
        // hand. Only the left one is drawn: the right side is left to the next segment, which
        // avoids a double line.
        if (!first_) painter.drawLine(bounds.topLeft(), bounds.bottomLeft());
        if (hasFocus()) {
            painter.setPen(QPen(colours.color(QPalette::Highlight), 2));
            painter.setBrush(Qt::NoBrush);
            painter.drawRoundedRect(bounds.adjusted(1, 1, -1, -1), segmentRadius - 1, segmentRadius - 1);
        }
        const QFontMetricsF metrics(font());
        const double content = symbolSide + symbolGap + metrics.horizontalAdvance(text());
        // Symbol, gap and text are centred as one block: at width 100 with a text 39 wide, the
        // content is 60, the symbol starts at 20 and the text at 41.
        const double left = (width() - content) / 2.0;
        const double top = (height() - symbolSide) / 2.0;
        Symbol::draw(painter, symbol_, QRectF(left, top, symbolSide, symbolSide), ink);
        painter.setPen(ink);
        painter.drawText(QRectF(left + symbolSide + symbolGap, 0, width() - left - symbolSide - symbolGap, height()),
                         Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text());
    }

private:
    static constexpr int segmentPadding = 8;
    static constexpr int symbolSide = 16;
    static constexpr int symbolGap = 5;
    static constexpr double segmentRadius = 5;
    // An owned copy, because the view given to the constructor need not outlive it and painting
    // happens later.
    std::string symbol_;
    bool first_ = true;
    bool last_ = true;
};

}  // namespace

// Form

SettingsForm::SettingsForm(QWidget* parent) : QWidget(parent), layout_(new QVBoxLayout(this)) {
    layout_->setContentsMargins(20, 16, 20, 16);
    layout_->setSpacing(sectionSpacing);
}

// Scales whichever size the font was given in: 13 points become 10. A font set in pixels reports
// no positive point size and takes the second branch, where integer division turns 16 into 12 and
// the lower bound of 1 keeps the size valid.
QFont SettingsForm::captionFont() {
    QFont font = QApplication::font();
    if (font.pointSizeF() > 0) {
        font.setPointSizeF(font.pointSizeF() * 10.0 / 13.0);
    } else if (font.pixelSize() > 0) {
        font.setPixelSize(std::max(1, font.pixelSize() * 10 / 13));
    }
    return font;
}

QColor SettingsForm::secondaryColor(const QPalette& palette) { return palette.color(QPalette::PlaceholderText); }

void SettingsForm::makeSecondary(QWidget* widget) {
    // A role, not a copy of today's colours: it follows a change between light and dark.
    widget->setForegroundRole(QPalette::PlaceholderText);
    widget->setProperty("secondary", true);
}

QLabel* SettingsForm::caption(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setFont(captionFont());
    label->setWordWrap(true);
    // Otherwise QLabel would guess the format and could take angle brackets in the text for
    // markup.
    label->setTextFormat(Qt::PlainText);
    makeSecondary(label);
    return label;
}

QToolButton* SettingsForm::button(const QString& text, QWidget* parent) {
    auto* button = new QToolButton(parent);
    button->setText(text);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    return button;
}

// The layout makes the new row the parent of its items. A null entry becomes a stretch, so {label,
// nullptr, button} pushes the button to the far end.
QWidget* SettingsForm::row(std::initializer_list<QWidget*> items, QWidget* parent) {
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    for (QWidget* item : items) {
        if (item) {
            layout->addWidget(item);
        } else {
            layout->addStretch(1);
        }
    }
    return row;
}

QLabel* SettingsForm::symbol(std::string_view name, int points, QWidget* parent, QColor color) {
    auto* label = new QLabel(parent);
    // The default argument is an invalid colour, which selects the secondary one. The ink is drawn
    // into the pixmap here, once.
    const QColor ink = color.isValid() ? color : secondaryColor(label->palette());
    const double scale = label->devicePixelRatioF();
    label->setPixmap(QPixmap::fromImage(Symbol::image(name, QSizeF(points, points), scale, ink)));
    label->setFixedSize(points, points);
    return label;
}

// An empty header or footer leaves that pointer null in the returned Section, so callers must
// check before using it.
SettingsForm::Section SettingsForm::addSection(const QString& header, const QString& footer) {
    Section section;
    if (!header.isEmpty()) {
        section.header = new QLabel(header, this);
        section.header->setTextFormat(Qt::PlainText);
        QFont font = section.header->font();
        font.setBold(true);
        section.header->setFont(font);
        section.header->setContentsMargins(4, sectionSpacing, 0, 0);
        makeSecondary(section.header);
        layout_->addWidget(section.header);
    }
    section.box = new SectionBox(this);
    section.rows = new QFormLayout(section.box);
    section.rows->setContentsMargins(12, 8, 12, 8);
    section.rows->setLabelAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    section.rows->setFormAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Fields stretch to fill the row unless their size policy is fixed, which is what makeSwitch
    // relies on.
    section.rows->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    section.rows->setRowWrapPolicy(QFormLayout::DontWrapRows);
    section.rows->setHorizontalSpacing(12);
    section.rows->setVerticalSpacing(8);
    layout_->addWidget(section.box);
    if (!footer.isEmpty()) {
        section.footer = caption(footer, this);
        section.footer->setContentsMargins(4, 0, 4, 0);
        layout_->addWidget(section.footer);
    }
    return section;
}

// The control must not be null, as its accessible name is read. The label has to be in rowLabels_
// before alignColumns runs, or it would miss the common width.
QLabel* SettingsForm::addRow(const Section& section, const QString& label, QWidget* control) {
    auto* text = new QLabel(label, section.box);
    text->setTextFormat(Qt::PlainText);
    text->setBuddy(control);
    // Controls without text of their own are read by their row's label; a text is read as
    // itself, so that a status is heard and not only its row's name.
    if (control->accessibleName().isEmpty() && !qobject_cast<QLabel*>(control)) control->setAccessibleName(label);
    section.rows->addRow(text, control);
    rowLabels_.push_back(text);
    alignColumns();
    return text;
}

void SettingsForm::alignColumns() {
    // Each section's box lays out its own rows: the labels of all of them take the width of
    // the widest, so that every control of the pane starts at one x.
    int widest = 0;
    // Measured afresh from the size hints: labels of 60 and 90 both get 90, and if the longer text
    // shrinks to 70, the next pass brings both down to 70.
    for (QLabel* label : rowLabels_) {
        label->setMinimumWidth(0);
        widest = std::max(widest, label->sizeHint().width());
    }
    for (QLabel* label : rowLabels_) label->setMinimumWidth(widest);
}

// Has no label, so it takes no part in the column alignment.
void SettingsForm::addRow(const Section& section, QWidget* wide) { section.rows->addRow(wide); }

// The row is found by the widget that was passed to addRow. Its label stays in rowLabels_ while
// hidden and still counts for the width, so toggling a row does not shift the columns.
void SettingsForm::setRowVisible(const Section& section, QWidget* control, bool visible) {
    section.rows->setRowVisible(control, visible);
}

void SettingsForm::addStretch() { layout_->addStretch(1); }

void SettingsForm::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange || event->type() == QEvent::FontChange) alignColumns();
    QWidget::changeEvent(event);
}

// Segmented picker

SegmentedPicker::SegmentedPicker(QWidget* parent) : QWidget(parent) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    group_.setExclusive(true);
    layout->addStretch(1);
    // idClicked comes from clicks and not from setChecked. Clicking the segment already chosen
    // sends its index again.
    connect(&group_, &QButtonGroup::idClicked, this, [this](int id) { emit chosen(id); });
}

QToolButton* SegmentedPicker::addSegment(const QString& text, std::string_view symbol) {
    auto* button = new SegmentButton(symbol, this);
    button->setText(text);
    symbols_.emplace_back(symbol);
    // Ids count up from 0 in the order of adding, and serve as the index in setCurrent, current,
    // segment and chosen.
    group_.addButton(button, static_cast<int>(symbols_.size()) - 1);
    auto* row = static_cast<QHBoxLayout*>(layout());
    // The last layout item is the stretch from the constructor, so inserting before it keeps the
    // segments together at the leading side.
    row->insertWidget(row->count() - 1, button);
    // Only the outer corners of the row are round.
    const auto segments = group_.buttons();
    for (int i = 0; i < segments.size(); ++i) {
        // Runs over all segments, since the one that was last until now must lose its round right
        // corners. The cast holds because only addSegment fills the group.
        static_cast<SegmentButton*>(segments[i])->setEnds(i == 0, i == segments.size() - 1);
    }
    return button;
}

void SegmentedPicker::setCurrent(int index) {
    const QSignalBlocker blocker(group_);
    // An index without a segment leaves the present choice as it is.
    if (QAbstractButton* button = group_.button(index)) button->setChecked(true);
}

// Gives -1 while no segment is chosen, as before the first setCurrent or click.
int SegmentedPicker::current() const { return group_.checkedId(); }

QToolButton* SegmentedPicker::segment(int index) const { return static_cast<QToolButton*>(group_.button(index)); }

// Slider

ValueSlider::ValueSlider(double minimum, double maximum, int steps, QWidget* parent)
    : QSlider(Qt::Horizontal, parent), minimum_(minimum), maximum_(maximum), steps_(steps) {
    setRange(0, steps);
    setPageStep(std::max(1, steps / 10));
    // The position has followed the action already when this is sent; the value not yet.
    connect(this, &QAbstractSlider::actionTriggered, this, [this](int) { emit moved(valueAt(sliderPosition())); });
}

double ValueSlider::valueAt(int position) const {
    if (position >= steps_) return maximum_;
    if (position <= 0) return minimum_;
    // A stepped slider stores k / steps exactly (0.25, not 5 × 0.05).
    if (minimum_ == 0 && maximum_ == 1) return double(position) / double(steps_);
    // From 10 to 50 in 40 steps, position 10 gives 10 + 40 × 10 / 40 = 20.
    return minimum_ + (maximum_ - minimum_) * double(position) / double(steps_);
}

int ValueSlider::positionOf(double value) const {
    // Not a number, or out of range: an end, never an undefined conversion.
    if (!std::isfinite(value) || value <= minimum_) return 0;
    if (value >= maximum_) return steps_;
    // Only values strictly between the bounds get here, so the divisor is positive. Rounds to the
    // nearest step: over 0 to 1 in 20 steps, 0.26 gives 5.2 and so position 5.
    return static_cast<int>(std::lround((value - minimum_) / (maximum_ - minimum_) * steps_));
}

// The knob may stand beside the value shown: after 0.26 on 20 steps, value() returns 0.25.
// Blocking the signals keeps that rounding from reaching a listener.
void ValueSlider::show(double value) {
    const QSignalBlocker blocker(this);
    setValue(positionOf(value));
}

// Hides QSlider's integer value(): a call through a QSlider pointer gets the position instead.
double ValueSlider::value() const { return valueAt(QSlider::value()); }

// Stepper

Stepper::Stepper(int minimum, int maximum, const QString& name, QWidget* parent) : QSpinBox(parent) {
    setRange(minimum, maximum);
    setAccessibleName(name);
    setButtonSymbols(QAbstractSpinBox::UpDownArrows);
    // The value is shown beside the arrows; only the arrows (and the arrow keys) remain here.
    lineEdit()->setReadOnly(true);
    lineEdit()->hide();
    // Takes focus by Tab or click but not by the wheel, unlike a spin box by default.
    setFocusPolicy(Qt::StrongFocus);
    // Connected after setRange, which can lift the initial 0 to the minimum and would otherwise be
    // reported as a step. Later changes that bypass show() are reported too.
    connect(this, &QSpinBox::valueChanged, this, [this](int value) { emit stepped(value); });
}

void Stepper::show(int value) {
    const QSignalBlocker blocker(this);
    // QSpinBox clamps to its range, so a value outside is shown as the nearest bound, without a
    // signal.
    setValue(value);
}

// Room for the arrows only, as the editor is hidden: a scroll bar extent of 14 gives a width of
// 20. The height stays that of a normal spin box.
QSize Stepper::sizeHint() const {
    const int width = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this) + 6;
    return {width, QSpinBox::sizeHint().height()};
}

QSize Stepper::minimumSizeHint() const { return sizeHint(); }

QCheckBox* makeSwitch(QWidget* parent) {
    auto* box = new QCheckBox(parent);
    // Keeps the form layout from stretching the checkbox across the field column.
    box->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    return box;
}

}  // namespace kestrane
