#include "session/LoginItem.h"

#include "foundation/AtomicFile.h"
#include "foundation/DesktopEntry.h"
#include "foundation/StandardFolders.h"
#include "foundation/Text.h"
#include "workspace/ExecLine.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <system_error>

namespace kestrane {

namespace fs = std::filesystem;

namespace {

LoginItem::Problem failure(const fs::path& file, int error) {
    return {LoginItem::Problem::Kind::system, file, error, file.string() + ": " + std::strerror(error)};
}
LoginItem::Problem failure(const fs::path& file, const std::error_code& error) { return failure(file, error.value()); }

bool isExecutableFile(const fs::path& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && ::access(path.c_str(), X_OK) == 0;
}

// The program a command names: a path as it is, a bare name through $PATH.
bool programExists(const std::string& program) {
    if (program.find('/') != std::string::npos) return isExecutableFile(program);
    const char* path = std::getenv("PATH");
    std::stringstream folders(path != nullptr ? path : "/usr/local/bin:/usr/bin:/bin");
    std::string folder;
    while (std::getline(folders, folder, ':')) {
        if (!folder.empty() && isExecutableFile(fs::path(folder) / program)) return true;
    }
    return false;
}

// A value as the desktop entry format writes one: a backslash doubled. (Newlines and other
// control characters never get this far.)
std::string escapedValue(std::string_view value) {
    std::string out;
    for (const char c : value) {
        if (c == '\\') out += '\\';
        out += c;
    }
    return out;
}

std::optional<std::string> checkedPath(const fs::path& program) {
    const std::string& text = program.native();
    if (text.empty() || text.front() != '/') return "the program's path is not absolute: " + text;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7f) return "the program's path holds a control character";
    }
    if (!Text::isValidUtf8(text)) return "the program's path is not UTF-8";
    return std::nullopt;
}

// A Kestrane autostart entry, as this program writes them: the one that starts it, or the one
// that hides the system's copy.
bool isKestraneEntry(std::string_view bytes) {
    const auto entry = DesktopEntry::parse(std::string(bytes));
    if (!entry.hasValue()) return false;
    const auto exec = entry->string("Exec");
    return entry->string("Name") == "Kestrane" || (exec && exec->find(LoginItem::launchArgument) != std::string::npos);
}

fs::path resolvedPath(const fs::path& path) {
    std::error_code error;
    auto resolved = fs::weakly_canonical(path, error);
    return error ? path.lexically_normal() : resolved;
}

bool isInside(const fs::path& path, const std::vector<fs::path>& folders) {
    return std::any_of(folders.begin(), folders.end(), [&](const fs::path& folder) {
        const auto relative = path.lexically_relative(resolvedPath(folder));
        return !relative.empty() && *relative.begin() != "..";
    });
}

// Through a link only to the user's own Kestrane entry (kept with their dotfiles) in the
// user's own folders: never into a system-wide one, which a superuser could write, and which
// would turn Kestrane on or off for every user. Any other link is replaced itself, and what it
// leads to stays as it is.
std::error_code writeThroughLinks(const fs::path& file, std::string_view text, const LoginItem::LinkFolders& where) {
    const auto target = AtomicFile::throughLinks(file, isKestraneEntry, LoginItem::maximumEntrySize);
    if (!target.hasValue()) return target.error();
    if (*target == file) return AtomicFile::write(file, text);
    const fs::path real = resolvedPath(*target);
    if (!isInside(real, where.own) || isInside(real, where.system)) return AtomicFile::write(file, text);
    return AtomicFile::write(*target, text);
}

// The folder of the user's entry, made when missing; a dangling link or a file in its place
// is a failure naming it.
std::optional<LoginItem::Problem> ensureFolder(const fs::path& folder) {
    std::error_code error;
    fs::create_directories(folder, error);
    if (error) return failure(folder, error);
    struct stat info {};
    if (::stat(folder.c_str(), &info) != 0) return failure(folder, errno);
    if (!S_ISDIR(info.st_mode)) return failure(folder, ENOTDIR);
    return std::nullopt;
}

bool isRegularFile(const fs::path& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

}  // namespace

LoginItem::Locations LoginItem::Locations::standard() {
    Locations locations;
    if (const auto config = StandardFolders::configHome()) locations.userFile = *config / "autostart" / fileName;
    for (const auto& folder : StandardFolders::configDirs())
        locations.systemFiles.push_back(folder / "autostart" / fileName);
    return locations;
}

LoginItem::LinkFolders LoginItem::LinkFolders::standard() {
    LinkFolders folders;
    for (const auto& folder : StandardFolders::configDirs()) folders.system.push_back(folder);
    for (const auto& folder : StandardFolders::dataDirs()) folders.system.push_back(folder);
    for (const auto& folder : {StandardFolders::home(), StandardFolders::configHome(), StandardFolders::dataHome()}) {
        if (folder) folders.own.push_back(*folder);
    }
    return folders;
}

LoginItem::LoginItem(fs::path program, Locations locations, LinkFolders linkFolders)
    : program_(std::move(program)), locations_(std::move(locations)), linkFolders_(std::move(linkFolders)) {}

fs::path LoginItem::currentProgram() {
    std::error_code error;
    fs::path program = fs::read_symlink("/proc/self/exe", error);
    return error ? fs::path() : program;
}

bool LoginItem::isInstalledCopy(const fs::path& program) {
    if (program.empty()) return false;
    return isRegularFile(program.parent_path() / ".." / "share" / "applications" / fileName);
}

Expected<std::string, std::string> LoginItem::execValue(const fs::path& program) {
    if (const auto problem = checkedPath(program)) return Unexpected{*problem};
    // Inside double quotes the desktop's own splitting takes `"` `` ` `` `$` `\` only after a
    // backslash; a percent sign is a field code unless doubled.
    std::string quoted = "\"";
    for (const char c : program.native()) {
        if (c == '"' || c == '`' || c == '$' || c == '\\') quoted += '\\';
        if (c == '%') quoted += '%';
        quoted += c;
    }
    quoted += "\" ";
    quoted += launchArgument;
    quoted += " YES";
    return quoted;
}

Expected<std::string, std::string> LoginItem::entryText(const fs::path& program) {
    const auto exec = execValue(program);
    if (!exec.hasValue()) return Unexpected{exec.error()};
    std::string text = "[Desktop Entry]\n";
    text += "Type=Application\n";
    text += "Name=Kestrane\n";
    text += "Exec=" + escapedValue(*exec) + "\n";
    text += "TryExec=" + escapedValue(program.native()) + "\n";
    text += "Icon=kestrane\n";
    text += "Terminal=false\n";
    text += "X-GNOME-Autostart-enabled=true\n";
    return text;
}

LoginItem::Status LoginItem::status() const {
    // The user's entry, when there is one in any form, decides alone: it overrides the system's.
    std::optional<fs::path> file;
    std::error_code error;
    if (locations_.userFile && fs::symlink_status(*locations_.userFile, error).type() != fs::file_type::not_found &&
        !error) {
        file = locations_.userFile;
    } else {
        for (const auto& system : locations_.systemFiles) {
            if (isRegularFile(system)) {
                file = system;
                break;
            }
        }
    }
    if (!file) return Status::notRegistered;
    // Opening a device can act on it, and a FIFO is no entry: only a regular file is opened.
    if (!isRegularFile(*file)) return Status::notRegistered;
    const auto bytes = FileReader::read(*file, maximumEntrySize);
    if (!bytes.hasValue()) return Status::notRegistered;
    const auto entry = DesktopEntry::parse(*bytes);
    if (!entry.hasValue()) return Status::notRegistered;
    if (entry->string("Type") != "Application" || entry->boolean("Hidden")) return Status::notRegistered;
    if (const auto enabled = entry->string("X-GNOME-Autostart-enabled"); enabled && *enabled == "false") {
        return Status::notRegistered;
    }
    const auto exec = entry->string("Exec");
    if (!exec) return Status::notRegistered;
    const auto split = ExecLine::split(*exec);
    if (!split.hasValue()) return Status::notRegistered;
    const auto arguments = ExecLine::expand(*split, {});
    if (!arguments.hasValue() || arguments->empty()) return Status::notRegistered;
    return programExists(arguments->front()) ? Status::enabled : Status::notFound;
}

std::optional<LoginItem::Problem> LoginItem::registerItem() const {
    if (!locations_.userFile)
        return Problem{Problem::Kind::noHome, {}, 0, "no home folder to keep the autostart entry in"};
    const auto text = entryText(program_);
    if (!text.hasValue()) return Problem{Problem::Kind::programPath, program_, 0, text.error()};
    if (auto problem = ensureFolder(locations_.userFile->parent_path())) return problem;
    if (const auto error = writeThroughLinks(*locations_.userFile, *text, linkFolders_))
        return failure(*locations_.userFile, error);
    return std::nullopt;
}

std::optional<LoginItem::Problem> LoginItem::unregisterItem() const {
    if (!locations_.userFile) return std::nullopt;
    const fs::path& file = *locations_.userFile;
    bool systemCopy = false;
    for (const auto& system : locations_.systemFiles) systemCopy = systemCopy || isRegularFile(system);
    if (systemCopy) {
        if (auto problem = ensureFolder(file.parent_path())) return problem;
        const std::string hidden = "[Desktop Entry]\nType=Application\nName=Kestrane\nHidden=true\n";
        if (const auto error = writeThroughLinks(file, hidden, linkFolders_)) return failure(file, error);
        return std::nullopt;
    }
    if (::unlink(file.c_str()) != 0 && errno != ENOENT) return failure(file, errno);
    return std::nullopt;
}

}  // namespace kestrane
