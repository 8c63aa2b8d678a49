#include "workspace/BundleLaunch.h"

#include "foundation/FileReader.h"
#include "foundation/PropertyList.h"
#include "workspace/ProcessError.h"

#include <QCoreApplication>
#include <QProcess>

#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <system_error>

namespace kestrane::BundleLaunch {

namespace fs = std::filesystem;

namespace {

Unexpected<Failure> failure(Failure::Reason reason, std::string detail = {}) {
    return Unexpected{Failure{reason, std::move(detail)}};
}

bool isPlainName(const std::string& name) {
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
           name.find('\0') == std::string::npos;
}

// `path` is `folder` itself or lies below it (both canonical).
bool liesInside(const fs::path& path, const fs::path& folder) {
    auto p = path.begin();
    for (auto f = folder.begin(); f != folder.end(); ++f, ++p) {
        if (p == path.end() || *p != *f) return false;
    }
    return p != path.end();
}

}  // namespace

QString Failure::localizedDescription() const {
    const QString what = QString::fromStdString(detail);
    switch (reason) {
    case Reason::unreadableInfo:
        //: Launch failure: the app's Info.plist could not be read; %1 says why.
        return QCoreApplication::translate("BundleLaunch", "Its Info.plist could not be read (%1).").arg(what);
    case Reason::noExecutableName:
        //: Launch failure: the app bundle names no program to start.
        return QCoreApplication::translate("BundleLaunch", "The app names no program to start.");
    case Reason::executableMissing:
        //: Launch failure: the program of the app bundle does not exist; %1 is its path.
        return QCoreApplication::translate("BundleLaunch", "Its program “%1” does not exist.").arg(what);
    case Reason::outsideBundle:
        //: Launch failure: the app's program is a link to a file outside the app.
        return QCoreApplication::translate("BundleLaunch", "Its program lies outside the app.");
    case Reason::notExecutable:
        //: Launch failure: the app's program is not a file that can be run.
        return QCoreApplication::translate("BundleLaunch", "Its program is not a file that can be run.");
    case Reason::startFailed:
        //: Launch failure: the system refused to start the app's program; %1 says why.
        return QCoreApplication::translate("BundleLaunch", "Its program could not be started (%1).")
            .arg(error != 0 ? QString::fromLocal8Bit(std::strerror(error)) : what);
    }
    return what;
}

Expected<Command, Failure> plan(const fs::path& bundle) {
    const auto bytes = FileReader::read(bundle / "Contents" / "Info.plist", maximumInfoPlistSize);
    if (!bytes) return failure(Failure::Reason::unreadableInfo, bytes.error().message());
    const auto plist = PropertyList::parse(*bytes);
    if (!plist || plist->dictionary() == nullptr) {
        return failure(Failure::Reason::unreadableInfo, "not a property list");
    }
    const std::string* name = stringValue(*plist->dictionary(), "CFBundleExecutable");
    if (name == nullptr || !isPlainName(*name)) return failure(Failure::Reason::noExecutableName);

    const fs::path folder = bundle / "Contents" / "MacOS";
    const fs::path program = folder / *name;
    std::error_code error;
    const fs::path resolvedBundle = fs::canonical(bundle, error);
    if (error) return failure(Failure::Reason::executableMissing, program.string());
    const fs::path resolved = fs::canonical(program, error);
    if (error) return failure(Failure::Reason::executableMissing, program.string());
    // Contents, MacOS or the program may be links, but none may lead out of the bundle's own
    // program folder.
    if (!liesInside(resolved, resolvedBundle / "Contents" / "MacOS")) return failure(Failure::Reason::outsideBundle);

    struct stat info {};
    if (::stat(resolved.c_str(), &info) != 0 || !S_ISREG(info.st_mode) || ::access(resolved.c_str(), X_OK) != 0) {
        return failure(Failure::Reason::notExecutable);
    }
    return Command{resolved.string(), resolvedBundle.string()};
}

std::optional<Failure> launch(const fs::path& bundle) {
    auto planned = plan(bundle);
    if (!planned) return planned.error();
    QProcess process;
    process.setProgram(QString::fromStdString(planned->program));
    process.setArguments({});
    process.setWorkingDirectory(QString::fromStdString(planned->workingDirectory));
    // Qt starts it in a session of its own (setsid) and reaps it at once: it lives on after us.
    if (!process.startDetached()) {
        const QString why = process.errorString();
        if (const int error = ProcessError::errorNumber(why); error != 0) {
            return Failure{Failure::Reason::startFailed, std::string(), error};
        }
        return Failure{Failure::Reason::startFailed, why.toStdString()};
    }
    return std::nullopt;
}

}  // namespace kestrane::BundleLaunch
