/*
 * Picks an interface language from a list of wanted tags and loads its translators into the
 * running application. `choose` only decides; `install` does the loading and, once Kestrane's own
 * texts are in, records the language in `installed`, from which `current` and `locale` answer.
 */
#include "Kestrane/common/InterfaceLanguage.h"

#include "KestraneCore/text/LocalizationMatcher.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QString>
#include <QTranslator>

#include <algorithm>

namespace InterfaceLanguage {

namespace {

std::string installed = "en";

// "zh-Hans" gives "zh"; a tag without a separator, such as "ja", comes back whole.
std::string languageOf(const std::string& tag) { return tag.substr(0, tag.find_first_of("-_")); }

// Qt names its own translation files by locale ("qtbase_zh_CN.qm").
QString qtLocaleName(const std::string& language) {
    if (language == "zh-Hans") return QStringLiteral("zh_CN");
    if (language == "zh-Hant") return QStringLiteral("zh_TW");
    // The other languages differ from Qt's names only in the separator: "pt-BR" becomes "pt_BR",
    // "de" stays as it is.
    return QString::fromStdString(language).replace(u'-', u'_');
}

}  // namespace

const std::vector<std::string>& available() {
    static const std::vector<std::string> languages{"en", "zh-Hans", "zh-Hant", "ja", "ko", "de",
                                                    "fr", "es",      "pt-BR",   "it", "ru"};
    return languages;
}

std::string choose(const std::vector<std::string>& preferred, const std::vector<std::string>& offered) {
    if (offered.empty()) return "en";
    const kestrane::LocalizationMatcher matcher(offered);
    for (const auto& wanted : preferred) {
        const auto match = matcher.match(wanted);
        // The matcher falls back to English when nothing fits; a later preferred language may.
        if (match && (languageOf(*match) != "en" || languageOf(wanted) == "en")) return *match;
    }
    // Nothing fitted: English if it is on offer, else the first language offered, so the result is
    // one of `offered` unless that list is empty.
    const bool hasEnglish = std::find(offered.begin(), offered.end(), "en") != offered.end();
    return hasEnglish ? std::string("en") : offered.front();
}

bool install(const std::string& language) {
    // English counts as installed even without an application object; another language fails
    // without one, as translators need it.
    if (language == "en" || QCoreApplication::instance() == nullptr) return language == "en";
    auto* application = QCoreApplication::instance();
    const QString locale = qtLocaleName(language);
    auto* qt = new QTranslator(application);
    if (qt->load(QStringLiteral("qtbase_") + locale, QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QCoreApplication::installTranslator(qt);
    } else {
        // Not a failure: only Kestrane's own translation decides the result.
        delete qt;
    }
    auto* own = new QTranslator(application);
    if (!own->load(QStringLiteral(":/kestrane/translations/kestrane_") + locale)) {
        delete own;
        return false;
    }
    // Qt asks the translator installed last first, so Kestrane's texts win over Qt's.
    QCoreApplication::installTranslator(own);
    installed = language;
    return true;
}

std::string current() { return installed; }

QLocale locale() { return QLocale(qtLocaleName(installed)); }

}  // namespace InterfaceLanguage
