// The uninstall sheet as a user reads it: in the program's light and dark palettes every text
// and control stands out from its background, and in a language that marks every translated
// text nothing English is left but the app's name and the paths.
#include "UninstallTestSupport.h"

#include "Kestrane/common/ControlStyle.h"
#include "Kestrane/uninstall/UninstallSheet.h"
#include "desktop/WidgetPalette.h"
#include "support/Contrast.h"
#include "support/PseudoTranslation.h"
#include "support/Snapshots.h"

#include <QImage>
#include <QPixmap>
#include <QStyleFactory>

#include <gtest/gtest.h>

namespace kestrane {
namespace {

namespace fs = std::filesystem;

// Builds the same sheet for both tests, with callbacks that do nothing, since only what is drawn
// and written matters here.
class UninstallSheetReadableTest : public ::testing::Test {
protected:
    UninstallSheetReadableTest() { test::ensureApplication<QApplication>(); }

    // Four leftovers of four categories give the sheet four headings besides the app's. With
    // administrator set, the note about removing the app is there to be checked as well.
    std::unique_ptr<UninstallModel> model(bool administrator) {
        const std::vector<UninstallPlanner::Leftover> leftovers{
            {"/home/u/.local/share/com.example.app", UninstallPlanner::Category::applicationSupport},
            {"/home/u/.cache/com.example.app", UninstallPlanner::Category::caches},
            {"/home/u/.config/com.example.app", UninstallPlanner::Category::preferences},
            {"/home/u/.local/state/com.example.app", UninstallPlanner::Category::savedState}};
        return std::make_unique<UninstallModel>(test::exampleRecord("/home/u/Applications/Example.app"), leftovers,
                                                administrator, "/home/u", worker);
    }
    // The icons are plain squares, so the pictures do not depend on the icon theme installed. The
    // caller keeps the model and declares it before the sheet, so the sheet is destroyed first.
    static std::unique_ptr<UninstallSheet> sheet(UninstallModel& m) {
        auto made = std::make_unique<UninstallSheet>(
            m, [](const fs::path&) {}, [](bool) {},
            [](const fs::path&, int pixels) {
                QPixmap pixmap(pixels, pixels);
                pixmap.fill(QColor(40, 120, 220));
                return pixmap;
            });
        made->show();
        return made;
    }
    ManualClock clock;
    std::shared_ptr<test::ManualExecutor> worker = std::make_shared<test::ManualExecutor>(clock);
};

TEST_F(UninstallSheetReadableTest, EveryTextAndControlStandsOutInLightAndDark) {
    (void)test::snapshots();  // the language of the pictures, if any, before anything is built
    // Comes before the palette is read, since standardPalette belongs to whatever style is
    // current.
    ControlStyle::install();
    const QPalette light = QApplication::style()->standardPalette();
    for (const bool dark : {false, true}) {
        QApplication::setPalette(dark ? WidgetPalette::dark() : light);
        // Lets the change of palette reach the application before the sheet is built.
        QCoreApplication::processEvents();
        auto m = model(true);
        auto s = sheet(*m);
        // Sizes must have arrived before the sheet is drawn, or their labels would be checked
        // without them.
        m->measure();
        test::drain(*worker);
        QCoreApplication::processEvents();
        const QImage image = test::render(*s);
        test::saveSnapshot(image, std::string("uninstall-sheet") + (dark ? "-dark" : "-light"));
        // ADD_FAILURE does not end the test, so one run reports the faults of both palettes.
        for (const std::string& fault : test::ContrastCheck(*s, image).faults()) {
            ADD_FAILURE() << (dark ? "dark: " : "light: ") << fault;
        }
        s->reject();
    }
    // Palette and style belong to the whole application and would carry over to later tests in the
    // same process.
    QApplication::setPalette(light);
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
}

TEST_F(UninstallSheetReadableTest, EveryTextIsTranslatedButTheNamesAndPaths) {
    // Declared first, so that it is in place while the model and the sheet make their texts.
    test::PseudoLanguage language;
    auto m = model(true);
    auto s = sheet(*m);
    m->measure();
    test::drain(*worker);
    QCoreApplication::processEvents();
    // Pieces that may stay unmarked. Together they cover the paths shown: "~/.cache" and
    // "com.example.app" make up "~/.cache/com.example.app".
    std::vector<QString> verbatim{QStringLiteral("Example"),        QStringLiteral("com.example.app"),
                                  QStringLiteral("~/.local/share"), QStringLiteral("~/.cache"),
                                  QStringLiteral("~/.config"),      QStringLiteral("~/.local/state"),
                                  QStringLiteral("~/Applications")};
    // Sizes are numbers in the interface language's locale (English here), not translations.
    verbatim.push_back(UninstallSheet::formatted(m->chosenSize()));
    // Relies on the finished measuring above, as an entry without a size adds nothing to the list.
    for (const auto& group : m->groups())
        for (const auto& item : group.items)
            if (item.size) verbatim.push_back(UninstallSheet::formatted(*item.size));
    for (const std::string& text : test::PseudoLanguage::unmarkedTexts(*s, verbatim)) {
        ADD_FAILURE() << "not translated: " << text;
    }
    s->reject();
}

}  // namespace
}  // namespace kestrane
