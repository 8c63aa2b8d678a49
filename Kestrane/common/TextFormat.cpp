/*
 * Fills placeholders, prints numbers and shortens paths for text the user reads, each as a plain
 * function of its arguments with no shared state. The number is formatted once as a std::string
 * and the QString variant converts that result, so the two agree.
 */
#include "Kestrane/common/TextFormat.h"

#include <array>
#include <charconv>
#include <cmath>

namespace TextFormat {

QString substitute(const QString& text, const QStringList& values) {
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c != u'%' || i + 1 >= text.size() || !text.at(i + 1).isDigit()) {
            out.append(c);
            continue;
        }
        int number = text.at(i + 1).digitValue();
        qsizetype end = i + 2;
        // A second digit is taken whenever there is one, so %12 means value 12, not value 1
        // followed by "2", and %01 means value 1.
        if (end < text.size() && text.at(end).isDigit()) {
            number = number * 10 + text.at(end).digitValue();
            ++end;
        }
        if (number >= 1 && number <= values.size()) {
            out.append(values.at(number - 1));
            i = end - 1;
        } else {
            // Only the percent sign is copied here; the loop then copies the digits as ordinary
            // text, so %0 comes out unchanged.
            out.append(c);
        }
    }
    return out;
}

std::string decimal(double value, int fractionDigits) {
    if (std::isnan(value)) {
        return "nan";
    }
    if (std::isinf(value)) {
        return value < 0 ? "-inf" : "inf";
    }
    std::array<char, 400> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::fixed,
                                      fractionDigits < 0 ? 0 : fractionDigits);
    return std::string(buffer.data(), result.ptr);
}

QString decimalText(double value, int fractionDigits) { return QString::fromStdString(decimal(value, fractionDigits)); }

QString abbreviatingHome(const QString& path, const QString& home) {
    QString root = home;
    while (root.size() > 1 && root.endsWith(u'/')) {
        root.chop(1);
    }
    if (root.isEmpty() || root == QStringLiteral("/") || !root.startsWith(u'/')) {
        return path;
    }
    if (path == root) {
        return QStringLiteral("~");
    }
    // The path is longer than root here, equality being handled above, so at() stays in range.
    // Root "/home/al" turns "/home/al/x" into "~/x".
    if (path.startsWith(root) && path.at(root.size()) == u'/') {
        return QStringLiteral("~") + path.mid(root.size());
    }
    return path;
}

}  // namespace TextFormat
