#pragma once

#include "Kestrane/common/Preferences.h"
#include "Kestrane/common/SettingsPane.h"
#include "Kestrane/settings/SettingsModel.h"

#include <QAbstractButton>
#include <QFrame>
#include <QScrollArea>
#include <QStackedWidget>
#include <QWidget>

#include <array>

namespace kestrane {

// One tab of the settings window's strip: the pane's symbol over its title, accent-coloured on
// a faint rounded tile when selected. The title shrinks to 0.7 of its size and is then cut
// short on its one line; it never wraps. Assistive technologies read it as a page tab.
class SettingsTabButton final : public QAbstractButton {
    Q_OBJECT

public:
    static constexpr double symbolPoints = 19;
    static constexpr double symbolFrame = 24;
    static constexpr double titlePoints = 13;
    static constexpr double smallestTitleScale = 0.7;
    static constexpr double spacing = 4;
    static constexpr double padding = 8;
    static constexpr double cornerRadius = 11;

    SettingsTabButton(SettingsPane pane, QWidget* parent = nullptr);
    SettingsPane pane() const { return pane_; }
    void setSelected(bool selected);
    bool isSelected() const { return isChecked(); }

    // The title's font at the width given, and the text drawn (elided when even the smallest
    // size is too wide).
    struct TitleFit {
        QFont font;
        QString text;
    };
    TitleFit fitTitle(double width) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    void nextCheckState() override;

private:
    SettingsPane pane_;
};

// The content of the settings window: the tab strip, a divider and the selected pane at its
// own height, or as tall as its content where that is more. The panes are made once; each
// sits in a frameless scroll area, so that a pane taller than the screen allows scrolls
// instead of being cut, and only by what does not fit.
class SettingsRootView final : public QWidget {
    Q_OBJECT

public:
    SettingsRootView(SettingsModel& model, Preferences& preferences, QWidget* parent = nullptr);

    SettingsTabButton* tab(SettingsPane pane) const;
    QWidget* pane(SettingsPane pane) const;
    QScrollArea* scrollArea(SettingsPane pane) const;
    QWidget* strip() const { return strip_; }
    QFrame* divider() const { return divider_; }
    // The strip and the divider together.
    int chromeHeight() const;
    // The height of what the pane shows, at the view's width.
    int contentHeight(SettingsPane pane) const;
    // Strip, divider and the selected pane, at most `available` high (the pane scrolls then).
    // Where its usual height does not fit, the pane is as tall as its content, if that fits.
    int heightFor(int available) const;
    // Gives the selected pane's area at most this much height; the rest scrolls.
    void setAvailableHeight(int available);

signals:
    // The height the view wants changed (another pane is showing, or its rows changed).
    void heightChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showSelected();
    // Sizes the view to the selected pane; true when its height changed.
    bool fit();

    SettingsModel& model_;
    QWidget* strip_;
    QFrame* divider_;
    QStackedWidget* stack_;
    std::array<SettingsTabButton*, 5> tabs_{};
    std::array<QScrollArea*, 5> areas_{};
    std::array<QWidget*, 5> panes_{};
    int available_ = 1 << 20;
};

}  // namespace kestrane
