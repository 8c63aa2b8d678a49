#include "Kestrane/triggers/SystemGestures.h"

#include "Kestrane/common/Log.h"
#include "Kestrane/common/QtMainTimers.h"
#include "foundation/StandardFolders.h"

#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <regex>
#include <sstream>
#include <system_error>

namespace kestrane {

namespace fs = std::filesystem;

namespace {

constexpr std::chrono::seconds rereadInterval{1};
// Configuration files and command lines are small; anything larger is not one.
constexpr std::uintmax_t maximumConfigSize = 1024 * 1024;
constexpr std::size_t maximumCommandLine = 64 * 1024;

// A regular file's bytes (symbolic links followed, a loop or a FIFO refused), at most `limit`.
std::optional<std::string> readSmallFile(const fs::path& file, std::uintmax_t limit) {
    std::error_code error;
    const fs::file_status status = fs::status(file, error);
    if (error || !fs::is_regular_file(status)) return std::nullopt;
    const std::uintmax_t size = fs::file_size(file, error);
    if (error || size > limit) return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::string bytes(static_cast<std::size_t>(size), '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(size));
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    return bytes;
}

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

bool isOn(double number) { return std::trunc(number) != 0; }

std::string lowercase(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

bool touchegBindsPinch(std::string_view text) {
    std::string xml(text);
    // Commented-out gestures do not count.
    for (std::size_t start = xml.find("<!--"); start != std::string::npos; start = xml.find("<!--", start)) {
        const std::size_t end = xml.find("-->", start + 4);
        xml.erase(start, end == std::string::npos ? std::string::npos : end + 3 - start);
    }
    static const std::regex type(R"(\btype\s*=\s*["']\s*PINCH\s*["'])", std::regex::icase);
    static const std::regex fingers(R"(\bfingers\s*=\s*["']\s*([0-9]+)\s*["'])", std::regex::icase);
    for (std::size_t at = xml.find("<gesture"); at != std::string::npos; at = xml.find("<gesture", at + 1)) {
        const std::size_t end = xml.find('>', at);
        if (end == std::string::npos) break;
        const std::string tag = xml.substr(at, end - at);
        std::smatch count;
        if (std::regex_search(tag, type) && std::regex_search(tag, count, fingers) &&
            (count[1] == "4" || count[1] == "5"))
            return true;
    }
    return false;
}

bool libinputGesturesBindsPinch(std::string_view text) {
    std::istringstream lines{std::string(text)};
    std::string line;
    while (std::getline(lines, line)) {
        if (const std::size_t hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        std::istringstream words(line);
        std::string gesture, kind, direction, fingers;
        words >> gesture >> kind >> direction >> fingers;
        if (lowercase(gesture) != "gesture" || lowercase(kind) != "pinch") continue;
        // Without a finger count the line acts for every count, four and five included.
        const bool counted = !fingers.empty() && std::isdigit(static_cast<unsigned char>(fingers[0])) != 0 &&
                             fingers.find_first_not_of("0123456789") == std::string::npos;
        if (!counted || fingers == "4" || fingers == "5") return true;
    }
    return false;
}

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
        if (indent == 0) {
            inPinch = content.rfind("pinch:", 0) == 0;
            childIndent = std::string::npos;
            continue;
        }
        if (!inPinch) continue;
        if (childIndent == std::string::npos) childIndent = indent;
        if (indent != childIndent) continue;
        if (content.rfind("4:", 0) == 0 || content.rfind("5:", 0) == 0 || content.rfind("'4':", 0) == 0 ||
            content.rfind("'5':", 0) == 0 || content.rfind("\"4\":", 0) == 0 || content.rfind("\"5\":", 0) == 0)
            return true;
    }
    return false;
}

// The program names in a process's command line: its own and, for an interpreter, the
// script's.
std::vector<std::string> programNames(const fs::path& cmdline) {
    std::vector<std::string> names;
    std::ifstream in(cmdline, std::ios::binary);
    if (!in) return names;
    std::string bytes(maximumCommandLine, '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    std::size_t start = 0;
    for (int argument = 0; argument < 2 && start < bytes.size(); ++argument) {
        std::size_t end = bytes.find('\0', start);
        if (end == std::string::npos) end = bytes.size();
        names.push_back(fs::path(bytes.substr(start, end - start)).filename().string());
        start = end + 1;
    }
    return names;
}

}  // namespace

bool SystemGestures::conflictingIn(const PreferenceSource& source) {
    static const char* const trackpad = "com.apple.AppleMultitouchTrackpad";
    static const char* const bluetooth = "com.apple.driver.AppleBluetoothMultitouch.trackpad";
    auto pinchOn = [&](const std::string& key) {
        for (const char* domain : {trackpad, bluetooth}) {
            if (const std::optional<double> number = numberOf(source(domain, key))) return isOn(*number);
        }
        return true;  // no number anywhere: 2
    };
    const bool four = pinchOn("TrackpadFourFingerPinchGesture");
    const bool five = pinchOn("TrackpadFiveFingerPinchGesture");
    const std::optional<double> spread = numberOf(source("com.apple.dock", "showDesktopGestureEnabled"));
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

SystemGestures::Environment SystemGestures::Environment::current() {
    Environment environment;
    environment.configHome = StandardFolders::configHome().value_or(fs::path());
    if (const char* path = std::getenv("PATH")) {
        std::istringstream folders(path);
        std::string folder;
        while (std::getline(folders, folder, ':'))
            if (!folder.empty()) environment.path.emplace_back(folder);
    }
    return environment;
}

std::optional<SystemGestures::Daemon> SystemGestures::competingDaemon(const Environment& environment) {
    struct Candidate {
        Daemon::Kind kind;
        const char* program;
        std::vector<fs::path> configs;  // the first that exists is the one it reads
        const char* settingsProgram;
    };
    const fs::path& root = environment.systemRoot;
    const std::vector<Candidate> candidates{
        {Daemon::Kind::touchegg, "touchegg",
         {environment.configHome / "touchegg/touchegg.conf", root / "usr/share/touchegg/touchegg.conf"}, "touche"},
        {Daemon::Kind::libinputGestures, "libinput-gestures",
         {environment.configHome / "libinput-gestures.conf", root / "etc/libinput-gestures.conf"}, nullptr},
        {Daemon::Kind::fusuma, "fusuma", {environment.configHome / "fusuma/config.yml"}, nullptr},
    };

    std::vector<bool> running(candidates.size(), false);
    std::error_code error;
    for (fs::directory_iterator it(environment.proc, error), end; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        if (name.empty() || name.find_first_not_of("0123456789") != std::string::npos) continue;
        for (const std::string& program : programNames(it->path() / "cmdline")) {
            for (std::size_t i = 0; i < candidates.size(); ++i)
                if (program == candidates[i].program) running[i] = true;
        }
    }

    for (std::size_t i = 0; i < candidates.size(); ++i) {
        if (!running[i]) continue;
        const Candidate& candidate = candidates[i];
        for (const fs::path& config : candidate.configs) {
            std::error_code exists;
            if (!fs::exists(config, exists)) continue;
            const std::optional<std::string> text = readSmallFile(config, maximumConfigSize);
            if (!text || !bindsPinch(candidate.kind, *text)) break;
            Daemon daemon{candidate.kind, config, std::nullopt};
            if (candidate.settingsProgram != nullptr) {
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
    static SystemGestures* instance = new SystemGestures();
    return *instance;
}

SystemGestures::SystemGestures(std::function<std::optional<Daemon>()> read, Executor* timers, QObject* parent)
    : QObject(parent),
      read_(read ? std::move(read) : [] { return competingDaemon(Environment::current()); }),
      timers_(timers != nullptr ? timers : &QtMainTimers::shared()) {
    daemon_ = read_();
    conflicting_ = daemon_.has_value();
}

SystemGestures::~SystemGestures() {
    if (tick_) tick_->cancel();
}

void SystemGestures::reload() {
    daemon_ = read_();
    const bool conflicting = daemon_.has_value();
    if (conflicting == conflicting_) return;
    conflicting_ = conflicting;
    Log::notice(std::string("system gestures: ") + (conflicting ? "on (they conflict with the pinch)" : "off"));
    emit conflictingChanged(conflicting);
}

SystemGestures::Watch SystemGestures::beginWatching() {
    ++watchers_;
    reload();
    if (!tick_) schedule();
    return Watch(this);
}

void SystemGestures::endWatching() {
    if (watchers_ <= 1) {
        watchers_ = 0;
        if (tick_) tick_->cancel();
        tick_.reset();
    } else {
        --watchers_;
    }
}

void SystemGestures::schedule() {
    tick_ = timers_->postAfter(rereadInterval, [this] {
        if (!tick_ || watchers_ == 0) return;
        schedule();
        reload();
    });
}

SystemGestures::Watch::Watch(Watch&& other) noexcept : owner_(other.owner_) { other.owner_ = nullptr; }

SystemGestures::Watch& SystemGestures::Watch::operator=(Watch&& other) noexcept {
    if (this != &other) {
        end();
        owner_ = other.owner_;
        other.owner_ = nullptr;
    }
    return *this;
}

void SystemGestures::Watch::end() {
    if (owner_ == nullptr) return;
    SystemGestures* owner = owner_;
    owner_ = nullptr;
    owner->endWatching();
}

}  // namespace kestrane
