#include "workspace/DesktopLaunch.h"
#include "workspace/DesktopLaunch_p.h"

#include "foundation/DesktopEntry.h"
#include "foundation/Process.h"
#include "foundation/Text.h"
#include "workspace/ExecLine.h"
#include "workspace/ProcessError.h"

#include <QCoreApplication>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QProcess>
#include <QProcessEnvironment>
#include <QVariantMap>

#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <cstring>

extern char** environ;

namespace kestrane::DesktopLaunch {

namespace fs = std::filesystem;

namespace {

// An app that takes longer to answer its activation than this has failed to open.
constexpr int activationTimeoutMilliseconds = 25000;

QString text(const std::string& value) { return QString::fromStdString(value); }

// Unique in this process, and in the form the startup-notification protocol asks for: the time
// of the user's action after "_TIME" lets the window manager give the new window the focus.
std::string startupID(const std::string& program, const Context& context) {
    static std::atomic<unsigned> sequence{0};
    char host[256] = {};
    if (::gethostname(host, sizeof host - 1) != 0) host[0] = '\0';
    std::string id = "kestrane-" + std::to_string(::getpid()) + "-" + host + "-" +
                     fs::path(program).filename().string() + "-" + std::to_string(sequence++);
    for (char& c : id) {
        if (c == ' ' || static_cast<unsigned char>(c) < 0x20) c = '_';
    }
    if (context.timestamp) id += "_TIME" + std::to_string(*context.timestamp);
    return id;
}

Unexpected<Failure> failure(Failure::Reason reason, std::string detail = {}) {
    return Unexpected{Failure{reason, std::move(detail)}};
}

}  // namespace

QString Failure::localizedDescription() const {
    const QString what = text(detail);
    switch (reason) {
    case Reason::unreadableEntry:
        //: Launch failure: the app's desktop entry file could not be read; %1 says why.
        return QCoreApplication::translate("DesktopLaunch", "Its desktop entry could not be read (%1).").arg(what);
    case Reason::nothingToStart:
        //: Launch failure: the app's desktop entry names no program to start.
        return QCoreApplication::translate("DesktopLaunch", "Its desktop entry names no program to start.");
    case Reason::malformedCommand:
        //: Launch failure: the command in the app's desktop entry is malformed; %1 says how.
        return QCoreApplication::translate("DesktopLaunch", "The command in its desktop entry is malformed (%1).")
            .arg(what);
    case Reason::programNotFound:
        //: Launch failure: the app's program is not installed; %1 is the program's name.
        return QCoreApplication::translate("DesktopLaunch", "The program “%1” was not found.").arg(what);
    case Reason::noTerminal:
        //: Launch failure: the app runs in a terminal window and no terminal program is installed.
        return QCoreApplication::translate("DesktopLaunch", "No terminal was found to run it in.");
    case Reason::missingWorkingDirectory:
        //: Launch failure: the folder the app must start in does not exist; %1 is the folder.
        return QCoreApplication::translate("DesktopLaunch", "The folder “%1” it starts in does not exist.").arg(what);
    case Reason::startFailed:
        //: Launch failure: the system refused to start the app's program; %1 names it and says why.
        return QCoreApplication::translate("DesktopLaunch", "Its program could not be started (%1).")
            .arg(error != 0 ? what + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(error)) : what);
    case Reason::activationFailed:
        //: Launch failure: the app did not answer the request to open; %1 is the error.
        return QCoreApplication::translate("DesktopLaunch", "The app did not answer the request to open (%1).")
            .arg(what);
    }
    return what;
}

Context Context::current() {
    Context context;
    for (char** variable = environ; variable != nullptr && *variable != nullptr; ++variable) {
        const std::string_view entry = *variable;
        const auto equals = entry.find('=');
        if (equals != std::string_view::npos)
            context.environment.emplace(entry.substr(0, equals), entry.substr(equals + 1));
    }
    const auto path = context.environment.find("PATH");
    context.searchPath = path != context.environment.end() ? path->second : "/usr/local/bin:/usr/bin:/bin";
    const char* display = std::getenv("DISPLAY");
    context.startupNotification = display != nullptr && *display != '\0';
    context.bus = QDBusConnection::sessionBus();
    return context;
}

const std::vector<Terminal>& terminals() {
    static const std::vector<Terminal> list{
        {"x-terminal-emulator", {"-e"}},  // the system's choice on Debian and its kin
        {"gnome-terminal", {"--"}},
        {"konsole", {"-e"}},
        {"xfce4-terminal", {"-x"}},
        {"mate-terminal", {"-x"}},
        {"alacritty", {"-e"}},
        {"kitty", {}},
        {"foot", {}},
        {"xterm", {"-e"}},
    };
    return list;
}

bool isBusName(std::string_view name) {
    if (name.empty() || name.size() > 255 || name.front() == '.' || name.back() == '.') return false;
    int elements = 0;
    for (const auto& element : Text::split(name, '.')) {
        if (element.empty() || (element.front() >= '0' && element.front() <= '9')) return false;
        for (const char c : element) {
            const bool allowed =
                (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
            if (!allowed) return false;
        }
        ++elements;
    }
    return elements >= 2 && name.find("..") == std::string_view::npos;
}

std::string objectPath(std::string_view busName) {
    std::string path = "/";
    for (const char c : busName) path += c == '.' ? '/' : c == '-' ? '_' : c;
    return path;
}

Expected<Plan, Failure> plan(const fs::path& entryPath, const std::string& id, const Context& context) {
    auto parsed = DesktopEntry::read(entryPath);
    if (!parsed) {
        const auto& error = parsed.error();
        return failure(Failure::Reason::unreadableEntry,
                       error.line == 0 ? error.reason : "line " + std::to_string(error.line) + ": " + error.reason);
    }
    const DesktopEntry& entry = *parsed;
    if (entry.string("Type") != "Application" || entry.boolean("Hidden"))
        return failure(Failure::Reason::nothingToStart);

    const auto exec = entry.string("Exec");
    const bool hasCommand = exec && !exec->empty();
    if (entry.boolean("DBusActivatable") && isBusName(id) && context.bus.isConnected()) {
        Activation activation{id, objectPath(id), std::nullopt};
        if (context.startupNotification) activation.startupID = startupID(id, context);
        return Plan(std::move(activation));
    }
    if (!hasCommand) return failure(Failure::Reason::nothingToStart);

    auto arguments = ExecLine::split(*exec);
    if (!arguments) return failure(Failure::Reason::malformedCommand, arguments.error());
    const ExecLine::Fields fields{entry.string("Icon").value_or(""),
                                  entry.localeString("Name", DesktopEntry::localeNames(context.languages)).value_or(""),
                                  entryPath.string()};
    auto expanded = ExecLine::expand(*arguments, fields);
    if (!expanded) return failure(Failure::Reason::malformedCommand, expanded.error());

    Command command;
    const std::string& program = expanded->front();
    const auto found = Process::findProgram(program, context.searchPath);
    if (!found) return failure(Failure::Reason::programNotFound, program);
    command.program = *found;
    command.arguments.assign(expanded->begin() + 1, expanded->end());

    if (entry.boolean("Terminal")) {
        std::optional<std::string> terminal;
        const Terminal* kind = nullptr;
        for (const auto& candidate : terminals()) {
            if ((terminal = Process::findProgram(candidate.program, context.searchPath))) {
                kind = &candidate;
                break;
            }
        }
        if (!terminal) return failure(Failure::Reason::noTerminal);
        std::vector<std::string> arguments(kind->options.begin(), kind->options.end());
        arguments.push_back(command.program);
        arguments.insert(arguments.end(), command.arguments.begin(), command.arguments.end());
        command.program = *terminal;
        command.arguments = std::move(arguments);
    }

    if (const auto folder = entry.string("Path"); folder && !folder->empty()) {
        struct stat info {};
        if (folder->front() != '/' || ::stat(folder->c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) {
            return failure(Failure::Reason::missingWorkingDirectory, *folder);
        }
        command.workingDirectory = *folder;
    }

    command.environment = context.environment;
    // Ours belongs to our own start; an app that did not ask for one must not take it over.
    command.environment.erase("DESKTOP_STARTUP_ID");
    // As GIO does: the app's processes name the entry they came from, so they can be told
    // apart (an uninstall refuses a running app). The launcher's own process id would be
    // wrong for the app.
    command.environment["GIO_LAUNCHED_DESKTOP_FILE"] = entryPath.string();
    command.environment.erase("GIO_LAUNCHED_DESKTOP_FILE_PID");
    if (context.startupNotification && entry.boolean("StartupNotify")) {
        command.environment["DESKTOP_STARTUP_ID"] = startupID(command.program, context);
    }
    return Plan(std::move(command));
}

void launch(const fs::path& entry, const std::string& id, const Context& context,
            std::function<void(std::optional<Failure>)> done) {
    auto planned = plan(entry, id, context);
    if (!planned) {
        done(planned.error());
        return;
    }
    if (const auto* command = std::get_if<Command>(&*planned)) {
        QProcess process;
        process.setProgram(text(command->program));
        QStringList arguments;
        for (const auto& argument : command->arguments) arguments << text(argument);
        process.setArguments(arguments);
        if (!command->workingDirectory.empty()) process.setWorkingDirectory(text(command->workingDirectory));
        QProcessEnvironment environment;
        for (const auto& [name, value] : command->environment) environment.insert(text(name), text(value));
        process.setProcessEnvironment(environment);
        if (!process.startDetached()) {
            const QString why = process.errorString();
            if (const int error = ProcessError::errorNumber(why); error != 0) {
                done(Failure{Failure::Reason::startFailed, command->program, error});
            } else {
                done(Failure{Failure::Reason::startFailed, command->program + ": " + why.toStdString()});
            }
            return;
        }
        done(std::nullopt);
        return;
    }
    const auto& activation = std::get<Activation>(*planned);
    QDBusMessage call =
        QDBusMessage::createMethodCall(text(activation.busName), text(activation.objectPath),
                                       QStringLiteral("org.freedesktop.Application"), QStringLiteral("Activate"));
    QVariantMap platformData;
    if (activation.startupID) platformData.insert(QStringLiteral("desktop-startup-id"), text(*activation.startupID));
    call << platformData;
    auto* watcher = new QDBusPendingCallWatcher(context.bus.asyncCall(call, activationTimeoutMilliseconds));
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, watcher,
                     [done = std::move(done)](QDBusPendingCallWatcher* finished) {
                         const QDBusPendingReply<> reply = *finished;
                         finished->deleteLater();
                         if (reply.isError()) {
                             done(Failure{Failure::Reason::activationFailed, reply.error().message().toStdString()});
                         } else {
                             done(std::nullopt);
                         }
                     });
}

}  // namespace kestrane::DesktopLaunch
