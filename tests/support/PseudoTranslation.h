#pragma once

// A language for tests in which every translated text is marked: wrapped in ⟦ ⟧ and a third
// longer. A text on screen without the marks never went through the translation, and so
// stays English in every language.

#include <QAbstractButton>
#include <QAccessible>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTranslator>
#include <QWidget>

#include <set>
#include <string>
#include <vector>

namespace kestrane::test {

class PseudoTranslator final : public QTranslator {
public:
    // Each run of words between placeholders is marked on its own, so that what fills a
    // placeholder (a reason from below, a name) is not taken for translated.
    static QString mark(const QString& text) {
        static const QRegularExpression placeholder(QStringLiteral("%(L?[0-9]{1,2}|n)"));
        QString marked;
        qsizetype from = 0;
        const auto words = [&marked](const QString& run) {
            if (run.trimmed().isEmpty()) {
                marked += run;
                return;
            }
            marked += QStringLiteral("⟦") + run + QString((run.size() + 2) / 3, QLatin1Char('~')) + QStringLiteral("⟧");
        };
        for (auto it = placeholder.globalMatch(text); it.hasNext();) {
            const auto match = it.next();
            words(text.mid(from, match.capturedStart() - from));
            marked += match.captured();
            from = match.capturedEnd();
        }
        words(text.mid(from));
        return marked;
    }
    QString translate(const char*, const char* sourceText, const char* = nullptr, int = -1) const override {
        return mark(QString::fromUtf8(sourceText));
    }
    bool isEmpty() const override { return false; }
};

// Installed while it lasts; windows made meanwhile take their words from it.
class PseudoLanguage {
public:
    PseudoLanguage() { QCoreApplication::installTranslator(&translator_); }
    ~PseudoLanguage() { QCoreApplication::removeTranslator(&translator_); }
    PseudoLanguage(const PseudoLanguage&) = delete;
    PseudoLanguage& operator=(const PseudoLanguage&) = delete;

    // What is left of `text` outside the marks that reads as words; empty when all is marked.
    // `verbatim` are texts shown as they are on purpose (names of apps, paths).
    static QString unmarked(QString text, const std::vector<QString>& verbatim = {}) {
        static const QRegularExpression marked(QStringLiteral("⟦[^⟦⟧]*⟧"));
        for (;;) {
            const QString before = text;
            text.remove(marked);
            if (text == before) break;
        }
        for (const QString& allowed : verbatim) text.remove(allowed);
        // Paths are shown as they are.
        static const QRegularExpression path(QStringLiteral("(^|\\s)(~|/)\\S*"));
        text.remove(path);
        // A word: two letters or more (a unit such as "s" or a key such as "L" is not one).
        static const QRegularExpression word(QStringLiteral("\\p{L}{2,}"));
        return word.match(text).hasMatch() ? text.trimmed() : QString();
    }

    // Every visible text of `root` and its children, and every accessible name and description
    // of their accessible tree, that is not marked: "ClassName: text" each.
    static std::vector<std::string> unmarkedTexts(QWidget& root, const std::vector<QString>& verbatim = {}) {
        std::set<std::string> found;
        const auto look = [&](const QObject* where, const QString& text) {
            if (text.isEmpty() || unmarked(text, verbatim).isEmpty()) return;
            found.insert(std::string(where->metaObject()->className()) + ": " + text.toStdString());
        };
        std::vector<QWidget*> widgets{&root};
        for (QWidget* child : root.findChildren<QWidget*>()) widgets.push_back(child);
        for (QWidget* widget : widgets) {
            if (widget != &root && !widget->isVisibleTo(&root)) continue;
            if (const auto* label = qobject_cast<QLabel*>(widget)) look(label, label->text());
            if (const auto* button = qobject_cast<QAbstractButton*>(widget)) look(button, button->text());
            if (const auto* combo = qobject_cast<QComboBox*>(widget)) look(combo, combo->currentText());
            if (const auto* field = qobject_cast<QLineEdit*>(widget)) look(field, field->placeholderText());
            look(widget, widget->toolTip());
            if (widget->isWindow()) look(widget, widget->windowTitle());
            if (QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget)) {
                look(widget, accessible->text(QAccessible::Name));
                look(widget, accessible->text(QAccessible::Description));
                // Items drawn by the widget itself (list rows, tabs of a bar).
                for (int i = 0; i < accessible->childCount(); ++i) {
                    QAccessibleInterface* child = accessible->child(i);
                    if (!child || child->object()) continue;
                    look(widget, child->text(QAccessible::Name));
                }
            }
        }
        return {found.begin(), found.end()};
    }

private:
    PseudoTranslator translator_;
};

}  // namespace kestrane::test
