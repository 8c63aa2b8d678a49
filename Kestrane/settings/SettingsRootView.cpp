/*
 * Builds the tab strip and the five scrollable panes, draws the tabs and works out how tall the
 * view should be. A click on a tab only tells the model; the model's change signal then leads back
 * to showSelected, which marks the tabs, turns the stack to the pane, sizes the view, refreshes
 * the model and announces the height. A layout request from the selected pane takes a shorter way,
 * through the event filter to fit. Both ways share available_, the height limit set from outside.
 * The tab, area and pane arrays are all indexed by the pane's enum value, so they must stay in
 * step with it.
 */
#include "Kestrane/settings/SettingsRootView.h"

#include "Kestrane/common/ControlStyle.h"
#include "Kestrane/settings/AboutPane.h"
#include "Kestrane/settings/AdvancedPane.h"
#include "Kestrane/settings/AppearancePane.h"
#include "Kestrane/settings/AppsPane.h"
#include "Kestrane/settings/GeneralPane.h"
#include "Kestrane/settings/SettingsTitles.h"
#include "symbols/Symbol.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace kestrane {

namespace {

constexpr int stripSpacing = 6;
constexpr int stripLeft = 14;
constexpr int stripTop = 2;
constexpr int stripBottom = 8;

// Used as an array index without a check: the enum's values must run from 0 to 4.
int index(SettingsPane pane) { return static_cast<int>(pane); }

// A tab reads as a page tab, checked and selected when it is the one shown.
class TabAccessibility final : public QAccessibleWidget {
public:
    explicit TabAccessibility(QWidget* widget) : QAccessibleWidget(widget, QAccessible::PageTab) {}
    QString text(QAccessible::Text t) const override {
        // The cast holds because the factory below makes this object for tab buttons alone.
        if (t == QAccessible::Name) return static_cast<SettingsTabButton*>(widget())->text();
        return QAccessibleWidget::text(t);
    }
    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        const bool selected = static_cast<SettingsTabButton*>(widget())->isSelected();
        state.checkable = true;
        state.checked = selected;
        state.selectable = true;
        state.selected = selected;
        return state;
    }
    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& name) override {
        // Goes through click(), so a press from an assistive technology sends the same clicked
        // signal to the model as the mouse does.
        if (name == pressAction()) static_cast<SettingsTabButton*>(widget())->click();
    }
};

QAccessibleInterface* tabAccessibility(const QString& key, QObject* object) {
    // Qt passes the class name with its namespace. The string must change with the class's name,
    // or tabs quietly fall back to Qt's default for a button.
    if (key == QLatin1String("kestrane::SettingsTabButton") && object && object->isWidgetType()) {
        return new TabAccessibility(static_cast<QWidget*>(object));
    }
    // Null lets Qt go on to its other factories for widgets that are not tabs.
    return nullptr;
}

// Sizes are in device-independent pixels, as every length of the window.
QFont titleFont(int pixels) {
    QFont font = QApplication::font();
    font.setPixelSize(pixels);
    return font;
}

}  // namespace

// Tab button

SettingsTabButton::SettingsTabButton(SettingsPane pane, QWidget* parent) : QAbstractButton(parent), pane_(pane) {
    // The static's initialiser runs once in the process, so the first tab installs the factory for
    // those made later too.
    static const bool installed = [] {
        QAccessible::installFactory(tabAccessibility);
        return true;
    }();
    (void)installed;
    setCheckable(true);
    setText(title(pane));
    setAccessibleName(text());
    setFocusPolicy(Qt::TabFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void SettingsTabButton::setSelected(bool selected) {
    // Without this, showSelected would repaint and announce all five tabs on each change instead
    // of the two that differ.
    if (selected == isChecked()) return;
    setChecked(selected);
    update();
    QAccessible::State changed;
    // The event's flags name which states changed, not their new values; a reader asks state() for
    // those.
    changed.checked = true;
    changed.selected = true;
    QAccessibleStateChangeEvent event(this, changed);
    QAccessible::updateAccessibility(&event);
}

// Selection follows the model, never the click itself.
void SettingsTabButton::nextCheckState() {}

SettingsTabButton::TitleFit SettingsTabButton::fitTitle(double width) const {
    const QString title = text();
    // Shrinks a pixel at a time, down to 0.7 of the size.
    const int largest = static_cast<int>(titlePoints);
    // 13 * 0.7 = 9.1 rounds up to 10, so the sizes tried are 13, 12, 11 and 10. Rounding down
    // would go below the smallest scale.
    const int smallest = static_cast<int>(std::ceil(titlePoints * smallestTitleScale));
    for (int pixels = largest; pixels >= smallest; --pixels) {
        const QFont font = titleFont(pixels);
        if (QFontMetricsF(font).horizontalAdvance(title) <= width) return {font, title};
    }
    // Reached when the title is too wide even at the smallest size: it keeps that size and loses
    // its end to an ellipsis.
    const QFont font = titleFont(smallest);
    return {font, QFontMetricsF(font).elidedText(title, Qt::ElideRight, width)};
}

QSize SettingsTabButton::sizeHint() const {
    const QFontMetricsF metrics(titleFont(static_cast<int>(titlePoints)));
    // 8 + 24 + 4 + 8 = 44 pixels around one line of the title at full size. paintEvent places the
    // symbol and title by the same constants, so the two must change together.
    const double height = padding + symbolFrame + spacing + metrics.height() + padding;
    const double width = std::max(symbolFrame, metrics.horizontalAdvance(text())) + 2 * padding;
    return {static_cast<int>(std::ceil(width)), static_cast<int>(std::ceil(height))};
}

QSize SettingsTabButton::minimumSizeHint() const {
    // 24 + 2 * 8 = 40 wide, whatever the title: the strip may squeeze a tab below its title's
    // width, since fitTitle shrinks or cuts the text.
    return {static_cast<int>(symbolFrame + 2 * padding), sizeHint().height()};
}

void SettingsTabButton::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) {
        // The text was translated when it was set, so it has to be looked up again; the accessible
        // name is a separate copy.
        setText(title(pane_));
        setAccessibleName(text());
    }
    QAbstractButton::changeEvent(event);
}

void SettingsTabButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPalette& colours = palette();
    const bool selected = isChecked();
    if (selected) {
        QColor fill = colours.color(QPalette::Text);
        fill.setAlphaF(0.07f);
        painter.setPen(Qt::NoPen);
        painter.setBrush(fill);
        painter.drawRoundedRect(QRectF(rect()), cornerRadius, cornerRadius);
    }
    // The accent as text must still read against the window and the tile, which a dark
    // window may not allow.
    const QColor behind = colours.color(QPalette::Window);
    const QColor foreground = colours.color(QPalette::Text);
    // The opaque colour that the 7% fill gives over the window: black text on a white window makes
    // 0.93 of white. The weights must follow the fill's alpha above, or the ink is matched to a
    // tile that is not the one drawn.
    const QColor tile = QColor::fromRgbF(behind.redF() * 0.93f + foreground.redF() * 0.07f,
                                         behind.greenF() * 0.93f + foreground.greenF() * 0.07f,
                                         behind.blueF() * 0.93f + foreground.blueF() * 0.07f);
    const QColor ink = selected ? ControlStyle::readable(colours.color(QPalette::Highlight), {behind, tile}, 5.0)
                                : colours.color(QPalette::PlaceholderText);
    const QRectF symbolRect(0, padding, width(), symbolFrame);
    // The 24 pixel frame is trimmed by (24 - 19) / 2 = 2.5 at the top and the bottom, which
    // centres a 19 pixel symbol in it.
    Symbol::draw(painter, symbolName(pane_),
                 symbolRect.adjusted(0, (symbolFrame - symbolPoints) / 2, 0, -(symbolFrame - symbolPoints) / 2), ink,
                 {symbolPoints, SymbolWeight::regular});
    // Leaves 2 pixels free on each side of the centred title.
    const TitleFit fit = fitTitle(width() - 4.0);
    painter.setFont(fit.font);
    painter.setPen(ink);
    const QRectF titleRect(0, padding + symbolFrame + spacing, width(),
                           height() - padding - symbolFrame - spacing - padding);
    painter.drawText(titleRect, Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextSingleLine, fit.text);
    // A ring only for focus that came from the keyboard.
    if (hasFocus() && window()->testAttribute(Qt::WA_KeyboardFocusChange)) {
        QColor ring = colours.color(QPalette::Highlight);
        ring.setAlphaF(0.6f);
        painter.setPen(QPen(ring, 2));
        painter.setBrush(Qt::NoBrush);
        // The pen is 2 wide and centred on its path; drawn 1 pixel in, the ring is not clipped at
        // the widget's edge.
        painter.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), cornerRadius, cornerRadius);
    }
}

// Root view

SettingsRootView::SettingsRootView(SettingsModel& model, Preferences& preferences, QWidget* parent)
    : QWidget(parent), model_(model) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    strip_ = new QWidget(this);
    auto* stripLayout = new QHBoxLayout(strip_);
    stripLayout->setContentsMargins(stripLeft, stripTop, stripLeft, stripBottom);
    stripLayout->setSpacing(stripSpacing);
    // showSelected calls through each entry of tabs_, which start as null, so settingsPaneNames
    // has to list every pane.
    for (const auto& [pane, name] : settingsPaneNames) {
        auto* button = new SettingsTabButton(pane, strip_);
        button->setObjectName(QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())));
        stripLayout->addWidget(button, 1);
        tabs_[static_cast<std::size_t>(index(pane))] = button;
        // The copy is named in the capture because a structured binding cannot be captured
        // directly before C++20.
        connect(button, &QAbstractButton::clicked, this, [this, pane = pane] { model_.setSelectedPane(pane); });
    }
    layout->addWidget(strip_);

    divider_ = new QFrame(this);
    divider_->setFrameShape(QFrame::HLine);
    divider_->setFrameShadow(QFrame::Plain);
    divider_->setFixedHeight(1);
    divider_->setForegroundRole(QPalette::Mid);
    layout->addWidget(divider_);

    stack_ = new QStackedWidget(this);
    // Must follow the enum's order, since pane() and scrollArea() look up by its value. A swap
    // here would show the wrong pane under a tab.
    panes_ = {new GeneralPane(model, preferences), new AppearancePane(preferences), new AppsPane(model, preferences),
              new AdvancedPane(model, preferences), new AboutPane(model)};
    for (std::size_t i = 0; i < panes_.size(); ++i) {
        auto* area = new QScrollArea(stack_);
        area->setFrameShape(QFrame::NoFrame);
        area->setWidgetResizable(true);
        area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        area->setWidget(panes_[i]);
        area->viewport()->setAutoFillBackground(false);
        // Has to come after setWidget, which turns the pane's background filling on.
        panes_[i]->setAutoFillBackground(false);
        areas_[i] = area;
        stack_->addWidget(area);
        // A row shown or hidden (a message, a note) changes how tall the pane wants to be.
        panes_[i]->installEventFilter(this);
    }
    layout->addWidget(stack_);
    // The usual width; a language whose words are longer widens the window rather than cut
    // the panes' controls off at the right.
    int width = settingsWidth;
    // With the usual 540, a pane that needs 580 makes the view 580 wide. Horizontal scroll bars
    // are off, so a narrower view would leave controls out of reach.
    for (QWidget* pane : panes_) width = std::max(width, pane->minimumSizeHint().width());
    setFixedWidth(width);

    connect(&model_, &SettingsModel::selectedPaneChanged, this, &SettingsRootView::showSelected);
    // The signal tells of changes only, so the pane selected at the start is shown by hand. The
    // width must be fixed by now, as contentHeight measures with it.
    showSelected();
}

SettingsTabButton* SettingsRootView::tab(SettingsPane pane) const {
    return tabs_[static_cast<std::size_t>(index(pane))];
}
QWidget* SettingsRootView::pane(SettingsPane pane) const { return panes_[static_cast<std::size_t>(index(pane))]; }
QScrollArea* SettingsRootView::scrollArea(SettingsPane pane) const {
    return areas_[static_cast<std::size_t>(index(pane))];
}

// Takes the strip's size hint rather than its height, which is not settled until the layout has
// run.
int SettingsRootView::chromeHeight() const { return strip_->sizeHint().height() + divider_->height(); }

int SettingsRootView::contentHeight(SettingsPane pane) const {
    const QWidget* shown = this->pane(pane);
    // A pane with wrapped text depends on the width for its height; its plain size hint could be
    // wrong for this one.
    return shown->hasHeightForWidth() ? shown->heightForWidth(width()) : shown->sizeHint().height();
}

// With a chrome of 70, a usual height of 830 and a content of 700, the view wants 900. Given 800
// it takes 70 + 700 = 770 and nothing scrolls; were the content 900, it would take the 800 and
// scroll the rest. The chrome + 1 keeps a pixel for the pane when the limit is smaller than the
// chrome.
int SettingsRootView::heightFor(int available) const {
    const SettingsPane selected = model_.selectedPane();
    const int chrome = chromeHeight();
    const int content = contentHeight(selected);
    const int wanted = chrome + std::max(paneHeight(selected), content);
    if (wanted <= available) return wanted;
    // Too tall for the screen: no room spent below the content, and only the rest scrolls.
    return std::min(chrome + content, std::max(available, chrome + 1));
}

// Sends no heightChanged: the caller reads the new size itself, and the window controller calls
// this in answer to that very signal.
void SettingsRootView::setAvailableHeight(int available) {
    available_ = available;
    fit();
}

bool SettingsRootView::eventFilter(QObject* watched, QEvent* event) {
    // The order of the tests matters: fit() changes the size, so it runs only for the selected
    // pane's request. The event is passed on, as the pane still needs it for its own layout.
    if (event->type() == QEvent::LayoutRequest && watched == pane(model_.selectedPane()) && fit()) emit heightChanged();
    return QWidget::eventFilter(watched, event);
}

bool SettingsRootView::fit() {
    const int height = heightFor(available_) - chromeHeight();
    // setFixedHeight sets both limits, so both being equal means this height is already in force.
    // Returning false here keeps requests that change nothing from being announced.
    if (stack_->minimumHeight() == height && stack_->maximumHeight() == height) return false;
    // The stack's own size hint is its largest page: its height is set outright.
    stack_->setFixedHeight(height);
    setFixedHeight(chromeHeight() + height);
    return true;
}

void SettingsRootView::showSelected() {
    const SettingsPane selected = model_.selectedPane();
    for (SettingsTabButton* button : tabs_) button->setSelected(button->pane() == selected);
    stack_->setCurrentWidget(scrollArea(selected));
    fit();
    // A pane shown is a pane brought up to date.
    model_.refresh();
    // Sent even when fit() changed nothing, so a listener must cope with an unchanged height. Rows
    // that the refresh shows or hides are measured later, when their layout request reaches
    // eventFilter.
    emit heightChanged();
}

}  // namespace kestrane
