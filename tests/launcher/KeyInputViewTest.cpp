/*
 * Drives a KeyInputView with hand-built key, input-method and focus events and checks the text,
 * composition and commands that result. Events are sent synchronously, so an expectation can
 * follow directly on the event it checks. The view reports to a Recorder whose lists keep growing,
 * so a test clears them before a step it wants to measure on its own. The clipboard belongs to the
 * whole process, not to the fixture, so a test that pastes sets its content first.
 */
#include "Kestrane/launcher/KeyInputView.h"

#include "LauncherTestApplication.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QTextBoundaryFinder>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace kestrane;

namespace {

// Records what the view tells its owner.
class Recorder final : public KeyInputViewDelegate {
public:
    // One entry per notification, committed text left of the bar and composition right of it. A
    // lone "|" therefore means that both are empty, and the size of the list counts the changes
    // reported.
    void keyInputDidChangeText(KeyInputView& view) override { texts.push_back(view.text() + u'|' + view.markedText()); }
    void keyInput(KeyInputView&, const KeyInputCommand& command) override { commands.push_back(command); }
    void keyInput(KeyInputView&, bool down) override { options.push_back(down); }
    std::optional<QRectF> keyInputCaretRect(const KeyInputView&) override { return caret; }

    std::vector<QString> texts;
    std::vector<KeyInputCommand> commands;
    std::vector<bool> options;
    // In screen coordinates. Empty until a test sets it, which is how the owner says that it has
    // no caret to offer.
    std::optional<QRectF> caret;
};

// Passed as native modifiers, because Qt::KeyboardModifiers has no flag for Caps Lock.
constexpr quint32 capsLock = 0x2;

class KeyInputViewTest : public ::testing::Test {
protected:
    // Runs before the first fixture is built: its QWidget members cannot be constructed without an
    // application object.
    static void SetUpTestSuite() { test::ensureLauncherApplication(); }
    void SetUp() override {
        view.setDelegate(&recorder);
        window.resize(400, 300);
        view.setParent(&window);
        // The offset keeps the view's origin apart from the window's, so mixing up the two
        // coordinate systems would show in the caret test.
        view.move(40, 30);
    }

    // As Qt delivers a key: modifiers as held before the key (a modifier key's own flag is
    // toggled by QKeyEvent itself).
    void press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, const QString& text = {},
               quint32 native = 0) {
        QKeyEvent event(QEvent::KeyPress, key, modifiers, 0, 0, native, text);
        // sendEvent delivers before it returns and does not take ownership, so the event may live
        // on the stack.
        QCoreApplication::sendEvent(&view, &event);
    }
    // When a modifier key is released its own flag is passed as still held: Key_Alt with
    // AltModifier reads back from the event as no modifier.
    void release(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, quint32 native = 0) {
        QKeyEvent event(QEvent::KeyRelease, key, modifiers, 0, 0, native);
        QCoreApplication::sendEvent(&view, &event);
    }
    void type(const QString& text) {
        // The key code stays Key_A whatever the character, since the view types the event's text.
        // The loop goes by UTF-16 code unit, so U+1F600 arrives as two presses, one for each
        // surrogate.
        for (QChar c : text) press(Qt::Key_A, Qt::NoModifier, QString(c));
    }
    // An input method's event: the new composition, with its caret, and what it commits.
    void compose(const QString& preedit, int caret = -1, const QString& commit = {}, int replaceFrom = 0,
                 int replaceLength = 0) {
        QList<QInputMethodEvent::Attribute> attributes;
        // A negative caret means the end of the composition. The length of 1 makes the cursor
        // visible; Qt reads 0 as hidden.
        if (!preedit.isEmpty())
            attributes.append({QInputMethodEvent::Cursor, caret < 0 ? static_cast<int>(preedit.size()) : caret, 1});
        QInputMethodEvent event(preedit, attributes);
        // A replacement length alone is enough, so that an event can delete without committing.
        // The start counts from the caret: -1 with length 1 is the code unit just before it.
        if (!commit.isEmpty() || replaceLength > 0) event.setCommitString(commit, replaceFrom, replaceLength);
        QCoreApplication::sendEvent(&view, &event);
    }

    // Declared before the view so that it is destroyed after it. The view then leaves its parent
    // first; the other way round the window would delete a child that was never allocated on the
    // heap.
    QWidget window;
    KeyInputView view;
    Recorder recorder;
};

}  // namespace

TEST_F(KeyInputViewTest, NeverPaintsNorTakesAClickButTakesTheKeyboardAndInputMethods) {
    EXPECT_TRUE(view.testAttribute(Qt::WA_TransparentForMouseEvents));
    EXPECT_TRUE(view.testAttribute(Qt::WA_InputMethodEnabled));
    EXPECT_EQ(view.focusPolicy(), Qt::StrongFocus);
    EXPECT_TRUE(view.inputMethodQuery(Qt::ImEnabled).toBool());
    // Tab does not move the keyboard away, nor type.
    press(Qt::Key_Tab, Qt::NoModifier, QStringLiteral("\t"));
    // The press carried a tab as its text, so appending event text unfiltered would fail here.
    EXPECT_TRUE(view.text().isEmpty());
    EXPECT_TRUE(recorder.commands.empty());
}

// The modifiers do not act alike on every key. Shift silences a plain arrow or Page Down but not
// Control with Left, Alt silences an arrow but not Return or Escape, and the keypad flag makes no
// difference to an arrow or Enter.
TEST_F(KeyInputViewTest, KeysBecomeCommands) {
    using C = KeyInputCommand;
    const struct {
        int key;
        Qt::KeyboardModifiers modifiers;
        std::optional<KeyInputCommand> command;
    } cases[] = {
        {Qt::Key_Left, Qt::NoModifier, C::move(GridDirection::left)},
        {Qt::Key_Right, Qt::KeypadModifier, C::move(GridDirection::right)},
        {Qt::Key_Up, Qt::NoModifier, C::move(GridDirection::up)},
        {Qt::Key_Down, Qt::NoModifier, C::move(GridDirection::down)},
        {Qt::Key_Left, Qt::ShiftModifier, std::nullopt},  // would extend a selection
        {Qt::Key_Right, Qt::AltModifier, std::nullopt},
        {Qt::Key_Return, Qt::NoModifier, C::activate()},
        {Qt::Key_Enter, Qt::KeypadModifier, C::activate()},
        {Qt::Key_Return, Qt::AltModifier, C::activate()},
        {Qt::Key_Escape, Qt::NoModifier, C::cancel()},
        {Qt::Key_Escape, Qt::AltModifier, C::cancel()},
        {Qt::Key_PageUp, Qt::NoModifier, C::page(-1)},
        {Qt::Key_PageDown, Qt::NoModifier, C::page(+1)},
        {Qt::Key_PageDown, Qt::ShiftModifier, std::nullopt},
        {Qt::Key_Home, Qt::NoModifier, C::firstPage()},
        {Qt::Key_End, Qt::NoModifier, C::lastPage()},
        // Control stands for Command.
        {Qt::Key_Right, Qt::ControlModifier, C::page(+1)},
        {Qt::Key_Left, Qt::ControlModifier | Qt::ShiftModifier, C::page(-1)},
        {Qt::Key_Up, Qt::ControlModifier, std::nullopt},
        {Qt::Key_Down, Qt::ControlModifier, std::nullopt},
        {Qt::Key_Home, Qt::ControlModifier, std::nullopt},
        {Qt::Key_Delete, Qt::NoModifier, std::nullopt},
        {Qt::Key_F5, Qt::NoModifier, std::nullopt},
    };
    for (const auto& c : cases) {
        recorder.commands.clear();
        press(c.key, c.modifiers);
        const std::vector<KeyInputCommand> expected =
            c.command ? std::vector<KeyInputCommand>{*c.command} : std::vector<KeyInputCommand>{};
        // Comparing whole lists also catches a command that is sent twice, and one sent where the
        // row expects none.
        EXPECT_EQ(recorder.commands, expected) << "key " << c.key << " modifiers " << c.modifiers.toInt();
    }
    EXPECT_TRUE(recorder.texts.empty());
}

TEST_F(KeyInputViewTest, TypedKeysAppendAndControlKeysNeverType) {
    type(QStringLiteral("ca"));
    press(Qt::Key_L, Qt::ShiftModifier, QStringLiteral("L"));
    EXPECT_EQ(view.text(), QStringLiteral("caL"));
    // Control has to block typing whether the event carries a control character, as here, or a
    // printable letter, as in the next press. Delete brings its own character with no modifier at
    // all.
    press(Qt::Key_X, Qt::ControlModifier, QStringLiteral("\x18"));
    press(Qt::Key_A, Qt::ControlModifier, QStringLiteral("a"));
    press(Qt::Key_Delete, Qt::NoModifier, QStringLiteral("\x7f"));
    EXPECT_EQ(view.text(), QStringLiteral("caL"));
    // One change for each of the three letters; the refused keys report nothing.
    EXPECT_EQ(recorder.texts.size(), 3u);
}

TEST_F(KeyInputViewTest, BackspaceTakesAWholeCharacterAndNothingFromNothing) {
    press(Qt::Key_Backspace);
    EXPECT_TRUE(recorder.texts.empty());  // nothing typed: no change
    // A flag is two code points, "é" here a letter and a combining accent.
    view.insertText(QStringLiteral("e\u0301\U0001F1EF\U0001F1F5"));
    // The text is six code units long: two for the accented letter and four for the flag. This
    // press takes the last four together, the next one the remaining two.
    press(Qt::Key_Backspace);
    EXPECT_EQ(view.text(), QStringLiteral("e\u0301"));
    press(Qt::Key_Backspace);
    EXPECT_EQ(view.text(), QString());
    // The insertion and two deletions; the first Backspace, on empty text, added nothing.
    EXPECT_EQ(recorder.texts.size(), 3u);
}

TEST_F(KeyInputViewTest, ControlBackspaceEmptiesEvenAnEmptyTextOnce) {
    // Unlike plain Backspace, this reports a change even when there was nothing to delete.
    press(Qt::Key_Backspace, Qt::ControlModifier);
    EXPECT_EQ(recorder.texts, std::vector<QString>{QStringLiteral("|")});
    type(QStringLiteral("abc"));
    recorder.texts.clear();
    press(Qt::Key_Backspace, Qt::ControlModifier);
    // Three letters go in a single change, not one change per letter.
    EXPECT_EQ(recorder.texts, std::vector<QString>{QStringLiteral("|")});
}

// Trailing spaces go first, then the word before them, and the space in front of that word stays:
// "foo bar  " becomes "foo ". Text made of spaces alone is emptied. A tab also ends a word and is
// kept.
TEST_F(KeyInputViewTest, AltBackspaceDeletesAWordAndTheSpacesAfterIt) {
    const struct {
        QString before, after;
    } cases[] = {
        {QStringLiteral("foo bar  "), QStringLiteral("foo ")},
        {QStringLiteral("foo bar"), QStringLiteral("foo ")},
        {QStringLiteral("   "), QString()},
        {QStringLiteral("word"), QString()},
        {QStringLiteral("a\tb"), QStringLiteral("a\t")},
    };
    for (const auto& c : cases) {
        view.clear();
        view.insertText(c.before);
        // insertText drops tabs; the paste path keeps them.
        if (c.before.contains(u'\t')) {
            QGuiApplication::clipboard()->setText(c.before);
            view.clear();
            press(Qt::Key_V, Qt::ControlModifier);
        }
        press(Qt::Key_Backspace, Qt::AltModifier);
        EXPECT_EQ(view.text(), c.after) << c.before.toStdString();
    }
}

TEST_F(KeyInputViewTest, PastingDropsLineBreaksAndInsertingAlsoTabs) {
    QGuiApplication::clipboard()->setText(QStringLiteral("a\r\nb\tc\u2028d"));
    type(QStringLiteral(">"));
    press(Qt::Key_V, Qt::ControlModifier);
    // The carriage return, the line feed and U+2028 are gone, while the tab between b and c is
    // still there.
    EXPECT_EQ(view.text(), QStringLiteral(">ab\tcd"));
    view.clear();
    // An input method's commit follows the stricter rule of insertText, so here the tab is lost
    // too.
    compose({}, -1, QStringLiteral("a\r\nb\tc"));
    EXPECT_EQ(view.text(), QStringLiteral("abc"));
    // Nothing to paste: nothing happens.
    QGuiApplication::clipboard()->clear();
    recorder.texts.clear();
    press(Qt::Key_V, Qt::ControlModifier);
    EXPECT_TRUE(recorder.texts.empty());
}

TEST_F(KeyInputViewTest, ControlKeysGoToTheInputMethodWhileItComposes) {
    QGuiApplication::clipboard()->setText(QStringLiteral("pasted"));
    compose(QStringLiteral("かめ"));
    recorder.texts.clear();
    // With no composition these two keys would paste and turn the page. Acting on them now would
    // change the text or the page underneath the input method.
    press(Qt::Key_V, Qt::ControlModifier);
    press(Qt::Key_Right, Qt::ControlModifier);
    EXPECT_TRUE(recorder.texts.empty());
    EXPECT_TRUE(recorder.commands.empty());
    EXPECT_EQ(view.markedText(), QStringLiteral("かめ"));
}

TEST_F(KeyInputViewTest, AHugePasteOrCommitIsCutAtACharacterBoundary) {
    // 20 MB of a letter with a combining accent: two code units per character.
    const QString huge = QString(QStringLiteral("e\u0301")).repeated(5'000'000);
    QGuiApplication::clipboard()->setText(huge);
    press(Qt::Key_V, Qt::ControlModifier);
    ASSERT_LE(view.text().size(), KeyInputView::maximumLength);
    // With two code units per character, a cut that spares the last one can fall one unit short of
    // the limit.
    EXPECT_GE(view.text().size(), KeyInputView::maximumLength - 1);
    // A cut inside a character would leave a bare "e" at the end.
    EXPECT_TRUE(view.text().endsWith(QStringLiteral("e\u0301")));
    // Full: nothing more is typed, composed or pasted.
    type(QStringLiteral("x"));
    compose(QStringLiteral("か"));
    EXPECT_FALSE(view.text().contains(u'x'));
    EXPECT_TRUE(view.markedText().isEmpty());

    view.clear();
    // An odd count, so the input itself already ends in a bare "e"; that letter must not be what
    // the result ends with.
    compose({}, -1, huge.left(4'000'001));
    EXPECT_LE(view.text().size(), KeyInputView::maximumLength);
    EXPECT_TRUE(view.text().endsWith(QStringLiteral("e\u0301")));
    view.clear();
    compose(huge.left(3001));
    EXPECT_LE(view.markedText().size(), KeyInputView::maximumLength);
    EXPECT_TRUE(view.markedText().endsWith(QStringLiteral("e\u0301")));
    // The input method can ask for the same limit that the view enforces.
    EXPECT_EQ(view.inputMethodQuery(Qt::ImMaximumTextLength).toInt(), KeyInputView::maximumLength);

    // Line breaks are dropped however many come first, and a character across the places where
    // the text is read in parts stays whole.
    view.clear();
    // With 1999 breaks the letter sits at index 1999 and its accent at 2000, so a cut at 2000
    // would part them; the next two counts start the character on that index and just past it. The
    // count of 50'000 shows that dropped breaks use up no room in the text.
    for (const qsizetype breaks : {qsizetype{1999}, qsizetype{2000}, qsizetype{2001}, qsizetype{50'000}}) {
        QGuiApplication::clipboard()->setText(QString(breaks, u'\n') + QStringLiteral("e\u0301\U0001F1EF\U0001F1F5x"));
        press(Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(view.text(), QStringLiteral("e\u0301\U0001F1EF\U0001F1F5x")) << breaks;
        view.clear();
    }
}

TEST_F(KeyInputViewTest, ACompositionIsUnderwayUntilCommittedOrEmptied) {
    type(QStringLiteral("\U0001F600"));  // two code units before the composition
    compose(QStringLiteral("かめら"), 1);
    EXPECT_TRUE(view.hasMarkedText());
    // Ranges count UTF-16 units over the text and composition together: the emoji fills 0 and 1,
    // so three kana start at 2. The caret after the first of them is at 2 + 1 = 3.
    EXPECT_EQ(view.markedRange(), (TextRange{2, 3}));
    EXPECT_EQ(view.selectedRange(), (TextRange{3, 0}));
    TextRange actual;
    const QString whole = QStringLiteral("\U0001F600かめら");
    // Ten units from 1 reach past the end at 5, so the range is shortened to {1, 4} and reported
    // through the second argument. It begins inside the emoji's surrogate pair and is not widened
    // to take in the whole character.
    EXPECT_EQ(view.attributedSubstring({1, 10}, &actual), whole.mid(1));
    EXPECT_EQ(actual, (TextRange{1, 4}));
    // Committed in another form: the composition ends.
    compose({}, -1, QStringLiteral("カメラ"));
    EXPECT_EQ(view.text(), QStringLiteral("\U0001F600カメラ"));
    EXPECT_FALSE(view.hasMarkedText());
    EXPECT_EQ(view.markedRange(), (TextRange{TextRange::notFound, 0}));
    // Two units of emoji and three of katakana put the caret at 5, the end of the text.
    EXPECT_EQ(view.selectedRange(), (TextRange{5, 0}));
    // Emptied: it ends without committing, and so does an empty event while nothing is composed.
    compose(QStringLiteral("え"));
    compose({});
    EXPECT_EQ(view.text(), QStringLiteral("\U0001F600カメラ"));
    EXPECT_FALSE(view.hasMarkedText());
    const auto changes = recorder.texts.size();
    compose({});
    EXPECT_EQ(recorder.texts.size(), changes);
    // Unmarking keeps the composition as it stands.
    compose(QStringLiteral("ね"));
    view.unmarkText();
    EXPECT_EQ(view.text(), QStringLiteral("\U0001F600カメラね"));
}

TEST_F(KeyInputViewTest, OneEventThatCommitsAndComposesIsOneChange) {
    compose(QStringLiteral("하"));
    recorder.texts.clear();
    compose(QStringLiteral("ㄴ"), -1, QStringLiteral("하"));
    // A single entry means that the owner never sees a state between the commit and the new
    // composition.
    EXPECT_EQ(recorder.texts, std::vector<QString>{QStringLiteral("하|ㄴ")});
}

TEST_F(KeyInputViewTest, ReplacementRangesRewriteTheTypedTextInsteadOfDuplicatingIt) {
    // A Vietnamese engine with surrounding text: it reads what was typed, deletes the letter it
    // rewrites and commits the new one.
    type(QStringLiteral("Vie"));
    EXPECT_EQ(view.inputMethodQuery(Qt::ImSurroundingText).toString(), QStringLiteral("Vie"));
    EXPECT_EQ(view.inputMethodQuery(Qt::ImCursorPosition).toInt(), 3);
    EXPECT_EQ(view.inputMethodQuery(Qt::ImAnchorPosition).toInt(), 3);
    // The caret is at 3, so the replaced range is {2, 1}, the "e".
    compose({}, -1, QStringLiteral("ê"), -1, 1);
    EXPECT_EQ(view.text(), QStringLiteral("Viê"));
    compose({}, -1, QStringLiteral("ệt"), -1, 1);
    EXPECT_EQ(view.text(), QStringLiteral("Việt"));
    // Deleting alone, and ranges that reach outside the text, stay inside it.
    compose({}, -1, {}, -2, 1);
    // From the caret at 4, two back is index 2: the accented vowel goes and the "t" after it
    // stays.
    EXPECT_EQ(view.text(), QStringLiteral("Vit"));
    // From the caret at 3 the range would run from -7 to 13; held to the text it covers 0 to 3,
    // which is everything.
    compose({}, -1, QStringLiteral("x"), -10, 20);
    EXPECT_EQ(view.text(), QStringLiteral("x"));
    // The same through the client operations.
    view.insertText(QStringLiteral("yz"), {0, 1});
    // Here the range counts from the start of the text, not from the caret, so {0, 1} is the "x".
    EXPECT_EQ(view.text(), QStringLiteral("yz"));
}

// Clearing during a composition makes the view wait for one late commit. The wait ends with that
// commit, with a typed key or with a new composition, whichever comes first; if it lasted longer,
// it would swallow something the user meant to enter.
TEST_F(KeyInputViewTest, ACommitAfterADiscardedCompositionIsDroppedUntilTheNextKey) {
    // Hangul commits what was pending when the cleared search resets it, a moment later.
    compose(QStringLiteral("한"));
    view.clear();
    EXPECT_TRUE(view.dropsStaleCommit());
    compose({}, -1, QStringLiteral("한"));
    EXPECT_TRUE(view.text().isEmpty());
    // Only that one: the next commit is the user's.
    compose({}, -1, QStringLiteral("가"));
    EXPECT_EQ(view.text(), QStringLiteral("가"));

    // A key of the user's own, or a new composition, ends the wait.
    view.clear();
    compose(QStringLiteral("ㄱ"));
    view.clear();
    type(QStringLiteral("1"));
    compose({}, -1, QStringLiteral("나"));
    // The "1" ended the wait, so the commit after it is kept.
    EXPECT_EQ(view.text(), QStringLiteral("1나"));
    view.clear();
    compose(QStringLiteral("ㄷ"));
    view.clear();
    compose(QStringLiteral("ㄹ"));
    compose({}, -1, QStringLiteral("라"));
    EXPECT_EQ(view.text(), QStringLiteral("라"));
    // Clearing what was committed discards nothing: nothing is dropped after it.
    view.clear();
    EXPECT_FALSE(view.dropsStaleCommit());
    compose({}, -1, QStringLiteral("마"));
    EXPECT_EQ(view.text(), QStringLiteral("마"));
}

TEST_F(KeyInputViewTest, AltAloneIsTheOptionKey) {
    press(Qt::Key_Alt);  // Qt adds Alt to a press of Alt
    EXPECT_TRUE(view.optionDown());
    press(Qt::Key_Shift, Qt::AltModifier);
    release(Qt::Key_Shift, Qt::AltModifier | Qt::ShiftModifier);
    release(Qt::Key_Alt, Qt::AltModifier);
    // Alt down gives true, Shift joining it false, Shift released with Alt still held true again,
    // and Alt released false.
    EXPECT_EQ(recorder.options, (std::vector<bool>{true, false, true, false}));
    // With Caps Lock on, never alone; with Control, Meta or a keypad key neither.
    recorder.options.clear();
    press(Qt::Key_Alt, Qt::NoModifier, {}, capsLock);
    release(Qt::Key_Alt, Qt::AltModifier, capsLock);
    // Option never counted as down, so there was no transition to report, not even a false on
    // release.
    EXPECT_TRUE(recorder.options.empty());
    EXPECT_FALSE(KeyInputView::isOptionAlone(Qt::AltModifier | Qt::ControlModifier, 0));
    EXPECT_FALSE(KeyInputView::isOptionAlone(Qt::AltModifier | Qt::MetaModifier, 0));
    EXPECT_FALSE(KeyInputView::isOptionAlone(Qt::AltModifier | Qt::KeypadModifier, 0));
    EXPECT_TRUE(KeyInputView::isOptionAlone(Qt::AltModifier, 0x10));  // Num Lock counts for nothing
}

TEST_F(KeyInputViewTest, OptionHeldWhileTheKeyboardLeavesIsLetGo) {
    press(Qt::Key_Alt);
    ASSERT_TRUE(view.optionDown());
    // The release of Alt will go to whatever has the keyboard next, so losing focus has to end the
    // held state. The event is sent directly and needs no real change of focus.
    QFocusEvent out(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
    QCoreApplication::sendEvent(&view, &out);
    EXPECT_FALSE(view.optionDown());
    EXPECT_EQ(recorder.options, (std::vector<bool>{true, false}));
}

TEST_F(KeyInputViewTest, TheCandidateWindowOpensAtTheFieldsCaret) {
    window.move(100, 50);
    const QPoint origin = view.mapToGlobal(QPoint(0, 0));
    recorder.caret = QRectF(origin.x() + 200, origin.y() + 12, 2, 18);
    // Screen coordinates, handed through as the owner gave them. The range does not matter: {0, 3}
    // is asked of an empty text.
    EXPECT_EQ(view.firstRect({0, 3}), *recorder.caret);
    // Qt wants this one relative to the widget, so the view's origin on screen is subtracted.
    EXPECT_EQ(view.inputMethodQuery(Qt::ImCursorRectangle).toRectF(), QRectF(200, 12, 2, 18));
    // Without a caret (no window), the zero rectangle.
    recorder.caret.reset();
    EXPECT_EQ(view.firstRect({0, 0}), QRectF());
    view.setDelegate(nullptr);
    EXPECT_EQ(view.firstRect({0, 0}), QRectF());
    type(QStringLiteral("x"));
    EXPECT_EQ(view.text(), QStringLiteral("x"));  // no owner: still kept, told to nobody
}

TEST_F(KeyInputViewTest, StandsInForTheSearchFieldTowardsAccessibility) {
    compose(QStringLiteral("め"), -1, QStringLiteral("か"));
    view.accessibilityFieldFrame = [] { return QRectF(300, 40, 500, 36); };
    QAccessibleInterface* element = QAccessible::queryAccessibleInterface(&view);
    ASSERT_NE(element, nullptr);
    EXPECT_EQ(element->role(), QAccessible::EditableText);
    EXPECT_EQ(element->text(QAccessible::Name), QStringLiteral("Search"));
    // The value joins the committed text and the composition, so what is still being composed can
    // be read out too.
    EXPECT_EQ(element->text(QAccessible::Value), QStringLiteral("かめ"));
    // The rectangle comes from the callback, not from the view's own place at 40, 30 in the
    // window.
    EXPECT_EQ(element->rect(), QRect(300, 40, 500, 36));
}
