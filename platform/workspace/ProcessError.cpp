#include "workspace/ProcessError.h"

#include <QCoreApplication>

#include <locale.h>
#include <cstring>

namespace kestrane::ProcessError {

int errorNumber(const QString& description) {
    // Qt words a few errors itself, translated where its own translations are loaded, the rest
    // through strerror in the process's language: compare with all three.
    locale_t c = ::newlocale(LC_MESSAGES_MASK, "C", locale_t(nullptr));
    int found = 0;
    qsizetype longest = 0;
    for (int error = 1; error < 256; ++error) {
        const char* english = c != nullptr ? ::strerror_l(error, c) : nullptr;
        const char* local = ::strerror(error);
        if (local == nullptr || std::strncmp(local, "Unknown error", 13) == 0) continue;
        QStringList texts{QString::fromLocal8Bit(local)};
        if (english != nullptr) texts << QCoreApplication::translate("QIODevice", english);
        for (const QString& words : texts) {
            if (words.size() > longest && description.endsWith(QStringLiteral(": ") + words)) {
                found = error;
                longest = words.size();
            }
        }
    }
    if (c != nullptr) ::freelocale(c);
    return found;
}

}  // namespace kestrane::ProcessError
