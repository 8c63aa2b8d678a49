#pragma once

#include <QAbstractButton>
#include <QButtonGroup>
#include <QFormLayout>
#include <QFrame>
#include <QLabel>
#include <QSlider>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWidget>

#include <functional>
#include <string_view>
#include <vector>

class QCheckBox;

namespace kestrane {

// The grouped form every settings pane is made of: per section a header, a rounded box with
// rows (label leading, control trailing) and a footnote. Controls are put in sync with the
// stored values under a signal blocker and write only from the user's own signals, so that
// showing a value never writes it back.
class SettingsForm : public QWidget {
    Q_OBJECT

public:
    struct Section {
        QLabel* header = nullptr;
        QFrame* box = nullptr;
        QFormLayout* rows = nullptr;
        QLabel* footer = nullptr;
    };

    explicit SettingsForm(QWidget* parent = nullptr);

    // A header (none when empty), its box and a footnote (none when empty).
    Section addSection(const QString& header = {}, const QString& footer = {});
    // A row with its label and control; returns the label.
    QLabel* addRow(const Section& section, const QString& label, QWidget* control);
    // A row spanning the box.
    void addRow(const Section& section, QWidget* wide);
    // Shows or hides a row of a section by its control.
    static void setRowVisible(const Section& section, QWidget* control, bool visible);
    void addStretch();

    // The caption font (the application's × 10/13) and the secondary colour.
    static QFont captionFont();
    static QColor secondaryColor(const QPalette& palette);
    // A word-wrapped caption line in the secondary colour.
    static QLabel* caption(const QString& text, QWidget* parent = nullptr);
    static void makeSecondary(QWidget* widget);
    // A flat button.
    static QToolButton* button(const QString& text, QWidget* parent = nullptr);
    // A row of widgets with a stretch where nullptr stands.
    static QWidget* row(std::initializer_list<QWidget*> items, QWidget* parent = nullptr);
    // A symbol of ours in the secondary colour (or `color`), `points` high.
    static QLabel* symbol(std::string_view name, int points, QWidget* parent = nullptr, QColor color = {});

protected:
    void changeEvent(QEvent* event) override;

private:
    void alignColumns();
    QVBoxLayout* layout_;
    std::vector<QLabel*> rowLabels_;
};

// Two (or more) checkable buttons of which one is chosen: a segmented picker.
class SegmentedPicker : public QWidget {
    Q_OBJECT

public:
    explicit SegmentedPicker(QWidget* parent = nullptr);
    QToolButton* addSegment(const QString& text, std::string_view symbol);
    // Chooses without telling anyone.
    void setCurrent(int index);
    int current() const;
    QToolButton* segment(int index) const;

signals:
    // The user chose a segment.
    void chosen(int index);

private:
    QButtonGroup group_;
    std::vector<std::string> symbols_;
};

// A checkbox that keeps its own size in a form row.
QCheckBox* makeSwitch(QWidget* parent);

// A slider over [minimum, maximum], in `steps` positions (`continuous` for a smooth one).
// Values outside the range, and values that are not numbers, sit at an end without being
// written back.
class ValueSlider : public QSlider {
    Q_OBJECT

public:
    static constexpr int continuous = 1000;

    ValueSlider(double minimum, double maximum, int steps, QWidget* parent = nullptr);
    // Moves the knob without telling anyone.
    void show(double value);
    // The value at the knob.
    double value() const;
    double valueAt(int position) const;
    int positionOf(double value) const;

signals:
    // The user moved the knob (each step of a drag).
    void moved(double value);

private:
    double minimum_;
    double maximum_;
    int steps_;
};

// The arrows of a stepper, with a name for assistive technologies; each arrow is disabled at
// its bound.
class Stepper : public QSpinBox {
    Q_OBJECT

public:
    Stepper(int minimum, int maximum, const QString& name, QWidget* parent = nullptr);
    // Shows a value without telling anyone.
    void show(int value);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    // The user stepped to `value`.
    void stepped(int value);
};

}  // namespace kestrane
