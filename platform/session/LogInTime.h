#pragma once

#include <QDBusConnection>

#include <chrono>
#include <optional>
#include <string>

// When the user's graphical session began: a start soon after it counts as a start at log-in.
namespace kestrane::LogInTime {

using Date = std::chrono::system_clock::time_point;

// logind's session start, else the user's latest log-in on a graphical line in utmpx.
std::optional<Date> consoleLogInDate();
// The `Timestamp` of the session ($XDG_SESSION_ID, else the caller's own) on `bus`.
std::optional<Date> logindSessionStart(const QDBusConnection& bus, const std::optional<std::string>& session);
// The latest entry of a user process of `user` on the console or an X display; `file`
// replaces the system's database (tests).
std::optional<Date> utmpxLogInDate(const std::string& user, const std::optional<std::string>& file = {});

}  // namespace kestrane::LogInTime
