#include "Kestrane/launcher/KeyInputView.h"
#include "Kestrane/common/MainThread.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QInputMethod>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QTextBoundaryFinder>
#include <QThread>

#include <algorithm>
#include <cstdlib>
#include <mutex>
#include <vector>

// How the keyboard reaches the search, through Qt's input-method interface (which speaks to
// IBus, Fcitx and XIM):
//
// - Keys an input method takes for itself never arrive here; it sends QInputMethodEvents
//   instead. Each one states the whole new composition (its preedit string, underlined after the
//   typed text; its Cursor attribute is the selection inside it) and may commit text, which is
//   appended after replacing a range of the typed text given relative to the caret
//   (replacementStart, replacementLength): engines that rewrite what was typed, as Vietnamese
//   ones do, delete the old letters this way. An event with an empty preedit ends a
//   composition. Queries: the caret is always at the end of the committed text, so the
//   surrounding text is that text and the cursor and anchor stand at its length; the cursor
//   rectangle is the visible field's caret, so candidate windows open there.
// - Keys with Control (the Command key of other systems), while nothing is composed:
//   Control-Backspace empties the text, Control-Left and -Right turn a page, Control-V pastes
//   (plain text); every other Control key does nothing. While something is composed the input
//   method had them first, and only Control-Backspace (delete to the line's start) acts.
// - Other keys go through `binding`: the arrows move the selection (with Shift or Alt they
//   would extend a text selection, which the field has not: nothing), Return and Enter open,
//   Escape steps back, Page Up and Page Down turn pages, Home and End go to the first and last
//   page, Backspace deletes a character and Alt-Backspace a word. Keys that type text append it;
//   Tab, Delete and the rest do nothing.
// - Alt alone is the Option key of other systems: its state goes to the delegate on every
//   press and release of a key.
// - A composition is discarded by resetting the input method. IBus and Fcitx answer that
//   later, and some engines (Hangul) commit what was pending when reset: a commit arriving after
//   such a discard and before the next key or composition is dropped, so old text never comes
//   back into a cleared search.

namespace kestrane {

namespace {

// X11's Lock modifier bit (Caps Lock), which Qt reports only in the native modifiers.
constexpr quint32 x11LockMask = 0x2;

char32_t firstScalar(QStringView text) {
    if (text.isEmpty()) return 0;
    if (text.size() >= 2 && QChar::isHighSurrogate(text[0].unicode()) && QChar::isLowSurrogate(text[1].unicode()))
        return QChar::surrogateToUcs4(text[0], text[1]);
    return text[0].unicode();
}

bool isLineBreak(QStringView character) {
    const char32_t c = firstScalar(character);
    return (c >= 0x0A && c <= 0x0D) || c == 0x85 || c == 0x2028 || c == 0x2029;
}

// Spaces, tabs and line breaks (Unicode's white space).
bool isWhitespace(QStringView character) {
    const char32_t c = firstScalar(character);
    return QChar::isSpace(c);
}

enum class Drop { nothing, lineBreaks, lineBreaksAndTabs };

// The text without the characters named, cut to at most `room` code units at a character
// boundary. It reads the text a window at a time, so a huge text costs only what is kept.
QString filtered(const QString& text, Drop drop, qsizetype room) {
    QString out;
    if (room <= 0) return out;
    if (drop == Drop::nothing && text.size() <= room) return text;
    const qsizetype window = std::max<qsizetype>(2 * room, 256);
    qsizetype position = 0;
    while (position < text.size()) {
        const QString chunk = text.mid(position, window);
        const bool last = position + chunk.size() >= text.size();
        QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, chunk);
        qsizetype start = 0;
        for (qsizetype end = finder.toNextBoundary(); end > start; end = finder.toNextBoundary()) {
            // The window's last character may go on past it: it is read again with the next one.
            if (!last && end == chunk.size()) break;
            const QStringView character = QStringView(chunk).mid(start, end - start);
            start = end;
            if (drop != Drop::nothing && isLineBreak(character)) continue;
            if (drop == Drop::lineBreaksAndTabs && character == u"\t") continue;
            if (out.size() + character.size() > room) return out;
            out += character;
        }
        // A single character longer than the window: nothing more is kept.
        if (start == 0) return out;
        position += start;
    }
    return out;
}

// The start of the last character of `text`.
qsizetype lastCharacterStart(const QString& text) {
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    finder.toEnd();
    const qsizetype start = finder.toPreviousBoundary();
    return std::max<qsizetype>(start, 0);
}

// Where the text's characters begin, in order, and its end.
std::vector<qsizetype> characterBoundaries(const QString& text) {
    std::vector<qsizetype> boundaries{0};
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    for (qsizetype end = finder.toNextBoundary(); end > boundaries.back(); end = finder.toNextBoundary())
        boundaries.push_back(end);
    return boundaries;
}

// The view as accessibility clients see it: the search field, an editable text named "Search"
// whose value is what is typed, at the place of the drawn field.
class KeyInputViewAccessibility final : public QAccessibleWidget {
public:
    explicit KeyInputViewAccessibility(KeyInputView* view) : QAccessibleWidget(view, QAccessible::EditableText) {}

    QString text(QAccessible::Text t) const override {
        const auto* v = static_cast<const KeyInputView*>(widget());
        switch (t) {
        case QAccessible::Name:
            //: Placeholder in the search field at the top of the launcher.
            return KeyInputView::tr("Search");
        case QAccessible::Value:
            return v->text() + v->markedText();
        default:
            return QAccessibleWidget::text(t);
        }
    }

    QRect rect() const override {
        const auto* v = static_cast<const KeyInputView*>(widget());
        if (v->accessibilityFieldFrame) return v->accessibilityFieldFrame().toAlignedRect();
        return QAccessibleWidget::rect();
    }

    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.editable = true;
        s.focusable = true;
        return s;
    }
};

QAccessibleInterface* accessibilityFactory(const QString& className, QObject* object) {
    if (className == QLatin1String("kestrane::KeyInputView") && object && object->isWidgetType())
        return new KeyInputViewAccessibility(static_cast<KeyInputView*>(object));
    return nullptr;
}

}  // namespace

KeyInputView::KeyInputView(QWidget* parent) : QWidget(parent) {
    static std::once_flag once;
    std::call_once(once, [] { QAccessible::installFactory(accessibilityFactory); });
    setAttribute(Qt::WA_InputMethodEnabled);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::StrongFocus);
    setGeometry(0, 0, 1, 1);
}

KeyInputView::~KeyInputView() = default;

void KeyInputView::checkMainThread() const { requireMainThread("KeyInputView"); }

bool KeyInputView::isFocusObject() const { return QGuiApplication::focusObject() == this; }

// Text

void KeyInputView::changed() {
    if (delegate_) delegate_->keyInputDidChangeText(*this);
    if (isFocusObject()) QGuiApplication::inputMethod()->update(Qt::ImQueryInput);
}

void KeyInputView::updateCaret() {
    checkMainThread();
    if (isFocusObject()) QGuiApplication::inputMethod()->update(Qt::ImCursorRectangle);
}

void KeyInputView::discardComposition() {
    dropsStaleCommit_ = true;
    staleText_ = markedText_;
    onlySameStaleText_ = false;
    // Another of our widgets composing keeps its composition.
    const QObject* focus = QGuiApplication::focusObject();
    if (focus == this || focus == nullptr) QGuiApplication::inputMethod()->reset();
}

void KeyInputView::clear() {
    checkMainThread();
    if (text_.isEmpty() && markedText_.isEmpty()) return;
    if (!markedText_.isEmpty()) discardComposition();
    text_.clear();
    markedText_.clear();
    markedSelection_ = {0, 0};
    changed();
}

void KeyInputView::replaceText(const QString& string) {
    if (!markedText_.isEmpty()) discardComposition();
    text_ = string.size() > maximumLength ? filtered(string, Drop::nothing, maximumLength) : string;
    markedText_.clear();
    changed();
}

void KeyInputView::paste() {
    const QClipboard* clipboard = QGuiApplication::clipboard();
    if (clipboard == nullptr) return;
    const QString pasted = clipboard->text(QClipboard::Clipboard);
    if (pasted.isNull()) return;
    replaceText(text_ + filtered(pasted, Drop::lineBreaks, maximumLength - text_.size()));
}

void KeyInputView::insertText(const QString& string, TextRange replacement) {
    checkMainThread();
    if (replacement.location != TextRange::notFound) {
        const qsizetype start = std::clamp<qsizetype>(replacement.location, 0, text_.size());
        const qsizetype end = std::clamp<qsizetype>(replacement.location + std::max<qsizetype>(replacement.length, 0),
                                                    start, text_.size());
        text_.remove(start, end - start);
    }
    text_ += filtered(string, Drop::lineBreaksAndTabs, maximumLength - text_.size());
    markedText_.clear();
    markedSelection_ = {0, 0};
    changed();
}

void KeyInputView::setMarkedText(const QString& string, TextRange selected, TextRange replacement) {
    checkMainThread();
    if (replacement.location != TextRange::notFound && replacement.length > 0) {
        const qsizetype start = std::clamp<qsizetype>(replacement.location, 0, text_.size());
        const qsizetype end = std::clamp<qsizetype>(replacement.location + replacement.length, start, text_.size());
        text_.remove(start, end - start);
    }
    const qsizetype room = maximumLength - text_.size();
    markedText_ = string.size() > room ? filtered(string, Drop::nothing, room) : string;
    markedSelection_ = selected;
    changed();
}

void KeyInputView::unmarkText() {
    checkMainThread();
    if (markedText_.isEmpty()) return;
    text_ += markedText_;
    markedText_.clear();
    changed();
}

TextRange KeyInputView::markedRange() const {
    if (markedText_.isEmpty()) return {TextRange::notFound, 0};
    return {text_.size(), markedText_.size()};
}

TextRange KeyInputView::selectedRange() const {
    if (markedText_.isEmpty()) return {text_.size(), 0};
    return {text_.size() + markedSelection_.location, markedSelection_.length};
}

QString KeyInputView::attributedSubstring(TextRange proposed, TextRange* actual) const {
    const QString whole = text_ + markedText_;
    const qsizetype start = std::clamp<qsizetype>(proposed.location, 0, whole.size());
    const qsizetype end =
        std::clamp<qsizetype>(proposed.location + std::max<qsizetype>(proposed.length, 0), start, whole.size());
    if (actual) *actual = {start, end - start};
    return whole.mid(start, end - start);
}

QRectF KeyInputView::firstRect(TextRange range, TextRange* actual) const {
    if (actual) *actual = range;
    if (!delegate_) return {};
    return delegate_->keyInputCaretRect(*this).value_or(QRectF());
}

// Commands

std::optional<KeyInputView::Action> KeyInputView::binding(int key, Qt::KeyboardModifiers modifiers) {
    // The keypad's own flag says nothing about what the key means.
    const Qt::KeyboardModifiers held = modifiers & (Qt::ShiftModifier | Qt::AltModifier | Qt::MetaModifier);
    const bool plain = held == Qt::NoModifier;
    const bool shift = held.testFlag(Qt::ShiftModifier);
    switch (key) {
    case Qt::Key_Left:
        return plain ? std::optional(Action::moveLeft) : std::nullopt;
    case Qt::Key_Right:
        return plain ? std::optional(Action::moveRight) : std::nullopt;
    case Qt::Key_Up:
        return plain ? std::optional(Action::moveUp) : std::nullopt;
    case Qt::Key_Down:
        return plain ? std::optional(Action::moveDown) : std::nullopt;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return Action::insertNewline;
    case Qt::Key_Escape:
        return Action::cancelOperation;
    case Qt::Key_PageUp:
        return shift ? std::nullopt : std::optional(Action::scrollPageUp);
    case Qt::Key_PageDown:
        return shift ? std::nullopt : std::optional(Action::scrollPageDown);
    case Qt::Key_Home:
        return shift ? std::nullopt : std::optional(Action::scrollToBeginningOfDocument);
    case Qt::Key_End:
        return shift ? std::nullopt : std::optional(Action::scrollToEndOfDocument);
    case Qt::Key_Backspace:
        return held.testFlag(Qt::AltModifier) ? Action::deleteWordBackward : Action::deleteBackward;
    default:
        return std::nullopt;
    }
}

void KeyInputView::perform(const KeyInputCommand& command) {
    if (delegate_) delegate_->keyInput(*this, command);
}

void KeyInputView::doCommand(Action action) {
    checkMainThread();
    switch (action) {
    case Action::moveLeft:
        perform(KeyInputCommand::move(GridDirection::left));
        break;
    case Action::moveRight:
        perform(KeyInputCommand::move(GridDirection::right));
        break;
    case Action::moveUp:
        perform(KeyInputCommand::move(GridDirection::up));
        break;
    case Action::moveDown:
        perform(KeyInputCommand::move(GridDirection::down));
        break;
    case Action::insertNewline:
        perform(KeyInputCommand::activate());
        break;
    case Action::cancelOperation:
        perform(KeyInputCommand::cancel());
        break;
    case Action::scrollPageUp:
        perform(KeyInputCommand::page(-1));
        break;
    case Action::scrollPageDown:
        perform(KeyInputCommand::page(+1));
        break;
    case Action::scrollToBeginningOfDocument:
        perform(KeyInputCommand::firstPage());
        break;
    case Action::scrollToEndOfDocument:
        perform(KeyInputCommand::lastPage());
        break;
    case Action::deleteBackward:
        if (text_.isEmpty()) break;
        text_.truncate(lastCharacterStart(text_));
        changed();
        break;
    case Action::deleteWordBackward: {
        if (text_.isEmpty()) break;
        const std::vector<qsizetype> boundaries = characterBoundaries(text_);
        std::size_t last = boundaries.size() - 1;  // characters [0, last) are kept
        const auto character = [&](std::size_t i) {
            return QStringView(text_).mid(boundaries[i - 1], boundaries[i] - boundaries[i - 1]);
        };
        while (last > 0 && isWhitespace(character(last))) --last;
        while (last > 0 && !isWhitespace(character(last))) --last;
        replaceText(text_.left(boundaries[last]));
        break;
    }
    case Action::deleteToBeginningOfLine:
        replaceText(QString());
        break;
    }
}

// Qt events

void KeyInputView::keyPressEvent(QKeyEvent* event) {
    checkMainThread();
    event->accept();
    // A key of the user's own: whatever the input method commits from now on is new.
    dropsStaleCommit_ = false;
    updateOption(event->modifiers(), event->nativeModifiers());
    const int key = event->key();
    if (event->modifiers().testFlag(Qt::ControlModifier)) {
        if (!markedText_.isEmpty()) {
            if (key == Qt::Key_Backspace) doCommand(Action::deleteToBeginningOfLine);
            return;
        }
        switch (key) {
        case Qt::Key_Backspace:
            replaceText(QString());
            break;
        case Qt::Key_Right:
            perform(KeyInputCommand::page(+1));
            break;
        case Qt::Key_Left:
            perform(KeyInputCommand::page(-1));
            break;
        case Qt::Key_V:
            paste();
            break;
        default:
            break;
        }
        return;
    }
    if (const auto action = binding(key, event->modifiers())) {
        doCommand(*action);
        return;
    }
    const QString typed = event->text();
    if (typed.isEmpty() || QChar::category(firstScalar(typed)) == QChar::Other_Control) return;
    insertText(typed);
}

void KeyInputView::keyReleaseEvent(QKeyEvent* event) {
    checkMainThread();
    event->accept();
    updateOption(event->modifiers(), event->nativeModifiers());
}

bool KeyInputView::isOptionAlone(Qt::KeyboardModifiers modifiers, quint32 nativeModifiers) {
    const Qt::KeyboardModifiers counted = modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier |
                                                       Qt::MetaModifier | Qt::KeypadModifier | Qt::GroupSwitchModifier);
    return counted == Qt::AltModifier && (nativeModifiers & x11LockMask) == 0;
}

void KeyInputView::updateOption(Qt::KeyboardModifiers modifiers, quint32 nativeModifiers) {
    const bool alone = isOptionAlone(modifiers, nativeModifiers);
    if (alone == optionDown_) return;
    optionDown_ = alone;
    if (delegate_) delegate_->keyInput(*this, alone);
}

void KeyInputView::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    // The release of a key held while the keyboard went elsewhere (Alt-Tab) never comes here.
    if (optionDown_) {
        optionDown_ = false;
        if (delegate_) delegate_->keyInput(*this, false);
    }
}

void KeyInputView::setShown(bool shown) {
    checkMainThread();
    shown_ = shown;
    // The engine's answer to the reset may still be on its way: only what was discarded is
    // dropped now, never anything else the user has the engine commit.
    if (shown) onlySameStaleText_ = true;
}

void KeyInputView::inputMethodEvent(QInputMethodEvent* event) {
    checkMainThread();
    event->accept();
    const QString& commit = event->commitString();
    const QString& preedit = event->preeditString();
    const bool commits = !commit.isEmpty() || event->replacementLength() > 0;
    if (!shown_) {
        // The stale commit came while hidden: nothing more is waited for.
        if (commits) dropsStaleCommit_ = false;
        return;
    }
    if (dropsStaleCommit_) {
        if (!preedit.isEmpty()) {
            dropsStaleCommit_ = false;
        } else if (commits) {
            dropsStaleCommit_ = false;
            // What the reset of a discarded composition gave back.
            if (!onlySameStaleText_ || (commit == staleText_ && event->replacementLength() == 0)) return;
        }
    }
    if (!commits && preedit.isEmpty() && markedText_.isEmpty()) return;

    if (commits) {
        const qsizetype caret = text_.size();
        if (event->replacementLength() > 0 || event->replacementStart() != 0) {
            const qsizetype start = std::clamp<qsizetype>(caret + event->replacementStart(), 0, caret);
            const qsizetype end =
                std::clamp<qsizetype>(caret + event->replacementStart() + event->replacementLength(), start, caret);
            // Text committed inside what was typed lands there; the caret stays at the end.
            const QString tail = text_.mid(end);
            text_.truncate(start);
            text_ += filtered(commit, Drop::lineBreaksAndTabs, maximumLength - text_.size() - tail.size());
            text_ += tail;
        } else {
            text_ += filtered(commit, Drop::lineBreaksAndTabs, maximumLength - text_.size());
        }
        markedSelection_ = {0, 0};
    }
    const qsizetype room = maximumLength - text_.size();
    markedText_ = preedit.size() > room ? filtered(preedit, Drop::nothing, room) : preedit;
    if (!markedText_.isEmpty()) {
        markedSelection_ = {markedText_.size(), 0};
        for (const auto& attribute : event->attributes())
            if (attribute.type == QInputMethodEvent::Cursor)
                markedSelection_ = {std::clamp<qsizetype>(attribute.start, 0, markedText_.size()), 0};
    } else {
        markedSelection_ = {0, 0};
    }
    changed();
}

QVariant KeyInputView::inputMethodQuery(Qt::InputMethodQuery query) const {
    switch (query) {
    case Qt::ImEnabled:
        return true;
    case Qt::ImCursorRectangle: {
        const QRectF caret = firstRect(selectedRange());
        if (caret.isNull()) return QRectF();
        return QRectF(mapFromGlobal(caret.topLeft()), caret.size());
    }
    case Qt::ImSurroundingText:
    case Qt::ImTextBeforeCursor:
        return text_;
    case Qt::ImTextAfterCursor:
    case Qt::ImCurrentSelection:
        return QString();
    case Qt::ImCursorPosition:
    case Qt::ImAnchorPosition:
    case Qt::ImAbsolutePosition:
        return static_cast<int>(text_.size());
    case Qt::ImMaximumTextLength:
        return static_cast<int>(maximumLength);
    default:
        return QWidget::inputMethodQuery(query);
    }
}

void KeyInputView::paintEvent(QPaintEvent*) {}

bool KeyInputView::focusNextPrevChild(bool) { return false; }

}  // namespace kestrane
