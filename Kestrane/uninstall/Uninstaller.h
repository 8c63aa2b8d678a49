#pragma once

#include "Kestrane/uninstall/RunningApps.h"
#include "Kestrane/uninstall/UninstallModel.h"
#include "Kestrane/uninstall/UninstallSheet.h"
#include "KestraneCore/apps/AppRecord.h"
#include "KestraneCore/uninstall/UninstallPlanner.h"
#include "foundation/Executor.h"
#include "workspace/Trash.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QMessageBox;
class QWidget;

namespace kestrane {

class LauncherController;

// One uninstall of one app, from the request to the Trash: judges the app again, refuses one
// that may not go or is running with an alert, finds what it left behind under each of its
// names (with the program a desktop entry runs, when it is the entry's alone), shows the
// confirmation over the launcher and logs its groups, and on confirmation moves
// what the user chose in one request, the app first: when the app cannot go, nothing else does.
// An app only an administrator may remove is refused with an alert while its chosen leftovers
// still go. Keeps itself alive while it works. Main thread only.
class Uninstaller final : public QObject, public std::enable_shared_from_this<Uninstaller> {
public:
    // What the uninstaller reaches outside itself; tests give fakes.
    struct Services {
        const UninstallPlanner::FileManager* files = &UninstallPlanner::FileManager::system();
        // The user's processes (the /proc table).
        std::function<std::vector<RunningApps::Process>()> processes;
        std::string searchPath;
        // Where leftovers are looked for, and the identifiers of every installed app.
        UninstallPlanner::Layout layout;
        // Where a desktop entry's program is found, offered with the entry.
        UninstallPlanner::ProgramSearch programSearch;
        std::vector<std::string> knownIdentifiers;
        // The other installed records of the same bundle identifier.
        std::vector<AppRecord> sameIdentifier;
        // The folder shown as "~".
        QString home;
        // Where the leftovers are searched and the sizes measured.
        std::shared_ptr<Executor> worker;
        // Runs on the main thread later.
        std::function<void(std::function<void()>)> toMain;
        // One Trash request for the app of that name; `done` runs on the main thread.
        std::function<void(const std::string& app, std::vector<Trash::Item>, std::function<void(Trash::Result)>)> trash;
        // Shows one file in the file manager.
        std::function<void(const std::filesystem::path&)> reveal;
        // The launcher: an alert (taken), a sheet (with what cancels it), its end, and whether
        // other windows may come above the launcher (while the file manager shows a file).
        std::function<void(QMessageBox*)> presentAlert;
        std::function<void(QWidget*, std::function<void()>)> presentSheet;
        std::function<void(QWidget*)> dismissSheet;
        std::function<void(bool)> allowWindowsAbove;
        UninstallSheet::IconProvider icons;
        // Log lines (true for an error); unset, `Log`.
        std::function<void(bool error, const std::string&)> log;
    };

    // The real ones over the launcher; `records` are the installed apps the catalog knows.
    static Services services(LauncherController& launcher, const AppRecord& record,
                             const std::vector<AppRecord>& records);
    // The workers of the process: one for every search and measuring, one for every move, so
    // that a confirmed move never waits behind the measuring of a large folder.
    static std::shared_ptr<Executor> listingWorker();
    static std::shared_ptr<Executor> movingWorker();
    // The real Trash requests: moved on the moving worker, each recorded while it runs,
    // answered through `toMain`.
    static std::function<void(const std::string&, std::vector<Trash::Item>, std::function<void(Trash::Result)>)>
    trashRequests(std::function<void(std::function<void()>)> toMain);
    // Where a request in progress is recorded: $XDG_DATA_HOME/Kestrane/uninstall-in-progress.
    static std::optional<std::filesystem::path> journalFile();
    // At start: finishes an uninstall that a kill or crash cut short (its leftovers still there
    // and unchanged go to the Trash), or reports that it stopped before the app moved, in the
    // log, with the failure alert when something could not go.
    static void finishInterrupted(Services services);

    // Starts an uninstall; the caller keeps no reference.
    static void begin(const AppRecord& record, Services services);

    Uninstaller(AppRecord record, Services services);
    ~Uninstaller() override;

    void start();

    // Uninstallers whose sheet is open.
    static const std::map<const Uninstaller*, std::shared_ptr<Uninstaller>>& active();
    // The sheet while it is open.
    UninstallSheet* sheet() const { return sheet_; }
    UninstallModel* model() const { return model_.get(); }

    // The alerts, for an app's display name.
    static QMessageBox* notAllowedAlert(const QString& name, UninstallPlanner::Reason reason);
    static QMessageBox* openAlert(const QString& name);
    static QMessageBox* failureAlert(const QString& name, const QString& text);
    static QString administratorText();
    // Why an entry stays where it is, as the sheet says it.
    static QString obstacleText(Trash::Obstacle::Kind kind);
    // Why a file could not be moved, in the interface language: "“name”: reason".
    static QString failureText(const Trash::Failure& failure);

private:
    struct Found {
        std::optional<std::filesystem::path> program;
        std::vector<UninstallPlanner::Leftover> leftovers;
        std::map<std::filesystem::path, Trash::Identity> identities;
        std::map<std::filesystem::path, Trash::Obstacle> obstacles;
    };
    bool isRunning() const;
    void show(Found found, UninstallPlanner::Verdict verdict);
    void finish(UninstallPlanner::Verdict verdict, bool confirmed);
    void log(bool error, const std::string& line) const;
    // The names searched by, in a fixed order: display, file, bundle; each once.
    std::vector<std::string> names() const;

    AppRecord record_;
    Services services_;
    std::unique_ptr<UninstallModel> model_;
    QPointer<UninstallSheet> sheet_;
    std::map<std::filesystem::path, Trash::Identity> identities_;
};

}  // namespace kestrane
