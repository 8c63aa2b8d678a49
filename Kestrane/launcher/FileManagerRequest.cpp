#include "Kestrane/launcher/FileManagerRequest.h"

#include "Kestrane/common/Log.h"
#include "Kestrane/launcher/LauncherController.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QPointer>
#include <QString>

#include <memory>
#include <optional>
#include <utility>

namespace kestrane::FileManagerRequest {

void show(FileManager::Request request, const std::filesystem::path& file, Reporting reporting,
          const QDBusConnection& bus) {
    if (!reporting.log) {
        reporting.log = [](bool error, const std::string& line) {
            if (error) {
                Log::error(line);
            } else {
                Log::info(line);
            }
        };
    }
    auto shared = std::make_shared<Reporting>(std::move(reporting));
    FileManager::ask(
        request, file,
        [file, shared](std::optional<std::string> failure) {
            if (!failure) return;
            shared->log(true, shared->area + ": the file manager did not answer (" + *failure + "); " + file.string());
            FileManager::openContainingFolder(file, [file, shared](std::optional<std::string> problem) {
                if (!problem) {
                    shared->log(false, shared->area + ": opened the folder of " + file.string() + " instead");
                    return;
                }
                shared->log(true,
                            shared->area + ": could not open the folder of " + file.string() + " (" + *problem + ")");
                if (shared->failed) shared->failed(failedAlert(file));
            });
        },
        bus);
}

std::function<void(QMessageBox* alert)> alertOver(LauncherController& launcher) {
    return [owner = QPointer<LauncherController>(&launcher)](QMessageBox* alert) {
        if (owner) {
            owner->present(alert);
        } else {
            delete alert;
        }
    };
}

QMessageBox* failedAlert(const std::filesystem::path& file) {
    auto* alert = new QMessageBox(QMessageBox::Warning, QString(), QString(), QMessageBox::Ok);
    //: Alert title: neither the file manager nor a program that opens folders could show a file.
    alert->setText(QCoreApplication::translate("FileManagerRequest", "The file manager could not be opened"));
    //: Alert text: %1 is the folder that was to be shown.
    alert->setInformativeText(
        QCoreApplication::translate("FileManagerRequest",
                                    "No file manager answered, and no program could open the folder “%1”.")
            .arg(QString::fromStdString((file.has_parent_path() ? file.parent_path() : file).string())));
    return alert;
}

}  // namespace kestrane::FileManagerRequest
