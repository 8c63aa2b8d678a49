/*
 * Finds out whether a running gesture daemon binds a pinch of four or five fingers, and publishes
 * the answer as a flag. The probe has two stages: a walk of the process list marks which known
 * daemons run, then the configuration of a running one goes to a small text scanner for its
 * format. The object keeps the last result; reload() replaces it and emits a signal only when the
 * flag flips. Watches are counted: the first starts a chain of one-second timers and the last
 * cancels it. The default reader owns the process cache, so what one walk learnt serves the next.
 */
#include "Kestrane/triggers/SystemGestures.h"

#include "Kestrane/common/Log.h"
#include "Kestrane/common/MainThread.h"
#include "Kestrane/common/QtMainTimers.h"
#include "foundation/StandardFolders.h"

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <regex>
#include <sstream>
#include <system_error>

namespace kestrane {

namespace fs = std::filesystem;

namespace {

constexpr std::chrono::seconds rereadInterval{1};
// Configuration files and command lines are small; anything larger is not one.
constexpr std::uintmax_t maximumConfigSize = std::uintmax_t{1024} * 1024;

// A regular file's bytes (symbolic links followed, a loop or a FIFO refused), at most `limit`.
std::optional<std::string> readSmallFile(const fs::path& file, std::uintmax_t limit) {
    // The type is tested before the file is opened, because opening a FIFO for reading would block
    // until a writer came.
    std::error_code error;
    const fs::file_status status = fs::status(file, error);
    if (error || !fs::is_regular_file(status)) return std::nullopt;
    const std::uintmax_t size = fs::file_size(file, error);
    if (error || size > limit) return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::string bytes(static_cast<std::size_t>(size), '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(size));
    // The file can shrink between the size query and the read, so the string is cut to the bytes
    // that arrived. If it grew, the extra bytes are left out and the limit still holds.
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    return bytes;
}

// Absent values, strings and other kinds give nothing, which lets the caller go on to its next
// source or its default.
std::optional<double> numberOf(const SystemGestures::Value& value) {
    switch (value.kind) {
    case SystemGestures::Value::Kind::integer:
    case SystemGestures::Value::Kind::real:
        // A NaN is no number; the value is tested as a double, never converted.
        if (std::isnan(value.number)) return std::nullopt;
        return value.number;
    case SystemGestures::Value::Kind::boolean:
        return value.number != 0 ? 1.0 : 0.0;
    default:
        return std::nullopt;
    }
}

// The fraction is dropped first: 0.9 and -0.5 are off, 1 and -1.2 are on. Staying with doubles
// avoids a conversion to an integer, which is undefined for values out of its range.
bool isOn(double number) { return std::trunc(number) != 0; }

std::string lowercase(std::string text) {
    // The cast to unsigned char is needed because tolower is undefined for negative values, which
    // bytes of UTF-8 text can be where char is signed.
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// Scans the text for opening gesture tags instead of parsing the XML. A tag counts when both
// attributes are in it, in either order and either case: type="PINCH" with fingers="4" is a match,
// with fingers="3" it is not.
bool touchegBindsPinch(std::string_view text) {
    std::string xml(text);
    // Commented-out gestures do not count.
    for (std::size_t start = xml.find("<!--"); start != std::string::npos; start = xml.find("<!--", start)) {
        // The search starts behind the four opening characters, so their dashes cannot serve as
        // the closing ones. An unclosed comment swallows the rest of the text. After the erase the
        // loop looks again from the same position, where the following text now stands.
        const std::size_t end = xml.find("-->", start + 4);
        xml.erase(start, end == std::string::npos ? std::string::npos : end + 3 - start);
    }
    static const std::regex type(R"(\btype\s*=\s*["']\s*PINCH\s*["'])", std::regex::icase);
    static const std::regex fingers(R"(\bfingers\s*=\s*["']\s*([0-9]+)\s*["'])", std::regex::icase);
    for (std::size_t at = xml.find("<gesture"); at != std::string::npos; at = xml.find("<gesture", at + 1)) {
        const std::size_t end = xml.find('>', at);
        // Without a closing bracket from here on, no later tag can be complete either.
        if (end == std::string::npos) break;
        const std::string tag = xml.substr(at, end - at);
        std::smatch count;
        if (std::regex_search(tag, type) && std::regex_search(tag, count, fingers) &&
            (count[1] == "4" || count[1] == "5"))
            return true;
    }
    return false;
}

// Reads each line as words: "gesture pinch in 4 command" has the count 4 and is a match, with 3 it
// is not. In "gesture pinch in command" the fourth word is no number, so the line has no count.
bool libinputGesturesBindsPinch(std::string_view text) {
    std::istringstream lines{std::string(text)};
    std::string line;
    while (std::getline(lines, line)) {
        if (const std::size_t hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        std::istringstream words(line);
        std::string gesture, kind, direction, fingers;
        // Words that a line lacks stay empty, so blank lines and lines that were only a comment
        // fail the keyword test below.
        words >> gesture >> kind >> direction >> fingers;
        if (lowercase(gesture) != "gesture" || lowercase(kind) != "pinch") continue;
        // Without a finger count the line acts for every count, four and five included.
        const bool counted = !fingers.empty() && std::isdigit(static_cast<unsigned char>(fingers[0])) != 0 &&
                             fingers.find_first_not_of("0123456789") == std::string::npos;
        if (!counted || fingers == "4" || fingers == "5") return true;
    }
    return false;
}

// Follows the YAML by indentation alone. Under a top-level "pinch:" the finger counts are the
// direct children, so "4:" one level below it is a match, while a "4:" nested deeper, or under
// "swipe:", is not.
bool fusumaBindsPinch(std::string_view text) {
    std::istringstream lines{std::string(text)};
    std::string line;
    bool inPinch = false;
    std::size_t childIndent = std::string::npos;
    while (std::getline(lines, line)) {
        if (const std::size_t hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        const std::size_t indent = line.find_first_not_of(" \t");
        if (indent == std::string::npos) continue;
        const std::string content = line.substr(indent);
        // A line at the left margin starts a new section and so ends the pinch section; the child
        // indentation is learnt afresh for the next one.
        if (indent == 0) {
            inPinch = content.rfind("pinch:", 0) == 0;
            childIndent = std::string::npos;
            continue;
        }
        if (!inPinch) continue;
        // The first indented line of the section sets the depth of its children, since YAML leaves
        // the width of an indent to the writer.
        if (childIndent == std::string::npos) childIndent = indent;
        if (indent != childIndent) continue;
        if (content.rfind("4:", 0) == 0 || content.rfind("5:", 0) == 0 || content.rfind("'4':", 0) == 0 ||
            content.rfind("'5':", 0) == 0 || content.rfind("\"4\":", 0) == 0 || content.rfind("\"5\":", 0) == 0)
            return true;
    }
    return false;
}

// A small file of /proc, read with plain system calls: the walk reads hundreds of them a
// second while a window watches.
std::string_view readProcFile(const std::string& path, char* buffer, std::size_t size) {
    // The returned view points into the caller's buffer and holds only until that buffer is used
    // again. A process that ended meanwhile, or an empty file, gives an empty view; content longer
    // than the buffer is cut off.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return {};
    const ssize_t count = ::read(fd, buffer, size);
    ::close(fd);
    return count > 0 ? std::string_view(buffer, static_cast<std::size_t>(count)) : std::string_view();
}

std::string_view baseName(std::string_view path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

// The program names of a process: its own (the kernel's short name, which for a script is the
// script's) and, for an interpreter started by hand, the script's in its command line.
std::vector<std::string_view> programNames(const std::string& folder, char* buffer, std::size_t size) {
    // The names are views into the buffer, so the caller must be done with them before it asks for
    // the next process.
    std::vector<std::string_view> names;
    std::string_view comm = readProcFile(folder + "/comm", buffer, size);
    while (!comm.empty() && comm.back() == '\n') comm.remove_suffix(1);
    if (comm.empty()) return names;
    // Compared by prefix, so that names with a version such as "python3" count as well.
    const bool interpreter = comm.rfind("python", 0) == 0 || comm.rfind("ruby", 0) == 0 || comm.rfind("perl", 0) == 0;
    if (!interpreter) {
        names.push_back(comm);
        return names;
    }
    // This overwrites the buffer that comm points into; comm must not be used from here on.
    const std::string_view cmdline = readProcFile(folder + "/cmdline", buffer, size);
    std::size_t start = 0;
    // Arguments in the command line are separated by NUL bytes. For "python3",
    // "/usr/bin/libinput-gestures" the names are "python3" and "libinput-gestures"; later
    // arguments are not looked at.
    for (int argument = 0; argument < 2 && start < cmdline.size(); ++argument) {
        std::size_t end = cmdline.find('\0', start);
        if (end == std::string_view::npos) end = cmdline.size();
        names.push_back(baseName(cmdline.substr(start, end - start)));
        start = end + 1;
    }
    return names;
}

}  // namespace

bool SystemGestures::conflictingIn(const PreferenceSource& source) {
    static const char* const trackpad = "com.apple.AppleMultitouchTrackpad";
    static const char* const bluetooth = "com.apple.driver.AppleBluetoothMultitouch.trackpad";
    // The first domain with a number decides, even when that number is 0: 0 in the first and 2 in
    // the second means off. The second is asked only if the first has none.
    auto pinchOn = [&](const std::string& key) {
        for (const char* domain : {trackpad, bluetooth}) {
            if (const std::optional<double> number = numberOf(source(domain, key))) return isOn(*number);
        }
        return true;  // no number anywhere: 2
    };
    const bool four = pinchOn("TrackpadFourFingerPinchGesture");
    const bool five = pinchOn("TrackpadFiveFingerPinchGesture");
    const std::optional<double> spread = numberOf(source("com.apple.dock", "showDesktopGestureEnabled"));
    // One gesture that is on is enough for a conflict, and a missing spread value counts as on.
    return four || five || !spread || isOn(*spread);
}

bool SystemGestures::bindsPinch(Daemon::Kind kind, std::string_view configuration) {
    switch (kind) {
    case Daemon::Kind::touchegg:
        return touchegBindsPinch(configuration);
    case Daemon::Kind::libinputGestures:
        return libinputGesturesBindsPinch(configuration);
    case Daemon::Kind::fusuma:
        return fusumaBindsPinch(configuration);
    }
    return false;
}

// These are names for display. The walk looks for "touchegg", the process name without the accent.
const char* SystemGestures::programName(Daemon::Kind kind) {
    switch (kind) {
    case Daemon::Kind::touchegg:
        return "touchégg";
    case Daemon::Kind::libinputGestures:
        return "libinput-gestures";
    case Daemon::Kind::fusuma:
        return "fusuma";
    }
    return "";
}

SystemGestures::Environment SystemGestures::Environment::current() {
    Environment environment;
    environment.configHome = StandardFolders::configHome().value_or(fs::path());
    if (const char* path = std::getenv("PATH")) {
        std::istringstream folders(path);
        std::string folder;
        // An empty entry in PATH stands for the current folder; it is dropped, so no program is
        // looked up there.
        while (std::getline(folders, folder, ':'))
            if (!folder.empty()) environment.path.emplace_back(folder);
    }
    return environment;
}

// Without a cache each process is read on every call. With one, the caller must pass the same
// object again to gain from it. The order of the candidates decides which daemon is reported when
// several compete.
std::optional<SystemGestures::Daemon> SystemGestures::competingDaemon(const Environment& environment,
                                                                      ProcessCache* cache) {
    struct Candidate {
        Daemon::Kind kind;
        const char* program;
        std::vector<fs::path> configs;  // the first that exists is the one it reads
        const char* settingsProgram;
    };
    const fs::path& root = environment.systemRoot;
    // The position in this list is the bit number in the cache. The order must therefore stay the
    // same for as long as a cache lives, and eight entries are the most that its 8-bit masks can
    // hold.
    const std::vector<Candidate> candidates{
        {Daemon::Kind::touchegg,
         "touchegg",
         {environment.configHome / "touchegg/touchegg.conf", root / "usr/share/touchegg/touchegg.conf"},
         "touche"},
        {Daemon::Kind::libinputGestures,
         "libinput-gestures",
         {environment.configHome / "libinput-gestures.conf", root / "etc/libinput-gestures.conf"},
         nullptr},
        {Daemon::Kind::fusuma, "fusuma", {environment.configHome / "fusuma/config.yml"}, nullptr},
    };

    std::vector<bool> running(candidates.size(), false);
    // If the process list cannot be opened, no daemon counts as running and the cache keeps its
    // content.
    if (DIR* processes = ::opendir(environment.proc.c_str())) {
        char buffer[4096];
        const std::string proc = environment.proc.string() + "/";
        std::unordered_map<long, std::uint8_t> seen;
        while (const dirent* entry = ::readdir(processes)) {
            const std::string_view name(entry->d_name);
            // Only folders named by a process id are wanted. Nine digits at most also keep the
            // number within a 32-bit long.
            if (name.empty() || name.size() > 9 || name.find_first_not_of("0123456789") != std::string_view::npos)
                continue;
            const long pid = std::strtol(entry->d_name, nullptr, 10);
            std::uint8_t programs = 0;
            // The test for null comes first in the condition, so the empty iterator that stands in
            // for a missing cache is never compared or followed.
            if (const auto known = cache != nullptr ? cache->programs.find(pid) : decltype(cache->programs)::iterator();
                cache != nullptr && known != cache->programs.end()) {
                programs = known->second;
            } else {
                for (const std::string_view program : programNames(proc + entry->d_name, buffer, sizeof buffer)) {
                    for (std::size_t i = 0; i < candidates.size(); ++i) {
                        // The kernel keeps 15 characters of a program's name.
                        const std::string_view wanted(candidates[i].program);
                        // "libinput-gestures" has 17 characters, so its short name is
                        // "libinput-gestur". A prefix is accepted only at exactly 15 characters,
                        // else a short name such as "lib" would match too. Names from a command
                        // line are whole and pass the first test.
                        if (program == wanted || (program.size() == 15 && wanted.rfind(program, 0) == 0))
                            programs = static_cast<std::uint8_t>(programs | (1u << i));
                    }
                }
            }
            if (cache != nullptr) seen.emplace(pid, programs);
            for (std::size_t i = 0; i < candidates.size(); ++i)
                if ((programs & (1u << i)) != 0) running[i] = true;
        }
        ::closedir(processes);
        // Processes that ended leave the cache.
        if (cache != nullptr) cache->programs = std::move(seen);
    }

    for (std::size_t i = 0; i < candidates.size(); ++i) {
        if (!running[i]) continue;
        const Candidate& candidate = candidates[i];
        for (const fs::path& config : candidate.configs) {
            std::error_code exists;
            if (!fs::exists(config, exists)) continue;
            const std::optional<std::string> text = readSmallFile(config, maximumConfigSize);
            // The first existing file decides, even if it cannot be read or binds no pinch: the
            // loop ends and the next daemon is tried. A user's file without a pinch thus hides a
            // system file that has one.
            if (!text || !bindsPinch(candidate.kind, *text)) break;
            Daemon daemon{candidate.kind, config, std::nullopt};
            if (candidate.settingsProgram != nullptr) {
                // The folders are tried in the order of PATH, as a shell would, and the first hit
                // is kept. Finding none leaves the field empty; the daemon is reported all the
                // same.
                for (const fs::path& folder : environment.path) {
                    const fs::path program = folder / candidate.settingsProgram;
                    if (::access(program.c_str(), X_OK) == 0) {
                        daemon.settingsProgram = program;
                        break;
                    }
                }
            }
            return daemon;
        }
    }
    return std::nullopt;
}

SystemGestures& SystemGestures::shared() {
    // Never deleted, so its destructor does not run among the other statics at exit, when the
    // timers it would cancel may be gone.
    static SystemGestures* instance = new SystemGestures();
    return *instance;
}

SystemGestures::SystemGestures(std::function<std::optional<Daemon>()> read, Executor* timers, QObject* parent)
    : QObject(parent),
      read_(read ? std::move(read)
                 : [cache = std::make_shared<
                        ProcessCache>()] { return competingDaemon(Environment::current(), cache.get()); }),
      timers_(timers != nullptr ? timers : &QtMainTimers::shared()) {
    // The first read happens during construction, so conflicting() has an answer before any watch
    // begins. No signal is sent, since nothing can be connected yet.
    daemon_ = read_();
    conflicting_ = daemon_.has_value();
}

SystemGestures::~SystemGestures() {
    // The pending tick holds a bare pointer to this object and must not outlive it.
    if (tick_) tick_->cancel();
}

void SystemGestures::reload() {
    daemon_ = read_();
    const bool conflicting = daemon_.has_value();
    // The daemon was already replaced above, so daemon() can change from one program to another
    // without a signal. Both fields are set before the signal, and slots that read them see the
    // new state.
    if (conflicting == conflicting_) return;
    conflicting_ = conflicting;
    Log::notice(std::string("system gestures: ") + (conflicting ? "on (they conflict with the pinch)" : "off"));
    emit conflictingChanged(conflicting);
}

SystemGestures::Watch SystemGestures::beginWatching() {
    ++watchers_;
    reload();
    // Tested after reload(), because a slot of its signal may have begun a watch itself and
    // started the chain. A second chain would double the reads.
    if (!tick_) schedule();
    return Watch(this);
}

void SystemGestures::endWatching() {
    if (watchers_ <= 1) {
        watchers_ = 0;
        if (tick_) tick_->cancel();
        // Besides stopping the chain, the empty handle makes isWatching() false and lets the next
        // beginWatching() start a new one.
        tick_.reset();
    } else {
        --watchers_;
    }
}

void SystemGestures::schedule() {
    tick_ = timers_->postAfter(rereadInterval, [this] {
        if (!tick_ || watchers_ == 0) return;
        requireMainThread("SystemGestures");
        // The next tick is posted before the read. A slot that ends the last watch during reload()
        // can then cancel it; posted afterwards, it would start the chain again with nobody
        // watching.
        schedule();
        reload();
    });
}

SystemGestures::Watch::Watch(Watch&& other) noexcept : owner_(other.owner_) { other.owner_ = nullptr; }

SystemGestures::Watch& SystemGestures::Watch::operator=(Watch&& other) noexcept {
    if (this != &other) {
        // The watch held so far is given back before the other is taken over; otherwise its count
        // would never be lowered.
        end();
        owner_ = other.owner_;
        other.owner_ = nullptr;
    }
    return *this;
}

void SystemGestures::Watch::end() {
    if (owner_ == nullptr) return;
    SystemGestures* owner = owner_;
    // Cleared before the call, so that a repeated end(), or the destructor after it, returns at
    // once and does not lower the count for another window. The pointer is not owned: the owner
    // must outlive its watches.
    owner_ = nullptr;
    owner->endWatching();
}

}  // namespace kestrane
