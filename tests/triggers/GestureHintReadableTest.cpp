// The gesture hint as a user reads it: in the program's light and dark palettes every text and
// control stands out from its background, and in a language that marks every translated text
// nothing English is left.
#include "Kestrane/common/ControlStyle.h"
#include "Kestrane/triggers/GestureHintModel.h"
#include "Kestrane/triggers/GestureHintView.h"
#include "Kestrane/triggers/TrackpadSettingsNames.h"
#include "desktop/WidgetPalette.h"
#include "support/Application.h"
#include "support/Contrast.h"
#include "support/ManualExecutor.h"
#include "support/PseudoTranslation.h"
#include "support/Snapshots.h"

#include <QApplication>
#include <QImage>
#include <QStyleFactory>

#include <gtest/gtest.h>

#include <optional>
#include <utility>
#include <vector>

namespace kestrane {
namespace {

// The third value stays empty here; the translation test also has a daemon with it filled in.
SystemGestures::Daemon libinputGestures() {
    return {SystemGestures::Daemon::Kind::libinputGestures, "/home/u/.config/libinput-gestures.conf", std::nullopt};
}

// Makes sure a QApplication exists before any widget is built, and owns the clock and the timers
// the views run on.
class GestureHintReadableTest : public ::testing::Test {
protected:
    GestureHintReadableTest() { test::ensureApplication<QApplication>(); }

    // Builds a hint already shown and sized, for the caller to own. Both tests declare the model
    // before the view, so the view is destroyed first.
    std::unique_ptr<GestureHintView> view(GestureHintModel& model) {
        // The environment takes the addresses of the fixture's timers and clock, so a view must
        // not outlive the test. With a manual clock, time does not depend on the machine.
        auto made = std::make_unique<GestureHintView>(
            model, TrackpadSettingsPicture::Environment{&timers, &clock, [] { return false; }});
        made->setOpenSettings([] {});
        made->show();
        made->adjustSize();
        return made;
    }

    // Declared before the timers, which are constructed with it; members are destroyed in reverse
    // order, so the clock also outlasts them.
    ManualClock clock;
    test::ManualExecutor timers{clock};
};

TEST_F(GestureHintReadableTest, EveryTextAndControlStandsOutInLightAndDark) {
    (void)test::snapshots();  // the language of the pictures, if any, before anything is built
    ControlStyle::install();
    // Read after the style is installed, because the standard palette belongs to the current
    // style. It serves the light round and is put back at the end.
    const QPalette light = QApplication::style()->standardPalette();
    for (const bool dark : {false, true}) {
        QApplication::setPalette(dark ? WidgetPalette::dark() : light);
        // Lets the events of the palette change arrive before a hint is built and drawn.
        QCoreApplication::processEvents();
        // Three states in two palettes give six pictures. Being done without a daemon is not among
        // them.
        for (const auto& [done, daemon] : std::vector<std::pair<bool, std::optional<SystemGestures::Daemon>>>{
                 {false, std::nullopt}, {false, libinputGestures()}, {true, libinputGestures()}}) {
            GestureHintModel model;
            model.setDone(done);
            auto hint = view(model);
            hint->setDaemon(daemon);
            // Set apart from the application palette; the two have to agree, or the picture would
            // mix light and dark.
            hint->setAppearance(dark ? DesktopSettings::Appearance::dark : DesktopSettings::Appearance::light);
            // The view was sized before it knew its daemon, so it is fitted again to the text it
            // now shows.
            hint->adjustSize();
            const QImage image = test::render(*hint);
            // The name is built from the state, so no two pictures share one: asking, with a
            // daemon, in dark gives "gesture-hint-asking-libinput-gestures-dark".
            test::saveSnapshot(image, std::string("gesture-hint-") + (done ? "done" : "asking") +
                                          (daemon ? "-libinput-gestures" : "") + (dark ? "-dark" : "-light"));
            // Each fault is a failure of its own that does not stop the test, so one run lists
            // them for every state and palette.
            for (const std::string& fault : test::ContrastCheck(*hint, image).faults()) {
                ADD_FAILURE() << (dark ? "dark" : "light") << (done ? " done: " : " asking: ") << fault;
            }
        }
    }
    // Palette and style belong to the whole application, so tests that run later in this process
    // would otherwise inherit the dark colours and the installed style.
    QApplication::setPalette(light);
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
}

TEST_F(GestureHintReadableTest, EveryTextIsTranslated) {
    // Created before any view, so that texts set while a view is being built are marked too.
    test::PseudoLanguage language;
    using Kind = SystemGestures::Daemon::Kind;
    // The two touchegg entries differ only in the last value, present or absent. Five daemons,
    // each asked and done, make ten hints.
    const std::vector<std::optional<SystemGestures::Daemon>> daemons{
        std::nullopt,
        libinputGestures(),
        SystemGestures::Daemon{Kind::touchegg, "/usr/share/touchegg/touchegg.conf", "/usr/bin/touche"},
        SystemGestures::Daemon{Kind::touchegg, "/usr/share/touchegg/touchegg.conf", std::nullopt},
        SystemGestures::Daemon{Kind::fusuma, "/home/u/.config/fusuma/config.yml", std::nullopt},
    };
    for (const auto& daemon : daemons) {
        for (const bool done : {false, true}) {
            GestureHintModel model;
            model.setDone(done);
            auto hint = view(model);
            hint->setDaemon(daemon);
            // The names of the desktop's own settings come in translated already, and the
            // programs' names are their own: shown as they are.
            const TrackpadSettingsNames names;
            // Texts handed over here are accepted without the mark, so a text of the program's own
            // must not be added to silence a failure.
            const std::vector<QString> verbatim{names.trackpad,
                                                names.moreGestures,
                                                names.apps,
                                                names.showDesktop,
                                                QStringLiteral("touchégg"),
                                                QStringLiteral("Touché"),
                                                QStringLiteral("libinput-gestures"),
                                                QStringLiteral("fusuma")};
            for (const std::string& text : test::PseudoLanguage::unmarkedTexts(*hint, verbatim)) {
                ADD_FAILURE() << (done ? "done: " : "asking: ") << "not translated: " << text;
            }
        }
    }
}

}  // namespace
}  // namespace kestrane
