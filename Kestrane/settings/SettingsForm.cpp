#include "Kestrane/settings/SettingsForm.h"

#include "symbols/Symbol.h"

#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLineEdit>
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
        QColor edge = palette().color(QPalette::Text);
        edge.setAlphaF(0.1f);
        painter.setPen(QPen(edge, 1));
        painter.setBrush(palette().color(QPalette::Base));
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), boxRadius, boxRadius);
    }
};

}  // namespace

// Form

SettingsForm::SettingsForm(QWidget* parent) : QWidget(parent), layout_(new QVBoxLayout(this)) {
    layout_->setContentsMargins(20, 16, 20, 16);
    layout_->setSpacing(sectionSpacing);
}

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
    // From the application's palette, so that it can be made again after a change of theme.
    QPalette palette = QApplication::palette(widget);
    palette.setColor(QPalette::WindowText, secondaryColor(palette));
    palette.setColor(QPalette::Text, secondaryColor(palette));
    widget->setPalette(palette);
    widget->setProperty("secondary", true);
}

QLabel* SettingsForm::caption(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setFont(captionFont());
    label->setWordWrap(true);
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
    const QColor ink = color.isValid() ? color : secondaryColor(label->palette());
    const double scale = label->devicePixelRatioF();
    label->setPixmap(QPixmap::fromImage(Symbol::image(name, QSizeF(points, points), scale, ink)));
    label->setFixedSize(points, points);
    return label;
}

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
    section.rows->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    section.rows->setRowWrapPolicy(QFormLayout::DontWrapRows);
    section.rows->setHorizontalSpacing(16);
    section.rows->setVerticalSpacing(8);
    layout_->addWidget(section.box);
    if (!footer.isEmpty()) {
        section.footer = caption(footer, this);
        section.footer->setContentsMargins(4, 0, 4, 0);
        layout_->addWidget(section.footer);
    }
    return section;
}

QLabel* SettingsForm::addRow(const Section& section, const QString& label, QWidget* control) {
    auto* text = new QLabel(label, section.box);
    text->setTextFormat(Qt::PlainText);
    text->setBuddy(control);
    // Controls without text of their own are read by their row's label.
    if (control->accessibleName().isEmpty()) control->setAccessibleName(label);
    section.rows->addRow(text, control);
    return text;
}

void SettingsForm::addRow(const Section& section, QWidget* wide) { section.rows->addRow(wide); }

void SettingsForm::setRowVisible(const Section& section, QWidget* control, bool visible) {
    section.rows->setRowVisible(control, visible);
}

void SettingsForm::addStretch() { layout_->addStretch(1); }

void SettingsForm::changeEvent(QEvent* event) {
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::ApplicationPaletteChange) restyle();
    QWidget::changeEvent(event);
}

void SettingsForm::restyle() {
    // Secondary texts follow a change between light and dark.
    for (QWidget* widget : findChildren<QWidget*>()) {
        if (widget->property("secondary").toBool()) makeSecondary(widget);
    }
}

// Segmented picker

SegmentedPicker::SegmentedPicker(QWidget* parent) : QWidget(parent) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    group_.setExclusive(true);
    layout->addStretch(1);
    connect(&group_, &QButtonGroup::idClicked, this, [this](int id) { emit chosen(id); });
}

QToolButton* SegmentedPicker::addSegment(const QString& text, std::string_view symbol) {
    auto* button = new QToolButton(this);
    button->setText(text);
    button->setCheckable(true);
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    button->setIconSize(QSize(16, 16));
    // The chosen segment in the accent colour, as a segmented control shows it.
    button->setStyleSheet(
        QStringLiteral("QToolButton { padding: 3px 10px; border: 1px solid palette(mid); background: palette(button); }"
                       "QToolButton:checked { background: palette(highlight); color: palette(highlighted-text); "
                       "border-color: palette(highlight); }"));
    symbols_.emplace_back(symbol);
    group_.addButton(button, static_cast<int>(symbols_.size()) - 1);
    auto* row = static_cast<QHBoxLayout*>(layout());
    row->insertWidget(row->count() - 1, button);
    repaintSymbols();
    return button;
}

void SegmentedPicker::setCurrent(int index) {
    const QSignalBlocker blocker(group_);
    if (QAbstractButton* button = group_.button(index)) button->setChecked(true);
    repaintSymbols();
}

int SegmentedPicker::current() const { return group_.checkedId(); }

QToolButton* SegmentedPicker::segment(int index) const { return static_cast<QToolButton*>(group_.button(index)); }

void SegmentedPicker::changeEvent(QEvent* event) {
    if (event->type() == QEvent::PaletteChange) repaintSymbols();
    QWidget::changeEvent(event);
}

void SegmentedPicker::repaintSymbols() {
    for (std::size_t i = 0; i < symbols_.size(); ++i) {
        if (QAbstractButton* button = group_.button(static_cast<int>(i))) {
            const QColor ink = palette().color(button->isChecked() ? QPalette::HighlightedText : QPalette::ButtonText);
            button->setIcon(Symbol::icon(symbols_[i], ink));
        }
    }
}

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
    return minimum_ + (maximum_ - minimum_) * double(position) / double(steps_);
}

int ValueSlider::positionOf(double value) const {
    // Not a number, or out of range: an end, never an undefined conversion.
    if (!std::isfinite(value) || value <= minimum_) return 0;
    if (value >= maximum_) return steps_;
    return static_cast<int>(std::lround((value - minimum_) / (maximum_ - minimum_) * steps_));
}

void ValueSlider::show(double value) {
    const QSignalBlocker blocker(this);
    setValue(positionOf(value));
}

double ValueSlider::value() const { return valueAt(QSlider::value()); }

// Stepper

Stepper::Stepper(int minimum, int maximum, const QString& name, QWidget* parent) : QSpinBox(parent) {
    setRange(minimum, maximum);
    setAccessibleName(name);
    setButtonSymbols(QAbstractSpinBox::UpDownArrows);
    // The value is shown beside the arrows; only the arrows (and the arrow keys) remain here.
    lineEdit()->setReadOnly(true);
    lineEdit()->hide();
    setFocusPolicy(Qt::StrongFocus);
    connect(this, &QSpinBox::valueChanged, this, [this](int value) { emit stepped(value); });
}

void Stepper::show(int value) {
    const QSignalBlocker blocker(this);
    setValue(value);
}

QSize Stepper::sizeHint() const {
    const int width = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this) + 6;
    return {width, QSpinBox::sizeHint().height()};
}

QSize Stepper::minimumSizeHint() const { return sizeHint(); }

QCheckBox* makeSwitch(QWidget* parent) {
    auto* box = new QCheckBox(parent);
    box->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    return box;
}

}  // namespace kestrane
