#pragma once

#include "Kestrane/shell/HandOver.h"

#include <QLocalServer>
#include <QObject>
#include <QString>
#include <QTimer>

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace kestrane {

// Keeps one copy of Kestrane running per user. The running copy holds a lock on a lock file
// (flock, so the kernel lets go of it when the copy dies, however it dies) and listens on a
// local socket beside it, both in $XDG_RUNTIME_DIR (else Kestrane's cache folder) and named
// with the user id; another copy asks it to reopen (it shows its launcher) and quits.
//
// The lock file and the socket come from a folder that anyone may have put things in, so only
// a regular file of this user is taken for a lock (anything else in its place, a FIFO or a link
// to a device, is removed first), only a folder of this user holds them, and each side of the
// socket hears only a peer of the same user. Main thread only.
class SingleInstance final : public QObject {
    Q_OBJECT

public:
    // What a copy that looks for another finds.
    struct Other {
        pid_t pid = 0;
        // The other copy took the reopen request.
        bool reopened = false;
    };

    // Peers that send nothing are let go after this long.
    static constexpr std::chrono::milliseconds peerTimeout{2000};
    // More peers than this at once are turned away as they come: a client that holds
    // connections open must not use up the descriptors.
    static constexpr int maximumPeers = 16;
    // A lock held by a live process whose pid cannot be read yet (it is being written) is
    // tried again for this long...
    static constexpr std::chrono::milliseconds claimRetry{500};
    // ...and one without a readable pid older than this is stale.
    static constexpr std::chrono::seconds stalePidlessLock{5};
    // How long a copy holding the lock waits before it tries again to listen, while it cannot.
    static constexpr std::chrono::milliseconds listenCheck{1000};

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
    // False when another copy holds it (`isHeldByAnother()`, see `holder()`), or when the lock
    // cannot be made at all (`problem()` says why).
    bool claim();
    bool isClaimed() const { return claimed_; }
    // The last claim failed because another live process holds the lock.
    bool isHeldByAnother() const { return heldByAnother_; }
    // Why the last claim could neither take the lock nor find it held; empty otherwise.
    const std::string& problem() const { return problem_; }
    // The claimed copy listens for reopen requests (false when the socket could not be made).
    bool isListening() const { return server_.isListening(); }
    // The process that holds the lock, when it is another live one.
    std::optional<pid_t> holder() const;
    // Asks the copy holding the lock to reopen; waits at most `timeout` for its answer. A
    // server of another user is not asked.
    Other askToReopen(int timeoutMilliseconds = 2000) const;
    // The same, handing over this start's launch arguments (without the program's name), so
    // that a second "kestrane -KNShowSettingsPane advanced" opens that pane in the running
    // copy. Arguments beyond the bounds below are not sent: a plain reopen is asked instead.
    Other askToReopen(const std::vector<std::string>& arguments, int timeoutMilliseconds = 2000) const;

    // A reopen request arrived (called on the main thread).
    std::function<void()> onReopen;
    // A reopen request with launch arguments arrived; without this, `onReopen` hears of it.
    std::function<void(const std::vector<std::string>& arguments)> onReopenWithArguments;
    // Silent peers are let go after this long (`peerTimeout`; shorter in tests).
    std::chrono::milliseconds peerWait = peerTimeout;

    // What is sent and answered on the socket. A request with arguments is one line: the
    // verb, then each argument after a tab, percent-encoded.
    static constexpr const char* reopenRequest = HandOver::reopenRequest;
    static constexpr const char* reopenWithArgumentsVerb = HandOver::reopenWithArgumentsVerb;
    static constexpr const char* reopenAnswer = HandOver::reopenAnswer;
    static constexpr std::size_t maximumArguments = HandOver::maximumArguments;
    static constexpr std::size_t maximumArgumentSize = HandOver::maximumArgumentSize;
    static constexpr qint64 maximumRequestSize = HandOver::maximumRequestSize;

    // The line that carries `arguments`; none when they exceed the bounds.
    static std::optional<QByteArray> encodeRequest(const std::vector<std::string>& arguments);
    // The arguments of a request line (its newline included); none when it is not one of
    // ours: another verb, too many or too long arguments, bytes outside the encoding, or an
    // argument that is not UTF-8 or holds a NUL.
    static std::optional<std::vector<std::string>> decodeRequest(const QByteArray& line);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum class Attempt { claimed, held, retry, failed };

    bool prepareFolder();
    Attempt tryLock();
    void listen();
    // Listens again when the server stopped, else tries later.
    void keepListening();
    void accept();
    void release();

    std::filesystem::path folder_;
    int lock_ = -1;
    QLocalServer server_;
    QTimer listenCheck_;
    bool claimed_ = false;
    bool heldByAnother_ = false;
    bool listenFailureLogged_ = false;
    int peers_ = 0;
    std::string problem_;
};

}  // namespace kestrane
