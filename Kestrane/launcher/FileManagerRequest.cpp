#include "Kestrane/launcher/FileManagerRequest.h"

#include "Kestrane/common/Log.h"
#include "Kestrane/common/TextFormat.h"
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
        [file, request, shared](std::optional<std::string> failure) {
            if (!failure) return;
            shared->log(true, shared->area + ": the file manager did not answer (" + *failure + "); " + file.string());
            FileManager::openContainingFolder(file, [file, request, shared](std::optional<std::string> problem) {
                if (!problem) {
                    shared->log(false, shared->area + ": opened the folder of " + file.string() + " instead");
                    return;
                }
                shared->log(true,
                            shared->area + ": could not open the folder of " + file.string() + " (" + *problem + ")");
                if (shared->failed) shared->failed(failedAlert(file, request));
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

QMessageBox* failedAlert(const std::filesystem::path& file, FileManager::Request request) {
    auto* alert = new QMessageBox(QMessageBox::Warning, QString(), QString(), QMessageBox::Ok);
    const QString folder = QString::fromStdString((file.has_parent_path() ? file.parent_path() : file).string());
    if (request == FileManager::Request::showItemProperties) {
        //: Alert title: the user chose "Properties" for an app, and no file manager could show its properties window. %1 is the app's file name.
        alert->setText(TextFormat::substitute(
            QCoreApplication::translate("FileManagerRequest", "The properties of “%1” could not be shown"),
            {QString::fromStdString(file.filename().string())}));
        //: Alert text: no file manager answered the request for an app's properties, and opening the folder that holds the app failed too. %1 is that folder.
        alert->setInformativeText(
            TextFormat::substitute(QCoreApplication::translate("FileManagerRequest",
                                                               "No file manager answered to show them, and no program "
                                                               "could open the folder “%1” instead."),
                                   {folder}));
        return alert;
    }
    //: Alert title: neither the file manager nor a program that opens folders could show a file.
    alert->setText(QCoreApplication::translate("FileManagerRequest", "The file manager could not be opened"));
    //: Alert text: %1 is the folder that was to be shown.
    alert->setInformativeText(
        QCoreApplication::translate("FileManagerRequest",
                                    "No file manager answered, and no program could open the folder “%1”.")
            .arg(folder));
    return alert;
}

}  // namespace kestrane::FileManagerRequest
