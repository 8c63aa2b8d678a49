/*
 * Builds the form for browsing, opening and closing, grid, background and motion, and ties it to
 * the preferences in both directions. A user's action writes one value, and the controls are then
 * refreshed from what is stored, so the preferences stay the single source of truth. Changes made
 * elsewhere arrive through the change signals and end in the same sync(). Choices are passed as
 * positions, so the order in which segments and items are added must match the handlers and
 * sync().
 */
#include "Kestrane/settings/AppearancePane.h"

#include "Kestrane/common/NumberLabel.h"

#include "Kestrane/common/TextFormat.h"
#include "Kestrane/settings/SettingsTitles.h"

#include <QFontDatabase>
#include <QSignalBlocker>

#include <cmath>

namespace kestrane {

namespace {

// Shared by the three percentage labels. Being fixed, it keeps a slider from changing length when
// its text grows from "9%" to "10%".
constexpr int percentWidth = 44;

// A number beside its control, in digits of one width, aligned to its trailing edge.
QLabel* numberText(int width, QWidget* parent) {
    auto* label = new NumberLabel(parent);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setFixedWidth(width);
    return label;
}

}  // namespace

// Rounds to whole percent: 0.15 gives "15%" and 1.3 gives "130%".
QString AppearancePane::percentText(double value) {
    if (!std::isfinite(value)) return QStringLiteral("—");
    return TextFormat::decimalText(value * 100, 0) + QLatin1Char('%');
}

// Integer std::to_string adds no grouping separators and ignores the locale's digits.
QString AppearancePane::countText(std::int64_t value) { return QString::fromStdString(std::to_string(value)); }

// The sort order is not among the writes, so a sorted launcher stays sorted. The values have to
// lie within the ranges of the controls, as 7 columns do in 4 to 10 and 5 rows in 3 to 8. An open
// pane may sync between two writes and show a half-restored state, which its click handler settles
// with a last sync().
void AppearancePane::restoreDefaults(Preferences& p) {
    p.setColumns(7);
    p.setRows(5);
    p.setIconScale(1.0);
    p.setScrollsVertically(false);
    p.setOpensAsWindow(false);
    p.setBackdropDim(0.15);
    p.setAnimationSpeed(1.0);
    p.setBackgroundBlur(1.0);
    p.setShowsNames(true);
    p.setOpensOnFirstPage(false);
    p.setLauncherDisplay(LauncherDisplay::pointer);
    p.setClosesOnEmptyClick(true);
}

AppearancePane::AppearancePane(Preferences& preferences, QWidget* parent)
    : SettingsForm(parent), preferences_(preferences) {
    // Browsing
    browsingSection_ = addSection(tr("Browsing"));
    openAs_ = new SegmentedPicker(this);
    // Position 0 is full screen and 1 is the window. The handler tests for index 1 and sync()
    // selects by the same numbers, so a new segment belongs at the end. The browsing picker below
    // works alike, with 1 for scrolling.
    openAs_->addSegment(tr("Full Screen"), "rectangle.inset.filled");
    openAs_->addSegment(tr("Window"), "macwindow");
    addRow(browsingSection_, tr("Open As"), openAs_);
    browsing_ = new SegmentedPicker(this);
    browsing_->addSegment(tr("Paged"), "rectangle.split.2x1");
    browsing_->addSegment(tr("Scroll"), "arrow.up.arrow.down");
    addRow(browsingSection_, tr("Browsing Style"), browsing_);
    sortBy_ = new QComboBox(this);
    // Items are added in the order of allCases(), so an item's position doubles as the index into
    // that list. The handler and sync() both rely on it.
    for (const auto order : LayoutOrder::allCases()) sortBy_->addItem(title(order));
    addRow(browsingSection_, tr("Sort By"), sortBy_);
    sortNote_ = caption(
        tr("While apps are sorted they cannot be rearranged by dragging. Your own arrangement comes back with Custom."),
        this);
    // sync() hides this row while the order is custom, because dragging works then.
    addRow(browsingSection_, sortNote_);

    // Opening and Closing
    const Section opening = addSection(tr("Opening and Closing"));
    whenOpening_ = new QComboBox(this);
    // Position 1 stands for opening on the first page, both when writing and when reading.
    whenOpening_->addItem(tr("Where You Left Off"));
    whenOpening_->addItem(tr("First Page"));
    addRow(opening, tr("When Opening"), whenOpening_);
    display_ = new QComboBox(this);
    // Position 1 is the main display; the handler takes any other position as the pointer's.
    display_->addItem(tr("With the Pointer"));
    display_->addItem(tr("Main Display"));
    addRow(opening, tr("Display"), display_);
    closesOnEmptyClick_ = makeSwitch(this);
    addRow(opening, tr("Click Empty Space to Close"), closesOnEmptyClick_);

    // Grid
    const Section grid = addSection(tr("Grid"));
    columnsText_ = numberText(24, this);
    columns_ = new Stepper(4, 10, tr("Columns"), this);
    addRow(grid, tr("Columns"), row({columnsText_, columns_, nullptr}, this));
    rowsText_ = numberText(24, this);
    rows_ = new Stepper(3, 8, tr("Rows"), this);
    addRow(grid, tr("Rows"), row({rowsText_, rows_, nullptr}, this));
    // The stored value is a factor and the label a percentage, so the track runs from 70% to 130%
    // with the default of 1.0 in the middle.
    iconScale_ = new ValueSlider(0.7, 1.3, ValueSlider::continuous, this);
    iconScaleText_ = numberText(percentWidth, this);
    addRow(grid, tr("Icon Size"), row({iconScale_, iconScaleText_}, this));
    iconScale_->setAccessibleName(tr("Icon Size"));
    showsNames_ = makeSwitch(this);
    addRow(grid, tr("Show Names"), showsNames_);

    // Background and Motion
    const Section background = addSection(tr("Background and Motion"));
    blur_ = new ValueSlider(0, 1, ValueSlider::continuous, this);
    blurText_ = numberText(percentWidth, this);
    blur_->setAccessibleName(tr("Background Blur"));
    addRow(background, tr("Background Blur"), row({blur_, blurText_}, this));
    // The track ends at 0.6, so the label reads 60% at the far right, not 100%.
    darkness_ = new ValueSlider(0, 0.6, ValueSlider::continuous, this);
    darknessText_ = numberText(percentWidth, this);
    darkness_->setAccessibleName(tr("Background Darkness"));
    addRow(background, tr("Background Darkness"), row({darkness_, darknessText_}, this));
    // Has no number beside it, so neither its handler nor sync() has a text to update.
    speed_ = new ValueSlider(0.5, 2.0, ValueSlider::continuous, this);
    speed_->setAccessibleName(tr("Animation Speed"));
    addRow(background, tr("Animation Speed"),
           row({symbol("tortoise", 16, this), speed_, symbol("hare", 16, this)}, this));

    // Restore Defaults
    const Section restore = addSection();
    restore_ = button(tr("Restore Defaults"), this);
    addRow(restore, row({nullptr, restore_}, this));
    addStretch();

    // Writes, on the user's own signals; every control is put back to what is stored after.
    connect(openAs_, &SegmentedPicker::chosen, this, [this](int index) {
        preferences_.setOpensAsWindow(index == 1);
        sync();
    });
    connect(browsing_, &SegmentedPicker::chosen, this, [this](int index) {
        preferences_.setScrollsVertically(index == 1);
        sync();
    });
    // activated is sent for the user's choice only, not for setCurrentIndex(), so sync() cannot
    // set off a write. The index comes from an item that was picked and is therefore valid for
    // allCases().
    connect(sortBy_, &QComboBox::activated, this, [this](int index) {
        preferences_.setLayoutOrder(LayoutOrder::allCases()[static_cast<std::size_t>(index)]);
        sync();
    });
    connect(whenOpening_, &QComboBox::activated, this, [this](int index) {
        preferences_.setOpensOnFirstPage(index == 1);
        sync();
    });
    connect(display_, &QComboBox::activated, this, [this](int index) {
        preferences_.setLauncherDisplay(index == 1 ? LauncherDisplay::main : LauncherDisplay::pointer);
        sync();
    });
    // clicked, unlike toggled, is not sent by setChecked(), so refreshing the switch does not
    // write the preference again.
    connect(closesOnEmptyClick_, &QAbstractButton::clicked, this, [this](bool on) {
        preferences_.setClosesOnEmptyClick(on);
        sync();
    });
    connect(columns_, &Stepper::stepped, this, [this](int value) {
        preferences_.setColumns(value);
        sync();
    });
    connect(rows_, &Stepper::stepped, this, [this](int value) {
        preferences_.setRows(value);
        sync();
    });
    // Unlike the other controls, a slider does not call sync() itself; it updates just its own
    // label, many times in a drag. The label reads the stored value back, so it shows what was
    // kept.
    connect(iconScale_, &ValueSlider::moved, this, [this](double value) {
        preferences_.setIconScale(value);
        iconScaleText_->setText(percentText(preferences_.iconScale()));
    });
    connect(showsNames_, &QAbstractButton::clicked, this, [this](bool on) {
        preferences_.setShowsNames(on);
        sync();
    });
    connect(blur_, &ValueSlider::moved, this, [this](double value) {
        preferences_.setBackgroundBlur(value);
        blurText_->setText(percentText(preferences_.backgroundBlur()));
    });
    connect(darkness_, &ValueSlider::moved, this, [this](double value) {
        preferences_.setBackdropDim(value);
        darknessText_->setText(percentText(preferences_.backdropDim()));
    });
    connect(speed_, &ValueSlider::moved, this, [this](double value) { preferences_.setAnimationSpeed(value); });
    connect(restore_, &QAbstractButton::clicked, this, [this] {
        restoreDefaults(preferences_);
        // Puts all controls right once the twelve writes are through, even if none of them changed
        // a value.
        sync();
    });

    // Reads. A slider being dragged is not moved under the pointer by its own write.
    for (auto signal : {&Preferences::opensAsWindowChanged, &Preferences::scrollsVerticallyChanged,
                        &Preferences::opensOnFirstPageChanged, &Preferences::closesOnEmptyClickChanged,
                        &Preferences::showsNamesChanged}) {
        connect(&preferences_, signal, this, &AppearancePane::sync);
    }
    connect(&preferences_, &Preferences::layoutOrderChanged, this, &AppearancePane::sync);
    connect(&preferences_, &Preferences::launcherDisplayChanged, this, &AppearancePane::sync);
    for (auto signal : {&Preferences::columnsChanged, &Preferences::rowsChanged}) {
        connect(&preferences_, signal, this, &AppearancePane::sync);
    }
    for (auto signal : {&Preferences::iconScaleChanged, &Preferences::backgroundBlurChanged,
                        &Preferences::backdropDimChanged, &Preferences::animationSpeedChanged}) {
        connect(&preferences_, signal, this, &AppearancePane::sync);
    }
    // Fills the controls for the first time; until here they show their own initial state, not the
    // stored one.
    sync();
}

// Copies the whole store into the controls and writes nothing back, so it can run any number of
// times. A single click may cause two runs, one through the change signal and one from the
// handler.
void AppearancePane::sync() {
    const Preferences& p = preferences_;
    openAs_->setCurrent(p.opensAsWindow() ? 1 : 0);
    browsing_->setCurrent(p.scrollsVertically() ? 1 : 0);
    {
        // Silences the box while its index is set, so nobody listening takes the refresh for a new
        // choice. The braces end the blocking right after, here and for the controls below.
        const QSignalBlocker blocker(sortBy_);
        const auto& orders = LayoutOrder::allCases();
        for (std::size_t i = 0; i < orders.size(); ++i) {
            // Finds the position by comparing values, the reverse of the lookup in the handler.
            if (orders[i] == p.layoutOrder()) sortBy_->setCurrentIndex(static_cast<int>(i));
        }
    }
    setRowVisible(browsingSection_, sortNote_, !p.layoutOrder().isCustom());
    {
        const QSignalBlocker blocker(whenOpening_);
        whenOpening_->setCurrentIndex(p.opensOnFirstPage() ? 1 : 0);
    }
    {
        const QSignalBlocker blocker(display_);
        display_->setCurrentIndex(p.launcherDisplay() == LauncherDisplay::main ? 1 : 0);
    }
    {
        const QSignalBlocker blocker(closesOnEmptyClick_);
        closesOnEmptyClick_->setChecked(p.closesOnEmptyClick());
    }
    columns_->show(static_cast<int>(p.columns()));
    // Shows the stored count itself rather than the number held by the stepper, which is given a
    // narrowed int.
    columnsText_->setText(countText(p.columns()));
    rows_->show(static_cast<int>(p.rows()));
    rowsText_->setText(countText(p.rows()));
    if (!iconScale_->isSliderDown()) iconScale_->show(p.iconScale());
    // Set even during a drag: the guard above protects the handle, while the text should keep
    // following the stored value.
    iconScaleText_->setText(percentText(p.iconScale()));
    {
        const QSignalBlocker blocker(showsNames_);
        showsNames_->setChecked(p.showsNames());
    }
    if (!blur_->isSliderDown()) blur_->show(p.backgroundBlur());
    blurText_->setText(percentText(p.backgroundBlur()));
    if (!darkness_->isSliderDown()) darkness_->show(p.backdropDim());
    darknessText_->setText(percentText(p.backdropDim()));
    // A change from elsewhere that arrives while the slider is held is not shown until a later
    // sync().
    if (!speed_->isSliderDown()) speed_->show(p.animationSpeed());
}

}  // namespace kestrane
