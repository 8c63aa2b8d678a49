#pragma once

#include <QDBusConnection>
#include <QString>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace kestrane::FileManager {

// What the desktop's file manager is asked to show of a file.
enum class Request {
    showItems,           // its folder, with the file selected
    showItemProperties,  // its properties window
};

inline constexpr const char* service = "org.freedesktop.FileManager1";
inline constexpr const char* objectPath = "/org/freedesktop/FileManager1";
inline constexpr const char* interface = "org.freedesktop.FileManager1";
// A file manager that is started for the request may need a few seconds.
inline constexpr int timeoutMilliseconds = 10000;

// The method of the request: "ShowItems" or "ShowItemProperties".
const char* method(Request request);
// The file's URL as the file manager takes it ("file:///usr/share/My%20App.desktop").
QString uri(const std::filesystem::path& file);

// Asks the file manager on the bus (`org.freedesktop.FileManager1`) without waiting for it.
// `done` runs later on the calling thread's event loop: with nothing when the file manager
// answered, else with why not (no bus, nobody providing the service, an error reply, no answer
// in time).
void ask(Request request, const std::filesystem::path& file, std::function<void(std::optional<std::string>)> done,
         const QDBusConnection& bus = QDBusConnection::sessionBus());

// Opens the folder holding the file with the desktop's opener for folders (`xdg-open`, else
// `gio open`, found on $PATH and run without a shell). `done` runs later on the calling thread's
// event loop: with nothing when the opener succeeded, or still runs after `openerPatience`
// milliseconds (it shows the folder), else with why not (none installed, it could not start, it
// failed).
inline constexpr int openerPatience = 10000;
void openContainingFolder(const std::filesystem::path& file, std::function<void(std::optional<std::string>)> done);

}  // namespace kestrane::FileManager
