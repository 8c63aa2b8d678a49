/*
 * Takes one app from the uninstall request to the Trash and connects that flow to the launcher,
 * the process table and the journal. Control runs from begin to start, which may refuse with an
 * alert, then to a search on a worker, back to show for the confirmation sheet, and from its
 * answer to finish, which sends the chosen paths off. The posted search job keeps the object alive
 * first, then the registry while the sheet is open, then the Trash callback. Identities taken
 * during the search travel along to the move. Separately, finishInterrupted picks up a request
 * that the journal shows as cut short.
 */
#include "Kestrane/uninstall/Uninstaller.h"

#include "Kestrane/common/Log.h"
#include "Kestrane/common/SystemErrorText.h"
#include "Kestrane/common/TextFormat.h"
#include "Kestrane/launcher/FileManagerRequest.h"
#include "Kestrane/launcher/LauncherController.h"
#include "foundation/StandardFolders.h"
#include "foundation/ThreadPool.h"
#include "workspace/FileManager.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QMetaObject>

#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <memory>

namespace kestrane {

namespace {

// Holds the strong references that keep an uninstaller alive while its sheet is open; the sheet's
// own callbacks are weak. The key is the raw pointer, so finish can erase its entry with nothing
// but `this`. There is no lock, so stay on the main thread.
std::map<const Uninstaller*, std::shared_ptr<Uninstaller>>& registry() {
    static std::map<const Uninstaller*, std::shared_ptr<Uninstaller>> uninstallers;
    return uninstallers;
}

// The text is translated first and the name put in afterwards, so the catalog holds one entry with
// %1 for all apps: “%1” is open with the name Notes becomes “Notes” is open.
QString named(const char* text, const QString& name) {
    return TextFormat::substitute(QCoreApplication::translate("Uninstaller", text), {name});
}

// realpath with a null buffer allocates its result with malloc, hence the release through
// std::free. When the path cannot be resolved, for example because the file is gone, the path
// comes back as it was given.
std::string resolved(const std::string& path) {
    const std::unique_ptr<char, decltype(&std::free)> real(::realpath(path.c_str(), nullptr), &std::free);
    return real ? std::string(real.get()) : path;
}

// The box has no parent, so whoever receives the pointer has to take ownership. An empty text
// leaves out the informative part and the title stands alone, as notAllowedAlert uses it for
// reasons other than a system app.
QMessageBox* alert(const QString& title, const QString& text) {
    auto* box = new QMessageBox(QMessageBox::Warning, title, title, QMessageBox::Ok);
    box->setText(title);
    if (!text.isEmpty()) box->setInformativeText(text);
    return box;
}

}  // namespace

Uninstaller::Uninstaller(AppRecord record, Services services)
    : record_(std::move(record)), services_(std::move(services)) {}

// finish clears sheet_, so a sheet is still set here when the object goes while its sheet is open,
// as at quit when the registry is cleared. Being a QPointer, sheet_ is also null when Qt has
// already deleted the sheet.
Uninstaller::~Uninstaller() {
    if (model_) model_->stopMeasuring();
    if (sheet_) sheet_->deleteLater();
}

const std::map<const Uninstaller*, std::shared_ptr<Uninstaller>>& Uninstaller::active() { return registry(); }

void Uninstaller::begin(const AppRecord& record, Services services) {
    // Sheets still open at quit end with the application, measuring stopped.
    static const bool quits = [] {
        // The initialiser of a static runs once, so the connection is made on the first call and
        // not again for later uninstalls. Clearing the registry drops the references that hold the
        // open uninstallers.
        if (auto* application = QCoreApplication::instance())
            QObject::connect(application, &QCoreApplication::aboutToQuit, application, [] { registry().clear(); });
        return true;
    }();
    (void)quits;
    // This temporary shared_ptr ends with the statement. start has by then either refused, and the
    // object is destroyed here, or posted a job holding its own reference. Construction through
    // make_shared is needed because start calls shared_from_this.
    std::make_shared<Uninstaller>(record, std::move(services))->start();
}

void Uninstaller::log(bool error, const std::string& line) const {
    if (services_.log) {
        services_.log(error, line);
    } else if (error) {
        Log::error(line);
    } else {
        Log::info(line);
    }
}

QString Uninstaller::administratorText() {
    return QCoreApplication::translate("Uninstaller",
                                       "It was installed for all users: only an administrator can remove it.");
}

// Shared by the sheet, which shows the text beside a refused entry, and failureText, which uses it
// when a mount stops the move itself, so both give the same explanation.
QString Uninstaller::obstacleText(Trash::Obstacle::Kind kind) {
    switch (kind) {
    case Trash::Obstacle::Kind::mountPoint:
        //: Uninstall sheet: why an entry cannot be moved to the Trash.
        return QCoreApplication::translate("Uninstaller",
                                           "Another file system is mounted here, so it stays where it is.");
    case Trash::Obstacle::Kind::mountInside:
        //: Uninstall sheet: why an entry cannot be moved to the Trash.
        return QCoreApplication::translate("Uninstaller",
                                           "Another file system is mounted inside it, so it stays where it is.");
    case Trash::Obstacle::Kind::mountsUnknown:
        //: Uninstall sheet: why an entry cannot be moved to the Trash.
        return QCoreApplication::translate("Uninstaller",
                                           "The mounted file systems cannot be read, so it stays where it is.");
    case Trash::Obstacle::Kind::systemRoot:
        //: Uninstall sheet: why an entry cannot be moved to the Trash.
        return QCoreApplication::translate(
            "Uninstaller", "It lies on the system’s own disk, which keeps no Trash, so it stays where it is.");
    }
    // Reached only for a value outside the enumerators. The switch has no default, which lets a
    // compiler warn when a new kind is added without a text.
    return {};
}

// Builds the message in two steps: the kind selects the reason, then the file name is put in
// front. Only the kinds system and informationFile read failure.error; the others have a fixed
// text, or for a mount the text of the obstacle.
QString Uninstaller::failureText(const Trash::Failure& failure) {
    using Kind = Trash::Failure::Kind;
    QString reason;
    switch (failure.kind) {
    case Kind::system:
        reason = SystemErrorText::describe(failure.error);
        break;
    case Kind::notMovable:
        //: Why a file could not be moved to the Trash.
        reason = QCoreApplication::translate("Uninstaller", "It cannot be moved to the Trash.");
        break;
    case Kind::inTrash:
        //: Why a file could not be moved to the Trash.
        reason = QCoreApplication::translate("Uninstaller", "It is in the Trash already.");
        break;
    case Kind::changed:
        //: Why a file could not be moved to the Trash: it was replaced by another since the sheet listed it.
        reason = QCoreApplication::translate("Uninstaller", "It changed since it was listed, so it stays where it is.");
        break;
    case Kind::mounted:
        // A mount failure that names no obstacle is explained as unreadable mounts.
        reason = obstacleText(failure.obstacle.value_or(Trash::Obstacle::Kind::mountsUnknown));
        break;
    case Kind::noTrash:
        //: Why a file could not be moved to the Trash.
        reason = QCoreApplication::translate("Uninstaller", "There is no Trash that can safely take it.");
        break;
    case Kind::otherFileSystem:
        //: Why a file could not be moved to the Trash: it would have to be copied.
        reason = QCoreApplication::translate("Uninstaller", "It lies on another file system than its Trash.");
        break;
    case Kind::informationFile:
        //: Why a file could not be moved to the Trash; %1 is the system's reason.
        reason = TextFormat::substitute(
            QCoreApplication::translate("Uninstaller", "Its record in the Trash could not be written: %1"),
            {SystemErrorText::describe(failure.error)});
        break;
    case Kind::tooManyNames:
        //: Why a file could not be moved to the Trash.
        reason = QCoreApplication::translate("Uninstaller", "The Trash holds too many items of that name.");
        break;
    case Kind::unreadableRecord:
        //: Why an interrupted uninstall could not be finished.
        reason = QCoreApplication::translate("Uninstaller", "The record of the interrupted uninstall cannot be read.");
        break;
    case Kind::withFailedItem:
        //: Why a file was not moved to the Trash.
        reason = QCoreApplication::translate("Uninstaller", "It belongs to an item that could not be moved.");
        break;
    }
    // Only the last path component is shown: a failure at /home/user/.config/foo reads “foo”:
    // followed by the reason. The full path goes to the log in finish and finishInterrupted.
    return TextFormat::substitute(QStringLiteral("“%1”: %2"),
                                  {QString::fromUtf8(failure.path.filename().string()), reason});
}

QMessageBox* Uninstaller::notAllowedAlert(const QString& name, UninstallPlanner::Reason reason) {
    //: Alert title: uninstall not allowed.
    const QString title = named("“%1” can’t be removed", name);
    //: Why uninstalling is unavailable.
    const QString text =
        reason == UninstallPlanner::Reason::systemApp
            ? QCoreApplication::translate("Uninstaller", "Apps installed for the whole system cannot be removed here.")
            : QString();
    return alert(title, text);
}

QMessageBox* Uninstaller::openAlert(const QString& name) {
    //: Alert title: quit the app before uninstalling.
    const QString title = named("“%1” is open", name);
    //: Alert text: quit the app before uninstalling.
    return alert(title, QCoreApplication::translate("Uninstaller", "Quit it first, then move it to the Trash."));
}

QMessageBox* Uninstaller::failureAlert(const QString& name, const QString& text) {
    //: Uninstall failure title.
    return alert(named("“%1” could not be moved to the Trash", name), text);
}

// Comparison is exact, so a display name "Foo", a file name "foo" and a bundle name "Foo" give two
// names, Foo and foo. The order matters to the search, which keeps the first find of a leftover
// found under several names.
std::vector<std::string> Uninstaller::names() const {
    std::vector<std::string> names;
    auto add = [&](const std::string& name) {
        if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
    };
    add(record_.displayName);
    add(record_.fileName);
    if (record_.bundleName) add(*record_.bundleName);
    return names;
}

// Asks for the processes anew on each call, which is what lets finish notice an app started after
// start had checked. Without a process source the answer is no, and the uninstall goes on.
bool Uninstaller::isRunning() const {
    if (!services_.processes) return false;
    const auto target = RunningApps::target(record_, services_.sameIdentifier, services_.searchPath);
    return RunningApps::isRunning(target, services_.processes());
}

// The checks run from final to passing: a forbidden app is refused before anything looks at
// processes, and a running one before the disk is searched. A verdict of needsAdministrator is not
// refused here; it travels with the search to show and finish. services_.files must not be null.
void Uninstaller::start() {
    const QString name = QString::fromStdString(record_.displayName);
    const auto verdict = UninstallPlanner::verdict(record_, *services_.files);
    if (verdict.kind() == UninstallPlanner::Verdict::Case::forbidden) {
        // The reason is dereferenced without a test, so a forbidden verdict has to carry one.
        services_.presentAlert(notAllowedAlert(name, *verdict.reason()));
        return;
    }
    if (isRunning()) {
        services_.presentAlert(openAlert(name));
        return;
    }

    // The search reads only the disk: it gets copies, never this object.
    auto self = shared_from_this();
    const std::optional<std::string> bundleID = record_.identity.bundleID;
    // Leftovers are searched with links in the app's path resolved, while listedApp below keeps
    // the path as recorded. The recorded one is what gets identified, so a link is not swapped for
    // its target.
    const std::string appPath = resolved(record_.identity.path);
    // The values are copied into the job because the worker runs beside the main thread. The
    // captured self keeps the object alive and is otherwise used just to reach toMain and show.
    services_.worker->post([self, bundleID, appPath, names = names(), layout = services_.layout,
                            known = services_.knownIdentifiers, search = services_.programSearch,
                            listedApp = record_.identity.path, verdict] {
        Found found;
        // Without a bundle identifier no leftovers are searched, and the sheet offers the app
        // itself and possibly its program.
        if (bundleID) {
            for (const auto& name : names) {
                for (auto& leftover : UninstallPlanner::leftovers(*bundleID, name, appPath, layout, known)) {
                    // Two names can lead to the same leftover; it is listed once, at the place
                    // where it was first found.
                    if (std::find(found.leftovers.begin(), found.leftovers.end(), leftover) == found.leftovers.end())
                        found.leftovers.push_back(std::move(leftover));
                }
            }
            // Stable, so that within a category the order of the names and of the planner's finds
            // survives: categories 2, 0, 2 become 0, 2, 2 with the two 2s in their former order.
            std::stable_sort(found.leftovers.begin(), found.leftovers.end(), [](const auto& a, const auto& b) {
                return UninstallPlanner::rawValue(a.category) < UninstallPlanner::rawValue(b.category);
            });
        }
        // Only a desktop entry points to a program elsewhere. The login items found above are
        // handed over as files that go together with the entry.
        if (listedApp.ends_with(".desktop")) {
            std::vector<std::filesystem::path> alsoGoing;
            for (const auto& leftover : found.leftovers) {
                if (leftover.category == UninstallPlanner::Category::loginItems) alsoGoing.push_back(leftover.url);
            }
            found.program = UninstallPlanner::entryProgram(listedApp, search, alsoGoing);
        }
        // Who each file is now, so that the move takes exactly what the user was shown, and
        // what must stay (a file system mounted there).
        std::vector<std::filesystem::path> listed{listedApp};
        if (found.program) listed.push_back(*found.program);
        const auto trashEnvironment = Trash::Environment::current();
        for (const auto& leftover : found.leftovers) listed.push_back(leftover.url);
        for (const auto& path : listed) {
            // A path that cannot be identified gets no map entry, and finish then passes it on
            // without an identity. Obstacles are kept apart, since a path may have both.
            if (auto identity = Trash::identify(path)) found.identities[path] = *identity;
            if (auto obstacle = Trash::obstacle(path, trashEnvironment)) found.obstacles[path] = std::move(*obstacle);
        }
        // Back to the main thread, where the model, the sheet and the registry are used. The
        // results are moved along, as the worker has no further need of them.
        self->services_.toMain(
            [self, found = std::move(found), verdict]() mutable { self->show(std::move(found), verdict); });
    });
}

// Second half of start, on the main thread. It builds the model, marks what must stay, opens the
// sheet and hands the object over to the registry.
void Uninstaller::show(Found found, UninstallPlanner::Verdict verdict) {
    // Kept in the object because finish needs them after the user has answered, when found is long
    // gone.
    identities_ = std::move(found.identities);
    const bool needsAdministrator = verdict.kind() == UninstallPlanner::Verdict::Case::needsAdministrator;
    std::vector<std::filesystem::path> programs;
    if (found.program) programs.push_back(*found.program);
    model_ = std::make_unique<UninstallModel>(record_, found.leftovers, needsAdministrator, services_.home,
                                              services_.worker, programs);
    // Done before the sheet is built from the model, so that refused entries are known from its
    // first display. The sheet gets the translated text, the log the technical cause.
    for (const auto& [path, obstacle] : found.obstacles) {
        model_->refuse(path, obstacleText(obstacle.kind));
        log(false, "uninstall: " + path.string() + " stays where it is: " + obstacle.why);
    }
    // The sheet and the launcher get weak references, so neither prolongs the life of the
    // uninstaller; a callback that comes too late finds nothing and does nothing.
    const std::weak_ptr<Uninstaller> weak = weak_from_this();
    auto* sheet = new UninstallSheet(
        *model_,
        [weak](const std::filesystem::path& url) {
            const auto self = weak.lock();
            if (!self) return;
            // Must come before reveal, or the file manager could open behind the launcher. finish
            // takes the permission back.
            if (self->services_.allowWindowsAbove) self->services_.allowWindowsAbove(true);
            if (self->services_.reveal) self->services_.reveal(url);
        },
        [weak, verdict](bool confirmed) {
            if (const auto self = weak.lock()) self->finish(verdict, confirmed);
        },
        services_.icons);
    sheet_ = sheet;
    // From here the registry owns the object; the job that called show lets go of its reference
    // when it ends. finish removes the entry.
    registry()[this] = shared_from_this();
    services_.presentSheet(sheet, [weak] {
        // The launcher closes under the sheet: a cancel.
        if (const auto self = weak.lock(); self && self->sheet_) self->sheet_->reject();
    });

    // Gives one line with a count for each group, in the form "uninstall: Foo — Title 1, Other
    // title 3".
    std::string line = "uninstall: " + record_.displayName + " — ";
    bool first = true;
    for (const auto& group : model_->groups()) {
        if (!first) line += ", ";
        first = false;
        line += group.title.toStdString() + " " + std::to_string(group.items.size());
    }
    log(false, line);
    // Comes last, with the sheet already handed to the launcher, so opening it does not wait for
    // the sizes.
    model_->measure();
}

// Runs once the sheet has an answer. Sheet, window permission and registry entry are cleared
// before the answer is looked at, so a cancel leaves nothing behind.
void Uninstaller::finish(UninstallPlanner::Verdict verdict, bool confirmed) {
    // Kept alive to the end of this call even when it leaves the registry.
    const auto self = shared_from_this();
    if (sheet_) {
        services_.dismissSheet(sheet_);
        // This call comes from the sheet's own callback, so deleting the sheet at once would
        // destroy an object whose code is still running; deleteLater waits for the event loop.
        sheet_->deleteLater();
        sheet_ = nullptr;
    }
    if (services_.allowWindowsAbove) services_.allowWindowsAbove(false);
    registry().erase(this);
    if (!confirmed || !model_) return;

    const QString name = QString::fromStdString(record_.displayName);
    const auto chosen = model_->chosen();
    const std::filesystem::path appURL = model_->appURL();
    const bool appChosen = std::find(chosen.begin(), chosen.end(), appURL) != chosen.end();
    // Checked only when the app itself is to go. With just leftovers chosen, an open app does not
    // stop the move.
    if (appChosen && isRunning()) {
        // Started while the sheet was open.
        services_.presentAlert(openAlert(name));
        return;
    }
    const bool needsAdministrator = verdict.kind() == UninstallPlanner::Verdict::Case::needsAdministrator;
    std::vector<Trash::Item> items;
    // The app goes in first and marked as required, its companions below with false. An app that
    // needs an administrator is left out entirely, so its leftovers form a request without a
    // required item.
    if (appChosen && !needsAdministrator)
        items.push_back({appURL, identities_.count(appURL) ? std::optional(identities_[appURL]) : std::nullopt, true});
    for (const auto& url : chosen) {
        if (url == appURL) continue;
        const auto identity = identities_.find(url);
        // The identity is the one taken during the search, not a fresh one: a file replaced while
        // the sheet was open can then be recognised and reported as changed. Without an identity
        // there is nothing to compare.
        items.push_back({url, identity != identities_.end() ? std::optional(identity->second) : std::nullopt, false});
    }

    const bool refuseApp = appChosen && needsAdministrator;
    // Holds `this` as a raw pointer, which is valid later only because the Trash callback below
    // captures self beside it.
    auto refuse = [this, name] {
        log(true,
            "uninstall: moving " + record_.displayName + " to the Trash failed: " + administratorText().toStdString());
        services_.presentAlert(failureAlert(name, administratorText()));
    };
    // With only an administrator's app chosen there is nothing to send, and the alert comes at
    // once. With nothing chosen at all, the call ends silently.
    if (items.empty()) {
        if (refuseApp) refuse();
        return;
    }
    // The answer arrives after this call has returned, so the callback's self is what keeps the
    // object alive until then.
    services_.trash(record_.displayName, std::move(items), [self, name, refuseApp, refuse](Trash::Result result) {
        if (!result.moved.empty()) {
            self->log(false, "uninstall: moved " + std::to_string(result.moved.size()) + " item(s) to the Trash for " +
                                 self->record_.displayName);
        }
        for (const auto& failure : result.failures) {
            self->log(true, "uninstall: moving " + self->record_.displayName +
                                " to the Trash failed: " + failure.path.string() + ": " + failure.reason);
        }
        // All failures are logged above, but just the first is shown: three failed files give
        // three log lines and one alert. The refusal of the app follows as an alert of its own.
        if (!result.failures.empty())
            self->services_.presentAlert(failureAlert(name, failureText(result.failures.front())));
        if (refuseApp) refuse();
    });
}

// Workers for the life of the process: a pool released by the last job that held it would have
// to join its own thread, and one joined at exit would wait for a walk through a large folder.
std::shared_ptr<Executor> Uninstaller::listingWorker() {
    // The deleter does nothing, so the pool is never destroyed and its thread never joined, even
    // when statics are torn down at exit.
    static const std::shared_ptr<Executor> worker(new ThreadPool("uninstall", 1), [](Executor*) {});
    return worker;
}

std::shared_ptr<Executor> Uninstaller::movingWorker() {
    // New moves and the finishing of an interrupted one are both handed to this worker, and both
    // work with the same journal file.
    static const std::shared_ptr<Executor> worker(new ThreadPool("trash", 1), [](Executor*) {});
    return worker;
}

// Without a data folder there is no journal: trashRequests then moves without a record, and
// finishInterrupted has nothing to look for.
std::optional<std::filesystem::path> Uninstaller::journalFile() {
    const auto data = StandardFolders::dataHome();
    if (!data) return std::nullopt;
    return *data / "Kestrane" / "uninstall-in-progress";
}

std::function<void(const std::string&, std::vector<Trash::Item>, std::function<void(Trash::Result)>)>
Uninstaller::trashRequests(std::function<void(std::function<void()>)> toMain) {
    // The environment is read anew for each request, not once when the function is built. The
    // answer takes two hops: Trash::request calls back, and toMain carries the result to the main
    // thread.
    return [toMain = std::move(toMain)](const std::string& app, std::vector<Trash::Item> items,
                                        std::function<void(Trash::Result)> done) {
        auto environment = Trash::Environment::current();
        if (!environment) {
            // Without an environment nothing is attempted, and each item comes back as a failure,
            // so two items give two failures and an empty moved list. Here done runs directly,
            // before the call returns, so the request has to be made from the main thread.
            Trash::Result result;
            for (const auto& item : items)
                result.failures.push_back(
                    {item.path, ENOENT, "there is no home folder", Trash::Failure::Kind::noTrash, {}});
            done(std::move(result));
            return;
        }
        environment->log = [](const std::string& line) { Log::info(line); };
        if (const auto journal = journalFile()) {
            std::error_code ignored;  // unrecorded, a request still runs; the move logs why
            std::filesystem::create_directories(journal->parent_path(), ignored);
            environment->journal = *journal;
            // Recorded with the journal so that finishInterrupted can still name the app after a
            // restart, when no uninstaller for it exists.
            environment->label = app;
        }
        Trash::request(
            std::move(items), std::move(*environment), *movingWorker(),
            [toMain, done = std::move(done)](Trash::Result result) mutable {
                toMain([done = std::move(done), result = std::move(result)]() mutable { done(std::move(result)); });
            });
    };
}

// The file work runs on the moving worker and the report on the main thread. No Uninstaller takes
// part, so the services live in a shared_ptr that both jobs hold.
void Uninstaller::finishInterrupted(Services services) {
    const auto journal = journalFile();
    auto environment = Trash::Environment::current();
    if (!journal || !environment) return;
    environment->log = [](const std::string& line) { Log::info(line); };
    auto shared = std::make_shared<Services>(std::move(services));
    movingWorker()->post([journal = *journal, environment = std::move(*environment), shared] {
        auto interrupted = Trash::finishInterrupted(journal, environment);
        // An empty result means there was no interrupted request, and nothing is logged or shown.
        if (!interrupted) return;
        shared->toMain([shared, interrupted = std::move(*interrupted)] {
            auto log = [&](bool error, const std::string& line) {
                if (shared->log) {
                    shared->log(error, line);
                } else if (error) {
                    Log::error(line);
                } else {
                    Log::notice(line);
                }
            };
            const std::string& app = interrupted.label;
            // The app was the required item and is still in place, so the leftovers were left
            // alone too. This ends with a plain log line, without an alert.
            if (interrupted.requiredStayed) {
                log(false, "uninstall: the uninstall of " + app +
                               " was interrupted before the app moved; nothing more was moved");
                return;
            }
            log(false, "uninstall: finished the interrupted uninstall of " + app + ": moved " +
                           std::to_string(interrupted.result.moved.size()) + " item(s) to the Trash");
            for (const auto& failure : interrupted.result.failures)
                log(true, "uninstall: moving " + app + " to the Trash failed: " + failure.path.string() + ": " +
                              failure.reason);
            // As in finish, the first failure stands for the rest. presentAlert is tested here, so
            // a caller may leave it unset and get the log alone.
            if (!interrupted.result.failures.empty() && shared->presentAlert)
                shared->presentAlert(
                    failureAlert(QString::fromStdString(app), failureText(interrupted.result.failures.front())));
        });
    });
}

// Everything that depends on the record or the catalog is copied now, so a later change of the
// catalog does not reach an uninstall under way.
Uninstaller::Services Uninstaller::services(LauncherController& launcher, const AppRecord& record,
                                            const std::vector<AppRecord>& records) {
    Services services;
    const uid_t user = ::getuid();
    services.processes = [user] { return RunningApps::scan(user); };
    services.searchPath = StandardFolders::processEnvironment("PATH").value_or("/usr/local/bin:/usr/bin:/bin");
    services.layout = UninstallPlanner::desktopLayout();
    services.programSearch = UninstallPlanner::ProgramSearch::current();
    // The program search and the running check use the same PATH, so both resolve a bare command
    // name alike.
    services.programSearch.searchPath = services.searchPath;
    for (const auto& other : records) {
        if (!other.identity.bundleID) continue;
        services.knownIdentifiers.push_back(*other.identity.bundleID);
        // Picks other installations of the same identifier. With org.example.app both under
        // /usr/share and in the home folder, uninstalling one puts the other into sameIdentifier,
        // while knownIdentifiers lists the identifier twice.
        if (record.identity.bundleID && other.identity.bundleID == record.identity.bundleID &&
            other.identity.path != record.identity.path)
            services.sameIdentifier.push_back(other);
    }
    if (const auto home = StandardFolders::home()) services.home = QString::fromUtf8(home->string());
    services.worker = listingWorker();
    services.toMain = [](std::function<void()> job) {
        // Queued even when called from the main thread, so the job runs in a later turn of the
        // event loop and never inside the caller.
        QMetaObject::invokeMethod(QCoreApplication::instance(), std::move(job), Qt::QueuedConnection);
    };
    services.trash = trashRequests(services.toMain);
    // A search or a move can outlast the launcher. The guarded pointer turns the calls below into
    // no-ops once it is destroyed.
    QPointer<LauncherController> owner(&launcher);
    services.reveal = [failed = FileManagerRequest::alertOver(launcher)](const std::filesystem::path& file) {
        FileManagerRequest::show(FileManager::Request::showItems, file,
                                 {.area = "uninstall", .log = {}, .failed = failed});
    };
    services.presentAlert = [owner](QMessageBox* box) {
        if (owner) owner->present(box);
    };
    services.presentSheet = [owner](QWidget* sheet, std::function<void()> onCancel) {
        if (owner) owner->present(sheet, std::move(onCancel));
    };
    services.dismissSheet = [owner](QWidget* sheet) {
        if (owner) owner->dismiss(sheet);
    };
    services.allowWindowsAbove = [owner](bool allows) {
        if (owner) owner->setAllowsWindowsAbove(allows);
    };
    return services;
}

}  // namespace kestrane
