#include "Kestrane/common/InterfaceLanguage.h"

#include "support/Application.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

// The translations are built into the program; this runs in a process of its own per test
// (ctest), so installing one does not reach the other tests.
TEST(InterfaceLanguageTest, EveryLanguageLoadsItsBuiltInTranslation) {
    kestrane::test::ensureApplication();
    for (const auto& language : InterfaceLanguage::available()) {
        if (language == "en") continue;
        EXPECT_TRUE(InterfaceLanguage::install(language)) << language;
    }
    // The last one installed answers first.
    EXPECT_EQ(InterfaceLanguage::current(), "ru");
    EXPECT_EQ(QCoreApplication::translate("AppActions", "Open"), QStringLiteral("Открыть"));
    EXPECT_EQ(QCoreApplication::translate("AppActions", "Open %n Apps", nullptr, 5),
              QStringLiteral("Открыть 5 приложений"));
    EXPECT_EQ(QCoreApplication::translate("AppActions", "Open %n Apps", nullptr, 2),
              QStringLiteral("Открыть 2 приложения"));
}
