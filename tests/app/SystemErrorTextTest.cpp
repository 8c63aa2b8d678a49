#include "Kestrane/common/InterfaceLanguage.h"
#include "Kestrane/common/SystemErrorText.h"

#include "support/Application.h"

#include <gtest/gtest.h>

#include <locale.h>
#include <cerrno>
#include <clocale>
#include <cstring>
#include <future>
#include <system_error>

namespace {

QString englishText(int error) {
    locale_t c = ::newlocale(LC_MESSAGES_MASK, "C", locale_t(nullptr));
    const QString text = QString::fromUtf8(::strerror_l(error, c));
    ::freelocale(c);
    return text;
}

// The errors a file operation meets most, and some it meets rarely (which the C library's own
// catalogue words where it is installed, and a numbered sentence where it is not).
const int commonErrors[] = {ENOENT,    EACCES, EPERM, EROFS,   ENOSPC, EDQUOT, EBUSY,       EXDEV,
                            ENOTEMPTY, EIO,    ELOOP, ENOTDIR, EISDIR, EEXIST, ENAMETOOLONG};
const int rareErrors[] = {ETXTBSY, EMLINK, ENOTSUP, 4000};

}  // namespace

TEST(SystemErrorText, EnglishIsTheCLibrarysOwnWords) {
    kestrane::test::ensureApplication();
    for (const int error : commonErrors) EXPECT_EQ(SystemErrorText::describe(error, "en"), englishText(error)) << error;
    EXPECT_EQ(SystemErrorText::describe(ETXTBSY, "en"), englishText(ETXTBSY));
}

// Installs each translation in turn (this runs in a process of its own per test, through
// ctest): no error reads as the C library's English in another language.
TEST(SystemErrorText, NoOtherLanguageGetsTheEnglishText) {
    kestrane::test::ensureApplication();
    for (const auto& language : InterfaceLanguage::available()) {
        if (language == "en") continue;
        ASSERT_TRUE(InterfaceLanguage::install(language)) << language;
        for (const int error : commonErrors) {
            const QString text = SystemErrorText::describe(error, language);
            EXPECT_FALSE(text.isEmpty());
            EXPECT_NE(text, englishText(error)) << language << " " << error;
        }
        for (const int error : rareErrors) {
            const QString text = SystemErrorText::describe(error, language);
            EXPECT_NE(text, englishText(error)) << language << " " << error;
            EXPECT_FALSE(text.contains(QLatin1String("Unknown error"))) << language;
        }
        EXPECT_EQ(SystemErrorText::describe(EACCES), SystemErrorText::describe(EACCES, language));
        if (language == "de") {
            EXPECT_EQ(SystemErrorText::describe(ENOENT, "de"), QStringLiteral("Datei oder Verzeichnis nicht gefunden"));
        }
    }
}

// Codes from the file system's calls carry error numbers; any other category words itself.
TEST(SystemErrorText, AnErrorCodeOfTheSystemIsWordedInTheInterfaceLanguage) {
    kestrane::test::ensureApplication();
    ASSERT_TRUE(InterfaceLanguage::install("de"));
    EXPECT_EQ(SystemErrorText::describe(std::make_error_code(std::errc::no_space_on_device)),
              SystemErrorText::describe(ENOSPC, "de"));
    EXPECT_EQ(SystemErrorText::describe(std::error_code(EACCES, std::system_category())),
              SystemErrorText::describe(EACCES, "de"));
    const auto future = std::make_error_code(std::future_errc::no_state);
    EXPECT_EQ(SystemErrorText::describe(future), QString::fromStdString(future.message()));
}
