#include "Kestrane/common/SystemErrorText.h"

#include "Kestrane/common/InterfaceLanguage.h"

#include <QCoreApplication>

#include <locale.h>
#include <cerrno>
#include <clocale>
#include <cstring>

namespace SystemErrorText {

namespace {

// Ours: the texts of the C library, kept in every language even where its catalogues are not
// installed.
QString own(int error) {
    const char* text = nullptr;
    switch (error) {
    case ENOENT:
        //: An error of the system, as the C library words it.
        text = QT_TRANSLATE_NOOP("SystemErrorText", "No such file or directory");
        break;
    case EACCES:
        //: An error of the system, as the C library words it.
        text = QT_TRANSLATE_NOOP("SystemErrorText", "Permission denied");
        break;
    case EPERM:
        //: An error of the system, as the C library words it.
        text = QT_TRANSLATE_NOOP("SystemErrorText", "Operation not permitted");
        break;
    case EROFS:
        //: An error of the system, as the C library words it.
        text = QT_TRANSLATE_NOOP("SystemErrorText", "Read-only file system");
        break;
    case ENOSPC:
        //: An error of the system, as the C library words it.
        text = QT_TRANSLATE_NOOP("SystemErrorText", "No space left on device");
        break;
    case EDQUOT:
        //: An error of the system, as the C library words it.
        text = QT_TRANSLATE_NOOP("SystemErrorText", "Disk quota exceeded");
        break;
    case EBUSY:
        //: An error of the system, as the C library words it.
        text = QT_TRANSLATE_NOOP("SystemErrorText", "Device or resource busy");
        break;
    case EXDEV:
        //: An error of the system, as the C library words it.
        text = QT_TRANSLATE_NOOP("SystemErrorText", "Invalid cross-device link");
        break;
    case ENOTEMPTY:
        //: An error of the system, as the C library words it.
        text = QT_TRANSLATE_NOOP("SystemErrorText", "Directory not empty");
        break;
    case EIO:
        //: An error of the system, as the C library words it.
        text = QT_TRANSLATE_NOOP("SystemErrorText", "Input/output error");
        break;
    case ELOOP:
        //: An error of the system, as the C library words it.
        text = QT_TRANSLATE_NOOP("SystemErrorText", "Too many levels of symbolic links");
        break;
    case ENOTDIR:
        //: An error of the system, as the C library words it.
        text = QT_TRANSLATE_NOOP("SystemErrorText", "Not a directory");
        break;
    case EISDIR:
        //: An error of the system, as the C library words it.
        text = QT_TRANSLATE_NOOP("SystemErrorText", "Is a directory");
        break;
    case EEXIST:
        //: An error of the system, as the C library words it.
        text = QT_TRANSLATE_NOOP("SystemErrorText", "File exists");
        break;
    case ENAMETOOLONG:
        //: An error of the system, as the C library words it.
        text = QT_TRANSLATE_NOOP("SystemErrorText", "File name too long");
        break;
    default:
        return {};
    }
    return QCoreApplication::translate("SystemErrorText", text);
}

// The C library's locale for a language, with its messages; none where it is not generated.
locale_t localeFor(const std::string& language) {
    static const std::pair<const char*, const char*> names[] = {
        {"zh-Hans", "zh_CN"}, {"zh-Hant", "zh_TW"}, {"ja", "ja_JP"},    {"ko", "ko_KR"}, {"de", "de_DE"},
        {"fr", "fr_FR"},      {"es", "es_ES"},      {"pt-BR", "pt_BR"}, {"it", "it_IT"}, {"ru", "ru_RU"},
    };
    for (const auto& [tag, name] : names) {
        if (language != tag) continue;
        for (const char* encoding : {".UTF-8", ".utf8"}) {
            const std::string full = std::string(name) + encoding;
            if (locale_t locale = ::newlocale(LC_MESSAGES_MASK, full.c_str(), locale_t(nullptr))) return locale;
        }
    }
    return locale_t(nullptr);
}

QString library(int error, const std::string& language) {
    locale_t english = ::newlocale(LC_MESSAGES_MASK, "C", locale_t(nullptr));
    if (english == locale_t(nullptr)) return {};
    const QString untranslated = QString::fromLocal8Bit(::strerror_l(error, english));
    ::freelocale(english);
    if (language == "en") return untranslated;
    locale_t locale = localeFor(language);
    if (locale == locale_t(nullptr)) return {};
    const QString text = QString::fromUtf8(::strerror_l(error, locale));
    ::freelocale(locale);
    // Without the catalogue (or with $LANGUAGE asking for English) it answers in English.
    return text == untranslated ? QString() : text;
}

}  // namespace

QString describe(int error, const std::string& language) {
    if (QString text = own(error); !text.isEmpty()) return text;
    if (QString text = library(error, language); !text.isEmpty()) return text;
    //: An error of the system that has no text in this language; %1 is its number.
    return QCoreApplication::translate("SystemErrorText", "System error %1").arg(error);
}

QString describe(int error) { return describe(error, InterfaceLanguage::current()); }

QString describe(const std::error_code& error) {
    const auto& category = error.category();
    if (category == std::generic_category() || category == std::system_category()) return describe(error.value());
    return QString::fromStdString(error.message());
}

}  // namespace SystemErrorText
