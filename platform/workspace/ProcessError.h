#pragma once

#include <QString>

// QProcess says why a start failed only in words ("execve: Exec format error"); the error number
// behind them lets the launcher word it in the interface language.
namespace kestrane::ProcessError {

// The error number whose system text ends `description`, or 0 when it ends with none.
int errorNumber(const QString& description);

}  // namespace kestrane::ProcessError
