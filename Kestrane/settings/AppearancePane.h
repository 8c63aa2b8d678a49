#pragma once

#include "Kestrane/common/Preferences.h"
#include "Kestrane/settings/SettingsForm.h"

#include <QCheckBox>
#include <QComboBox>

namespace kestrane {

// How the launcher looks and behaves: browsing, opening and closing, the grid, the backdrop
// and motion, and one button that puts most of it back. Edits the settings store only.
class AppearancePane final : public SettingsForm {
    Q_OBJECT

public:
    explicit AppearancePane(Preferences& preferences, QWidget* parent = nullptr);

    // "%.0f%%" of value × 100, with a point whatever the locale; a value that is no number
    // shows as a dash.
    static QString percentText(double value);
    // "%lld".
    static QString countText(std::int64_t value);
    // The twelve writes of "Restore Defaults", in their order.
    static void restoreDefaults(Preferences& preferences);

    SegmentedPicker* openAsPicker() const { return openAs_; }
    SegmentedPicker* browsingStylePicker() const { return browsing_; }
    QComboBox* sortByPicker() const { return sortBy_; }
    QLabel* sortNote() const { return sortNote_; }
    QComboBox* whenOpeningPicker() const { return whenOpening_; }
    QComboBox* displayPicker() const { return display_; }
    QCheckBox* closeOnEmptyClickSwitch() const { return closesOnEmptyClick_; }
    QLabel* columnsText() const { return columnsText_; }
    Stepper* columnsStepper() const { return columns_; }
    QLabel* rowsText() const { return rowsText_; }
    Stepper* rowsStepper() const { return rows_; }
    ValueSlider* iconSizeSlider() const { return iconScale_; }
    QLabel* iconSizeText() const { return iconScaleText_; }
    QCheckBox* showNamesSwitch() const { return showsNames_; }
    ValueSlider* blurSlider() const { return blur_; }
    QLabel* blurText() const { return blurText_; }
    ValueSlider* darknessSlider() const { return darkness_; }
    QLabel* darknessText() const { return darknessText_; }
    ValueSlider* speedSlider() const { return speed_; }
    QAbstractButton* restoreDefaultsButton() const { return restore_; }

private:
    void sync();

    Preferences& preferences_;
    Section browsingSection_;
    SegmentedPicker* openAs_;
    SegmentedPicker* browsing_;
    QComboBox* sortBy_;
    QLabel* sortNote_;
    QComboBox* whenOpening_;
    QComboBox* display_;
    QCheckBox* closesOnEmptyClick_;
    QLabel* columnsText_;
    Stepper* columns_;
    QLabel* rowsText_;
    Stepper* rows_;
    ValueSlider* iconScale_;
    QLabel* iconScaleText_;
    QCheckBox* showsNames_;
    ValueSlider* blur_;
    QLabel* blurText_;
    ValueSlider* darkness_;
    QLabel* darknessText_;
    ValueSlider* speed_;
    QAbstractButton* restore_;
};

}  // namespace kestrane
