#pragma once

#include <QLocalServer>
#include <QLockFile>
#include <QObject>
#include <QString>

#include <sys/types.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kestrane {

// Keeps one copy of Kestrane running per user. The running copy holds a lock file and listens
// on a local socket beside it, both in $XDG_RUNTIME_DIR (else Kestrane's cache folder) and
// named with the user id; another copy asks it to reopen (it shows its launcher) and quits.
// A lock left by a copy that crashed is taken over. Only a peer of the same user is heard.
// Main thread only.
class SingleInstance final : public QObject {
    Q_OBJECT

public:
    // What a copy that looks for another finds.
    struct Other {
        pid_t pid = 0;
        // The other copy took the reopen request.
        bool reopened = false;
    };

    // `folder` holds the lock and the socket (`defaultFolder()` for the real ones).
    explicit SingleInstance(std::filesystem::path folder, QObject* parent = nullptr);
    ~SingleInstance() override;

    // $XDG_RUNTIME_DIR when it is an absolute path to a folder, else $XDG_CACHE_HOME/Kestrane
    // (default ~/.cache/Kestrane), else (no home) a folder of the user's own in the temporary
    // folder.
    static std::filesystem::path defaultFolder();
    // "kestrane-<uid>"
    static QString baseName();
    std::filesystem::path lockFile() const;
    std::filesystem::path socketFile() const;

    // Takes the lock and listens for reopen requests; true when this copy is now the one.
    // False when another copy holds it (see `other()`), or the lock cannot be made at all.
    bool claim();
    bool isClaimed() const { return claimed_; }
    // The process that holds the lock, when it is another live one.
    std::optional<pid_t> holder() const;
    // Asks the copy holding the lock to reopen; waits at most `timeout` for its answer.
    Other askToReopen(int timeoutMilliseconds = 2000) const;
    // The same, handing over this start's launch arguments (without the program's name), so
    // that a second "kestrane -KNShowSettingsPane advanced" opens that pane in the running
    // copy. Arguments beyond the bounds below are not sent: a plain reopen is asked instead.
    Other askToReopen(const std::vector<std::string>& arguments, int timeoutMilliseconds = 2000) const;

    // A reopen request arrived (called on the main thread).
    std::function<void()> onReopen;
    // A reopen request with launch arguments arrived; without this, `onReopen` hears of it.
    std::function<void(const std::vector<std::string>& arguments)> onReopenWithArguments;

    // What is sent and answered on the socket. A request with arguments is one line: the
    // verb, then each argument after a tab, percent-encoded.
    static constexpr const char* reopenRequest = "reopen\n";
    static constexpr const char* reopenWithArgumentsVerb = "reopen-with";
    static constexpr const char* reopenAnswer = "ok\n";
    static constexpr std::size_t maximumArguments = 32;
    static constexpr std::size_t maximumArgumentSize = 1024;
    static constexpr qint64 maximumRequestSize = 8192;

    // The line that carries `arguments`; none when they exceed the bounds.
    static std::optional<QByteArray> encodeRequest(const std::vector<std::string>& arguments);
    // The arguments of a request line (its newline included); none when it is not one of
    // ours: another verb, too many or too long arguments, bytes outside the encoding, or an
    // argument that is not UTF-8 or holds a NUL.
    static std::optional<std::vector<std::string>> decodeRequest(const QByteArray& line);

private:
    void accept();

    std::filesystem::path folder_;
    std::unique_ptr<QLockFile> lock_;
    QLocalServer server_;
    bool claimed_ = false;
};

}  // namespace kestrane
