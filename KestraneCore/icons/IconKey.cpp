#include "KestraneCore/icons/IconKey.h"

#include "foundation/Text.h"

#include <QCryptographicHash>

#include <chrono>
#include <cstdint>
#include <cstdio>

namespace kestrane {

namespace {

constexpr int digestBytesInName = 10;

bool keptInFileName(unsigned char c) {
    // Printable ASCII, minus the path separators and the escape character itself.
    return c >= 0x20 && c < 0x7F && c != '/' && c != '\\' && c != '%';
}

void appendEscaped(std::string& out, unsigned char c) {
    char buffer[4];
    std::snprintf(buffer, sizeof buffer, "%%%02X", c);
    out += buffer;
}

// The variant as it appears in a file name: characters that could leave the folder or
// confuse a listing are written as "%" and two hex digits, so distinct variants stay apart.
std::string fileNameVariant(std::string_view variant) {
    std::string out;
    out.reserve(variant.size());
    for (std::size_t i = 0; i < variant.size(); ++i) {
        const auto c = static_cast<unsigned char>(variant[i]);
        // A dot next to another dot is escaped too, so that no ".." ever reaches a file name.
        const bool dotRun =
            c == '.' && ((i > 0 && variant[i - 1] == '.') || (i + 1 < variant.size() && variant[i + 1] == '.'));
        if (keptInFileName(c) && !dotRun) {
            out += static_cast<char>(c);
        } else {
            appendEscaped(out, c);
        }
    }
    return out;
}

}  // namespace

std::string IconKey::filePrefix() const {
    const QByteArray digest = QCryptographicHash::hash(QByteArrayView(path.data(), static_cast<qsizetype>(path.size())),
                                                       QCryptographicHash::Sha256);
    std::string prefix;
    prefix.reserve(2 * digestBytesInName + 1);
    char buffer[3];
    for (int i = 0; i < digestBytesInName; ++i) {
        std::snprintf(buffer, sizeof buffer, "%02x", static_cast<unsigned char>(digest[i]));
        prefix += buffer;
    }
    prefix += '-';
    return prefix;
}

std::string IconKey::fileSuffix() const {
    std::string suffix = "-" + std::to_string(pixelSize);
    if (!variant.empty()) suffix += "-" + fileNameVariant(variant);
    suffix += ".png";
    return suffix;
}

std::string IconKey::fileName() const {
    // duration_cast truncates toward zero: -0.5 s gives 0 and -1.5 s gives -1.
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(modified.time_since_epoch()).count();
    std::string stamp = std::to_string(seconds);
    if (!source.empty()) {
        const QByteArray digest = QCryptographicHash::hash(
            QByteArrayView(source.data(), static_cast<qsizetype>(source.size())), QCryptographicHash::Sha256);
        std::uint64_t value = 0;
        for (int i = 0; i < 8; ++i) value = (value << 8) | static_cast<unsigned char>(digest[i]);
        char digits[21];
        std::snprintf(digits, sizeof digits, "%020llu", static_cast<unsigned long long>(value));
        stamp += digits;
    }
    return filePrefix() + stamp + fileSuffix();
}

std::size_t IconKey::hash() const {
    std::size_t seed = Text::hash(path);
    Text::combine(seed, std::hash<Date::rep>{}(modified.time_since_epoch().count()));
    Text::combine(seed, std::hash<int>{}(pixelSize));
    Text::combine(seed, Text::hash(variant));
    Text::combine(seed, std::hash<std::string>{}(source));
    return seed;
}

bool operator==(const IconKey& a, const IconKey& b) {
    return a.modified == b.modified && a.pixelSize == b.pixelSize && a.source == b.source &&
           Text::equal(a.path, b.path) && Text::equal(a.variant, b.variant);
}

}  // namespace kestrane
