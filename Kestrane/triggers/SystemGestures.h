#pragma once

#include "foundation/Executor.h"

#include <QObject>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace kestrane {

// Whether the desktop's own gestures compete with Kestrane's pinch, published as one
// observable value, `conflicting`, and re-read every second while a window that shows it is
// open. Main thread only.
//
// On this desktop the competing gestures come from a gesture daemon the user installed
// (touchégg, libinput-gestures, fusuma) that runs and binds a four- or five-finger pinch; the
// desktops themselves act on no touchpad gesture under X11. The rules over the three
// preference domains of the other platform are kept as `conflictingIn`, over any source.
class SystemGestures final : public QObject {
    Q_OBJECT
public:
    // A value of a preference domain, as the rules see it.
    struct Value {
        enum class Kind { absent, integer, real, boolean, string, other };
        Kind kind = Kind::absent;
        double number = 0;
        static Value absentValue() { return {}; }
    };
    using PreferenceSource = std::function<Value(const std::string& domain, const std::string& key)>;
    // The rules: each pinch key from the first domain holding a number for it, else the
    // Bluetooth trackpad's, else 2; Show Desktop on unless a number says 0. A boolean counts as
    // 0 or 1; a NaN is no number; reals are tested without conversion.
    static bool conflictingIn(const PreferenceSource& source);

    // A running gesture daemon that binds a pinch of four or five fingers.
    struct Daemon {
        enum class Kind { touchegg, libinputGestures, fusuma };
        Kind kind;
        // Its configuration file (the one it reads).
        std::filesystem::path config;
        // Its own settings program, when one is installed (touchégg's).
        std::optional<std::filesystem::path> settingsProgram;
        bool operator==(const Daemon&) const = default;
    };
    // Where the probe looks: the user's and the system's configuration folders, the process
    // list and the programs on the path.
    struct Environment {
        std::filesystem::path configHome;        // $XDG_CONFIG_HOME or ~/.config
        std::filesystem::path systemRoot = "/";  // where /etc and /usr/share are
        std::filesystem::path proc = "/proc";
        std::vector<std::filesystem::path> path;  // $PATH
        static Environment current();
    };
    // What a walk of the process list learnt: the gesture programs among the processes by
    // their ids, so that the next walk reads only the processes that are new.
    struct ProcessCache {
        std::unordered_map<long, std::uint8_t> programs;  // bit i: the i-th daemon's program
    };
    // The name its users know it by ("touchégg", "libinput-gestures", "fusuma").
    static const char* programName(Daemon::Kind kind);
    // The first daemon that competes, if any.
    static std::optional<Daemon> competingDaemon(const Environment& environment, ProcessCache* cache = nullptr);
    // Whether a configuration binds a pinch of four or five fingers (for the tests).
    static bool bindsPinch(Daemon::Kind kind, std::string_view configuration);

    // The one instance (made on first use, with the current environment).
    static SystemGestures& shared();

    // `read` null: competingDaemon over the current environment. `timers` null: Qt's main loop.
    explicit SystemGestures(std::function<std::optional<Daemon>()> read = nullptr, Executor* timers = nullptr,
                            QObject* parent = nullptr);
    ~SystemGestures() override;

    bool conflicting() const { return conflicting_; }
    // The daemon behind `conflicting`, as last read.
    const std::optional<Daemon>& daemon() const { return daemon_; }
    // Re-reads now; a change is published and logged.
    void reload();

    // One watch of an open window: re-reads every second while any watch lasts. Ending it (or
    // dropping it) ends that one watch, once.
    class Watch {
    public:
        Watch() = default;
        ~Watch() { end(); }
        Watch(Watch&& other) noexcept;
        Watch& operator=(Watch&& other) noexcept;
        Watch(const Watch&) = delete;
        Watch& operator=(const Watch&) = delete;
        void end();
        bool active() const { return owner_ != nullptr; }

    private:
        friend class SystemGestures;
        explicit Watch(SystemGestures* owner) : owner_(owner) {}
        SystemGestures* owner_ = nullptr;
    };
    [[nodiscard]] Watch beginWatching();
    int watchers() const { return watchers_; }
    bool isWatching() const { return tick_ != nullptr; }

signals:
    void conflictingChanged(bool conflicting);

private:
    void endWatching();
    void schedule();

    std::function<std::optional<Daemon>()> read_;
    Executor* timers_;
    bool conflicting_ = false;
    std::optional<Daemon> daemon_;
    int watchers_ = 0;
    std::shared_ptr<Cancellable> tick_;
};

}  // namespace kestrane
