/*
 * Drives a whole launcher through its key view and checks what typing, input method compositions,
 * arrows, Return and Escape do to the search field, the result pages and the apps activated. Text
 * sent to the key view becomes a search on one executor, index builds run on another, and both
 * hand their outcome to the main queue, so a test must drain that queue before it looks at
 * results. Time comes from a manual clock, and animations move when a test steps it. Tests that
 * care about order pass in executors that keep their jobs until told to run them.
 */
#include "Kestrane/grid/GridView_p.h"
#include "Kestrane/launcher/InputController.h"

#include "Kestrane/launcher/LauncherController.h"
#include "LauncherTestApplication.h"
#include "animation/Animator.h"
#include "animation/MediaClock.h"
#include "support/FakeWindowSystem.h"
#include "support/LauncherFixture.h"
#include "support/ManualExecutor.h"

#include <QApplication>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QScreen>
#include <QWindow>

#include <gtest/gtest.h>

#include <chrono>
#include <deque>
#include <string>
#include <vector>

using namespace kestrane;
using namespace std::chrono_literals;

namespace {

// Keeps its jobs until the test runs one, in any order.
class HeldExecutor final : public Executor {
public:
    void post(Job job) override { jobs.push_back(std::move(job)); }
    // The delay is dropped, so a delayed job waits in the same queue as the others. The handle
    // returned is a fresh one with no tie to the queued job.
    std::shared_ptr<Cancellable> postAfter(Duration, Job job) override {
        post(std::move(job));
        return std::make_shared<Cancellable>();
    }
    void run(std::size_t index) {
        // The job leaves the queue before it runs, so it may post further jobs without disturbing
        // the deque. Later jobs move down by one: after run(1), the job at 0 is still at 0, while
        // one at 2 is now at 1. An index past the end throws from at().
        Job job = std::move(jobs.at(index));
        jobs.erase(jobs.begin() + static_cast<std::ptrdiff_t>(index));
        job();
    }
    std::deque<Job> jobs;
};

AppRecord app(const std::string& id, const std::string& name, std::vector<std::string> localized = {}) {
    AppRecord record;
    // The path is made from the name, and last uses are looked up by path, so a test can name an
    // app's uses through identity.path.
    record.identity = AppIdentity("org.example." + id, "/Applications/" + name + ".app");
    record.displayName = name;
    // The ending makes the query "app" match these records too, which the paging test counts on.
    record.fileName = name + ".app";
    record.localizedNames = std::move(localized);
    return record;
}

// The names overlap on purpose of the queries: "cal" fits two of them, "c" fits four, and the
// first Korean name is the beginning of the second, while the third shares its first syllable.
const AppRecord calculator = app("calculator", "Calculator");
const AppRecord calendar = app("calendar", "Calendar");
const AppRecord camera = app("camera", "Camera", {"カメラ"});
const AppRecord chess = app("chess", "Chess");
const AppRecord photos = app("photos", "사진");
const AppRecord photoEditor = app("photoeditor", "사진편집");
const AppRecord dictionary = app("dictionary", "사전");

std::vector<AppRecord> installedApps() {
    // Seven named apps and forty numbered ones make 47 records, enough for a second page of
    // results at 35 a page.
    std::vector<AppRecord> records = {calculator, calendar, camera, chess, photos, photoEditor, dictionary};
    for (int i = 0; i < 40; ++i) records.push_back(test::fixtureApp(i));
    return records;
}

class InputControllerTest : public ::testing::Test {
protected:
    // The cursor and screen calls in SetUp need a running application object, so it is made sure
    // of before the first test.
    static void SetUpTestSuite() { test::ensureLauncherApplication(); }

    void SetUp() override {
        QCursor::setPos(QGuiApplication::primaryScreen()->geometry().center());
        clock.advance(100s);
        // A window manager that gives the keyboard at once and stays out of the way.
        windows.answersAtOnce = true;
        windows.active = 0;
        windows.alive.clear();
        windows.compositor = false;
        // The window system gets its settings first, so the launcher's services are built over one
        // that already answers as the tests expect.
        fixture = std::make_unique<test::LauncherFixture>(windows);
    }

    // The launcher with the installed apps, open, its index built; searches and index builds on
    // the executors given (null: at once).
    void openLauncher(std::shared_ptr<Executor> searches = nullptr, std::shared_ptr<Executor> indexes = nullptr) {
        // A copy: exchanging executors here leaves the fixture's own services as they were, and a
        // null argument keeps the fixture's executor.
        auto services = fixture->services();
        if (searches) services.searchExecutor = std::move(searches);
        if (indexes) services.searchIndexExecutor = std::move(indexes);
        launcher = std::make_unique<LauncherController>(services);
        launcher->grid().setPages(test::fixturePages(12, 35));
        // A use one day ago puts the calculator before the calendar when both match equally well.
        // These dates are wall clock times, apart from the manual clock that drives animations.
        input().setSpotlightLastUsed({{calculator.identity.path, std::chrono::system_clock::now() - 24h}});
        // Asks for the first index build. With a held index executor that build is still waiting
        // when this helper returns, so such tests begin with run(0) and a drain.
        input().setRecords(installedApps());
        input().onActivate = [this](const AppRecord& record) { activated.push_back(record.displayName); };
        input().onActivateSeveral = [this](const std::vector<AppRecord>& records) {
            for (const auto& record : records) activated.push_back(record.displayName);
        };
        input().onOpenFolder = [this](const Uuid&) { activated.push_back("folder"); };
        // Takes in the finished index before the launcher is shown.
        drain();
        launcher->show();
        drain();
        // One second is enough for the opening animation to end; without it the phase would not
        // yet be open.
        step(1);
        // A fatal assertion leaves just this helper, not the test that called it, and it needs a
        // function that returns void.
        ASSERT_EQ(launcher->phase(), LauncherController::Phase::open);
    }

    void TearDown() override {
        // The launcher goes first, while the fixture, the window system and the list its callbacks
        // write to still exist. Left to member destruction, that list would go before the
        // launcher, as it is declared later.
        launcher.reset();
        Animator::update();
    }

    // These accessors follow the launcher pointer, so they may be used only after openLauncher.
    InputController& input() const { return launcher->input(); }
    GridView& grid() const { return launcher->grid(); }
    KeyInputView& keys() const { return *launcher->keyInput(); }

    void drain() { fixture->mainQueue.drain(); }
    void step(double seconds) {
        // The clock moves before the update, because the update reads the new time; the other way
        // round, animations would stay one step behind. Fractions below a clock tick are cut off.
        clock.advance(std::chrono::duration_cast<Clock::Duration>(std::chrono::duration<double>(seconds)));
        Animator::update();
    }

    void press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, const QString& text = {}) {
        QKeyEvent event(QEvent::KeyPress, key, modifiers, text);
        // Delivered straight to the key view and handled before the call returns, so neither
        // window focus nor an event loop plays a part. The event can therefore live on the stack.
        QCoreApplication::sendEvent(&keys(), &event);
        QKeyEvent up(QEvent::KeyRelease, key, modifiers, text);
        QCoreApplication::sendEvent(&keys(), &up);
    }
    // Types as a keyboard without an input method: one key event per character.
    void type(const QString& text) {
        for (QChar c : text)
            press(c.isLetter() ? Qt::Key_A + (c.toLower().unicode() - u'a') : Qt::Key_Space, Qt::NoModifier,
                  QString(c));
    }
    void typeText(const QString& text) {
        // Key 0 stands for no particular key, so the view has just the text to go by.
        for (const QString& character : characters(text)) press(0, Qt::NoModifier, character);
    }
    static QStringList characters(const QString& text) {
        QStringList out;
        for (qsizetype i = 0; i < text.size(); ++i) {
            // A character outside the basic plane takes two UTF-16 units and must arrive in one
            // event, or the view would see two broken halves. The bounds check lets a lone high
            // surrogate at the end go out by itself.
            if (text[i].isHighSurrogate() && i + 1 < text.size()) {
                out << text.mid(i, 2);
                ++i;
            } else {
                out << text.mid(i, 1);
            }
        }
        return out;
    }
    // What an input method sends: the composition as it now stands and what it commits.
    void compose(const QString& preedit, const QString& commit = {}) {
        QList<QInputMethodEvent::Attribute> attributes;
        // The caret sits behind the composed text, at 3 for "かめら", and a length of 1 makes it
        // visible. With both strings empty, the event ends a composition and leaves nothing
        // behind.
        if (!preedit.isEmpty()) attributes.append({QInputMethodEvent::Cursor, static_cast<int>(preedit.size()), 1});
        QInputMethodEvent event(preedit, attributes);
        if (!commit.isEmpty()) event.setCommitString(commit);
        QCoreApplication::sendEvent(&keys(), &event);
    }

    // The names of the results shown, in order; empty without a search.
    std::vector<std::string> results() const {
        std::vector<std::string> names;
        // No search and a search without matches both give an empty list here, so tests that must
        // tell them apart also look at grid().results().
        if (!grid().results()) return names;
        for (const auto& page : *grid().results())
            for (const auto& item : page) names.push_back(item.title.toStdString());
        return names;
    }
    std::string selected() const {
        const auto selection = grid().selection();
        if (!selection) return "none";
        const GridView::Item* item = grid().item(*selection);
        // A selected position that holds no item reads the same as no selection.
        return item ? item->title.toStdString() : "none";
    }

    // Order matters among these members: the media clock refers to the manual clock and the
    // fixture is built over the window system, so what is used is declared first and destroyed
    // last.
    ManualClock clock;
    ScopedMediaClock media{clock};
    test::FakeWindowSystem windows;
    std::unique_ptr<test::LauncherFixture> fixture;
    std::unique_ptr<LauncherController> launcher;
    std::vector<std::string> activated;
};

}  // namespace

// Typing and results

TEST_F(InputControllerTest, TypingCalSelectsTheCalculator) {
    openLauncher();
    type(QStringLiteral("cal"));
    // Even a search that ran at once leaves its results on the main queue; until this drain the
    // grid shows none.
    drain();
    const auto& field = grid().searchField();
    EXPECT_EQ(field->committed(), QStringLiteral("cal"));
    EXPECT_TRUE(field->isFocused());
    // Both begin so; the one used yesterday first.
    EXPECT_EQ(results(), (std::vector<std::string>{"Calculator", "Calendar"}));
    EXPECT_EQ(grid().selection(), (GridPosition{0, 0}));
    EXPECT_EQ(selected(), "Calculator");
    press(Qt::Key_Return);
    EXPECT_EQ(activated, std::vector<std::string>{"Calculator"});
    // Launched from here just now: the calendar is the later one.
    input().noteLaunch(calendar.identity.path, std::chrono::system_clock::now());
    // Taking one letter away and typing it again brings back the same query, so a search runs
    // after the launch was noted and ranks by the new time.
    press(Qt::Key_Backspace);
    type(QStringLiteral("l"));
    drain();
    EXPECT_EQ(results(), (std::vector<std::string>{"Calendar", "Calculator"}));
}

TEST_F(InputControllerTest, JapaneseCompositionIsShownUnderlinedAndSearchedWithTheCommittedText) {
    openLauncher();
    const auto& field = grid().searchField();
    compose(QStringLiteral("か"));
    compose(QStringLiteral("かめ"));
    compose(QStringLiteral("かめら"));
    drain();
    EXPECT_EQ(field->committed(), QString());
    EXPECT_EQ(field->markedText(), QStringLiteral("かめら"));
    // The record has the name in katakana and the query is hiragana, so the match must treat the
    // two scripts as the same. Text still being composed is searched as well.
    EXPECT_EQ(results(), std::vector<std::string>{"Camera"});
    EXPECT_EQ(selected(), "Camera");
    // Underlined: the same letters committed draw differently.
    const QImage composing = field->textLayer()->contents();
    field->setText(QStringLiteral("かめら"), QString());
    EXPECT_NE(field->textLayer()->contents(), composing);
    // Puts back the composition the key view still holds, after the field was changed behind its
    // back for the comparison.
    field->setText(QString(), QStringLiteral("かめら"));

    // Committed as katakana: still the camera.
    compose(QString(), QStringLiteral("カメラ"));
    drain();
    EXPECT_EQ(field->committed(), QStringLiteral("カメラ"));
    EXPECT_EQ(field->markedText(), QString());
    EXPECT_EQ(results(), std::vector<std::string>{"Camera"});

    // Committed and composed text together make the query.
    keys().clear();
    compose(QString(), QStringLiteral("カメ"));
    compose(QStringLiteral("ら"));
    drain();
    // The query is now "カメら", half katakana and half hiragana, and must still find the camera.
    EXPECT_EQ(field->committed(), QStringLiteral("カメ"));
    EXPECT_EQ(field->markedText(), QStringLiteral("ら"));
    EXPECT_EQ(results(), std::vector<std::string>{"Camera"});
}

TEST_F(InputControllerTest, KoreanComposedJamoByJamoEndsLikeTypedSyllables) {
    openLauncher();
    typeText(QStringLiteral("사진"));
    drain();
    const std::vector<std::string> typed = results();
    EXPECT_EQ(typed, (std::vector<std::string>{"사진", "사진편집"}));
    keys().clear();
    drain();

    // The 2-set keyboard: ㅅ ㅏ ㅈ ㅣ ㄴ, the input method composing as it goes.
    compose(QStringLiteral("ㅅ"));
    drain();
    // A lone initial consonant matches the syllables that begin with it, so all three Korean names
    // are found.
    EXPECT_EQ(results(), (std::vector<std::string>{"사전", "사진", "사진편집"}));
    compose(QStringLiteral("사"));
    // The ㅈ is first taken as the final consonant of 사. It may still turn out to begin the next
    // syllable, as it does in 사전 and 사진, so neither may drop out yet.
    compose(QStringLiteral("샂"));
    drain();
    EXPECT_EQ(results(), (std::vector<std::string>{"사전", "사진", "사진편집"}));
    // The vowel pulls ㅈ over into a new syllable: 사 is committed and 지 is composed. The query "사지"
    // fits 사진 with its last consonant still to come, but no longer 사전.
    compose(QStringLiteral("지"), QStringLiteral("사"));
    drain();
    EXPECT_EQ(results(), (std::vector<std::string>{"사진", "사진편집"}));
    compose(QStringLiteral("진"));
    compose(QString(), QStringLiteral("진"));
    drain();
    EXPECT_EQ(keys().text(), QStringLiteral("사진"));
    EXPECT_EQ(results(), typed);
    EXPECT_EQ(selected(), "사진");
}

TEST_F(InputControllerTest, BackspaceThroughACompositionAndThenTheTypedText) {
    openLauncher();
    const auto& field = grid().searchField();
    type(QStringLiteral("c"));
    compose(QStringLiteral("かめら"));
    drain();
    EXPECT_EQ(results(), std::vector<std::string>());  // "cかめら": nothing is called so
    // A search that found nothing still has results, just empty ones; the pages do not come back
    // until the text is gone.
    ASSERT_TRUE(grid().results());
    // The input method takes Backspace while it composes and sends the shorter composition.
    compose(QStringLiteral("かめ"));
    compose(QStringLiteral("か"));
    drain();
    EXPECT_EQ(field->markedText(), QStringLiteral("か"));
    // An empty composition without a commit is how deleting its last character arrives. The typed
    // "c" must survive it and be searched again by itself.
    compose(QString());
    drain();
    EXPECT_EQ(field->committed(), QStringLiteral("c"));
    EXPECT_EQ(field->markedText(), QString());
    EXPECT_EQ(results(), (std::vector<std::string>{"Calculator", "Calendar", "Camera", "Chess"}));
    // Then Backspace reaches the view and takes the typed letter: back to the pages.
    press(Qt::Key_Backspace);
    drain();
    EXPECT_EQ(field->committed(), QString());
    EXPECT_FALSE(grid().results());
    EXPECT_EQ(grid().selection(), std::nullopt);
    EXPECT_TRUE(field->isFocused());  // the field keeps its look until Escape or hiding
}

TEST_F(InputControllerTest, ArrowsAndPageKeysCrossTheResultPages) {
    openLauncher();
    // The forty "App" first, then the apps whose file names end in ".app".
    type(QStringLiteral("app"));
    drain();
    // Forty and seven matches: a full page of five rows by seven columns, then the twelve left
    // over.
    ASSERT_EQ(grid().displayedPageCounts(), (std::vector<int>{35, 12}));
    for (int i = 0; i < 6; ++i) press(Qt::Key_Right);
    EXPECT_EQ(grid().selection(), (GridPosition{0, 6}));
    // Past the last column: the first column of the same row on the next page.
    press(Qt::Key_Right);
    EXPECT_EQ(grid().selection(), (GridPosition{1, 0}));
    EXPECT_EQ(grid().currentPage(), 1);
    EXPECT_EQ(selected(), "App 36");
    press(Qt::Key_Left);
    EXPECT_EQ(grid().selection(), (GridPosition{0, 6}));
    EXPECT_EQ(grid().currentPage(), 0);
    for (int i = 0; i < 4; ++i) press(Qt::Key_Down);
    // Four rows down from index 6 is 6 + 4 × 7 = 34, the last place on the page.
    EXPECT_EQ(grid().selection(), (GridPosition{0, 34}));
    press(Qt::Key_Right);  // the same row of a shorter page: its last item
    // The fifth row would begin at index 28, but this page ends at 11, so the selection stops
    // there.
    EXPECT_EQ(grid().selection(), (GridPosition{1, 11}));

    // Page keys keep the index when the selection was on the page left.
    press(Qt::Key_PageUp);
    EXPECT_EQ(grid().currentPage(), 0);
    EXPECT_EQ(grid().selection(), (GridPosition{0, 11}));
    press(Qt::Key_PageUp);  // already the first: nothing changes
    EXPECT_EQ(grid().selection(), (GridPosition{0, 11}));
    press(Qt::Key_End);
    EXPECT_EQ(grid().currentPage(), 1);
    // Index 11 is kept here too, since the page has exactly that many items to reach it.
    EXPECT_EQ(grid().selection(), (GridPosition{1, 11}));
    press(Qt::Key_Home);
    EXPECT_EQ(grid().currentPage(), 0);
    EXPECT_EQ(grid().selection(), (GridPosition{0, 11}));
    press(Qt::Key_Right, Qt::ControlModifier);
    EXPECT_EQ(grid().currentPage(), 1);
    press(Qt::Key_Return);
    // Control with Right turned the page and kept index 11. The second page holds App 36 to App 40
    // at 0 to 4 and the seven named apps at 5 to 11, so Return opens the last of those.
    EXPECT_EQ(activated, std::vector<std::string>{"사진편집"});
}

TEST_F(InputControllerTest, EscapeClearsTheSearchThenClosesTheLauncher) {
    openLauncher();
    type(QStringLiteral("cal"));
    drain();
    ASSERT_TRUE(grid().results());
    press(Qt::Key_Escape);
    drain();
    EXPECT_TRUE(keys().text().isEmpty());
    EXPECT_FALSE(grid().results());
    // Escape also gives up the field's focus, unlike Backspace on the last letter.
    EXPECT_FALSE(grid().searchField()->isFocused());
    EXPECT_EQ(launcher->phase(), LauncherController::Phase::open);
    press(Qt::Key_Escape);
    // Closing starts with the key itself; the launcher counts as hidden once the animation has run
    // out.
    EXPECT_EQ(launcher->phase(), LauncherController::Phase::closing);
    step(1);
    EXPECT_EQ(launcher->phase(), LauncherController::Phase::hidden);
}

TEST_F(InputControllerTest, EscapeGoesToTheStepBackFirst) {
    openLauncher();
    bool stepsBack = true;
    int steps = 0;
    input().stepBack = [&] {
        ++steps;
        // True means the Escape was used up, false lets it go on to clear the search. The hook is
        // asked both times, hence two steps below.
        return stepsBack;
    };
    type(QStringLiteral("cal"));
    drain();
    press(Qt::Key_Escape);
    EXPECT_EQ(keys().text(), QStringLiteral("cal"));  // used up by the step back
    stepsBack = false;
    press(Qt::Key_Escape);
    EXPECT_TRUE(keys().text().isEmpty());
    EXPECT_EQ(steps, 2);
    EXPECT_EQ(launcher->phase(), LauncherController::Phase::open);
}

TEST_F(InputControllerTest, ASpaceFocusesTheFieldWithoutSearchingAndEscapeClearsIt) {
    openLauncher();
    int begins = 0;
    input().onSearchBegins = [&] { ++begins; };
    type(QStringLiteral(" "));
    drain();
    EXPECT_TRUE(grid().searchField()->isFocused());
    // Blank text shows in the field but makes no query, so the pages stay and no search is
    // announced.
    EXPECT_FALSE(input().isSearching());
    EXPECT_FALSE(grid().results());
    EXPECT_EQ(begins, 0);
    press(Qt::Key_Escape);
    EXPECT_TRUE(keys().text().isEmpty());
    EXPECT_EQ(launcher->phase(), LauncherController::Phase::open);
    // A search begins once, however many keys it takes.
    type(QStringLiteral("ca"));
    drain();
    type(QStringLiteral("l"));
    drain();
    EXPECT_EQ(begins, 1);
}

// Never blocking a key

TEST_F(InputControllerTest, AnOlderSearchIsDroppedWhenANewerKeyCameFirst) {
    auto searches = std::make_shared<test::ManualExecutor>(clock);
    openLauncher(searches);
    type(QStringLiteral("c"));
    EXPECT_EQ(searches->runUntilIdle(), 1);  // its result waits on the main queue
    type(QStringLiteral("hes"));
    drain();  // the result for "c" arrives after more was typed: dropped
    EXPECT_FALSE(grid().results());
    // The search for the newer text is still waiting on its executor, so the controller must go on
    // reporting it as pending after dropping the old result.
    EXPECT_TRUE(input().searchPending());
    // The three keys typed meanwhile made one search, of the newest text.
    EXPECT_EQ(searches->runUntilIdle(), 1);
    drain();
    EXPECT_EQ(results(), std::vector<std::string>{"Chess"});
    EXPECT_FALSE(input().searchPending());
}

TEST_F(InputControllerTest, KeysPressedBeforeTheResultsArriveActOnThem) {
    auto searches = std::make_shared<test::ManualExecutor>(clock);
    openLauncher(searches);
    type(QStringLiteral("cal"));
    // Neither key has results to act on yet, so both wait. Once the results are in, the selection
    // starts at Calculator, Right moves it to Calendar and Return opens that one.
    press(Qt::Key_Right);
    press(Qt::Key_Return);
    EXPECT_TRUE(activated.empty());
    searches->runUntilIdle();
    drain();
    EXPECT_EQ(activated, std::vector<std::string>{"Calendar"});
    // Hiding forgets keys still waiting.
    type(QStringLiteral("ch"));
    press(Qt::Key_Return);
    launcher->hide(false);
    step(1);
    // The search may still run after hiding, but its results must not bring back the grid's
    // results or the forgotten Return.
    searches->runUntilIdle();
    drain();
    EXPECT_EQ(activated, std::vector<std::string>{"Calendar"});
    EXPECT_FALSE(grid().results());
}

// Records and the index

TEST_F(InputControllerTest, OnlyTheNewestIndexIsInstalledAndASearchRunsAgainWithIt) {
    auto indexes = std::make_shared<HeldExecutor>();
    openLauncher(nullptr, indexes);
    // The build asked for while opening; searches run at once in this test and only index builds
    // are held.
    ASSERT_EQ(indexes->jobs.size(), 1u);
    indexes->run(0);
    drain();
    type(QStringLiteral("zeb"));
    drain();
    EXPECT_EQ(results(), std::vector<std::string>());

    auto withZebra = installedApps();
    withZebra.push_back(app("zebra", "Zebra"));
    input().setRecords(withZebra);
    input().setRecords(installedApps());
    ASSERT_EQ(indexes->jobs.size(), 2u);
    // The second finishes first; the first, late, is dropped.
    indexes->run(1);
    indexes->run(0);
    drain();
    // Opening asked for generation 1, the list with the zebra for 2 and the list without it for 3.
    // Finishing last does not help generation 2.
    EXPECT_EQ(input().indexGeneration(), 3u);
    EXPECT_EQ(input().index().entries().size(), installedApps().size());
    EXPECT_EQ(results(), std::vector<std::string>());

    input().setRecords(withZebra);
    indexes->run(0);
    drain();
    EXPECT_EQ(results(), std::vector<std::string>{"Zebra"});  // searched again with the new index
}

// Held while a first frame is on its way, a new list's index is built once let go, or at once
// when a search begins; the records themselves change at once.
TEST_F(InputControllerTest, AHeldIndexIsBuiltOnceLetGoOrOnceASearchBegins) {
    auto indexes = std::make_shared<HeldExecutor>();
    openLauncher(nullptr, indexes);
    indexes->run(0);
    drain();
    auto withZebra = installedApps();
    withZebra.push_back(app("zebra", "Zebra"));

    input().holdIndexing(true);
    input().setRecords(withZebra);
    EXPECT_TRUE(indexes->jobs.empty());
    // The new record can be looked up although no build has even been queued.
    EXPECT_TRUE(input().records().contains(withZebra.back().identity));
    input().holdIndexing(false);
    ASSERT_EQ(indexes->jobs.size(), 1u);
    indexes->run(0);
    drain();
    EXPECT_EQ(input().index().entries().size(), withZebra.size());

    input().holdIndexing(true);
    input().setRecords(installedApps());
    input().setRecords(withZebra);
    EXPECT_TRUE(indexes->jobs.empty());
    type(QStringLiteral("zeb"));
    // Typing ends the hold by itself, as a search needs a current index.
    EXPECT_FALSE(input().indexingHeld());
    ASSERT_EQ(indexes->jobs.size(), 1u);  // only the newest list
    indexes->run(0);
    drain();
    EXPECT_EQ(results(), std::vector<std::string>{"Zebra"});
    input().holdIndexing(false);
    // The hold had already ended and its build was already made, so letting go again must not
    // queue another.
    EXPECT_TRUE(indexes->jobs.empty());
}

TEST_F(InputControllerTest, MatchesWhoseRecordsAreGoneAreSkipped) {
    auto indexes = std::make_shared<HeldExecutor>();
    openLauncher(nullptr, indexes);
    indexes->run(0);
    drain();
    // The records change at once, the index only when its build is done.
    input().setRecords({});
    type(QStringLiteral("chess"));
    drain();
    ASSERT_TRUE(grid().results());
    EXPECT_EQ(results(), std::vector<std::string>());
    EXPECT_EQ(grid().selection(), std::nullopt);
    EXPECT_FALSE(GridViewTestAccess(grid()).noResultsLayer()->isHidden());
}

TEST_F(InputControllerTest, CustomNamesFindAppsByBothNamesAndHiddenAppsNotAtAll) {
    openLauncher();
    // The first argument gives custom names by identity, the second the hidden apps. Results carry
    // the custom name even when the query matched the original one, as "calcu" does.
    input().setLayoutNames({{calculator.identity, "Sums"}}, {chess.identity});
    drain();
    for (const char* query : {"sums", "calcu"}) {
        keys().clear();
        type(QString::fromLatin1(query));
        drain();
        EXPECT_EQ(results(), std::vector<std::string>{"Sums"}) << query;
    }
    keys().clear();
    type(QStringLiteral("chess"));
    drain();
    EXPECT_EQ(results(), std::vector<std::string>());
    // Unchanged names: nothing is built again.
    const auto generation = input().indexGeneration();
    input().setLayoutNames({{calculator.identity, "Sums"}}, {chess.identity});
    EXPECT_EQ(input().indexGeneration(), generation);
}

TEST_F(InputControllerTest, OfTwoRecordsWithOneIdentityTheFirstIsSearched) {
    openLauncher();
    AppRecord twin = calculator;
    // Same identity, other name: if the later record won, the result would be titled Abacus.
    twin.displayName = "Abacus";
    auto records = installedApps();
    records.push_back(twin);
    input().setRecords(records);
    drain();
    type(QStringLiteral("calc"));
    drain();
    EXPECT_EQ(results(), std::vector<std::string>{"Calculator"});
}

TEST_F(InputControllerTest, TheIndexLogLine) {
    // Both 12.25 and 0.75 are exact in binary, so they are true ties at one decimal and go to the
    // even digit: 12.2, not 12.3, and 0.8.
    EXPECT_EQ(InputController::indexedMessage(1000, 12.25), "search: indexed 1000 apps in 12.2 ms");
    EXPECT_EQ(InputController::indexedMessage(3, 0.75), "search: indexed 3 apps in 0.8 ms");
    EXPECT_EQ(InputController::indexedMessage(0, 0), "search: indexed 0 apps in 0.0 ms");
}

// Usage, activation, the caret

TEST_F(InputControllerTest, LastUseIsTheLaterOfTheFinderAndALaunchHere) {
    openLauncher();
    const Date earlier = Date{} + 1000h, later = Date{} + 2000h;
    // The two sources are crossed: for Chess the system's date is the later one, for Camera the
    // launch noted here. Neither source may simply override the other.
    input().setSpotlightLastUsed({{chess.identity.path, later}, {camera.identity.path, earlier}});
    input().noteLaunch(chess.identity.path, earlier);
    input().noteLaunch(camera.identity.path, later);
    EXPECT_EQ(input().lastUsed(chess.identity), later);
    EXPECT_EQ(input().lastUsed(camera.identity), later);
    EXPECT_EQ(input().lastUsed(calendar.identity), std::nullopt);
    // By path: another bundle identifier at the same place has the same uses.
    EXPECT_EQ(input().lastUsed(AppIdentity(std::nullopt, chess.identity.path)), later);
}

TEST_F(InputControllerTest, ReturnOpensSeveralMarkedAppsOrTheSelectedFolder) {
    openLauncher();
    const Uuid folderID = Uuid::random();
    GridView::Pages pages = test::fixturePages(4, 35);
    // The folder comes first, so the page reads folder, App 1, App 2, App 3, App 4.
    pages[0].insert(pages[0].begin(), GridView::Item::folder(folderID, {chess}, QStringLiteral("Games")));
    grid().setPages(pages);
    press(Qt::Key_Return);  // nothing selected
    EXPECT_TRUE(activated.empty());
    // With nothing selected, an arrow selects the first item instead of moving.
    press(Qt::Key_Down);
    EXPECT_EQ(grid().selection(), (GridPosition{0, 0}));
    press(Qt::Key_Return);
    EXPECT_EQ(activated, std::vector<std::string>{"folder"});
    activated.clear();
    grid().setMarked({pages[0][0].id(), pages[0][1].id(), pages[0][3].id()});
    press(Qt::Key_Return);
    // Marked items go before the selection, and the marked folder is left out: places 1 and 3 are
    // App 1 and App 3.
    EXPECT_EQ(activated, (std::vector<std::string>{"App 1", "App 3"}));
}

TEST_F(InputControllerTest, KeysNeitherMoveNorTurnPagesUnderADrag) {
    openLauncher();
    // Fifty items fill a second page, so the page keys would have somewhere to go if the drag did
    // not stop them.
    grid().setPages(test::fixturePages(50, 35));
    press(Qt::Key_Down);
    const auto& item = grid().pages()[0][0];
    GridViewTestAccess(grid()).beginDrag(item, GridViewTestAccess(grid()).iconLayer(item.id()), QPointF(300, 300),
                                         QPointF(300, 300));
    ASSERT_TRUE(grid().isDragging());
    press(Qt::Key_PageDown);
    press(Qt::Key_Right);
    press(Qt::Key_End);
    EXPECT_EQ(grid().currentPage(), 0);
    type(QStringLiteral("app"));
    drain();
    EXPECT_FALSE(grid().results());  // waits for the drag's end
    GridViewTestAccess(grid()).cancelSession();
    // No drain is needed here: the results had already arrived and were kept back until the drag
    // ended.
    EXPECT_TRUE(grid().results());
}

TEST_F(InputControllerTest, TheCaretOfTheFieldAnchorsTheInputMethod) {
    openLauncher();
    const QRectF field = keys().accessibilityFieldFrame();
    ASSERT_FALSE(field.isEmpty());
    const QRectF empty = keys().firstRect({0, 0});
    type(QStringLiteral("calc"));
    drain();
    const QRectF typed = keys().firstRect({0, 0});
    EXPECT_TRUE(field.contains(empty)) << "field " << field.x() << "," << field.y();
    EXPECT_TRUE(field.contains(typed));
    // Four letters must push the caret clearly to the right, so a rectangle that ignores the text
    // would not pass.
    EXPECT_GT(typed.x(), empty.x() + 10);
    const QPoint origin = keys().mapToGlobal(QPoint(0, 0));
    // Qt wants this rectangle in the widget's own coordinates, while firstRect answers in global
    // ones, so the view's origin is taken off.
    EXPECT_EQ(keys().inputMethodQuery(Qt::ImCursorRectangle).toRectF(), typed.translated(-origin.x(), -origin.y()));
}

TEST_F(InputControllerTest, ClickingTheFieldFocusesItAndHidingResetsEverything) {
    openLauncher();
    ASSERT_TRUE(grid().onSearchFieldClick);
    // Calls the grid's click handler directly, without a mouse event.
    grid().onSearchFieldClick();
    EXPECT_TRUE(grid().searchField()->isFocused());
    EXPECT_FALSE(grid().searchField()->caretLayer()->isHidden());
    type(QStringLiteral("cal"));
    drain();
    launcher->hide(true);
    // Lets the hiding animation finish before the reset state is checked.
    step(1);
    EXPECT_TRUE(keys().text().isEmpty());
    EXPECT_FALSE(grid().results());
    EXPECT_FALSE(grid().searchField()->isFocused());
    EXPECT_EQ(grid().selection(), std::nullopt);
}
