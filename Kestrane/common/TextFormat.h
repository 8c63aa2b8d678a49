#pragma once

#include <QString>
#include <QStringList>

#include <string>

// Small text helpers for what the user reads: names and numbers put into translated texts.
namespace TextFormat {

// Replaces %1 … %99 in `text` with `values` in one pass, so a value that itself holds "%2"
// stays as it is (chained QString::arg would substitute into it). A placeholder without a
// value, and "%%", are left alone.
QString substitute(const QString& text, const QStringList& values);

// `value` with `fractionDigits` digits after a point, whatever the locale (printf and
// QString::number follow it and would write "0,25" under German). Rounds as printf does in
// the C locale. Non-finite values give "nan", "inf" or "-inf".
std::string decimal(double value, int fractionDigits);
QString decimalText(double value, int fractionDigits);

// `path` with the home folder written as "~" when it lies inside it, compared by whole
// components: home "/home/al" leaves "/home/alice" alone, and home "/" (or empty) abbreviates
// nothing. A trailing slash on `home` does not matter.
QString abbreviatingHome(const QString& path, const QString& home);

}  // namespace TextFormat
