/*
 * Drives a rename field in a real window over a layer tree and checks its fit, its fade, its
 * keyboard handling and how editing ends. A field is created with its callbacks, attached to the
 * window and a host layer, then begun. Its pill is a layer in the host, while its line edit is a
 * widget laid over that pill, so many checks compare the two. The fixture counts commits and
 * cancels, since ending exactly once is the rule most at stake. Time comes from a manual clock,
 * and deletion of ended fields waits until the tests flush it.
 */
#include "Kestrane/launcher/RenameField.h"

#include "LauncherTestApplication.h"
#include "animation/Animator.h"
#include "animation/LayerWidget.h"
#include "animation/MediaClock.h"

#include <QApplication>
#include <QClipboard>
#include <QFontMetricsF>
#include <QGraphicsOpacityEffect>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QTest>

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>

using namespace kestrane;

namespace {

// A window that shows a layer tree and counts the keys that reach it.
class Window final : public LayerWidget {
public:
    int keys = 0;
    int escapes = 0;

protected:
    // Qt passes a key that a child widget ignores on to its parent, so a count above zero here
    // means the field let a key through.
    void keyPressEvent(QKeyEvent* event) override {
        ++keys;
        if (event->key() == Qt::Key_Escape) ++escapes;
    }
};

// Layers and widgets share one coordinate space here: the root layer fills the 800 × 600 window,
// and the host is offset by (100, 50), so a mix-up of host and window coordinates shows as a wrong
// position.
class RenameFieldTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { test::ensureLauncherApplication(); }

    void SetUp() override {
        clock.advance(std::chrono::seconds(100));
        root = Layer::create();
        root->setAnchorPoint({0, 0});
        root->setFrame(QRectF(0, 0, 800, 600));
        host = Layer::create();
        host->setAnchorPoint({0, 0});
        host->setFrame(QRectF(100, 50, 600, 400));
        root->addSublayer(host);
        window.setRootLayer(root);
        window.resize(800, 600);
        other = new QLineEdit(&window);
        other->setGeometry(0, 560, 100, 30);
        window.show();
        window.activateWindow();
        // Qt gives keyboard focus only within the active window, so without this the focus checks
        // and the ends caused by losing focus would not work.
        QApplication::setActiveWindow(&window);
    }

    void TearDown() override {
        // Fields that ended are deleted later.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Animator::update();
    }

    // The clock moves first, so that the update already sees the new time.
    void step(double seconds) {
        clock.advance(std::chrono::duration_cast<Clock::Duration>(std::chrono::duration<double>(seconds)));
        Animator::update();
    }

    // A field over a title at (200, 100, 200, 30) of the host, editing and counting its ends.
    RenameField* open(const QString& name, double maxWidth = 400,
                      RenameField::Surface surface = RenameField::Surface::flat) {
        auto* field = new RenameField(name, 22, QRectF(200, 100, 200, 30), maxWidth, surface);
        // The callbacks are in place before the field is attached and begun, so even an end right
        // at the start would be counted.
        field->onCommit = [this](const QString& text) {
            ++commits;
            committed = text;
        };
        field->onCancel = [this] { ++cancels; };
        field->attach(window, host);
        // Passing the window asks for the keyboard as well; a null pointer here would show the
        // field without taking focus.
        field->begin(&window);
        return field;
    }

    // Deferred deletes wait for control to return to an event loop, which a test body does not do,
    // so they are sent by type.
    static void deleteLater() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    // Must stay declared before the scoped media clock that refers to it, so that it is destroyed
    // after it.
    ManualClock clock;
    ScopedMediaClock media{clock};
    Window window;
    // A second focus target, owned by the window, used to take the keyboard away from a field.
    QLineEdit* other = nullptr;
    std::shared_ptr<Layer> root;
    std::shared_ptr<Layer> host;
    int commits = 0;
    int cancels = 0;
    QString committed;
};

}  // namespace

// Fitting

TEST_F(RenameFieldTest, FitsThePillToTheTextCentredOnTheTitleUpToItsMaximumWidth) {
    QPointer<RenameField> field = open(QStringLiteral("Games"));
    const QFontMetricsF metrics(field->field().font());
    // The line height is rounded up before 10 is added. With metrics summing to 25.3, h is 26 + 10
    // = 36 and the narrowest pill is 2.5 × 36 = 90 wide.
    const double h = std::ceil(metrics.ascent() + metrics.descent() + metrics.leading()) + 10;
    // The middle of the title rectangle that open() passes: 200 + 200 / 2 and 100 + 30 / 2.
    const QPointF centre(300, 115);

    struct Case {
        const char* text;
        double width;  // < 0: ceil(text width) + 28
    };
    const Case cases[] = {
        {"I", 2.5 * h},  // a one-letter name: never narrower than 2.5 × its height
        {"", 2.5 * h},
        {"Utilities", -1},
        {"Productivity and Finance", -1},
        {"A very long folder name that keeps going far beyond what the field can show", 400},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // No time passes between setting the text and reading the frame, so the fit must follow
        // the text at once.
        field->field().setText(QString::fromUtf8(c.text));
        // The 28 covers the line edit's two insets of 12 and leaves 4 over for the text itself.
        const double expected =
            c.width >= 0 ? c.width : std::ceil(metrics.horizontalAdvance(QString::fromUtf8(c.text))) + 28;
        const QRectF frame = field->fittedFrame();
        EXPECT_DOUBLE_EQ(frame.width(), expected);
        EXPECT_DOUBLE_EQ(frame.height(), h);
        // Centred on the title, to the rounding of the frame's corner.
        EXPECT_LE(std::abs(frame.center().x() - centre.x()), 0.5);
        EXPECT_LE(std::abs(frame.center().y() - centre.y()), 0.5);
        // Only the corner is rounded, which is why the centre may be off by half. A width of 91
        // gives 300 - 45.5 = 254.5, rounded to 255, and the centre lands on 300.5.
        EXPECT_EQ(frame.x(), std::round(centre.x() - expected / 2));
        // The pill lies there in the host, the line edit over it in the window, inset by 12.
        EXPECT_EQ(field->pill()->frame(), frame);
        EXPECT_DOUBLE_EQ(field->pill()->cornerRadius(), h / 2);
        // The host's offset is added here: a pill at x = 100 in the host puts the widget at x =
        // 200 in the window. Rounding outwards to whole pixels keeps the widget covering the
        // entire pill.
        EXPECT_EQ(field->geometry(), host->convertRectTo(frame, nullptr).toAlignedRect());
        EXPECT_EQ(field->field().geometry().x(), 12);
        EXPECT_EQ(field->field().geometry().width(), field->width() - 24);
    }
    // Changing the text in code refits the pill but must never count as an end.
    EXPECT_EQ(commits + cancels, 0);
}

TEST_F(RenameFieldTest, TheTwoSurfaces) {
    RenameField* flat = open(QStringLiteral("Flat"));
    EXPECT_EQ(flat->surface(), RenameField::Surface::flat);
    EXPECT_EQ(flat->glass(), nullptr);
    EXPECT_NEAR(flat->pill()->backgroundColor().alphaF(), 0.14, 0.01);
    EXPECT_NEAR(flat->pill()->borderColor().alphaF(), 0.22, 0.01);
    EXPECT_EQ(flat->pill()->borderWidth(), 1);
    // Ended before the next one opens, because the second field takes the keyboard and would
    // otherwise end this one as a side effect.
    flat->commit();

    RenameField* glass = open(QStringLiteral("Glass"), 400, RenameField::Surface::glass);
    ASSERT_NE(glass->glass(), nullptr);
    // The glass is the pill layer itself, not an extra layer under it, so the pill checks hold for
    // both surfaces.
    EXPECT_EQ(glass->pill(), glass->glass());
    EXPECT_EQ(glass->pill()->superlayer(), host.get());
    // Light text on either.
    EXPECT_EQ(glass->field().palette().color(QPalette::Text), QColor(Qt::white));
    glass->commit();
}

// Beginning

TEST_F(RenameFieldTest, BeginsWithAllTextSelectedFadingInWithTheKeyboard) {
    RenameField* field = open(QStringLiteral("Creativity"));
    EXPECT_TRUE(field->isVisible());
    EXPECT_TRUE(field->field().hasFocus());
    EXPECT_EQ(field->field().selectedText(), QStringLiteral("Creativity"));
    // The manual clock has not moved since begin(), so the fade stands exactly at its start.
    EXPECT_DOUBLE_EQ(field->fadeProgress(), 0);
    auto* effect = qobject_cast<QGraphicsOpacityEffect*>(field->field().graphicsEffect());
    ASSERT_NE(effect, nullptr);
    EXPECT_DOUBLE_EQ(effect->opacity(), 0);

    step(RenameField::fadeDuration / 2);
    // The bounds are wide because the test fixes only that the fade is under way at half time, not
    // the shape of its curve.
    EXPECT_GT(field->fadeProgress(), 0.2);
    EXPECT_LT(field->fadeProgress(), 0.8);
    // The text follows the pill with the next frame painted.
    window.grab();
    EXPECT_DOUBLE_EQ(effect->opacity(), field->fadeProgress());

    // Together with the first half this makes one and a half durations, safely past the end of the
    // fade.
    step(RenameField::fadeDuration);
    window.grab();
    EXPECT_DOUBLE_EQ(field->fadeProgress(), 1);
    EXPECT_DOUBLE_EQ(effect->opacity(), 1);
    field->commit();
}

TEST_F(RenameFieldTest, WithoutAWindowItShowsButLeavesTheKeyboard) {
    // Focus is placed elsewhere first, so the later check can tell that beginning without a window
    // did not move it.
    other->setFocus();
    auto* field = new RenameField(QStringLiteral("Name"), 22, QRectF(0, 0, 100, 20), 300, RenameField::Surface::flat);
    field->attach(window, host);
    field->begin(nullptr);
    EXPECT_TRUE(field->isVisible());
    EXPECT_TRUE(other->hasFocus());
    field->cancel();
}

// Ending exactly once

TEST_F(RenameFieldTest, ReturnCommitsTheTypedTextOnceAndRemovesTheField) {
    // The guarded pointer turns null on destruction, which lets the test tell a finished field
    // from a deleted one.
    QPointer<RenameField> field = open(QStringLiteral("Old"));
    // The whole name is selected at the start, so typing replaces it; otherwise the result would
    // be \"OldNew Name\".
    QTest::keyClicks(&field->field(), QStringLiteral("New Name"));
    QTest::keyClick(&field->field(), Qt::Key_Return);
    EXPECT_EQ(commits, 1);
    EXPECT_EQ(cancels, 0);
    EXPECT_EQ(committed, QStringLiteral("New Name"));
    // The field is finished, hidden and without its pill, yet still exists: the key event that
    // ended it was running inside its own line edit, so deletion has to wait.
    ASSERT_TRUE(field);
    EXPECT_TRUE(field->isFinished());
    EXPECT_FALSE(field->isVisible());
    EXPECT_TRUE(host->sublayers().empty());
    // Nothing reached the window, and nothing more ends it.
    EXPECT_EQ(window.keys, 0);
    // Owners may call either end late; on a finished field both do nothing.
    field->commit();
    field->cancel();
    EXPECT_EQ(commits, 1);
    deleteLater();
    EXPECT_FALSE(field);
}

TEST_F(RenameFieldTest, EscapeCancelsOnceAndNeverReachesTheWindow) {
    QPointer<RenameField> field = open(QStringLiteral("Keep"));
    QTest::keyClicks(&field->field(), QStringLiteral("Typed"));
    QTest::keyClick(&field->field(), Qt::Key_Escape);
    EXPECT_EQ(cancels, 1);
    EXPECT_EQ(commits, 0);
    EXPECT_EQ(window.escapes, 0);
    // The keyboard leaving afterwards commits nothing.
    other->setFocus();
    ASSERT_TRUE(field);
    field->commit();
    EXPECT_EQ(commits, 0);
    EXPECT_EQ(cancels, 1);
}

// Every way editing ends, each counted once.
TEST_F(RenameFieldTest, EveryEndCommitsOrCancelsOnce) {
    struct Case {
        const char* name;
        std::function<void(RenameField&)> end;
        int commits;
        int cancels;
    };
    // Besides the keys, each row ends the field from another side: focus, owner, window, parent or
    // destructor. The last two rows add a second trigger, which must not change the counts.
    const Case cases[] = {
        {"Return", [](RenameField& f) { QTest::keyClick(&f.field(), Qt::Key_Return); }, 1, 0},
        {"Enter", [](RenameField& f) { QTest::keyClick(&f.field(), Qt::Key_Enter); }, 1, 0},
        {"Tab", [](RenameField& f) { QTest::keyClick(&f.field(), Qt::Key_Tab); }, 1, 0},
        {"Shift-Tab", [](RenameField& f) { QTest::keyClick(&f.field(), Qt::Key_Backtab, Qt::ShiftModifier); }, 1, 0},
        {"Escape", [](RenameField& f) { QTest::keyClick(&f.field(), Qt::Key_Escape); }, 0, 1},
        {"another widget takes the keyboard", [this](RenameField&) { other->setFocus(Qt::MouseFocusReason); }, 1, 0},
        {"the owner ends it", [](RenameField& f) { f.commit(); }, 1, 0},
        {"every field of the window is ended", [this](RenameField&) { RenameField::commitAll(window); }, 1, 0},
        {"taken out of its window", [](RenameField& f) { f.setParent(nullptr); }, 1, 0},
        {"destroyed while editing", [](RenameField& f) { delete &f; }, 1, 0},
        {"Escape, then the keyboard leaves",
         [this](RenameField& f) {
             // The finished field is still alive at this point, so the focus change that follows
             // really could reach it.
             QTest::keyClick(&f.field(), Qt::Key_Escape);
             other->setFocus(Qt::MouseFocusReason);
         },
         0, 1},
        {"Return twice",
         [](RenameField& f) {
             QTest::keyClick(&f.field(), Qt::Key_Return);
             QTest::keyClick(&f.field(), Qt::Key_Return);
         },
         1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        commits = cancels = 0;
        QPointer<RenameField> field = open(QStringLiteral("Name"));
        // The field may be destroyed or without a parent after this call, so from here on it is
        // reached only through the guarded pointer.
        c.end(*field);
        EXPECT_EQ(commits, c.commits);
        EXPECT_EQ(cancels, c.cancels);
        if (field) field->setParent(&window);  // back, so it is cleaned up with the others
        deleteLater();
        EXPECT_FALSE(field);
    }
}

TEST_F(RenameFieldTest, ItsOwnMenuOrAnotherWindowForAMomentLeaveItEditing) {
    RenameField* field = open(QStringLiteral("Name"));
    // Only the events are sent, and focus does not really move. The reason alone decides: these
    // two leave the field editing, while the mouse reason in the table above commits it.
    QFocusEvent popup(QEvent::FocusOut, Qt::PopupFocusReason);
    QApplication::sendEvent(&field->field(), &popup);
    QFocusEvent window(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
    QApplication::sendEvent(&field->field(), &window);
    EXPECT_EQ(commits, 0);
    EXPECT_FALSE(field->isFinished());
    field->commit();
}

TEST_F(RenameFieldTest, APressOnThePillsMarginKeepsEditing) {
    RenameField* field = open(QStringLiteral("Margin"));
    // x = 4 lies within the inset of 12 left of the line edit, so the press hits the field widget
    // itself.
    QTest::mouseClick(field, Qt::LeftButton, {}, QPoint(4, field->height() / 2));
    EXPECT_EQ(commits, 0);
    EXPECT_TRUE(field->field().hasFocus());
    field->commit();
}

TEST_F(RenameFieldTest, CommitAllEndsOnlyTheFieldsBelowALayer) {
    auto elsewhere = Layer::create();
    root->addSublayer(elsewhere);
    auto inner = Layer::create();
    host->addSublayer(inner);
    std::vector<QString> ends;
    // Several fields must be open at once here. They begin without the keyboard, since handing
    // focus from one to the next would commit the earlier one.
    const auto make = [&](const QString& name, const std::shared_ptr<Layer>& on) {
        auto* field = new RenameField(name, 22, QRectF(0, 0, 100, 20), 300, RenameField::Surface::flat);
        field->onCommit = [&ends](const QString& text) { ends.push_back(text); };
        field->attach(window, on);
        field->begin(nullptr);
        return field;
    };
    make(QStringLiteral("on the host"), host);
    make(QStringLiteral("inside it"), inner);
    QPointer<RenameField> outside = make(QStringLiteral("elsewhere"), elsewhere);
    // Covers fields on the layer itself and on its descendants: inner sits below the host,
    // elsewhere beside it.
    RenameField::commitAll(window, host.get());
    EXPECT_EQ(ends, (std::vector<QString>{QStringLiteral("on the host"), QStringLiteral("inside it")}));
    ASSERT_TRUE(outside);
    EXPECT_FALSE(outside->isFinished());
    // Without a layer the call reaches each field still open in the window; the two already ended
    // do not report again, so the total is 3.
    RenameField::commitAll(window);
    EXPECT_EQ(ends.size(), 3u);
}

// Text

TEST_F(RenameFieldTest, InputMethodTextComposesInsideTheField) {
    RenameField* field = open(QStringLiteral("Apps "));
    // Drops the initial selection and puts the cursor after the space. With the name still
    // selected, the composed text would replace it instead of following it.
    field->field().end(false);
    const double before = field->fittedFrame().width();

    QInputMethodEvent composing(QStringLiteral("にほんご"), {});
    QApplication::sendEvent(&field->field(), &composing);
    // Composed text is not yet the field's text, but the pill makes room for it.
    EXPECT_EQ(field->field().text(), QStringLiteral("Apps "));
    EXPECT_GT(field->fittedFrame().width(), before);

    // An event with an empty preedit string closes the composition, and its commit string becomes
    // real text.
    QInputMethodEvent done;
    done.setCommitString(QStringLiteral("日本語"));
    QApplication::sendEvent(&field->field(), &done);
    EXPECT_EQ(field->field().text(), QStringLiteral("Apps 日本語"));
    EXPECT_EQ(commits, 0);
    QTest::keyClick(&field->field(), Qt::Key_Return);
    EXPECT_EQ(commits, 1);
    EXPECT_EQ(committed, QStringLiteral("Apps 日本語"));
}

TEST_F(RenameFieldTest, APastedNameOfAHundredThousandCharactersWithLineBreaksGoesToTheOwnerWhole) {
    QString pasted;
    // Both pieces are 10 characters long, the line break included, so 10000 of them make 100000.
    // Each hundredth piece holds a break, 100 in all.
    for (int i = 0; i < 10000; ++i)
        pasted += (i % 100 == 99) ? QStringLiteral("Line\nbreak") : QStringLiteral("Foldername");
    ASSERT_EQ(pasted.size(), 100000);
    QApplication::clipboard()->setText(pasted);
    RenameField* field = open(QStringLiteral("Short"), 300);
    QTest::keyClick(&field->field(), Qt::Key_V, Qt::ControlModifier);
    // A QLineEdit stops at 32767 characters by default, so this holds only if the field has raised
    // that limit. The paste also replaced the selected \"Short\".
    EXPECT_EQ(field->field().text().size(), 100000);
    EXPECT_DOUBLE_EQ(field->fittedFrame().width(), 300);
    // Still a live field: it takes a key and ends normally.
    QTest::keyClick(&field->field(), Qt::Key_End);
    QTest::keyClicks(&field->field(), QStringLiteral("!"));
    QTest::keyClick(&field->field(), Qt::Key_Return);
    EXPECT_EQ(commits, 1);
    // The pasted 100000 characters and the one typed after them.
    EXPECT_EQ(committed.size(), 100001);
    EXPECT_TRUE(committed.contains(u'\n'));
}

TEST_F(RenameFieldTest, AnEmptyTextIsCommittedAsItIs) {
    RenameField* field = open(QStringLiteral("Name"));
    // One press is enough, because the whole name is selected.
    QTest::keyClick(&field->field(), Qt::Key_Backspace);
    EXPECT_TRUE(field->field().text().isEmpty());
    QTest::keyClick(&field->field(), Qt::Key_Return);
    // The recorded text starts out empty too, so this count is what proves that the callback ran.
    EXPECT_EQ(commits, 1);
    EXPECT_TRUE(committed.isEmpty());
}
