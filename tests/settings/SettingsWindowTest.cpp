// The settings window: where it opens, its height per pane, the tab strip and the watch on the
// desktop's own gestures, offscreen on a large and a small screen.

#include "SettingsFixture.h"

#include "Kestrane/common/ControlStyle.h"
#include "Kestrane/settings/AdvancedPane.h"
#include "Kestrane/settings/AppearancePane.h"
#include "Kestrane/settings/GeneralPane.h"
#include "Kestrane/settings/SettingsTitles.h"
#include "Kestrane/settings/SettingsWindowController.h"
#include "Kestrane/triggers/HotCornerTrigger.h"
#include "desktop/WidgetPalette.h"
#include "support/Contrast.h"
#include "support/PseudoTranslation.h"
#include "support/Snapshots.h"

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

#include <set>

namespace kestrane {
namespace {

namespace fs = std::filesystem;
using Controller = SettingsWindowController;

// Drives a real settings window through its controller and checks what can be seen from outside:
// geometry, the stored corner, accessibility data, rendered pixels and the counters of the
// coordinator. The controller reads and writes its corner in a preferences folder, so a second
// controller over the same folder plays the next run of the program. Panes are switched by the
// tabs or by show(pane), often followed by a round of event processing before sizes are read.
// Font, palette and style belong to the whole application, so a test that changes one has to put
// it back for the tests after it.
class SettingsWindowTest : public test::SettingsTest {
protected:
    // Made while the fixture is constructed, before a test body has run. A test that wants the
    // model to start from preferences or coordinator state it has just set makes another one with
    // makeModel().
    std::unique_ptr<SettingsModel> model = makeModel();

    // Each call opens a new object over the same folder. That is how storedCorner() sees what a
    // controller wrote through its own object, and how a later controller finds the corner of an
    // earlier one.
    UserDefaults defaults() const { return UserDefaults(temp / "prefs", "Kestrane", {}); }
    std::optional<std::string> storedCorner() const { return defaults().stringValue(Controller::topLeftKey); }
    // The order of the screens matters: index 0 has to be the large one and index 1 the small one.
    // Both rectangles are in desktop coordinates, so a corner on the small screen has to be built
    // from small().topLeft() and not from zero.
    QRect large() const { return QGuiApplication::screens().at(0)->availableGeometry(); }
    QRect small() const { return QGuiApplication::screens().at(1)->availableGeometry(); }
};

// The stored text comes from a file that could hold anything, so a text either gives a whole point
// or none at all; there is no half-read result.
TEST_F(SettingsWindowTest, StoredCornersAreReadStrictly) {
    struct Case {
        const char* text;
        std::optional<QPoint> point;
    };
    // Spaces around the braces and numbers are accepted, and fractions go to the nearest whole
    // number: 12.6 gives 13, where cutting off would give 12. One bad coordinate rejects the pair,
    // as "{1e20, 0}" shows. 2147483648 is one more than the largest 32-bit int, so it has to be
    // refused before any conversion to int, which would be undefined behaviour in C++.
    const std::vector<Case> cases{
        {"{100, 200}", QPoint(100, 200)}, {"{0,0}", QPoint(0, 0)},     {" { -5000 , 0 } ", QPoint(-5000, 0)},
        {"{12.6, 3}", QPoint(13, 3)},     {"", std::nullopt},          {"garbage", std::nullopt},
        {"{1e20, 1e20}", std::nullopt},   {"{1e20, 0}", std::nullopt}, {"{nan, nan}", std::nullopt},
        {"{inf, 0}", std::nullopt},       {"{1, 2, 3}", std::nullopt}, {"{1 2}", std::nullopt},
        {"{1, }", std::nullopt},          {"(1, 2)", std::nullopt},    {"{2147483648, 0}", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(Controller::parsePoint(c.text), c.point) << c.text;
    EXPECT_EQ(Controller::pointText(QPoint(-40, 7)), "{-40, 7}");
    // The range check has to include both ends: the smallest and largest int must survive being
    // written and read back, while one step beyond is refused above.
    EXPECT_EQ(Controller::parsePoint(Controller::pointText(QPoint(INT_MIN, INT_MAX))), QPoint(INT_MIN, INT_MAX));
}

// placement() returns the stored corner unchanged or nothing; it never moves a corner to the
// nearest screen. Nothing means that the caller has to choose a place itself.
TEST_F(SettingsWindowTest, APlaceIsKeptOnlyOnAScreenThatIsThere) {
    const std::vector<QRect> screens{QRect(0, 0, 1920, 1080), QRect(1920, 0, 1280, 1024)};
    struct Case {
        std::optional<QPoint> stored;
        std::optional<QPoint> placed;
    };
    // The limits follow from QRect, whose right edge is x + width - 1. The second screen covers x
    // from 1920 to 3199 and y from 0 to 1023; grown by one on each side it reaches 3200 and 1024.
    // So (3200, 1024) is still accepted and 3201 is not, just as -1 is accepted on the first
    // screen and -2 is not.
    const std::vector<Case> cases{
        {QPoint(2400, 300), QPoint(2400, 300)},                                    // on the second screen
        {QPoint(0, 0), QPoint(0, 0)},           {QPoint(-1, -1), QPoint(-1, -1)},  // the free area grown by one
        {QPoint(-2, 0), std::nullopt},          {QPoint(3200, 1024), QPoint(3200, 1024)},
        {QPoint(3201, 0), std::nullopt},        {QPoint(5000, 300), std::nullopt},  // a screen that has gone
        {std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Controller::placement(c.stored, screens), c.placed)
            << (c.stored ? Controller::pointText(*c.stored) : std::string("none"));
    }
}

TEST_F(SettingsWindowTest, TheFirstShowCentresTheWindowAndKeepsItsCornerAtOnce) {
    Controller controller(*model, *preferences, defaults());
    // The window is made by the first show, not by the constructor, so window() is null until then
    // and has to be asked for again afterwards.
    EXPECT_EQ(controller.window(), nullptr);
    controller.show();
    ASSERT_NE(controller.window(), nullptr);
    const QRect frame = controller.window()->frameGeometry();
    // Centring in whole pixels can be off by half a pixel when the window's and the screen's sizes
    // are not both even or both odd, hence the tolerance of one.
    EXPECT_LE(std::abs(frame.center().x() - large().center().x()), 1);
    EXPECT_LE(std::abs(frame.center().y() - large().center().y()), 1);
    // The corner is written on the first show, although no one has moved the window yet.
    EXPECT_EQ(storedCorner(), Controller::pointText(frame.topLeft()));
}

TEST_F(SettingsWindowTest, TheCornerIsKeptAcrossARestartAndAcrossPaneHeights) {
    {
        // The block ends the first controller before the second is made, so nothing but the
        // preferences folder can carry the corner over.
        Controller controller(*model, *preferences, defaults());
        controller.show();
        // A move is stored at once, without waiting for the window to close; the next line reads
        // it back while the window is still open.
        controller.window()->move(300, 120);
        EXPECT_EQ(storedCorner(), "{300, 120}");
    }
    // A new run.
    auto second = makeModel();
    Controller controller(*second, *preferences, defaults());
    controller.show();
    SettingsWindow& window = *controller.window();
    EXPECT_EQ(window.pos(), QPoint(300, 120));
    // The window's height is the chrome, which is what the root view needs besides the pane, plus
    // the height of the pane. The chrome is measured rather than written down as a number, so the
    // test does not depend on the font.
    const int chrome = controller.rootView()->chromeHeight();
    EXPECT_EQ(window.height(), chrome + 520);
    EXPECT_EQ(window.width(), 540);
    // The order makes the window grow and shrink in turn, 520 to 830, back to 520, then 690, 360
    // and 520 again. A window that could only grow would fail at the second step.
    const std::vector<std::pair<SettingsPane, int>> heights{{SettingsPane::appearance, 830},
                                                            {SettingsPane::apps, 520},
                                                            {SettingsPane::advanced, 690},
                                                            {SettingsPane::about, 360},
                                                            {SettingsPane::general, 520}};
    for (const auto& [pane, height] : heights) {
        // Goes through the tab's click and not through the model, so the path from button to model
        // to window height is tested as a whole.
        controller.rootView()->tab(pane)->click();
        EXPECT_EQ(second->selectedPane(), pane);
        EXPECT_EQ(window.height(), chrome + height) << rawValue(pane);
        // A change of height must leave the top left corner alone: the window grows downwards, and
        // on the large screen there is room for that from y = 120.
        EXPECT_EQ(window.pos(), QPoint(300, 120)) << rawValue(pane);
    }
    EXPECT_EQ(storedCorner(), "{300, 120}");
}

TEST_F(SettingsWindowTest, ACornerOnAScreenThatHasGoneOrUnreadableOpensCentred) {
    for (const char* stored : {"{9000, 9000}", "{nan, nan}", "{1e20, 0}", "garbage"}) {
        auto store = defaults();
        // Written again in each round, because showing the window replaces the unusable text with
        // the corner of the centred window, as the last check of the loop expects.
        store.set(Controller::topLeftKey, PropertyList(stored));
        auto fresh = makeModel();
        Controller controller(*fresh, *preferences, defaults());
        controller.show();
        EXPECT_LE(std::abs(controller.window()->frameGeometry().center().x() - large().center().x()), 1) << stored;
        EXPECT_EQ(storedCorner(), Controller::pointText(controller.window()->pos())) << stored;
    }
}

TEST_F(SettingsWindowTest, OnASmallScreenTheWindowFitsAndEveryControlCanBeReached) {
    // The stored corner is what puts the window on the small screen; without it the first show
    // would centre it on the large one.
    defaults().set(Controller::topLeftKey, PropertyList(Controller::pointText(small().topLeft() + QPoint(40, 60))));
    Controller controller(*model, *preferences, defaults());
    controller.show();
    SettingsWindow& window = *controller.window();
    for (const auto& [pane, name] : settingsPaneNames) {
        controller.show(pane);
        // Layouts and scroll ranges are brought up to date by posted events, so sizes read before
        // this could still be those of the previous pane.
        QCoreApplication::processEvents();
        const QRect frame = window.frameGeometry();
        EXPECT_TRUE(small().contains(frame)) << name << ": " << frame.y() << "+" << frame.height();
        QScrollArea* area = controller.rootView()->scrollArea(pane);
        for (QWidget* control : area->widget()->findChildren<QWidget*>()) {
            // Hidden rows are judged relative to the pane's content, so a control that is merely
            // scrolled out of view still counts as one that has to be reachable.
            if (!control->isVisibleTo(area->widget()) || control->focusPolicy() == Qt::NoFocus) continue;
            if (!qobject_cast<QAbstractButton*>(control) && !qobject_cast<QAbstractSlider*>(control) &&
                !qobject_cast<QComboBox*>(control) && !qobject_cast<QAbstractSpinBox*>(control)) {
                continue;
            }
            // Scrolls by as little as possible, with no margin. The position is then measured in
            // the window's coordinates, so a control that scrolling cannot bring inside the window
            // fails.
            area->ensureWidgetVisible(control, 0, 0);
            const QRect inWindow(control->mapTo(&window, QPoint(0, 0)), control->size());
            EXPECT_TRUE(window.rect().contains(inWindow))
                << name << ": " << control->metaObject()->className() << " " << control->accessibleName().toStdString()
                << " at " << inWindow.y() << " of " << window.height();
        }
    }
    // Appearance's usual height is more than the screen allows: it scrolls only what does not fit.
    controller.show(SettingsPane::appearance);
    QScrollArea* area = controller.rootView()->scrollArea(SettingsPane::appearance);
    // The scroll range has to be exactly what is left over: content 700 pixels tall in a viewport
    // of 600 gives a maximum of 100, and content that fits gives 0. A larger maximum would let the
    // user scroll into empty space.
    EXPECT_EQ(area->verticalScrollBar()->maximum(),
              std::max(0, controller.rootView()->contentHeight(SettingsPane::appearance) - area->viewport()->height()));
    auto* restore =
        static_cast<AppearancePane*>(controller.rootView()->pane(SettingsPane::appearance))->restoreDefaultsButton();
    // isVisibleTo() asks whether the button or a parent below the window is hidden, not whether it
    // is scrolled into view.
    EXPECT_TRUE(restore->isVisibleTo(&window));
}

// On a screen too small for a pane's usual height the pane is as tall as its content: the
// window grows no taller than that, moves no higher than it must, and a scroll bar shows only
// for what does not fit the screen, never over empty space. With large letters the content
// itself is too tall: then the window takes the screen's height and scrolls the rest.
TEST_F(SettingsWindowTest, OnASmallScreenAPaneIsAsTallAsItsContentAndScrollsOnlyWhatDoesNotFit) {
    const QFont usual = QApplication::font();
    // 0 keeps the usual font and 24 is a size in pixels. The font is set before the model and the
    // controller are made, so the window is laid out with it from the start.
    for (const int letters : {0, 24}) {
        SCOPED_TRACE(letters ? "large letters" : "usual letters");
        if (letters) {
            QFont large = usual;
            large.setPixelSize(letters);
            QApplication::setFont(large);
        }
        const QPoint corner = small().topLeft() + QPoint(40, 60);
        // Stored again for each letter size, so that both rounds begin at the same corner whatever
        // the round before left behind.
        defaults().set(Controller::topLeftKey, PropertyList(Controller::pointText(corner)));
        auto fresh = makeModel();
        Controller controller(*fresh, *preferences, defaults());
        controller.show();
        SettingsWindow& window = *controller.window();
        SettingsRootView& root = *controller.rootView();
        for (const auto& [pane, name] : settingsPaneNames) {
            controller.show(pane);
            QCoreApplication::processEvents();
            const int chrome = root.chromeHeight();
            const int content = root.contentHeight(pane);
            QScrollArea* area = root.scrollArea(pane);
            const int overflow = std::max(0, content - area->viewport()->height());
            EXPECT_EQ(area->verticalScrollBar()->maximum(), overflow) << name;
            EXPECT_TRUE(small().contains(window.frameGeometry())) << name;
            // The three cases for a pane with a usual height of 830, taking a chrome of 60 and a
            // screen 768 high: 890 does not fit, so the content decides. Content of 650 gives a
            // window of 710 without scrolling; content of 900 gives a window of 768, and the
            // remaining 192 pixels are scrolled.
            if (chrome + paneHeight(pane) <= small().height()) {
                // Room for the usual height (or more, for more content).
                EXPECT_EQ(window.height(), chrome + std::max(paneHeight(pane), content)) << name;
            } else if (chrome + content <= small().height()) {
                EXPECT_EQ(window.height(), chrome + content) << name;
                EXPECT_EQ(overflow, 0) << name;
            } else {
                EXPECT_EQ(window.height(), small().height()) << name;
                EXPECT_GT(overflow, 0) << name;
            }
            // Up from the user's corner only as far as it must.
            if (corner.y() + window.height() <= small().bottom() + 1) {
                EXPECT_EQ(window.pos(), corner) << name;
            } else {
                EXPECT_EQ(window.pos().y(), small().bottom() + 1 - window.height()) << name;
            }
        }
        if (letters) {
            // The letters are large enough to need scrolling somewhere.
            controller.show(SettingsPane::appearance);
            // Makes sure that the round with large letters really reaches the scrolling case;
            // otherwise the checks above could pass without ever testing it.
            EXPECT_GT(root.scrollArea(SettingsPane::appearance)->verticalScrollBar()->maximum(), 0);
        }
    }
    // The checks in this test do not return early, so this line is reached even when some of them
    // fail.
    QApplication::setFont(usual);
}

// A row that comes or goes (here the note that the desktop has no tray) changes how tall the
// pane's content is, and the window follows when the content decides its height.
TEST_F(SettingsWindowTest, TheWindowFollowsAPaneWhoseRowsComeAndGo) {
    const QFont usual = QApplication::font();
    QFont big = usual;
    big.setPixelSize(30);
    QApplication::setFont(big);
    // The note about the missing tray concerns the menu bar icon, so the icon is switched on
    // before the tray is taken away.
    preferences->setShowsMenuBarIcon(true);
    Controller controller(*model, *preferences, defaults());
    controller.show(SettingsPane::general);
    QCoreApplication::processEvents();
    SettingsRootView& root = *controller.rootView();
    const int before = root.contentHeight(SettingsPane::general);
    // The window's height is the larger of the usual height and the content. If the usual height
    // were larger, an extra row would change nothing and the test would prove nothing, so it stops
    // here.
    ASSERT_GT(before, paneHeight(SettingsPane::general)) << "letters too small for the content to decide";
    // The coordinator's field is plain data and tells no one that it has changed; refresh() makes
    // the model read it again, and the events after that let the layout grow.
    coordinator->tray = false;
    model->refresh();
    QCoreApplication::processEvents();
    const int after = root.contentHeight(SettingsPane::general);
    QApplication::setFont(usual);
    EXPECT_GT(after, before);
    // The window follows the content up to the height of the screen and no further.
    EXPECT_EQ(controller.window()->height(), std::min(root.chromeHeight() + after, large().height()));
}

// Escape and Control-W close the window as they close a desktop's preferences; Escape first
// ends the Launchpad key's recording, or closes an open list, and the window stays.
TEST_F(SettingsWindowTest, EscapeAndControlWCloseTheWindowButEscapeFirstEndsARecordingOrAList) {
    Controller controller(*model, *preferences, defaults());
    const auto press = [&](QWidget* to, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(to, key, modifiers);
        QCoreApplication::processEvents();
    };
    // Which window gets a shortcut depends on which one is active, so the test waits for the
    // activation and reports whether it came; the callers stop if it did not.
    const auto shown = [&] {
        controller.show(SettingsPane::general);
        QApplication::setActiveWindow(controller.window());
        return QTest::qWaitForWindowActive(controller.window());
    };
    for (const auto& [key, modifiers] : std::vector<std::pair<Qt::Key, Qt::KeyboardModifiers>>{
             {Qt::Key_Escape, Qt::NoModifier}, {Qt::Key_W, Qt::ControlModifier}}) {
        ASSERT_TRUE(shown());
        // The count is taken before each key press, since the window is opened and closed once per
        // key and the total keeps rising.
        const int ends = coordinator->endWatches;
        press(controller.window(), key, modifiers);
        EXPECT_FALSE(controller.isVisible()) << key;
        EXPECT_EQ(coordinator->endWatches, ends + 1) << key;
    }
    // A recording of the Launchpad key.
    ASSERT_TRUE(shown());
    model->recordKey();
    ASSERT_TRUE(model->recordingKey());
    // Only the recording may end here. The same key closed the window in the loop above, so the
    // recording has to be asked about first.
    press(controller.window(), Qt::Key_Escape);
    EXPECT_FALSE(model->recordingKey());
    EXPECT_EQ(coordinator->cancels, 1);
    EXPECT_TRUE(controller.isVisible());
    // An open list takes the key itself.
    auto* general = static_cast<GeneralPane*>(controller.rootView()->pane(SettingsPane::general));
    general->hotCornerPicker()->showPopup();
    QCoreApplication::processEvents();
    // The open list is a window of its own, so the key is sent to it and not to the settings
    // window behind it.
    QWidget* popup = QApplication::activePopupWidget();
    ASSERT_NE(popup, nullptr);
    press(popup, Qt::Key_Escape);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    EXPECT_TRUE(controller.isVisible());
    QApplication::setActiveWindow(controller.window());
    // With no recording and no list left, Escape is free to close the window again.
    press(controller.window(), Qt::Key_Escape);
    EXPECT_FALSE(controller.isVisible());
}

TEST_F(SettingsWindowTest, TheGestureWatchRunsExactlyWhileTheWindowIsOpen) {
    Controller controller(*model, *preferences, defaults());
    controller.show();
    // A second show of a window that is already open must not begin a second watch, because
    // closing ends just one and the other would go on running.
    controller.show();
    EXPECT_EQ(coordinator->beginWatches, 1);
    controller.window()->close();
    EXPECT_EQ(coordinator->endWatches, 1);
    EXPECT_FALSE(controller.isWatchingGestures());
    controller.show();
    // Begins and ends have to pair up: after open, close and open there are two begins and one
    // end.
    EXPECT_EQ(coordinator->beginWatches, 2);
    EXPECT_EQ(coordinator->endWatches, 1);
    // The same window, where it was.
    const QPoint corner = controller.window()->pos();
    controller.window()->close();
    controller.show();
    EXPECT_EQ(controller.window()->pos(), corner);
}

// Closing cancels the recording exactly once and gives the button its text back, although the pane
// itself lives on behind the closed window.
TEST_F(SettingsWindowTest, ClosingTheWindowEndsARecording) {
    preferences->setLaunchpadKeyEnabled(true);
    // The state is set before the controller is made, so the pane shows it from the start.
    coordinator->key = {LaunchpadKeyState::Kind::failed, 0};
    Controller controller(*model, *preferences, defaults());
    controller.show(SettingsPane::advanced);
    auto* pane = static_cast<AdvancedPane*>(controller.rootView()->pane(SettingsPane::advanced));
    // Pressable while the key trigger has failed.
    ASSERT_TRUE(pane->recordButton()->isEnabled());
    pane->recordButton()->click();
    EXPECT_TRUE(model->recordingKey());
    EXPECT_EQ(pane->recordButton()->text(), "Press a key…");
    EXPECT_FALSE(pane->recordButton()->isEnabled());
    controller.window()->close();
    EXPECT_FALSE(model->recordingKey());
    EXPECT_EQ(coordinator->cancels, 1);
    EXPECT_EQ(pane->recordButton()->text(), "Use Another Key…");
    EXPECT_TRUE(pane->recordButton()->isEnabled());
}

TEST_F(SettingsWindowTest, TabsAreNamedPageTabsWithOneSelected) {
    // The names are a stored or typed form of the panes, so they are matched letter by letter:
    // capitals and stray spaces give no pane instead of a guess.
    for (const auto& [pane, name] : settingsPaneNames) EXPECT_EQ(settingsPane(name), pane);
    for (const char* bad : {"Advanced", "", " about", "ABOUT", "general "})
        EXPECT_EQ(settingsPane(bad), std::nullopt) << bad;

    Controller controller(*model, *preferences, defaults());
    controller.show(SettingsPane::apps);
    int selected = 0;
    for (const auto& [pane, name] : settingsPaneNames) {
        // The interface belongs to Qt's accessibility cache and must not be deleted here.
        QAccessibleInterface* tab = QAccessible::queryAccessibleInterface(controller.rootView()->tab(pane));
        ASSERT_NE(tab, nullptr);
        EXPECT_EQ(tab->role(), QAccessible::PageTab);
        EXPECT_EQ(tab->text(QAccessible::Name), title(pane));
        if (tab->state().selected) {
            ++selected;
            EXPECT_EQ(pane, SettingsPane::apps);
            // The chosen tab reports both states, selected as a page tab and checked as a button,
            // so that a screen reader can rely on either.
            EXPECT_TRUE(tab->state().checked);
        }
    }
    EXPECT_EQ(selected, 1);

    // Clicking the selected tab changes nothing.
    QSignalSpy spy(model.get(), &SettingsModel::selectedPaneChanged);
    QTest::mouseClick(controller.rootView()->tab(SettingsPane::apps), Qt::LeftButton);
    // The signal has to stay silent when the pane does not change; the click on another tab then
    // brings the count to exactly one.
    EXPECT_EQ(spy.count(), 0);
    QTest::mouseClick(controller.rootView()->tab(SettingsPane::about), Qt::LeftButton);
    EXPECT_EQ(spy.count(), 1);
    EXPECT_EQ(model->selectedPane(), SettingsPane::about);
}

TEST_F(SettingsWindowTest, EveryControlIsReadWithAName) {
    preferences->setExtraSources({"/opt/Tools"});
    coordinator->hidden = {test::record("Zed")};
    // Puts a plain button where the shortcut's recorder goes. The parent passed in owns it, so
    // nothing here has to delete it.
    coordinator->recorder = [](QWidget* parent) {
        auto* recorder = new QPushButton(QStringLiteral("Control+Alt+L"), parent);
        return recorder;
    };
    auto fresh = makeModel();
    Controller controller(*fresh, *preferences, defaults());
    for (const auto& [pane, name] : settingsPaneNames) {
        controller.show(pane);
        QWidget* root = controller.rootView()->pane(pane);
        for (QWidget* control : root->findChildren<QWidget*>()) {
            if (!control->isVisibleTo(root) || control->focusPolicy() == Qt::NoFocus) continue;
            // Scroll bars are left out because they belong to the scroll areas and are not
            // settings of their own.
            if (qobject_cast<QScrollBar*>(control)) continue;
            QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(control);
            ASSERT_NE(accessible, nullptr);
            if (accessible->role() == QAccessible::EditableText) continue;  // the stepper's hidden field
            EXPECT_FALSE(accessible->text(QAccessible::Name).isEmpty())
                << name << ": " << control->metaObject()->className() << " " << control->objectName().toStdString();
        }
    }
}

// fitTitle() has two steps: first a smaller font with the whole text, then, at the smallest font,
// a shortened text.
TEST_F(SettingsWindowTest, LongTitlesShrinkThenAreCutShortOnOneLine) {
    SettingsTabButton tab(SettingsPane::appearance);
    tab.setText(QStringLiteral("Darstellungseinstellungen"));
    const auto roomy = tab.fitTitle(1000);
    EXPECT_EQ(roomy.font.pixelSize(), 13);
    EXPECT_EQ(roomy.text, tab.text());
    const double natural = QFontMetricsF(roomy.font).horizontalAdvance(tab.text());
    // 85 percent of the natural width asks for about 13 × 0.85 = 11 pixels. That is above the
    // floor of 13 × 0.7 = 9.1, so a smaller font is enough and the text stays whole.
    const auto shrunk = tab.fitTitle(natural * 0.85);
    EXPECT_LT(shrunk.font.pixelSize(), 13);
    EXPECT_GE(shrunk.font.pixelSize(), 13 * 0.7);
    EXPECT_EQ(shrunk.text, tab.text());
    const auto cut = tab.fitTitle(natural * 0.4);
    // 40 percent would need about 5 pixels, far below the floor. Pixel sizes are whole numbers, so
    // the smallest one not under 9.1 is 10, and the text has to give way, ending in an ellipsis
    // (U+2026).
    EXPECT_EQ(cut.font.pixelSize(), 10);
    EXPECT_NE(cut.text, tab.text());
    EXPECT_TRUE(cut.text.endsWith(QChar(0x2026)));
    EXPECT_FALSE(cut.text.contains(QLatin1Char('\n')));
}

TEST_F(SettingsWindowTest, PicturesOfEveryPaneLightAndDark) {
    // Without a folder the panes are still drawn and checked; they are just not saved.
    const auto folder = test::snapshots();
    // Rows that come and go, shown: the shortcut's recorder, the reason a chosen hot corner does
    // nothing, a hidden app, a folder of the user's, a message under the layout tools.
    coordinator->recorder = [](QWidget* parent) { return new QPushButton(QStringLiteral("Control+Alt+L"), parent); };
    coordinator->cornerProblem = HotCornerTrigger::unavailableText();
    preferences->setHotCorners({HotCornerDetector::Corner::topRight});
    coordinator->hidden = {test::record("Calculator"), test::record("Zed")};
    preferences->setExtraSources({"/opt/Tools"});
    preferences->setLayoutOrder(LayoutOrder::nameAscending);
    for (const bool dark : {false, true}) {
        QApplication::setPalette(test::appearancePalette(dark));
        for (const bool onSmall : {false, true}) {
            // A new folder for each round keeps the corner stored by one round from deciding the
            // screen of the next.
            test::TemporaryDirectory prefs;
            UserDefaults store(prefs.path(), "Kestrane", {});
            if (onSmall) store.set(Controller::topLeftKey, PropertyList(Controller::pointText(small().topLeft())));
            auto fresh = makeModel();
            fresh->importLaunchpad();
            Controller controller(*fresh, *preferences, store);
            for (const auto& [pane, name] : settingsPaneNames) {
                controller.show(pane);
                QCoreApplication::processEvents();
                const QImage image = test::render(*controller.window());
                ASSERT_FALSE(image.isNull());
                // The window is drawn: not one flat colour.
                const QRgb corner = image.pixel(4, 4);
                bool varied = false;
                // Looks at every seventh pixel in both directions and stops at the first that
                // differs from the corner, which is enough to tell a drawn window from a blank
                // one.
                for (int y = 0; y < image.height() && !varied; y += 7) {
                    for (int x = 0; x < image.width() && !varied; x += 7) varied = image.pixel(x, y) != corner;
                }
                EXPECT_TRUE(varied) << name;
                if (folder) {
                    const std::string file = std::string("settings-") + std::string(name) +
                                             (dark ? "-dark" : "-light") + (onSmall ? "-1366x768" : "") + ".png";
                    image.save(QString::fromStdString((*folder / file).string()));
                }
            }
        }
    }
    QApplication::setPalette(test::appearancePalette(false));
}

// The program's own style and palettes: Fusion's light one, and the dark one it takes when the
// desktop turns dark, which may happen after the window was made.
TEST_F(SettingsWindowTest, EveryControlStandsOutFromItsBackgroundInLightAndDark) {
    ControlStyle::install();
    // Read after the style is installed, because the standard palette is the style's own.
    const QPalette light = QApplication::style()->standardPalette();
    QApplication::setPalette(light);
    coordinator->recorder = [](QWidget* parent) { return new QPushButton(QStringLiteral("Control+Alt+L"), parent); };
    coordinator->hidden = {test::record("Calculator")};
    preferences->setExtraSources({"/opt/Tools"});
    Controller controller(*model, *preferences, defaults());
    // The window is made and shown in the light palette first, so the dark round tests a change
    // under a living window and not a fresh start in the dark.
    controller.show();
    for (const bool dark : {false, true}) {
        QApplication::setPalette(dark ? WidgetPalette::dark() : light);
        // Handling a palette change can post further events, such as restyling and repainting, so
        // the queue is run several times before a picture is taken.
        for (int turn = 0; turn < 3; ++turn) QCoreApplication::processEvents();
        for (const auto& [pane, name] : settingsPaneNames) {
            controller.show(pane);
            QCoreApplication::processEvents();
            SettingsWindow& window = *controller.window();
            const QImage image = test::render(window);
            // Each fault is reported separately without stopping, so one run lists the weak spots
            // of all panes in both palettes.
            for (const std::string& fault : test::ContrastCheck(window, image).faults()) {
                ADD_FAILURE() << (dark ? "dark " : "light ") << name << ": " << fault;
            }
        }
    }
    QApplication::setStyle(QStringLiteral("Fusion"));
    QApplication::setPalette(test::appearancePalette(false));
}

// Every text of every pane in a language that marks what was translated: an English reason
// from the trigger below, or a status no one translated, shows up unmarked.
TEST_F(SettingsWindowTest, EveryTextOfEveryPaneIsTranslated) {
    // Declared first, so it is in place before the model and the window make their texts, and it
    // is destroyed after them.
    test::PseudoLanguage language;
    // These states are chosen for the texts they bring up: a reason why the pinch cannot work, a
    // failed key and the note on the desktop's gestures. A pane with all in order would leave
    // those sentences untested.
    coordinator->pinch = {PinchTriggerState::Kind::unavailable, 0, PinchTriggerState::Reason::noTrackpad, {}};
    coordinator->key = {LaunchpadKeyState::Kind::failed, 0};
    coordinator->gestures = true;
    coordinator->hidden = {test::record("Calculator")};
    preferences->setExtraSources({"/opt/Tools"});
    preferences->setLaunchpadKeyEnabled(true);
    auto fresh = makeModel();
    Controller controller(*fresh, *preferences, defaults());
    // Shown as they are: an app's name and the program's name.
    const std::vector<QString> verbatim{QStringLiteral("Calculator"), QStringLiteral("Kestrane")};
    for (const auto& [pane, name] : settingsPaneNames) {
        controller.show(pane);
        QCoreApplication::processEvents();
        for (const std::string& text : test::PseudoLanguage::unmarkedTexts(*controller.window(), verbatim)) {
            ADD_FAILURE() << name << ": not translated: " << text;
        }
    }
}

TEST_F(SettingsWindowTest, ATallPaneShiftsTheWindowOnlyWhileItIsShownAndTheUsersCornerStays) {
    const QPoint corner = small().topLeft() + QPoint(40, 150);
    {
        Controller controller(*model, *preferences, defaults());
        controller.show();
        // Counts as the user's own move, so this becomes the corner to which the window has to
        // return.
        controller.window()->move(corner);
        SettingsWindow& window = *controller.window();
        // Appearance is taller than the room below the corner: the window goes up to show it.
        controller.show(SettingsPane::appearance);
        QCoreApplication::processEvents();
        EXPECT_LT(window.pos().y(), corner.y());
        EXPECT_TRUE(small().contains(window.frameGeometry()));
        // The window has gone up by itself to fit the tall pane. That shift must not be stored, or
        // the corner would creep upwards with each visit to such a pane.
        EXPECT_EQ(storedCorner(), Controller::pointText(corner));
        for (const SettingsPane pane : {SettingsPane::about, SettingsPane::general}) {
            controller.show(pane);
            QCoreApplication::processEvents();
            EXPECT_EQ(window.pos(), corner) << rawValue(pane);
        }
        EXPECT_EQ(storedCorner(), Controller::pointText(corner));
        // Closed on the tall pane, the next run still opens at the user's corner.
        controller.show(SettingsPane::appearance);
        window.close();
    }
    auto second = makeModel();
    // The first run ended on Appearance, which would shift the window again. A lower pane is
    // chosen so that the corner itself can be compared.
    second->setSelectedPane(SettingsPane::general);
    Controller controller(*second, *preferences, defaults());
    controller.show();
    EXPECT_EQ(controller.window()->pos(), corner);
}

TEST_F(SettingsWindowTest, EachPanesControlsStartAtOneXAndSteppersSitByTheirLabels) {
    Controller controller(*model, *preferences, defaults());
    for (const auto& [pane, name] : settingsPaneNames) {
        controller.show(pane);
        QCoreApplication::processEvents();
        QWidget* form = controller.rootView()->pane(pane);
        std::set<int> starts;
        for (const QLabel* label : form->findChildren<QLabel*>()) {
            // A label's buddy is the control it names. Labels without one, such as notes and
            // headings, have no control to line up.
            if (!label->buddy() || !label->isVisibleTo(form)) continue;
            starts.insert(label->buddy()->mapTo(form, QPoint(0, 0)).x());
        }
        // The set keeps each x once, so one entry means that all controls line up. None is allowed
        // too, for a pane without labelled controls.
        EXPECT_LE(starts.size(), 1u) << name;
    }
    controller.show(SettingsPane::appearance);
    auto* appearance = static_cast<AppearancePane*>(controller.rootView()->pane(SettingsPane::appearance));
    for (Stepper* stepper : appearance->findChildren<Stepper*>()) {
        // The number and its arrows follow the label, not the far edge of the box.
        const QWidget* field = stepper->parentWidget();
        EXPECT_LT(stepper->mapTo(field, QPoint(0, 0)).x(), field->width() / 2)
            << stepper->accessibleName().toStdString();
    }
}

// A screen reader finds each status by its row's name and reads its value too.
TEST_F(SettingsWindowTest, StatusTextsAreReadWithTheirValues) {
    coordinator->pinch = {PinchTriggerState::Kind::running, 2, {}, {}};
    Controller controller(*model, *preferences, defaults());
    controller.show(SettingsPane::advanced);
    QLabel* status = static_cast<AdvancedPane*>(controller.rootView()->pane(SettingsPane::advanced))->statusText();
    ASSERT_FALSE(status->text().isEmpty());
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(status);
    ASSERT_NE(accessible, nullptr);
    EXPECT_EQ(accessible->text(QAccessible::Name), status->text());
    // Labelled by its row.
    bool labelled = false;
    // The relation leads from the status to the label beside it, so a screen reader can say which
    // row the value belongs to. Any one label reading "Status" is enough.
    for (const auto& [other, relation] : accessible->relations(QAccessible::Label)) {
        labelled = labelled || other->text(QAccessible::Name) == QStringLiteral("Status");
    }
    EXPECT_TRUE(labelled);
}

// Pictures to look at, in the program's style, on the 1366 × 768 screen; in another language
// with KESTRANE_SNAPSHOT_LANGUAGE.
TEST_F(SettingsWindowTest, PicturesInTheProgramsStyleOnASmallScreen) {
    // Has no checks of its own and only makes pictures, so it is skipped when there is nowhere to
    // save them.
    if (!test::snapshots()) GTEST_SKIP() << "set KESTRANE_SNAPSHOTS to a folder to draw the panes into PNG files";
    ControlStyle::install();
    const QPalette light = QApplication::style()->standardPalette();
    coordinator->pinch = {PinchTriggerState::Kind::unavailable, 0, PinchTriggerState::Reason::noTrackpad, {}};
    coordinator->recorder = [](QWidget* parent) { return new QPushButton(QStringLiteral("Control+Alt+L"), parent); };
    coordinator->cornerProblem = HotCornerTrigger::unavailableText();
    preferences->setHotCorners({HotCornerDetector::Corner::topRight});
    coordinator->hidden = {test::record("Calculator")};
    preferences->setExtraSources({"/opt/Tools"});
    for (const bool dark : {false, true}) {
        // The palette is set before this round's window is made, so here each window starts out in
        // its own colours.
        QApplication::setPalette(dark ? WidgetPalette::dark() : light);
        for (int turn = 0; turn < 3; ++turn) QCoreApplication::processEvents();
        test::TemporaryDirectory prefs;
        UserDefaults store(prefs.path(), "Kestrane", {});
        // Puts the window on the small screen, a little in from its corner; a tall pane may still
        // move it up from there.
        store.set(Controller::topLeftKey, PropertyList(Controller::pointText(small().topLeft() + QPoint(200, 40))));
        auto fresh = makeModel();
        Controller controller(*fresh, *preferences, store);
        for (const auto& [pane, name] : settingsPaneNames) {
            controller.show(pane);
            QCoreApplication::processEvents();
            test::saveSnapshot(test::render(*controller.window()),
                               "settings-" + std::string(name) + (dark ? "-dark" : "-light") + "-1366x768");
        }
    }
    // Puts back the plain style first and then the light palette, so that later tests do not
    // inherit the program's own look.
    QApplication::setStyle(QStringLiteral("Fusion"));
    QApplication::setPalette(test::appearancePalette(false));
}

}  // namespace
}  // namespace kestrane
