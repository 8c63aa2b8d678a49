// The five panes: each control shows the stored value and writes exactly what the user
// changed; the texts and numbers they show.

#include "SettingsFixture.h"

#include "Kestrane/settings/AboutPane.h"
#include "Kestrane/settings/AdvancedPane.h"
#include "Kestrane/settings/AppearancePane.h"
#include "Kestrane/settings/AppsPane.h"
#include "Kestrane/settings/GeneralPane.h"
#include "Kestrane/settings/SettingsTitles.h"
#include "desktop/TouchpadSettings.h"
#include "support/ScopedEnvironment.h"
#include "support/Wait.h"
#include "workspace/FileManager.h"
#include "workspace/PrivateBus.h"

#include <QDBusConnection>
#include <QDBusContext>
#include <QElapsedTimer>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>

#include <clocale>
#include <cmath>
#include <cstdio>
#include <limits>
#include <set>

namespace kestrane {
namespace {

namespace fs = std::filesystem;
using test::record;

// The texts of a list's rows, top to bottom.
std::vector<std::string> texts(QWidget* list) {
    // The labels come in the order of the object tree, not by their place on the screen, so the
    // result reads top to bottom as long as a list creates its rows in that order.
    std::vector<std::string> out;
    for (QLabel* label : list->findChildren<QLabel*>()) {
        // isVisibleTo asks whether the label would show if the list did, so a label hidden on
        // purpose is skipped even though the pane itself may not be shown. Empty labels count as
        // no text.
        if (!label->text().isEmpty() && label->isVisibleTo(list)) out.push_back(label->text().toStdString());
    }
    return out;
}

// The texts of a picker's items, in order.
std::vector<std::string> items(const QComboBox* picker) {
    std::vector<std::string> out;
    out.reserve(static_cast<std::size_t>(picker->count()));
    for (int i = 0; i < picker->count(); ++i) out.push_back(picker->itemText(i).toStdString());
    return out;
}

// Gives the first match in tree order, or null when no visible button carries the text. With
// several rows holding a "Show Again" button, it is the one of the first row, so repeated calls
// work through the list from its start.
QAbstractButton* buttonNamed(QWidget* parent, const QString& text) {
    for (QAbstractButton* button : parent->findChildren<QAbstractButton*>()) {
        if (button->text() == text && button->isVisibleTo(parent)) return button;
    }
    return nullptr;
}

// Adds a model to the shared fixture. Each test builds its own pane over that model and the
// fixture's store, so a pane is gone before either of them.
class SettingsPanesTest : public test::SettingsTest {
protected:
    // Made after the base class is complete, because makeModel belongs to it, and destroyed before
    // the base class's members. A test that changes the coordinator's fields has to call refresh()
    // before the model shows them.
    std::unique_ptr<SettingsModel> model = makeModel();
};

// General

TEST_F(SettingsPanesTest, TheHotCornerIsOneChoiceOverTheStoredSet) {
    using Corner = HotCornerDetector::Corner;
    // Two corners are stored, but the picker can show only one: the corner that comes first in the
    // picker's own order wins. Top Right is item 2 and Bottom Left item 3, so Top Right shows.
    preferences->setHotCorners({Corner::bottomLeft, Corner::topRight});
    GeneralPane pane(*model, *preferences);
    QComboBox* picker = pane.hotCornerPicker();
    EXPECT_EQ(picker->currentText(), "Top Right");
    EXPECT_EQ(items(picker), (std::vector<std::string>{"Off", "Top Left", "Top Right", "Bottom Left", "Bottom Right"}));

    // Counting starts after the setup, so the write that stored the two corners is not among the
    // changes checked below.
    countChanges();
    // Qt sends activated only for a choice by the user, which is why the tests emit it. The
    // emission alone does not move the picker, so the text checked afterwards proves that the pane
    // has read the store again. The choice replaces the whole set: both old corners go and only
    // Bottom Right stays.
    emit picker->activated(4);
    EXPECT_EQ(preferences->hotCorners(), HotCornerDetector::Corners{Corner::bottomRight});
    EXPECT_EQ(picker->currentText(), "Bottom Right");
    emit picker->activated(0);
    EXPECT_TRUE(preferences->hotCorners().empty());
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(GeneralPane::hotCornerChoice({Corner::topLeft, Corner::bottomRight}), Corner(Corner::topLeft));
    EXPECT_EQ(GeneralPane::hotCornerChoice({}), std::nullopt);

    // A change made elsewhere shows, and writes nothing back.
    preferences->setHotCorners({Corner::bottomLeft});
    EXPECT_EQ(picker->currentText(), "Bottom Left");
    // Two choices and one write from elsewhere make 3. A pane that answered the outside change
    // with a write of its own would make it 4.
    EXPECT_EQ(changes, 3);
}

// In a Wayland session the chosen corner does nothing: both panes say why under the corner's
// control, as the shortcut's recorder does; the reason goes when it goes.
TEST_F(SettingsPanesTest, WhyTheChosenHotCornerDoesNothingShowsUnderItsControlInBothPanes) {
    using Corner = HotCornerDetector::Corner;
    preferences->setHotCorners({Corner::topRight});
    GeneralPane general(*model, *preferences);
    AdvancedPane advanced(*model, *preferences);
    // isVisible is true only when each parent is shown as well, so without these calls the
    // captions would count as hidden whatever their state.
    general.show();
    advanced.show();
    const std::vector<QLabel*> captions{general.hotCornerProblem(), advanced.hotCornerProblem()};
    for (QLabel* caption : captions) EXPECT_FALSE(caption->isVisible());

    const QString reason = QStringLiteral("Kestrane cannot see the pointer over other apps here.");
    // The model holds the reason as of its last refresh. Setting the coordinator's field changes
    // nothing on the screen until the next line.
    coordinator->cornerProblem = reason;
    model->refresh();
    EXPECT_EQ(model->hotCornerProblem(), reason);
    for (QLabel* caption : captions) {
        EXPECT_TRUE(caption->isVisible());
        EXPECT_EQ(caption->text(), reason);
    }
    // The choice stays selected while it has no effect: the problem is reported beside the setting
    // and does not alter it.
    EXPECT_EQ(general.hotCornerPicker()->currentText(), "Top Right");

    coordinator->cornerProblem.clear();
    model->refresh();
    for (QLabel* caption : captions) EXPECT_FALSE(caption->isVisible());
}

TEST_F(SettingsPanesTest, TheLanguagesAreListedByTheirOwnNamesAndOnlyANewOneRestarts) {
    int restarts = 0;
    // Stands for the restart, so the test can tell a write that stores a new language from one
    // that stores the same language again.
    preferences->onLanguageChange = [&] { ++restarts; };
    GeneralPane pane(*model, *preferences);
    QComboBox* picker = pane.languagePicker();
    EXPECT_EQ(items(picker), (std::vector<std::string>{"Same as the System", "English", "简体中文", "繁體中文",
                                                       "日本語", "한국어", "Deutsch", "Français", "Español",
                                                       "Português (Brasil)", "Italiano", "Русский"}));
    EXPECT_EQ(picker->currentIndex(), 0);
    countChanges();
    // Item 0 is the system's language, so item 6 is "Deutsch", stored as "de", and item 9 further
    // down is "Português (Brasil)", stored with its region as "pt-BR".
    emit picker->activated(6);
    EXPECT_EQ(preferences->language(), "de");
    EXPECT_EQ(restarts, 1);
    // The stored one again: stored and applied, no restart.
    emit picker->activated(6);
    // Both choices of German were written, which makes two changes, but the language differed only
    // the first time, so there is one restart.
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(restarts, 1);
    emit picker->activated(9);
    EXPECT_EQ(preferences->language(), "pt-BR");
    emit picker->activated(0);
    EXPECT_EQ(preferences->language(), std::nullopt);
    // One restart each for German, Brazilian Portuguese and the return to the system's language,
    // which is stored as no value at all.
    EXPECT_EQ(restarts, 3);

    // A code set by hand shows as it is, and choosing it writes nothing.
    preferences->setLanguage(std::string("xx"));
    // Taken after the outside write of "xx", so the comparison below sees only what choosing the
    // item does. This differs from a listed language, where choosing the stored one again still
    // counts as a write.
    const int before = changes;
    EXPECT_EQ(picker->currentText(), "xx");
    emit picker->activated(picker->currentIndex());
    EXPECT_EQ(changes, before);
    EXPECT_EQ(preferences->language(), "xx");
}

TEST_F(SettingsPanesTest, ARefusedLoginItemLeavesTheSwitchOffWithTheReasonUnderIt) {
    // A plain file takes the name the autostart folder needs, so nothing can be created inside it.
    // Unlike removed permissions, this also stops a test run as root.
    fs::create_directories(temp / "config");
    test::writeFile(temp / "config/autostart", "");
    GeneralPane pane(*model, *preferences);
    pane.show();
    EXPECT_FALSE(pane.loginMessage()->isVisible());
    pane.loginSwitch()->click();
    // The click itself turns the switch on, so finding it off shows that the pane put it back to
    // the real state after the failure.
    EXPECT_FALSE(pane.loginSwitch()->isChecked());
    EXPECT_TRUE(pane.loginMessage()->isVisible());
    EXPECT_TRUE(pane.loginMessage()->text().contains(QString::fromStdString((temp / "config/autostart").string())));

    // With the blocking file gone and an executable in place, the same click succeeds. It must
    // also take away the reason left from the first attempt.
    fs::remove(temp / "config/autostart");
    fs::create_directories(temp / "bin");
    test::writeFile(temp / "bin/kestrane", "#!/bin/sh\n");
    fs::permissions(temp / "bin/kestrane", fs::perms::owner_all);
    pane.loginSwitch()->click();
    EXPECT_TRUE(pane.loginSwitch()->isChecked());
    EXPECT_FALSE(pane.loginMessage()->isVisible());
}

TEST_F(SettingsPanesTest, ThePermissionRowShowsOnlyForAKeyThatNeedsPermission) {
    // The first two fields are the input, the last is whether the row is expected to show.
    struct Case {
        LaunchpadKeyState::Kind kind;
        bool enabled;
        bool shown;
    };
    // The row needs both conditions: the key's state is needsPermission and the setting is on. The
    // second case breaks only the setting, the last three only the state.
    const std::vector<Case> cases{
        {LaunchpadKeyState::Kind::needsPermission, true, true},
        {LaunchpadKeyState::Kind::needsPermission, false, false},
        {LaunchpadKeyState::Kind::failed, true, false},
        {LaunchpadKeyState::Kind::running, true, false},
        {LaunchpadKeyState::Kind::off, true, false},
    };
    GeneralPane pane(*model, *preferences);
    pane.show();
    for (const auto& c : cases) {
        coordinator->key = {c.kind, 0};
        preferences->setLaunchpadKeyEnabled(c.enabled);
        // The state comes from the coordinator through the model and the setting comes from the
        // store, so both are in place before the row is checked.
        model->refresh();
        EXPECT_EQ(pane.permissionRow()->isVisible(), c.shown) << static_cast<int>(c.kind) << c.enabled;
    }
    // The last case left the state at off, so it is set back to needsPermission here to have the
    // row on the screen before the switch is clicked.
    coordinator->key = {LaunchpadKeyState::Kind::needsPermission, 0};
    model->refresh();
    preferences->setLaunchpadKeyEnabled(true);
    EXPECT_TRUE(pane.permissionRow()->isVisible());
    EXPECT_TRUE(texts(pane.permissionRow()).front().find("Privacy & Security › Accessibility") != std::string::npos);
    // Switching the key off hides it at once.
    pane.launchpadKeySwitch()->click();
    EXPECT_FALSE(preferences->launchpadKeyEnabled());
    EXPECT_FALSE(pane.permissionRow()->isVisible());
}

// With no tray on the desktop, the tray icon's switch says so under it while it is on, and
// the note follows the tray as it comes and goes.
TEST_F(SettingsPanesTest, TheTraySwitchSaysWhenTheDesktopHasNoTray) {
    // Whether the desktop has a tray and whether the icon is switched on, then whether the note is
    // expected.
    struct Case {
        bool tray;
        bool on;
        bool shown;
    };
    // All four combinations: the note shows only for an icon that is switched on without a tray.
    // The last case leaves the setting off, which the click further down relies on to switch it
    // on.
    const std::vector<Case> cases{
        {true, true, false}, {false, true, true}, {false, false, false}, {true, false, false}};
    GeneralPane pane(*model, *preferences);
    pane.show();
    for (const auto& c : cases) {
        coordinator->tray = c.tray;
        preferences->setShowsMenuBarIcon(c.on);
        model->refresh();
        EXPECT_EQ(model->trayAvailable(), c.tray);
        EXPECT_EQ(pane.noTrayNote()->isVisible(), c.shown) << c.tray << c.on;
    }
    EXPECT_EQ(pane.noTrayNote()->text().toStdString(), "This desktop has no system tray, so the icon cannot be shown.");
    // Switched on by the user where no tray is: the note comes at once.
    coordinator->tray = false;
    model->refresh();
    // No refresh follows this click, so the note has to react to the changed setting itself and
    // not only to news from the model.
    pane.menuBarIconSwitch()->click();
    EXPECT_TRUE(preferences->showsMenuBarIcon());
    EXPECT_TRUE(pane.noTrayNote()->isVisible());
    coordinator->tray = true;
    model->refresh();
    EXPECT_FALSE(pane.noTrayNote()->isVisible());
}

TEST_F(SettingsPanesTest, TheChosenAppIconIsMarked) {
    preferences->setAppIcon(AppIconStyle::graphite);
    GeneralPane pane(*model, *preferences);
    AppIconPicker* picker = pane.appIconPicker();
    // The picker is never shown here, so it needs a size before its buttons are drawn. The image
    // and the sampled points are derived from the button's size.
    picker->adjustSize();
    // The expected colour is read from the palette, because the highlight colour differs between
    // desktops and themes.
    const QColor accent = picker->palette().color(QPalette::Highlight);
    // The ring's middle at the top edge of a tile, and the dot under it.
    const auto marked = [&](AppIconStyle style) {
        QAbstractButton* button = picker->button(style);
        QImage image(button->size(), QImage::Format_ARGB32);
        // Starting from full transparency makes an unpainted pixel have alpha 0, which the test
        // for alpha above 200 rejects whatever its colour values are.
        image.fill(Qt::transparent);
        button->render(&image);
        const QColor ring = image.pixelColor(button->width() / 2, 1);
        const QColor dot = image.pixelColor(button->width() / 2, button->height() - 3);
        const auto near = [&](QColor c) {
            // Smoothed edges mix the colour with what lies behind it, so each channel may differ
            // by up to 39. For an accent channel of 200, values from 161 to 239 pass.
            return c.alpha() > 200 && std::abs(c.red() - accent.red()) < 40 &&
                   std::abs(c.green() - accent.green()) < 40 && std::abs(c.blue() - accent.blue()) < 40;
        };
        // Both marks are required, so a style that has only the ring or only the dot does not
        // count as chosen.
        return near(ring) && near(dot);
    };
    EXPECT_FALSE(marked(AppIconStyle::standard));
    EXPECT_TRUE(marked(AppIconStyle::graphite));
    EXPECT_FALSE(marked(AppIconStyle::daylight));
    EXPECT_EQ(picker->button(AppIconStyle::graphite)->toolTip(), "Graphite");
    EXPECT_EQ(picker->button(AppIconStyle::standard)->accessibleName(), "Indigo");
    // A click both stores the style and moves the marks: the new tile gains them and the old one
    // loses them, so two tiles are never marked together.
    picker->button(AppIconStyle::standard)->click();
    EXPECT_EQ(preferences->appIcon(), AppIconStyle::standard);
    EXPECT_TRUE(marked(AppIconStyle::standard));
    EXPECT_FALSE(marked(AppIconStyle::graphite));
}

TEST_F(SettingsPanesTest, GeneralControlsFollowTheStoreAndWriteOnlyWhatTheUserChanged) {
    GeneralPane pane(*model, *preferences);
    countChanges();
    // Item 1 is the state with the pinch enabled, as stored by default, and item 0 below turns it
    // off.
    EXPECT_EQ(pane.trackpadPicker()->currentIndex(), 1);
    EXPECT_EQ(pane.dockMenuPicker()->currentText(), "Recently Opened Apps");
    emit pane.trackpadPicker()->activated(0);
    EXPECT_FALSE(preferences->pinchEnabled());
    emit pane.dockMenuPicker()->activated(0);
    EXPECT_EQ(preferences->dockMenuApps(), DockMenuApps::none);
    pane.menuBarIconSwitch()->click();
    EXPECT_TRUE(preferences->showsMenuBarIcon());
    EXPECT_EQ(changes, 3);
    preferences->setDockMenuApps(DockMenuApps::all);
    preferences->setShowsMenuBarIcon(false);
    EXPECT_EQ(pane.dockMenuPicker()->currentText(), "All Apps");
    EXPECT_FALSE(pane.menuBarIconSwitch()->isChecked());
    // Three changes by the user and two from elsewhere. The two controls followed the outside
    // writes without adding any of their own.
    EXPECT_EQ(changes, 5);
}

// Appearance

TEST_F(SettingsPanesTest, PercentagesAndCounts) {
    // Values outside 0 to 1 are shown as they are, not clamped: 2.0 gives 200% and -0.3 gives
    // -30%. A half need not round up, as 0.845 becomes 84% and not 85%.
    const std::vector<std::pair<double, const char*>> cases{{1.0, "100%"}, {0.15, "15%"},  {0.5, "50%"},
                                                            {0.85, "85%"}, {0.845, "84%"}, {2.0, "200%"},
                                                            {0, "0%"},     {-0.3, "-30%"}};
    for (const auto& [value, text] : cases) EXPECT_EQ(AppearancePane::percentText(value), text) << value;
    // A value that is not a number has no percentage, so a dash stands in its place.
    EXPECT_EQ(AppearancePane::percentText(std::numeric_limits<double>::quiet_NaN()), "—");
    EXPECT_EQ(AppearancePane::countText(7), "7");
}

TEST_F(SettingsPanesTest, RestoreDefaultsWritesTwelveSettingsInOrderAndLeavesTheSortOrder) {
    // The first round starts from an empty store and checks which keys are written and in what
    // order. The second starts from changed settings and checks the resulting values and the
    // controls.
    for (const bool alreadyDefault : {true, false}) {
        // Each round has its own folder. Keys left behind by the first round would otherwise
        // already be stored in the second.
        const test::TemporaryDirectory folder;
        Preferences store(UserDefaults(folder / "prefs", "Kestrane", {}));
        if (!alreadyDefault) {
            // The sort order is changed as well, so that its survival after the restore means
            // something.
            store.setLayoutOrder(LayoutOrder::mostUsed);
            store.setColumns(9);
            store.setOpensAsWindow(true);
            store.setBackdropDim(0.4);
        }
        AppearancePane pane(store);
        pane.show();
        // Which key each change callback follows: the one that was written last.
        std::vector<std::string> written;
        // At each callback a second reader opens the same folder and looks for a key not seen
        // before. Since one setting is written per callback, the one new key is the setting just
        // written. This works only while a value is in the storage before onChange is called.
        store.onChange = [&] {
            const UserDefaults now(folder / "prefs", "Kestrane", {});
            for (const auto& [key, value] : now.storedValues()) {
                // layoutOrder is passed over because it is not one of the restored settings. In
                // the round with changed settings, the list also stops growing at 12 names.
                if (std::find(written.begin(), written.end(), key) == written.end() && key != "layoutOrder" &&
                    (alreadyDefault || written.size() < 12)) {
                    written.push_back(key);
                    // At most one key is taken per callback. Without this, two keys written before
                    // a single callback would pass as two separate steps.
                    break;
                }
            }
        };
        int callbacks = 0;
        // The recorder is copied out before onChange is replaced. If the new callback called
        // store.onChange instead of the copy, it would call itself without end.
        const auto record = store.onChange;
        store.onChange = [&] {
            ++callbacks;
            record();
        };
        if (!alreadyDefault) {
            // Keys already stored are not new: count callbacks only.
            pane.restoreDefaultsButton()->click();
            // Only three of the restored settings had been changed, yet all twelve are written:
            // the button does not skip values that already equal their default.
            EXPECT_EQ(callbacks, 12);
            EXPECT_EQ(store.columns(), 7);
            EXPECT_EQ(store.rows(), 5);
            EXPECT_EQ(store.iconScale(), 1.0);
            EXPECT_FALSE(store.scrollsVertically());
            EXPECT_FALSE(store.opensAsWindow());
            EXPECT_EQ(store.backdropDim(), 0.15);
            EXPECT_EQ(store.animationSpeed(), 1.0);
            EXPECT_EQ(store.backgroundBlur(), 1.0);
            EXPECT_TRUE(store.showsNames());
            EXPECT_FALSE(store.opensOnFirstPage());
            EXPECT_EQ(store.launcherDisplay(), LauncherDisplay::pointer);
            EXPECT_TRUE(store.closesOnEmptyClick());
            EXPECT_EQ(store.layoutOrder(), LayoutOrder::mostUsed);
            // The sort order is still mostUsed, so its note has to stay on the screen after the
            // restore.
            EXPECT_TRUE(pane.sortNote()->isVisible());
            EXPECT_EQ(pane.columnsText()->text(), "7");
            EXPECT_EQ(pane.darknessText()->text(), "15%");
            EXPECT_EQ(pane.openAsPicker()->current(), 0);
            continue;
        }
        pane.restoreDefaultsButton()->click();
        // With nothing to correct, there are still twelve writes. The defaults end up stored
        // explicitly, which is what lets the recorder see a new key each time.
        EXPECT_EQ(callbacks, 12);
        EXPECT_EQ(written,
                  (std::vector<std::string>{"columns", "rows", "iconScale", "scrollsVertically", "opensAsWindow",
                                            "backdropDim", "animationSpeed", "backgroundBlur", "showsNames",
                                            "opensOnFirstPage", "launcherDisplay", "closesOnEmptyClick"}));
    }
}

TEST_F(SettingsPanesTest, SteppersStopAtTheirBoundsAndSlidersNeverCorrectAStoredValue) {
    // Each setup value sits at or beyond a limit: 10 is the most columns, 3 the fewest rows, and a
    // scale of 2.0 lies past the slider's end of 1.3.
    preferences->setColumns(10);
    preferences->setRows(3);
    preferences->setIconScale(2.0);
    AppearancePane pane(*preferences);
    countChanges();
    pane.columnsStepper()->stepUp();
    pane.rowsStepper()->stepDown();
    // A step past a limit is no change at all. It does not even store the same number again.
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(preferences->columns(), 10);
    pane.columnsStepper()->stepDown();
    EXPECT_EQ(preferences->columns(), 9);
    EXPECT_EQ(pane.columnsText()->text(), "9");
    // 4 is the fewest columns, and 8, set further down, the most rows. Together with the two
    // checks above, both ends of both steppers are covered.
    preferences->setColumns(4);
    pane.columnsStepper()->stepDown();
    EXPECT_EQ(preferences->columns(), 4);
    preferences->setRows(8);
    pane.rowsStepper()->stepUp();
    EXPECT_EQ(preferences->rows(), 8);
    EXPECT_EQ(pane.columnsStepper()->accessibleName(), "Columns");
    EXPECT_EQ(pane.rowsStepper()->accessibleName(), "Rows");

    // Out of range: the knob at the end, the text the stored value, nothing written back.
    const int before = changes;
    // The knob is held at 1.3 while the text and the store keep 2.0. Building the pane must not
    // pull a value set by hand into the slider's range.
    EXPECT_EQ(pane.iconSizeSlider()->value(), 1.3);
    EXPECT_EQ(pane.iconSizeText()->text(), "200%");
    EXPECT_EQ(preferences->iconScale(), 2.0);
    preferences->setIconScale(std::numeric_limits<double>::quiet_NaN());
    EXPECT_EQ(pane.iconSizeSlider()->sliderPosition(), 0);
    EXPECT_EQ(pane.iconSizeText()->text(), "—");
    // Infinity is treated like a value that is not a number and puts the knob at the start,
    // whereas the finite 2.0 went to the far end.
    preferences->setIconScale(std::numeric_limits<double>::infinity());
    EXPECT_EQ(pane.iconSizeSlider()->sliderPosition(), 0);
    // The two changes are this test's own writes of the odd values. The slider moved for both and
    // wrote nothing.
    EXPECT_EQ(changes, before + 2);

    // A user's move writes the value under the knob.
    pane.iconSizeSlider()->triggerAction(QAbstractSlider::SliderToMinimum);
    // triggerAction acts as the user does, so this time the value is stored. The infinity gives
    // way to 0.7, the low end of the slider.
    EXPECT_EQ(preferences->iconScale(), 0.7);
    EXPECT_EQ(pane.iconSizeText()->text(), "70%");
    EXPECT_EQ(changes, before + 3);
}

TEST_F(SettingsPanesTest, TheSortNoteFollowsTheOrder) {
    AppearancePane pane(*preferences);
    pane.show();
    EXPECT_FALSE(pane.sortNote()->isVisible());
    EXPECT_EQ(items(pane.sortByPicker()),
              (std::vector<std::string>{"Custom", "Name, A to Z", "Name, Z to A", "Date Added, Newest First",
                                        "Date Added, Oldest First", "Date Last Opened, Most Recent First",
                                        "Date Last Opened, Least Recent First", "Most Used"}));
    // Item 1 is "Name, A to Z". The note shows for an order other than the custom one and goes as
    // soon as the custom order is back, whoever set it.
    emit pane.sortByPicker()->activated(1);
    EXPECT_EQ(preferences->layoutOrder(), LayoutOrder::nameAscending);
    EXPECT_TRUE(pane.sortNote()->isVisible());
    preferences->setLayoutOrder(LayoutOrder::custom);  // from the launcher's own menu
    EXPECT_FALSE(pane.sortNote()->isVisible());
    EXPECT_EQ(pane.sortByPicker()->currentText(), "Custom");
    // Segments write their setting.
    pane.browsingStylePicker()->segment(1)->click();
    // Segment 1 stands for vertical scrolling, and the picker marks it as current once the setting
    // is written.
    EXPECT_TRUE(preferences->scrollsVertically());
    EXPECT_EQ(pane.browsingStylePicker()->current(), 1);
}

// Apps

TEST_F(SettingsPanesTest, FoldersAreTheBuiltInOnesThenTheUsersShortenedByWholeComponents) {
    const test::ScopedEnvironment home("HOME", "/home/al");
    const test::ScopedEnvironment data("XDG_DATA_HOME", "/home/al/.local/share");
    // The last entry is a relative path. It is left out of the lists below, because a folder that
    // depends on the working directory is no fixed place to look for apps.
    const test::ScopedEnvironment dirs("XDG_DATA_DIRS", "/usr/local/share:/usr/share:relative/share");
    // Folders of app bundles only where they are, after this system's app folders.
    const auto only = [](std::set<fs::path> there) {
        // Takes the place of the check whether a folder exists. The set is captured by value,
        // since the returned function outlives the parameter.
        return [there](const fs::path& folder) { return there.count(folder) > 0; };
    };
    // Only the folders of app bundles are put to this check. The three applications folders appear
    // although the predicate says no to them.
    EXPECT_EQ(AppsPane::builtInFolders("/home/al", only({"/Applications", "/home/al/Applications"})),
              (std::vector<fs::path>{"/home/al/.local/share/applications", "/usr/local/share/applications",
                                     "/usr/share/applications", "/Applications", "/home/al/Applications"}));
    // None of the usual bundle folders is there, and the one folder that is there adds nothing to
    // the list by itself.
    EXPECT_EQ(AppsPane::builtInFolders("/home/al", only({"/System/Cryptexes/App/System/Applications"})),
              (std::vector<fs::path>{"/home/al/.local/share/applications", "/usr/local/share/applications",
                                     "/usr/share/applications"}));
    // One path for each case of shortening: alice begins with the same letters as al but is
    // another component, so it stays whole; a folder below the home becomes "~/Tools"; the home
    // itself becomes "~"; a path outside stays as it is.
    preferences->setExtraSources({"/home/alice/Tools", "/home/al/Tools", "/home/al", "/Applications"});
    AppsPane pane(*model, *preferences);
    pane.show();
    // This system's app folders; the folders of app bundles of the other platform are not
    // there (not on a test machine, where /home/al is not either).
    EXPECT_EQ(texts(pane.builtInList()),
              (std::vector<std::string>{"~/.local/share/applications", "/usr/local/share/applications",
                                        "/usr/share/applications"}));
    EXPECT_EQ(texts(pane.extraList()),
              (std::vector<std::string>{"/home/alice/Tools", "~/Tools", "~", "/Applications"}));
    // "Remove" hands over the path as stored.
    QList<QAbstractButton*> removes;
    // The buttons are collected before the click, because removing a folder changes the rows they
    // belong to.
    for (QAbstractButton* button : pane.extraList()->findChildren<QAbstractButton*>()) removes << button;
    ASSERT_EQ(removes.size(), 4);
    // Index 1 is the row that reads "~/Tools". The store holds "/home/al/Tools", so the removal
    // works only if the full path is passed on and not the shown text.
    removes[1]->click();
    EXPECT_EQ(preferences->extraSources(),
              (std::vector<std::string>{"/home/alice/Tools", "/home/al", "/Applications"}));
    // Gives the event loop a turn so that any work the click left waiting is done before the rows
    // are read again.
    QCoreApplication::processEvents();
    EXPECT_EQ(texts(pane.extraList()), (std::vector<std::string>{"/home/alice/Tools", "~", "/Applications"}));

    // With the root as home, every absolute path lies below it, and shortening would turn
    // "/home/al/Tools" into "~/home/al/Tools". Such a home is therefore not shortened. This inner
    // variable is undone before the outer one, which puts HOME back step by step.
    const test::ScopedEnvironment root("HOME", "/");
    preferences->setExtraSources({"/home/al/Tools"});
    QCoreApplication::processEvents();
    EXPECT_EQ(texts(pane.extraList()), std::vector<std::string>{"/home/al/Tools"});
}

TEST_F(SettingsPanesTest, HiddenAppsComeBackOneByOne) {
    // The expected order depends on collation. By plain bytes "Zed" would come before "atlas", as
    // capitals have lower codes; in English order atlas is first. The coordinator supplies them
    // the other way round, so the list must have sorted them.
    const test::EnglishCollation english;
    coordinator->hidden = {record("Zed"), record("atlas")};
    // Needed for the switch clicked near the end: without an installed system launcher it is not
    // offered.
    coordinator->systemLauncher = true;
    model->refresh();
    AppsPane pane(*model, *preferences);
    pane.show();
    EXPECT_EQ(texts(pane.hiddenAppsList()), (std::vector<std::string>{"atlas", "Zed"}));
    buttonNamed(pane.hiddenAppsList(), "Show Again")->click();
    QCoreApplication::processEvents();
    // The request names exactly one app, the one in the first row, so the other stays hidden.
    EXPECT_EQ(coordinator->unhidden.front(), std::vector<AppIdentity>{record("atlas").identity});
    EXPECT_EQ(texts(pane.hiddenAppsList()), std::vector<std::string>{"Zed"});
    buttonNamed(pane.hiddenAppsList(), "Show Again")->click();
    QCoreApplication::processEvents();
    // An empty list keeps one row that says so instead of showing nothing.
    EXPECT_EQ(texts(pane.hiddenAppsList()), std::vector<std::string>{"No hidden apps."});

    countChanges();
    pane.hideKestraneSwitch()->click();
    EXPECT_FALSE(preferences->hidesKestrane());
    pane.hideSystemLauncherSwitch()->click();
    EXPECT_FALSE(preferences->hidesSystemLauncher());
    EXPECT_EQ(changes, 2);
    // The fixture's panel gives this folder as the user's choice. The space in its name shows that
    // the path is stored unchanged.
    panels.answer = temp / "More Apps";
    pane.addFolderButton()->click();
    EXPECT_EQ(preferences->extraSources(), std::vector<std::string>{(temp / "More Apps").string()});
}

// The switch for the system's launcher changes nothing where no such app is installed: it is
// offered only while the catalog's list holds one, and the note under the switches follows.
TEST_F(SettingsPanesTest, TheSystemLaunchersSwitchIsOfferedOnlyWhereThatAppIsInstalled) {
    model->refresh();
    AppsPane pane(*model, *preferences);
    pane.show();
    // Finds the note by either of its two texts and gives an empty string when it is hidden or
    // missing, so a note that is not on the screen fails the comparison too.
    const auto note = [&] {
        for (QLabel* label : pane.findChildren<QLabel*>()) {
            if (label->text() == AppsPane::launchersNote(false) || label->text() == AppsPane::launchersNote(true))
                return label->isVisible() ? label->text() : QString();
        }
        return QString();
    };
    EXPECT_TRUE(pane.hideKestraneSwitch()->isVisible());
    EXPECT_FALSE(pane.hideSystemLauncherSwitch()->isVisible());
    EXPECT_EQ(note(), AppsPane::launchersNote(false));
    // If both texts were equal, the comparisons before and after the change would prove nothing.
    EXPECT_NE(AppsPane::launchersNote(false), AppsPane::launchersNote(true));

    coordinator->systemLauncher = true;
    model->refresh();
    EXPECT_TRUE(pane.hideSystemLauncherSwitch()->isVisible());
    EXPECT_EQ(note(), AppsPane::launchersNote(true));
    coordinator->systemLauncher = false;
    model->refresh();
    EXPECT_FALSE(pane.hideSystemLauncherSwitch()->isVisible());
    EXPECT_EQ(note(), AppsPane::launchersNote(false));
    // The setting itself is kept as it is.
    EXPECT_TRUE(preferences->hidesSystemLauncher());
}

// Advanced

TEST_F(SettingsPanesTest, NumbersKeepTheirPointInAGermanLocale) {
    const std::vector<std::pair<double, const char*>> delays{
        {0.25, "0.25 s"}, {0.0, "0.00 s"}, {1.0, "1.00 s"}, {0.125, "0.12 s"}, {0.33, "0.33 s"}};
    // Asked with null, setlocale only reports the current locale. The result is copied because a
    // later call may overwrite the string it points to.
    const std::string previous = std::setlocale(LC_ALL, nullptr);
    // A null result means the locale could not be set and the old one is still in force, so
    // skipping here leaves nothing to restore.
    if (std::setlocale(LC_ALL, "de_DE.UTF-8") == nullptr) {
        GTEST_SKIP() << "the de_DE.UTF-8 locale is not generated here (package locales; scripts/install-deps.sh "
                        "generates it): the texts were not tried under a decimal comma";
    }
    // The locale is in force: printf would write a comma.
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%.2f", 0.25);
    EXPECT_STREQ(buffer, "0,25");
    // 0.125 lies exactly between two hundredths and becomes 0.12. The point must stay although the
    // C library now writes a comma.
    for (const auto& [value, text] : delays) EXPECT_EQ(AdvancedPane::delayText(value), text) << value;
    EXPECT_EQ(AppearancePane::percentText(0.15), "15%");
    EXPECT_EQ(AppearancePane::percentText(12.5), "1250%");
    // Neither this number nor the 1250% above may gain the thousands point that German formatting
    // would put in.
    EXPECT_EQ(AdvancedPane::keyCodeText(999999), "999999");
    // The locale belongs to the whole process, so leaving it German would affect the tests that
    // run afterwards.
    std::setlocale(LC_ALL, previous.c_str());
}

TEST_F(SettingsPanesTest, TheDelaySliderStoresWholeTwentieths) {
    AdvancedPane pane(*model, *preferences);
    EXPECT_EQ(pane.delayLabel()->text(), "0.25 s");
    // The slider counts in steps of 0.05 s, so the stored 0.25 is position 5 and the end at 1.0 is
    // position 20.
    EXPECT_EQ(pane.delaySlider()->sliderPosition(), 5);
    pane.delaySlider()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    // Compared without a tolerance: the value is the position divided by 20, not 0.25 with 0.05
    // added, so rounding errors do not build up over many steps.
    EXPECT_EQ(preferences->hotCornerDelay(), 6 / 20.0);
    EXPECT_EQ(pane.delayLabel()->text(), "0.30 s");
    pane.delaySlider()->triggerAction(QAbstractSlider::SliderToMaximum);
    EXPECT_EQ(preferences->hotCornerDelay(), 1.0);
    EXPECT_EQ(pane.delayLabel()->text(), "1.00 s");
    preferences->setHotCornerDelay(std::numeric_limits<double>::quiet_NaN());
    EXPECT_EQ(pane.delaySlider()->sliderPosition(), 0);
    // A negative delay puts the knob at the start and stays in the store as it was, since only a
    // move by the user may write.
    preferences->setHotCornerDelay(-1);
    EXPECT_EQ(pane.delaySlider()->sliderPosition(), 0);
    EXPECT_EQ(preferences->hotCornerDelay(), -1);
}

TEST_F(SettingsPanesTest, TheRecordButtonAndTheFailureCaption) {
    using Kind = LaunchpadKeyState::Kind;
    // The arguments are whether a recording is running, the key's state, and whether the key is
    // switched on. A running recording, a needed permission or a key switched off each disable the
    // button; a failed key does not, since choosing another one may help.
    EXPECT_TRUE(AdvancedPane::recordEnabled(false, {Kind::failed, 0}, true));
    EXPECT_TRUE(AdvancedPane::recordEnabled(false, {Kind::off, 0}, true));
    EXPECT_TRUE(AdvancedPane::recordEnabled(false, {Kind::running, 131}, true));
    EXPECT_FALSE(AdvancedPane::recordEnabled(true, {Kind::running, 131}, true));
    EXPECT_FALSE(AdvancedPane::recordEnabled(false, {Kind::needsPermission, 0}, true));
    EXPECT_FALSE(AdvancedPane::recordEnabled(false, {Kind::running, 131}, false));

    coordinator->key = {Kind::failed, 0};
    model->refresh();
    AdvancedPane pane(*model, *preferences);
    pane.show();
    EXPECT_EQ(pane.keyCodeLabel()->text(), "Key 131");
    // The key is off at first, so the failure is not shown and the button is disabled although the
    // state is already failed. Switching the key on brings out both.
    EXPECT_FALSE(pane.recordButton()->isEnabled());
    EXPECT_FALSE(pane.keyFailure()->isVisible());
    preferences->setLaunchpadKeyEnabled(true);
    EXPECT_TRUE(pane.keyFailure()->isVisible());
    EXPECT_TRUE(pane.recordButton()->isEnabled());
    pane.recordButton()->click();
    EXPECT_EQ(pane.recordButton()->text(), "Press a key…");
    // The coordinator kept the callback that the recording handed over; calling it with 67 plays
    // the part of the pressed key. The recording ends with it and the button's text changes back.
    coordinator->pendingKey(67);
    EXPECT_EQ(pane.keyCodeLabel()->text(), "Key 67");
    EXPECT_EQ(pane.recordButton()->text(), "Use Another Key…");
    pane.defaultKeyButton()->click();
    EXPECT_EQ(preferences->launchpadKeyCode(), 131);
    preferences->setLaunchpadKeyEnabled(false);
    EXPECT_FALSE(pane.keyFailure()->isVisible());
    // "Default" works with the key off too.
    preferences->setLaunchpadKeyCode(5);
    pane.defaultKeyButton()->click();
    EXPECT_EQ(preferences->launchpadKeyCode(), 131);
}

TEST_F(SettingsPanesTest, TheGestureRowAndItsButtons) {
    coordinator->gestures = true;
    model->refresh();
    AdvancedPane pane(*model, *preferences);
    // Both hooks are replaced, so the test neither depends on the programs installed here nor
    // starts one.
    pane.touchpadSettingsAvailable = [] { return true; };
    int opened = 0;
    pane.openTouchpadSettings = [&] { ++opened; };
    // The pane first settled this row with its original hooks, so it has to be worked out again
    // after they are replaced. Later changes of the gesture state arrive through the model's
    // refresh without this call.
    pane.syncGestures();
    pane.show();
    EXPECT_TRUE(pane.showMeHowButton()->isVisible());
    EXPECT_FALSE(pane.trackpadSettingsButton()->isVisible());
    pane.showMeHowButton()->click();
    EXPECT_EQ(coordinator->hints, 1);
    coordinator->gestures = false;
    model->refresh();
    EXPECT_FALSE(pane.showMeHowButton()->isVisible());
    EXPECT_TRUE(pane.trackpadSettingsButton()->isVisible());
    EXPECT_EQ(pane.gestureText()->text(), "No other program acts on a pinch of four or five fingers.");
    pane.trackpadSettingsButton()->click();
    EXPECT_EQ(opened, 1);
    // No settings program: no button that would do nothing.
    pane.touchpadSettingsAvailable = [] { return false; };
    pane.syncGestures();
    EXPECT_FALSE(pane.trackpadSettingsButton()->isVisible());
    // The explanation stays when the button goes, so the row is never left blank.
    EXPECT_FALSE(pane.gestureText()->text().isEmpty());

    // The layout tools reach the model.
    pane.importLaunchpadButton()->click();
    // The click has to reach the coordinator, and the outcome is then shown under the tools as a
    // message.
    EXPECT_EQ(coordinator->launchpadImports, 1);
    EXPECT_TRUE(pane.layoutMessage()->isVisible());
    EXPECT_EQ(pane.layoutMessage()->text(), "Imported the arrangement from a Mac, if there was one.");
}

TEST_F(SettingsPanesTest, TheDesktopsTouchpadSettingsAreStartedWithoutAShell) {
    const fs::path bin = temp / "bin";
    fs::create_directories(bin);
    const fs::path log = temp / "argv.txt";
    // The script writes each argument on a line of its own, so the content "mouse" and one line
    // break proves that exactly one argument arrived.
    test::writeFile(bin / "gnome-control-center", "#!/bin/sh\nprintf '%s\\n' \"$@\" > '" + log.string() + "'\n");
    fs::permissions(bin / "gnome-control-center", fs::perms::owner_all);
    {
        // Only this folder is searched, so a real settings program on the machine cannot be found
        // and started in its place.
        const test::ScopedEnvironment path("PATH", bin.string());
        // The variable may name several desktops separated by colons. GNOME is second here, so
        // looking at the first name alone would not find it.
        const test::ScopedEnvironment desktop("XDG_CURRENT_DESKTOP", "ubuntu:GNOME");
        const auto command = TouchpadSettings::command();
        ASSERT_TRUE(command.has_value());
        EXPECT_EQ(command->arguments, QStringList{QStringLiteral("mouse")});
        // open() gives no value on success and a value on failure, as the second block shows, so
        // an empty result is the good one.
        EXPECT_EQ(TouchpadSettings::open(), std::nullopt);
        // The shell creates the file before anything is written to it. Waiting for its existence
        // alone could read it while still empty.
        EXPECT_TRUE(test::processEventsUntil([&] { return fs::exists(log) && !test::readFile(log).empty(); }));
        EXPECT_EQ(test::readFile(log), "mouse\n");

        AdvancedPane pane(*model, *preferences);
        pane.show();
        EXPECT_TRUE(pane.trackpadSettingsButton()->isVisible());
    }
    {
        // This folder was never created, so no program can be found although the desktop is a
        // known one.
        const test::ScopedEnvironment path("PATH", (temp / "empty").string());
        const test::ScopedEnvironment desktop("XDG_CURRENT_DESKTOP", "GNOME");
        EXPECT_FALSE(TouchpadSettings::available());
        EXPECT_TRUE(TouchpadSettings::open().has_value());
        AdvancedPane pane(*model, *preferences);
        pane.show();
        EXPECT_FALSE(pane.trackpadSettingsButton()->isVisible());
    }
    // Each desktop's programs, first found wins.
    const auto only = [](const std::set<QString>& present) {
        // The set is copied into the function, because the reference would point to a temporary
        // that is gone by the time the function is called.
        return [present](const QString& name) {
            return present.contains(name) ? QStringLiteral("/bin/") + name : QString();
        };
    };
    // Both programs are present and systemsettings5 is taken, which fixes the order of preference
    // between the two.
    EXPECT_EQ(TouchpadSettings::command("KDE", only({"systemsettings5", "kcmshell5"}))->program,
              "/bin/systemsettings5");
    EXPECT_EQ(TouchpadSettings::command("Budgie:GNOME", only({"gnome-control-center"}))->program,
              "/bin/gnome-control-center");
    EXPECT_EQ(TouchpadSettings::command("XFCE", only({"xfce4-mouse-settings"}))->arguments, QStringList{});
    EXPECT_EQ(TouchpadSettings::command("X-Cinnamon", only({"cinnamon-settings"}))->arguments,
              QStringList{QStringLiteral("mouse")});
    // The program is there in both cases, but an empty or unknown desktop name selects none: what
    // is installed does not decide by itself.
    EXPECT_EQ(TouchpadSettings::command("", only({"gnome-control-center"})), std::nullopt);
    EXPECT_EQ(TouchpadSettings::command("i3", only({"gnome-control-center"})), std::nullopt);
}

TEST_F(SettingsPanesTest, ShowInFileManagerAsksTheFileManagerOnTheBus) {
    test::PrivateBus bus;
    // Without a private bus the test would have to use the user's own, where a real file manager
    // could answer.
    if (bus.address().isEmpty()) GTEST_SKIP() << "dbus-daemon is not available to run a private session bus";
    test::FakeService manager(bus.address(), QString::fromLatin1(FileManager::service),
                              QString::fromLatin1(FileManager::objectPath),
                              [](const QDBusMessage& call) { return call.createReply(); });
    ASSERT_TRUE(manager.isRegistered());
    // The space in the file name is there to show up as %20 in the URL checked below.
    coordinator->file = "/home/al/.local/share/Kestrane/layout file.json";
    {
        QDBusConnection client = bus.connect(QStringLiteral("settings-client"));
        AdvancedPane pane(*model, *preferences);
        pane.setBus(client);
        pane.showInFileManagerButton()->click();
        // The request is sent without waiting for it to arrive, so events are processed until the
        // service has recorded a call.
        EXPECT_TRUE(test::processEventsUntil([&] { return !manager.calls().empty(); }));
        ASSERT_EQ(manager.calls().size(), 1u);
        const auto call = manager.calls().front();
        EXPECT_EQ(call.member, "ShowItems");
        ASSERT_EQ(call.arguments.size(), 2);
        EXPECT_EQ(call.arguments[0].toStringList(),
                  QStringList{QStringLiteral("file:///home/al/.local/share/Kestrane/layout%20file.json")});
        // With the coordinator gone, nothing is asked.
        coordinator.reset();
        pane.showInFileManagerButton()->click();
        // A call after it on the same connection arrives after anything it sent.
        client.call(QDBusMessage::createMethodCall(
            QString::fromLatin1(FileManager::service), QString::fromLatin1(FileManager::objectPath),
            QString::fromLatin1(FileManager::interface), QStringLiteral("ShowFolders")));
        const auto calls = manager.calls();
        // The first ShowItems and the ShowFolders sent by the test itself. A request from the
        // second click would have come in between and made three.
        ASSERT_EQ(calls.size(), 2u);
        EXPECT_EQ(calls[1].member, "ShowFolders");
    }
}

// About

TEST_F(SettingsPanesTest, TheVersionLineAndCheckForUpdates) {
    EXPECT_EQ(AboutPane::versionText("1.4", "212"), "Version 1.4 (212)");
    // A missing part becomes a question mark on its own, so the other part is still shown.
    EXPECT_EQ(AboutPane::versionText("1.4", ""), "Version 1.4 (?)");
    EXPECT_EQ(AboutPane::versionText("", ""), "Version ? (?)");
    // Placeholders inside the values stay as text. Filling in one value after the other would turn
    // "1.%2" with build 7 into "Version 1.7 (7)".
    EXPECT_EQ(AboutPane::versionText("1.%2", "7"), "Version 1.%2 (7)");
    EXPECT_EQ(AboutPane::versionText("%1", "%2"), "Version %1 (%2)");
    // The text around the values is 12 characters with a build of one digit: 8 for "Version " and
    // 4 for " (1)". A long version is not cut.
    EXPECT_EQ(AboutPane::versionText(QString(300, QLatin1Char('9')), "1").size(), 300 + 12);

    AboutPane pane(*model);
    EXPECT_TRUE(pane.version()->textInteractionFlags().testFlag(Qt::TextSelectableByMouse));
    // Only the start is checked, as the numbers depend on the build under test.
    EXPECT_TRUE(pane.version()->text().startsWith("Version "));
    pane.checkForUpdatesButton()->click();
    EXPECT_EQ(coordinator->updateChecks, 1);
    // Watches the coordinator without keeping it alive. After the reset it must be expired, which
    // shows that neither the model nor the pane holds on to it, and the click in between has to do
    // nothing.
    std::weak_ptr<test::FakeCoordinator> gone = coordinator;
    coordinator.reset();
    pane.checkForUpdatesButton()->click();
    EXPECT_TRUE(gone.expired());
}

}  // namespace
}  // namespace kestrane
