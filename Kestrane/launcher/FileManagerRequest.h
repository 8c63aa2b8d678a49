#pragma once

#include "workspace/FileManager.h"

#include <QDBusConnection>

#include <filesystem>
#include <functional>
#include <string>

class QMessageBox;

namespace kestrane {
class LauncherController;
}

namespace kestrane::FileManagerRequest {

// What the caller hears of a request: each log line (true for an error), and, when nothing
// could show the file, an alert to present to the user who asked.
struct Reporting {
    // The area that begins each log line ("Show in File Manager", "settings").
    std::string area;
    // Unset: the application's log.
    std::function<void(bool error, const std::string& line)> log;
    std::function<void(QMessageBox* alert)> failed;
};

// `failed` for a request made from the launcher: the alert is shown over it, or as a window of
// its own while it is hidden; nothing once the launcher is gone.
std::function<void(QMessageBox* alert)> alertOver(LauncherController& launcher);

// Asks the desktop's file manager on the bus to show the file (or its properties); when it does
// not answer, opens the folder holding the file instead; when that fails too, `failed` gets an
// alert. Every answer arrives later, on the main thread's event loop.
void show(FileManager::Request request, const std::filesystem::path& file, Reporting reporting,
          const QDBusConnection& bus = QDBusConnection::sessionBus());

// The alert for a file that neither the file manager nor a folder opener could show; it names
// what was asked of the file manager.
QMessageBox* failedAlert(const std::filesystem::path& file,
                         FileManager::Request request = FileManager::Request::showItems);

}  // namespace kestrane::FileManagerRequest
