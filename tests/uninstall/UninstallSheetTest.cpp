/*
 * Works the uninstall sheet as a user does, with clicks and keys, and compares its boxes, labels
 * and buttons with the model behind it. A click on a box changes the model's choice, and the two
 * callbacks record in the fixture which files were revealed and how the sheet ended. Sizes arrive
 * only when a test runs the manual worker and the posted events are delivered. Some tests also
 * draw the sheet into picture files or change state of the whole application, such as style,
 * palette, locale or icon theme.
 */
#include "UninstallTestSupport.h"

#include "Kestrane/common/InterfaceLanguage.h"
#include "Kestrane/uninstall/UninstallSheet.h"
#include "support/ScopedEnvironment.h"
#include "support/TemporaryDirectory.h"
#include "workspace/Workspace.h"

#include <QCheckBox>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QStyle>
#include <QStyleFactory>
#include <QTest>

#include <gtest/gtest.h>

using namespace kestrane;
using Category = UninstallPlanner::Category;
namespace fs = std::filesystem;

namespace {

// Blue for what lies in a folder named Applications, grey for the rest, so the app and its
// leftovers can be told apart in the pictures.
QPixmap testIcon(const fs::path& file, int pixels) {
    QPixmap pixmap(pixels, pixels);
    pixmap.fill(file.string().find("/Applications/") != std::string::npos ? QColor(40, 120, 220)
                                                                          : QColor(150, 150, 160));
    return pixmap;
}

class UninstallSheetTest : public ::testing::Test {
protected:
    UninstallSheetTest() { test::ensureApplication<QApplication>(); }

    // The home given to the model is the one in the leftovers' paths, so the sheet shows them
    // starting with "~".
    std::unique_ptr<UninstallModel> model(const std::vector<UninstallPlanner::Leftover>& leftovers,
                                          bool administrator = false) {
        return std::make_unique<UninstallModel>(test::exampleRecord("/home/u/Applications/Example.app"), leftovers,
                                                administrator, "/home/u", worker);
    }
    // The callbacks write into the fixture, which outlives the sheets because the tests hold those
    // as local variables. A test must keep the model for as long as the sheet.
    std::unique_ptr<UninstallSheet> sheet(UninstallModel& m) {
        auto made = std::make_unique<UninstallSheet>(
            m, [this](const fs::path& url) { revealed.push_back(url); },
            [this](bool confirmed) { finished.push_back(confirmed); }, testIcon);
        made->show();
        return made;
    }
    // sendEvent handles the key before it returns, so its effect can be checked on the next line.
    // It goes straight to the widget, whichever window has the focus, and does not take ownership,
    // so the event may live on the stack.
    static void key(QWidget& widget, int key) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(&widget, &press);
    }

    ManualClock clock;
    std::shared_ptr<test::ManualExecutor> worker = std::make_shared<test::ManualExecutor>(clock);
    std::vector<fs::path> revealed;
    // One value for each call of the callback, true for a confirmed move and false for a cancelled
    // one. Its length shows whether the sheet reported its end more than once.
    std::vector<bool> finished;
};

// The tests rely on the positions these give: the app is group 0, the caches group 1 and the
// preferences group 2, with one entry each.
const std::vector<UninstallPlanner::Leftover> twoLeftovers = {
    {"/home/u/.cache/com.example.app", Category::caches}, {"/home/u/.config/com.example.app", Category::preferences}};

}  // namespace

TEST_F(UninstallSheetTest, StartsWithTheAppCheckedAndAllMixed) {
    auto m = model(twoLeftovers);
    auto s = sheet(*m);
    EXPECT_EQ(s->groupBox(0)->checkState(), Qt::Checked);
    EXPECT_EQ(s->groupBox(1)->checkState(), Qt::Unchecked);
    EXPECT_EQ(s->groupBox(2)->checkState(), Qt::Unchecked);
    // One of three entries is checked, hence neither all nor none.
    EXPECT_EQ(s->allBox()->checkState(), Qt::PartiallyChecked);
    // The app is checked, but nothing has been measured yet, so the total is still 0.
    EXPECT_EQ(s->totalLabel()->text(), UninstallSheet::formatted(0));
    EXPECT_TRUE(s->moveButton()->isEnabled());
    EXPECT_TRUE(s->moveButton()->isDefault());
    EXPECT_EQ(s->entryBox(1, 0)->accessibleName(), "com.example.app");
    // Without the need for an administrator the label does not exist at all, so callers have to
    // expect null.
    EXPECT_EQ(s->noteLabel(), nullptr);
    EXPECT_GE(s->list()->height(), UninstallSheet::minimumListHeight);

    auto alone = model({});
    auto only = sheet(*alone);
    // With no leftovers the app is the only entry, and one of one is all.
    EXPECT_EQ(only->allBox()->checkState(), Qt::Checked);
    EXPECT_EQ(only->list()->height(), UninstallSheet::minimumListHeight);  // a short list still takes 160
}

TEST_F(UninstallSheetTest, AllGoesFromMixedToAllToNoneAndReturnThenDoesNothing) {
    auto m = model(twoLeftovers);
    auto s = sheet(*m);
    // From the mixed state a click checks everything: the app and both leftovers make 3.
    s->allBox()->click();
    EXPECT_EQ(m->chosen().size(), 3u);
    EXPECT_EQ(s->allBox()->checkState(), Qt::Checked);
    EXPECT_EQ(s->groupBox(1)->checkState(), Qt::Checked);
    s->allBox()->click();
    EXPECT_TRUE(m->chosen().empty());
    EXPECT_EQ(s->allBox()->checkState(), Qt::Unchecked);
    EXPECT_FALSE(s->moveButton()->isEnabled());
    // With nothing chosen, neither key may end the sheet: the callback is not called and the
    // window stays open.
    key(*s, Qt::Key_Return);
    key(*s, Qt::Key_Enter);
    EXPECT_TRUE(finished.empty());
    EXPECT_TRUE(s->isVisible());
    // A group's box over its entries: mixed or none checks all, all unchecks all.
    s->entryBox(1, 0)->click();
    // The group has a single entry, so checking it fills the group's box, and the click that
    // follows goes from all to none.
    EXPECT_EQ(s->groupBox(1)->checkState(), Qt::Checked);
    s->groupBox(1)->click();
    EXPECT_EQ(s->groupBox(1)->checkState(), Qt::Unchecked);
    // Only a leftover checked: the move is still offered, and Return confirms once.
    s->entryBox(2, 0)->click();
    EXPECT_TRUE(s->moveButton()->isEnabled());
    // The first Return ends the sheet, and the second must not report it again, so a single true
    // is recorded.
    key(*s, Qt::Key_Return);
    key(*s, Qt::Key_Return);
    EXPECT_EQ(finished, std::vector<bool>{true});
    // The app itself was unchecked along the way and stays out of the move.
    EXPECT_EQ(m->chosen(), (std::vector<fs::path>{"/home/u/.config/com.example.app"}));
}

TEST_F(UninstallSheetTest, EscapeCancelAndTheWindowManagersCloseAllCancel) {
    for (int way = 0; way < 3; ++way) {
        SCOPED_TRACE(way);
        finished.clear();
        auto m = model(twoLeftovers);
        auto s = sheet(*m);
        // The job waits in the manual worker, so measuring is still under way when the sheet ends.
        m->measure();  // Escape while measuring
        if (way == 0) key(*s, Qt::Key_Escape);
        if (way == 1) s->cancelButton()->click();
        if (way == 2) s->close();  // what Alt+F4 or the title bar's close button does
        EXPECT_EQ(finished, std::vector<bool>{false});
        EXPECT_FALSE(m->isMeasuring());
        // Closing a sheet that has already ended must not call the callback a second time.
        s->close();
        EXPECT_EQ(finished.size(), 1u);
    }
}

TEST_F(UninstallSheetTest, CollapsedGroupsStillCountAndSizesArriveMeanwhile) {
    auto m = model(twoLeftovers, true);
    auto s = sheet(*m);
    ASSERT_NE(s->noteLabel(), nullptr);
    EXPECT_EQ(s->noteLabel()->text(), "It was installed for all users: only an administrator can remove it.");
    s->entryBox(1, 0)->click();
    // Folding hides the rows and changes nothing about the choice: the app and the hidden cache
    // entry still make 2.
    QTest::mouseClick(s->expandButton(1), Qt::LeftButton);
    EXPECT_FALSE(m->groups()[1].expanded);
    EXPECT_FALSE(s->entryRow(1, 0)->isVisible());
    EXPECT_EQ(s->groupBox(1)->checkState(), Qt::Checked);
    EXPECT_EQ(m->chosen().size(), 2u);
    m->measure();
    test::drain(*worker);
    // The label is filled while its row is hidden, so the size is there when the group is opened
    // again. Missing files measure 0.
    EXPECT_EQ(s->sizeLabel(1, 0)->text(), UninstallSheet::formatted(0));
    QTest::mouseClick(s->expandButton(1), Qt::LeftButton);
    EXPECT_TRUE(s->entryRow(1, 0)->isVisible());
    EXPECT_TRUE(s->sizeLabel(1, 0)->isVisible());
    QTest::mouseClick(s->revealButton(2, 0), Qt::LeftButton);
    EXPECT_EQ(revealed, (std::vector<fs::path>{"/home/u/.config/com.example.app"}));
}

TEST_F(UninstallSheetTest, SizesAreDecimal) {
    EXPECT_EQ(UninstallSheet::formatted(12288),
              QLocale(QLocale::English).formattedDataSize(12288, 1, QLocale::DataSizeSIFormat));
    // Divided by 1000, 12288 bytes are 12.288 kB, shown as 12.3. Dividing by 1024 would give 12.0.
    EXPECT_TRUE(UninstallSheet::formatted(12288).contains("12.3"));
}

// Sizes are written in the interface language, whatever the system's locale: its digits,
// decimal sign and the word for bytes. (Each test runs in a process of its own through ctest,
// so the translation installed here stays here.)
TEST_F(UninstallSheetTest, SizesAreWrittenInTheInterfaceLanguage) {
    const QLocale system = QLocale();
    // Sets a default locale that differs from both languages below, so that a size written by the
    // system's locale would show up as English.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    ASSERT_TRUE(InterfaceLanguage::install("ja"));
    EXPECT_EQ(UninstallSheet::formatted(0), QStringLiteral("0 バイト"));
    ASSERT_TRUE(InterfaceLanguage::install("de"));
    EXPECT_EQ(UninstallSheet::formatted(0), QStringLiteral("0 Bytes"));
    // The same 12288 bytes as in the test above, now with the decimal comma of German.
    EXPECT_EQ(UninstallSheet::formatted(12288), QStringLiteral("12,3 kB"));
    QLocale::setDefault(system);
}

namespace {

// Sets the main colours and leaves the other roles as they are in the application's palette.
// setColor without a group covers the disabled state too, so disabled text gets the same colour as
// enabled text.
QPalette darkPalette() {
    QPalette palette;
    palette.setColor(QPalette::Window, QColor(40, 40, 42));
    palette.setColor(QPalette::WindowText, QColor(235, 235, 240));
    palette.setColor(QPalette::Base, QColor(30, 30, 32));
    palette.setColor(QPalette::AlternateBase, QColor(45, 45, 48));
    palette.setColor(QPalette::Text, QColor(235, 235, 240));
    palette.setColor(QPalette::Button, QColor(60, 60, 64));
    palette.setColor(QPalette::ButtonText, QColor(235, 235, 240));
    palette.setColor(QPalette::PlaceholderText, QColor(150, 150, 158));
    palette.setColor(QPalette::Highlight, QColor(10, 132, 255));
    palette.setColor(QPalette::HighlightedText, Qt::white);
    palette.setColor(QPalette::Mid, QColor(80, 80, 84));
    return palette;
}

}  // namespace

TEST_F(UninstallSheetTest, PicturesLightAndDarkWithTwoHundredLeftoversAndAVeryLongPath) {
    // The style comes first because the light palette is taken from it.
    QApplication::setStyle(QStyleFactory::create("Fusion"));
    const QPalette light = QApplication::style()->standardPalette();
    std::vector<UninstallPlanner::Leftover> many;
    // Starts at 36 characters and grows by 26 a turn, so 153 turns end at 4014.
    std::string deep = "/home/u/.local/share/com.example.app";
    while (deep.size() < 4000) deep += "/a-rather-long-folder-name";
    many.push_back({deep, Category::applicationSupport});
    // Even numbers become logs and odd ones caches, 100 and 99 of them. With the deep path that
    // makes 200 leftovers.
    for (int i = 0; i < 199; ++i)
        many.push_back(
            {"/home/u/.cache/com.example.app." + std::to_string(i), i % 2 ? Category::caches : Category::logs});
    for (const bool dark : {false, true}) {
        QApplication::setPalette(dark ? darkPalette() : light);
        for (const bool full : {true, false}) {
            // The long sheets also get the administrator's note, so the pictures show the sheet
            // with and without it.
            auto m = model(full ? many : twoLeftovers, full);
            auto s = sheet(*m);
            if (full) {
                s->allBox()->click();
                m->measure();
                // Each round measures one entry and delivers its result, which queues the next.
                // After 40 rounds most of the 201 entries still have no size, so the picture shows
                // both kinds.
                for (int i = 0; i < 40; ++i) worker->runUntilIdle(), QCoreApplication::sendPostedEvents();
            }
            // Lets the layout settle before heights and widths are compared.
            QCoreApplication::processEvents();
            // The long list scrolls inside its 380 points; the sheet keeps its width.
            if (full) {
                EXPECT_EQ(s->list()->height(), UninstallSheet::maximumListHeight);
            }
            EXPECT_EQ(s->width(), UninstallSheet::sheetWidth);
            if (full) {
                // Application support comes before caches and logs, so group 1 holds the deep path
                // and nothing else.
                const QString shown = s->pathLabel(1, 0)->text();
                EXPECT_LT(shown.size(), 200);
                EXPECT_TRUE(shown.contains(QChar(0x2026)));  // shortened in the middle
                EXPECT_TRUE(shown.startsWith("~/.local"));
            }
            // Light or dark and long or short give four file names, so no picture overwrites
            // another. They stay in the temporary folder after the test.
            const QString file = QDir::temp().filePath(QStringLiteral("kestrane-uninstall-sheet-%1-%2.png")
                                                           .arg(dark ? "dark" : "light", full ? "long" : "short"));
            // Twice the pixels with a ratio of 2 draws the sheet at its own size in finer detail.
            QImage image(s->size() * 2, QImage::Format_ARGB32_Premultiplied);
            image.setDevicePixelRatio(2);
            // The pixels of a new QImage are undefined, so the background is filled in before the
            // sheet is drawn over it.
            image.fill(s->palette().color(QPalette::Window));
            QPainter painter(&image);
            s->render(&painter);
            // The painter has to let go of the image before it is saved.
            painter.end();
            EXPECT_TRUE(image.save(file)) << file.toStdString();
            s->reject();
        }
    }
    QApplication::setPalette(light);
}

// An entry that must stay (a file system is mounted inside it) says why, cannot be checked by
// itself, by its group or by "All", and the rest is chosen as ever.
TEST_F(UninstallSheetTest, AnEntryThatMustStaySaysWhyAndIsNeverChosen) {
    QApplication::setStyle(QStyleFactory::create("Fusion"));
    const QPalette light = QApplication::style()->standardPalette();
    const QString why = "Another file system is mounted inside it, so it stays where it is.";
    for (const bool dark : {false, true}) {
        QApplication::setPalette(dark ? darkPalette() : light);
        auto m = model(twoLeftovers);
        // The path has a slash at its end and the leftover has none, yet both must mean the same
        // entry.
        m->refuse("/home/u/.cache/com.example.app/", why);
        auto s = sheet(*m);
        QCoreApplication::processEvents();
        EXPECT_FALSE(s->entryBox(1, 0)->isEnabled());
        // The refused entry is the only one of its group, so there is nothing left for the group's
        // box to check.
        EXPECT_FALSE(s->groupBox(1)->isEnabled());
        // isVisibleTo asks about the label within the sheet, whether or not the sheet itself is on
        // the screen.
        EXPECT_TRUE(s->refusalLabel(1, 0)->isVisibleTo(s.get()));
        EXPECT_EQ(s->refusalLabel(1, 0)->text(), why);
        EXPECT_FALSE(s->refusalLabel(2, 0)->isVisibleTo(s.get()));
        s->allBox()->click();
        // An entry that cannot be checked does not count here: the other two are checked, and that
        // is all rather than mixed.
        EXPECT_EQ(s->allBox()->checkState(), Qt::Checked);
        EXPECT_EQ(m->chosen(),
                  (std::vector<fs::path>{"/home/u/Applications/Example.app", "/home/u/.config/com.example.app"}));
        // The rule is kept by the model as well as by the disabled box, so code that calls it
        // directly cannot choose the entry either.
        m->setChecked(1, 0, true);
        EXPECT_FALSE(m->groups()[1].items[0].checked);
        const QString file = QDir::temp().filePath(
            QStringLiteral("kestrane-uninstall-sheet-%1-refused.png").arg(dark ? "dark" : "light"));
        QImage image(s->size() * 2, QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(2);
        image.fill(s->palette().color(QPalette::Window));
        QPainter painter(&image);
        s->render(&painter);
        painter.end();
        EXPECT_TRUE(image.save(file)) << file.toStdString();
        // From all to none: the refused entry does not leave the box stuck in between.
        s->allBox()->click();
        EXPECT_TRUE(m->chosen().empty());
        s->reject();
    }
    QApplication::setPalette(light);
}

// A long app name ends in "…" in the header, whole in the tooltip and for assistive technology.
TEST_F(UninstallSheetTest, ALongNameIsElidedAndWholeInTheTooltipAndAccessibleName) {
    AppRecord record = test::exampleRecord("/home/u/Applications/Example.app");
    record.displayName = "An Application With An Altogether Enormous Name That Goes On And On";
    // Built directly instead of through model(), which has no way to pass another name.
    UninstallModel m(record, twoLeftovers, false, "/home/u", worker);
    auto s = sheet(m);
    // How much of the name fits depends on the label's width, which the layout has to settle
    // first.
    QCoreApplication::processEvents();
    QLabel* name = s->nameLabel();
    ASSERT_NE(name, nullptr);
    const QString full = QString::fromStdString(record.displayName);
    EXPECT_TRUE(name->text().endsWith(QChar(0x2026))) << name->text().toStdString();
    // chopped(1) takes off the "…", and what remains must be the beginning of the full name,
    // unchanged.
    EXPECT_TRUE(full.startsWith(name->text().chopped(1))) << name->text().toStdString();
    // The shortened text, measured in the label's own font, has to fit the label.
    EXPECT_LE(name->fontMetrics().horizontalAdvance(name->text()), name->width());
    EXPECT_EQ(name->toolTip(), full);
    EXPECT_EQ(name->accessibleName(), full);

    // A short one is shown whole.
    auto alone = model({});
    auto short_ = sheet(*alone);
    QCoreApplication::processEvents();
    EXPECT_EQ(short_->nameLabel()->text(), "Example");
}

namespace {

// An icon theme of three coloured squares, the only one the workspace finds.
struct FixtureIconTheme {
    // The variables are set as the members are built, before the body runs, so the theme is chosen
    // when the search already leads to this folder. They stay changed for as long as the object
    // lives.
    explicit FixtureIconTheme(const fs::path& root)
        : home("HOME", (root / "home").string()),
          data("XDG_DATA_HOME", (root / "home/.local/share").string()),
          dirs("XDG_DATA_DIRS", (root / "share").string()) {
        const fs::path theme = root / "share/icons/Squares";
        // Both folders must be listed under Directories and described in a section, or the theme
        // lookup ignores their icons. Their size of 64 is the one the test asks for.
        test::writeFile(theme / "index.theme",
                        "[Icon Theme]\nName=Squares\nDirectories=64/places,64/mimetypes\n\n"
                        "[64/places]\nSize=64\nType=Fixed\n\n[64/mimetypes]\nSize=64\nType=Fixed\n");
        square(theme / "64/places/folder.png", Qt::red);
        square(theme / "64/mimetypes/text-x-generic.png", Qt::blue);
        square(theme / "64/mimetypes/application-x-executable.png", Qt::green);
        Workspace::setIconTheme("Squares");
    }
    // A destructor's body runs before its members are destroyed, so the theme is switched while
    // the variables still point to the fixture.
    ~FixtureIconTheme() { Workspace::setIconTheme("hicolor"); }
    static void square(const fs::path& file, QColor colour) {
        fs::create_directories(file.parent_path());
        QImage image(64, 64, QImage::Format_ARGB32);
        image.fill(colour);
        image.save(QString::fromStdString(file.string()));
    }
    test::ScopedEnvironment home;
    test::ScopedEnvironment data;
    test::ScopedEnvironment dirs;
};

// Each square has a single colour, so its middle pixel is enough to tell which icon was found.
QColor centre(const QPixmap& pixmap) {
    const QImage image = pixmap.toImage();
    return image.pixelColor(image.width() / 2, image.height() / 2);
}

}  // namespace

// Leftovers show what a file manager shows for them: the theme's folder, the icon of a file's
// type or of a program; never the app grid's picture.
TEST_F(UninstallSheetTest, LeftoversShowTheIconThemesFolderAndFileIcons) {
    test::TemporaryDirectory temp;
    // Needs a name: an unnamed object would put the variables back at the end of this line.
    // Declared after temp, it is destroyed before the folder with its icons.
    const FixtureIconTheme theme(temp.path());
    fs::create_directories(temp / "home/.config/mytool");
    test::writeFile(temp / "home/.config/mytool.conf", "key=value\n");
    test::writeFile(temp / "home/.local/bin/mytool", "#!/bin/sh\nexit 0\n");
    // The file is a script, but once it is executable it should get the program's green rather
    // than the blue of text.
    fs::permissions(temp / "home/.local/bin/mytool", fs::perms::owner_all);
    EXPECT_EQ(centre(UninstallSheet::defaultIcon(temp / "home/.config/mytool", 64)), QColor(Qt::red));
    EXPECT_EQ(centre(UninstallSheet::defaultIcon(temp / "home/.config/mytool.conf", 64)), QColor(Qt::blue));
    EXPECT_EQ(centre(UninstallSheet::defaultIcon(temp / "home/.local/bin/mytool", 64)), QColor(Qt::green));
    // An app keeps its own picture (here the generic one: its entry names no icon).
    test::writeFile(temp / "home/.local/share/applications/mytool.desktop",
                    "[Desktop Entry]\nType=Application\nName=My Tool\nExec=mytool\n");
    // The entry named here does not exist, so this gives the picture used for an app without an
    // icon of its own.
    const QImage generic = *Workspace::iconImage(temp / "nowhere.desktop", 64);
    // The expected picture goes through a QPixmap as well, so both sides have had the same
    // conversion before they are compared.
    EXPECT_EQ(UninstallSheet::defaultIcon(temp / "home/.local/share/applications/mytool.desktop", 64).toImage(),
              QPixmap::fromImage(generic).toImage());
}
