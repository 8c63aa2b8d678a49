#pragma once

#include "KestraneCore/geometry/GridNavigator.h"

#include <QRectF>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QInputMethodEvent;
class QKeyEvent;

namespace kestrane {

class KeyInputView;

// A run of UTF-16 code units in the text the view keeps: positions and lengths that input
// methods exchange are counted so (an emoji counts two).
struct TextRange {
    static constexpr qsizetype notFound = -1;
    qsizetype location = 0;
    qsizetype length = 0;
    friend bool operator==(const TextRange&, const TextRange&) = default;
};

// What a key press asks of the owner of the view.
struct KeyInputCommand {
    enum class Kind { move, page, firstPage, lastPage, activate, cancel };
    Kind kind = Kind::activate;
    GridDirection direction = GridDirection::left;  // move
    int pages = 0;                                  // page: turn by this many from the current page

    static KeyInputCommand move(GridDirection d) { return {Kind::move, d, 0}; }
    static KeyInputCommand page(int by) { return {Kind::page, GridDirection::left, by}; }
    static KeyInputCommand firstPage() { return {Kind::firstPage, GridDirection::left, 0}; }
    static KeyInputCommand lastPage() { return {Kind::lastPage, GridDirection::left, 0}; }
    static KeyInputCommand activate() { return {Kind::activate, GridDirection::left, 0}; }
    static KeyInputCommand cancel() { return {Kind::cancel, GridDirection::left, 0}; }
    friend bool operator==(const KeyInputCommand&, const KeyInputCommand&) = default;
};

// Hears what the view turns the keyboard into. The input controller is the only one.
class KeyInputViewDelegate {
public:
    // After every change of `text` or `markedText`.
    virtual void keyInputDidChangeText(KeyInputView& view) = 0;
    virtual void keyInput(KeyInputView& view, const KeyInputCommand& command) = 0;
    // The state of Alt held alone flipped.
    virtual void keyInput(KeyInputView& view, bool optionKeyDown) = 0;
    // Where the caret of the visible search field is, on the screen; absent without a window.
    virtual std::optional<QRectF> keyInputCaretRect(const KeyInputView& view) = 0;

protected:
    ~KeyInputViewDelegate() = default;
};

// The launcher window's invisible keyboard target. It never paints and never takes a click; it
// keeps the typed search text, with an input method's composition (IBus, Fcitx, XIM through
// Qt's input-method interface), and turns navigation keys and editing keys into commands for
// its delegate. Towards accessibility it stands in for the search field, which the grid draws.
// Where other systems use the Command key, it uses Control. Main thread only.
class KeyInputView final : public QWidget {
    Q_OBJECT

public:
    // Far above any app name; pasted and composed text alike is cut there, at a character
    // boundary, so a huge clipboard is not searched and drawn on every key.
    static constexpr qsizetype maximumLength = 1000;

    // The editing actions that keys stand for (the key bindings below map keys to them).
    enum class Action {
        moveLeft,
        moveRight,
        moveUp,
        moveDown,
        insertNewline,
        cancelOperation,
        scrollPageUp,
        scrollPageDown,
        scrollToBeginningOfDocument,
        scrollToEndOfDocument,
        deleteBackward,
        deleteWordBackward,
        deleteToBeginningOfLine,
    };

    explicit KeyInputView(QWidget* parent = nullptr);
    ~KeyInputView() override;

    // Not owned; cleared by the delegate when it goes.
    KeyInputViewDelegate* delegate() const { return delegate_; }
    void setDelegate(KeyInputViewDelegate* delegate) { delegate_ = delegate; }
    // The search field's frame on the screen, for accessibility; unset: the view's own.
    std::function<QRectF()> accessibilityFieldFrame;

    const QString& text() const { return text_; }
    const QString& markedText() const { return markedText_; }
    TextRange markedSelection() const { return markedSelection_; }
    bool optionDown() const { return optionDown_; }

    // Empties the text and discards a composition; nothing when both are empty already.
    void clear();

    // The input method's side, also called by the Qt events below.
    // Appends committed text (line breaks and tabs dropped), replacing the given range of the
    // committed text first (`notFound`: none).
    void insertText(const QString& string, TextRange replacement = {TextRange::notFound, 0});
    void setMarkedText(const QString& string, TextRange selected, TextRange replacement = {TextRange::notFound, 0});
    void unmarkText();
    bool hasMarkedText() const { return !markedText_.isEmpty(); }
    TextRange markedRange() const;
    TextRange selectedRange() const;
    // Of `text` followed by `markedText`: the asked range cut to the string.
    QString attributedSubstring(TextRange proposed, TextRange* actual = nullptr) const;
    // The caret of the visible field on the screen (the whole composition is anchored there);
    // the zero rectangle without one.
    QRectF firstRect(TextRange range, TextRange* actual = nullptr) const;
    void doCommand(Action action);

    // The binding of a key without Control (the key's modifiers as Qt reports them); none for
    // keys that type text or do nothing.
    static std::optional<Action> binding(int key, Qt::KeyboardModifiers modifiers);
    // Alt held with no other modifier, no Caps Lock (X11's lock bit in `nativeModifiers`).
    static bool isOptionAlone(Qt::KeyboardModifiers modifiers, quint32 nativeModifiers);

    // Tells the input method where the caret is now (its candidate window follows), when the
    // view has the keyboard.
    void updateCaret();

    // A commit that arrives after a composition was discarded, before the next key, is dropped.
    bool dropsStaleCommit() const { return dropsStaleCommit_; }

    // Whether the launcher is shown. While hidden nothing an input method sends is taken: the
    // engine's answer to the reset of a composition cut short by hiding comes late, and must not
    // come back at the next opening. Shown again, only a late commit of exactly the composition
    // discarded is dropped: anything else (a digit an engine commits directly) is the user's.
    void setShown(bool shown);

    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    bool focusNextPrevChild(bool next) override;

private:
    void checkMainThread() const;
    void changed();
    void perform(const KeyInputCommand& command);
    void replaceText(const QString& string);
    void paste();
    void discardComposition();
    void updateOption(Qt::KeyboardModifiers modifiers, quint32 nativeModifiers);
    bool isFocusObject() const;

    KeyInputViewDelegate* delegate_ = nullptr;
    QString text_;
    QString markedText_;
    TextRange markedSelection_;
    bool optionDown_ = false;
    bool dropsStaleCommit_ = false;
    // The composition discarded last, and whether only a commit of it is dropped (once shown
    // again after hiding).
    QString staleText_;
    bool onlySameStaleText_ = false;
    bool shown_ = true;
};

}  // namespace kestrane
