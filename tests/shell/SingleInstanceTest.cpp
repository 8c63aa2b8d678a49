/*
 * Checks that one copy per user holds a lock file and listens on a socket beside it, and that
 * later starts reach it there. The tests build a SingleInstance on a temporary folder, call
 * claim(), then talk to its socket through exchange(), whose client runs on a second thread while
 * this thread's events serve it. Where a rival must be a separate process, because the lock names
 * a process id, the tests fork; inChild() bounds how long such a child may take. Callbacks are
 * awaited with processEventsUntil() before their effects are counted.
 */
#include "Kestrane/shell/SingleInstance.h"

#include "ShellApplication.h"
#include "support/ScopedEnvironment.h"
#include "support/TemporaryDirectory.h"
#include "support/TimerEvents.h"
#include "support/Wait.h"

#include <QLocalSocket>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <thread>
#include <vector>

using namespace kestrane;
namespace fs = std::filesystem;

namespace {

// What a client on another thread got back for what it sent; the server answers from this
// thread's events meanwhile.
QByteArray exchange(const fs::path& socket, const QByteArray& request) {
    // Written by the client thread and read here after join(), so it needs no lock of its own;
    // `done` is polled while the thread still runs and is therefore atomic.
    QByteArray answer;
    std::atomic<bool> done{false};
    std::thread client([&] {
        QLocalSocket connection;
        connection.connectToServer(QString::fromStdString(socket.string()));
        // A failed connection leaves the answer empty, just as a refused request does.
        if (connection.waitForConnected(5000)) {
            connection.write(request);
            connection.waitForBytesWritten(5000);
            // Ends when the server closes the connection or stays silent for 2 seconds.
            while (connection.state() == QLocalSocket::ConnectedState && connection.waitForReadyRead(2000)) {
                answer += connection.readAll();
            }
            // Bytes that came together with the disconnect end the loop above unread; this picks
            // them up.
            answer += connection.readAll();
        }
        done = true;
    });
    // The server needs this thread's events to answer, so joining straight away would leave the
    // client waiting until its own limits run out.
    test::processEventsUntil([&] { return done.load(); }, std::chrono::seconds(10));
    client.join();
    return answer;
}

// Runs `work` in a child process and gives its exit status, or -1 when it had not ended after
// `limit` (it is killed then): what would hang a start hangs only the child.
int inChild(const std::function<int()>& work, std::chrono::milliseconds limit = std::chrono::seconds(5)) {
    // Gives the child's exit status of 0 to 255; the negative results stand apart from those: -1
    // for too late, -2 for no fork, -3 for an end by signal.
    const pid_t child = ::fork();
    // _exit() skips the destructors of what the child inherited, so the test's temporary folder is
    // not removed under the parent. Locals of `work` itself are destroyed when it returns.
    if (child == 0) ::_exit(work());
    if (child < 0) return -2;
    const auto end = std::chrono::steady_clock::now() + limit;
    int status = 0;
    while (::waitpid(child, &status, WNOHANG) == 0) {
        // Looked at after waitpid() has found the child still running, so a child that has just
        // ended counts even past the limit.
        if (std::chrono::steady_clock::now() >= end) {
            ::kill(child, SIGKILL);
            ::waitpid(child, nullptr, 0);
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -3;
}

// A process id that belonged to a process that has ended.
pid_t deadProcess() {
    // The child is collected before its id is returned; uncollected, it would remain as a zombie
    // and the id would still name a process.
    const pid_t child = ::fork();
    if (child == 0) ::_exit(0);
    ::waitpid(child, nullptr, 0);
    return child;
}

// Gives the text of a lock file in three lines: id, program name, host, as in
// "1234\nkestrane\nbox\n". Tests also pass ids of live processes.
std::string staleLock(pid_t pid) {
    // Zero-filled and read one byte short, so that a host name cut off at the end is still
    // terminated.
    char host[256] = {};
    ::gethostname(host, sizeof host - 1);
    return std::to_string(pid) + "\nkestrane\n" + host + "\n";
}

// Another user's id for files made by root; none for everybody else, who cannot give a file away.
std::optional<uid_t> anotherUser() {
    if (::getuid() != 0) return std::nullopt;
    return uid_t{65534};
}

// Gives each test a fresh folder, so that locks and sockets of different tests do not meet, and
// makes sure the application object exists before events are processed.
struct SingleInstanceTest : ::testing::Test {
    void SetUp() override { test::ensureShellApplication(); }
    test::TemporaryDirectory temp;
};

TEST_F(SingleInstanceTest, LivesInTheRuntimeFolderUnderTheUsersId) {
    const std::string name = "kestrane-" + std::to_string(::getuid());
    EXPECT_EQ(SingleInstance::baseName().toStdString(), name);
    {
        test::ScopedEnvironment runtime("XDG_RUNTIME_DIR", temp.path().string());
        EXPECT_EQ(SingleInstance::defaultFolder(), temp.path());
    }
    {
        // A relative runtime folder is not used; the choice falls to "Kestrane" under the cache
        // folder. Both variables are restored at the end of the block.
        test::ScopedEnvironment runtime("XDG_RUNTIME_DIR", "relative/run");
        test::ScopedEnvironment cache("XDG_CACHE_HOME", (temp / "cache").string());
        EXPECT_EQ(SingleInstance::defaultFolder(), temp / "cache" / "Kestrane");
    }
    SingleInstance instance(temp / "run");
    EXPECT_EQ(instance.lockFile(), temp / "run" / (name + ".lock"));
    EXPECT_EQ(instance.socketFile(), temp / "run" / (name + ".socket"));
    // Nothing has made "run" before this, so a successful claim has to provide the folder as well
    // as both files.
    ASSERT_TRUE(instance.claim());
    EXPECT_TRUE(fs::exists(instance.lockFile()));
    EXPECT_TRUE(fs::exists(instance.socketFile()));
}

TEST_F(SingleInstanceTest, AnswersAReopenRequestAndNothingElse) {
    SingleInstance instance(temp.path());
    int reopens = 0;
    instance.onReopen = [&] { ++reopens; };
    ASSERT_TRUE(instance.claim());

    EXPECT_EQ(exchange(instance.socketFile(), "reopen\n"), "ok\n");
    // The client can have its "ok" before the callback has been counted, hence the wait.
    EXPECT_TRUE(test::processEventsUntil([&] { return reopens == 1; }));

    // An unknown verb, a known verb with something after it, and 200 bytes without a newline: each
    // gets an empty answer.
    for (const QByteArray& other : {QByteArray("hello\n"), QByteArray("reopen now\n"), QByteArray(200, 'x')}) {
        EXPECT_EQ(exchange(instance.socketFile(), other), "") << other.left(20).toStdString();
    }
    // The condition is never true, so this simply runs events for 100 ms, long enough for a
    // wrongly accepted request to show in the count below.
    test::processEventsUntil([] { return false; }, std::chrono::milliseconds(100));
    EXPECT_EQ(reopens, 1);
}

TEST_F(SingleInstanceTest, AReopenCarriesTheLaunchArgumentsWithinBounds) {
    SingleInstance instance(temp.path());
    int reopens = 0;
    std::vector<std::vector<std::string>> received;
    // Both callbacks are set to show that a request with arguments reaches just the second one.
    instance.onReopen = [&] { ++reopens; };
    instance.onReopenWithArguments = [&](const std::vector<std::string>& arguments) { received.push_back(arguments); };
    ASSERT_TRUE(instance.claim());

    // Spaces, tabs, newlines, percent signs and non-ASCII text arrive as they were.
    const std::vector<std::string> arguments{"-KNShowSettingsPane", "advanced", "a b\tc\nd%41", "Zürich", ""};
    // "%41" must come back as those three characters and not as "A", so the percent sign itself
    // has to be escaped. The empty last argument must survive as an empty field.
    const auto request = SingleInstance::encodeRequest(arguments);
    ASSERT_TRUE(request.has_value());
    EXPECT_EQ(SingleInstance::decodeRequest(*request), arguments);
    EXPECT_EQ(exchange(instance.socketFile(), *request), "ok\n");
    EXPECT_TRUE(test::processEventsUntil([&] { return received.size() == 1; }));
    EXPECT_EQ(received.front(), arguments);
    EXPECT_EQ(reopens, 0);

    // Too many or too long arguments are not sent; the sender asks a plain reopen instead.
    EXPECT_EQ(SingleInstance::encodeRequest(std::vector<std::string>(SingleInstance::maximumArguments + 1, "x")),
              std::nullopt);
    // One byte over the limit is enough to refuse the whole request; nothing is cut to fit.
    EXPECT_EQ(SingleInstance::encodeRequest({std::string(SingleInstance::maximumArgumentSize + 1, 'x')}), std::nullopt);

    // What no copy of ours sends is refused, and nothing is reopened.
    const QByteArray verb = QByteArray(SingleInstance::reopenWithArgumentsVerb);
    // In order: a bare space that should have been escaped, bytes that are not UTF-8, a zero byte,
    // a longer verb that merely begins like the right one, a request over the total size, and one
    // argument too many.
    for (const QByteArray& bad : {verb + "\tone two\n", verb + "\t%FF%FE\n", verb + "\t%00\n", verb + "x\tone\n",
                                  verb + "\t" + QByteArray(SingleInstance::maximumRequestSize, 'a') + "\n",
                                  verb + QByteArray("\tx").repeated(SingleInstance::maximumArguments + 1) + "\n"}) {
        EXPECT_EQ(SingleInstance::decodeRequest(bad), std::nullopt) << bad.left(40).toStdString();
        EXPECT_EQ(exchange(instance.socketFile(), bad), "") << bad.left(40).toStdString();
    }
    test::processEventsUntil([] { return false; }, std::chrono::milliseconds(100));
    // Still the one request from the start of the test.
    EXPECT_EQ(received.size(), 1u);
    EXPECT_EQ(reopens, 0);

    // The plain request still reopens.
    EXPECT_EQ(exchange(instance.socketFile(), "reopen\n"), "ok\n");
    EXPECT_TRUE(test::processEventsUntil([&] { return reopens == 1; }));
}

TEST_F(SingleInstanceTest, TheLockOfAProcessThatIsGoneIsTakenOverAndALiveOneIsNot) {
    // Ends at once and is collected below, so its id no longer names a process when the lock is
    // written.
    const pid_t child = ::fork();
    if (child == 0) ::_exit(0);
    ASSERT_GT(child, 0);
    ::waitpid(child, nullptr, 0);
    char host[256] = {};
    ::gethostname(host, sizeof host - 1);
    SingleInstance instance(temp.path());
    // The second line differs from the "kestrane" of staleLock(); the lock is taken over all the
    // same.
    test::writeFile(instance.lockFile(), std::to_string(child) + "\nshell_tests\n" + host + "\n");
    EXPECT_EQ(instance.holder(), std::nullopt);
    EXPECT_TRUE(instance.claim());

    // Held by this very process: another object cannot claim it, and finds no other holder.
    SingleInstance second(temp.path());
    // The lock now holds this process's own id. That blocks a second claim, yet holder() reports
    // other processes alone and so gives none.
    EXPECT_FALSE(second.claim());
    EXPECT_EQ(second.holder(), std::nullopt);
}

TEST_F(SingleInstanceTest, WhatStandsInTheLocksPlaceIsNoLockAndNeverHoldsUpAStart) {
    SingleInstance probe(temp.path());
    const fs::path lock = probe.lockFile();
    // Each entry puts one thing at the lock's path. They share the expected result: the claim
    // succeeds and a regular file stands there afterwards.
    const std::vector<std::pair<std::string, std::function<void()>>> cases{
        {"an empty file", [&] { test::writeFile(lock, ""); }},
        {"a file without a process id", [&] { test::writeFile(lock, "kestrane\n"); }},
        {"a file nobody may read",
         [&] {
             // The id is that of a live process, so the content by itself would speak for a held
             // lock.
             test::writeFile(lock, staleLock(::getpid()));
             fs::permissions(lock, fs::perms::none);
         }},
        {"a FIFO", [&] { ASSERT_EQ(::mkfifo(lock.c_str(), 0600), 0); }},
        {"a link to /dev/zero", [&] { fs::create_symlink("/dev/zero", lock); }},
        {"a link to nowhere", [&] { fs::create_symlink(temp / "missing", lock); }},
        {"another user's file naming a live process",
         [&] {
             // The parent process is alive and is not the one that claims, so the id alone would
             // again look like a running holder.
             test::writeFile(lock, staleLock(::getppid()));
             if (const auto other = anotherUser()) {
                 ASSERT_EQ(::chown(lock.c_str(), *other, *other), 0);
             }
         }},
    };
    for (const auto& [name, make] : cases) {
        std::error_code ignored;
        // Clears what the previous case left. For a link this removes the link and not its target;
        // in the first round there is nothing to remove, which is no error.
        fs::remove(lock, ignored);
        make();
        // Opening a FIFO can block and reading /dev/zero has no end, so the claim runs in a child
        // that is killed after 5 seconds.
        const int status = inChild([&] {
            SingleInstance instance(temp.path());
            if (!instance.claim()) return 1;
            struct stat info {};
            // lstat() looks at the link itself, so a link left in place gives 2 even if it leads
            // to a regular file. 1 means the claim was refused.
            return ::lstat(instance.lockFile().c_str(), &info) == 0 && S_ISREG(info.st_mode) ? 0 : 2;
        });
        EXPECT_EQ(status, 0) << name << (status == -1 ? ": the start hung" : "");
    }
}

TEST_F(SingleInstanceTest, StartsAtTheSameMomentOverADeadCopysLockLeaveOneCopy) {
    SingleInstance probe(temp.path());
    constexpr int starts = 4;
    // The outcome hangs on timing, so the race is run ten times.
    for (int round = 0; round < 10; ++round) {
        // The winner of the round before left through _exit() without its destructor, so its files
        // may remain; this overwrites the lock with a dead id again.
        test::writeFile(probe.lockFile(), staleLock(deadProcess()));
        // `go` releases the children together, `results` brings back one byte from each, and
        // `hold` keeps them alive until the parent has read them.
        int go[2], results[2], hold[2];
        ASSERT_EQ(::pipe(go), 0);
        ASSERT_EQ(::pipe(results), 0);
        ASSERT_EQ(::pipe(hold), 0);
        std::vector<pid_t> children;
        for (int i = 0; i < starts; ++i) {
            const pid_t child = ::fork();
            if (child == 0) {
                ::close(go[1]);
                ::close(hold[1]);
                char byte = 0;
                // Blocks until the last write end of `go` is closed. The child has closed its
                // inherited copy above; with that copy open, the read would wait for itself.
                [[maybe_unused]] auto started = ::read(go[0], &byte, 1);
                SingleInstance instance(temp.path());
                const char claimed = instance.claim() ? '1' : '0';
                // Writes of a single byte to a pipe do not mix, so the children can share it.
                [[maybe_unused]] auto told = ::write(results[1], &claimed, 1);
                // Held until every start has tried, as a running copy holds it.
                [[maybe_unused]] auto held = ::read(hold[0], &byte, 1);
                ::_exit(0);
            }
            children.push_back(child);
        }
        ::close(go[0]);
        ::close(go[1]);  // all at once
        ::close(results[1]);
        int claimed = 0;
        for (int i = 0; i < starts; ++i) {
            char answer = 0;
            // Waits for one answer per start, in whatever order they come.
            ASSERT_EQ(::read(results[0], &answer, 1), 1);
            claimed += answer == '1' ? 1 : 0;
        }
        ::close(hold[1]);
        // Closing `hold` has ended the children's last read, so they exit and can be collected.
        for (const pid_t child : children) ::waitpid(child, nullptr, 0);
        ::close(results[0]);
        ::close(hold[0]);
        // None would mean that the starts gave way to one another, two that both took over the
        // dead lock. With answers 0, 1, 0, 0 the sum is the expected 1.
        EXPECT_EQ(claimed, 1) << "round " << round;
    }
}

TEST_F(SingleInstanceTest, ALockWithoutAProcessIdIsWaitedForBrieflyAndIsStaleOnceOld) {
    SingleInstance instance(temp.path());
    test::writeFile(instance.lockFile(), "");
    // Locked by something alive that has not written its id (this process, on its own descriptor).
    const int fd = ::open(instance.lockFile().c_str(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    // flock() belongs to the open file, not to the process, so this descriptor stands in for
    // another program even inside the same process.
    ASSERT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0);

    // The file is new and locked, so the claim gives up and reports a holder. That is an ordinary
    // outcome, so problem() stays empty.
    EXPECT_FALSE(instance.claim());
    EXPECT_TRUE(instance.isHeldByAnother());
    EXPECT_EQ(instance.problem(), "");

    // Sets access and change times 30 seconds back, without touching the content.
    const timespec old[2] = {{::time(nullptr) - 30, 0}, {::time(nullptr) - 30, 0}};
    ASSERT_EQ(::futimens(fd, old), 0);
    // Succeeds although `fd` still has its flock: an old lock without an id does not count as
    // held.
    EXPECT_TRUE(instance.claim());
    EXPECT_TRUE(instance.isListening());
    ::close(fd);
}

TEST_F(SingleInstanceTest, TheFolderIsMadeForThisUserAloneAndAnotherUsersIsRefused) {
    const fs::path folder = temp / "kestrane-fallback";
    {
        SingleInstance instance(folder);
        ASSERT_TRUE(instance.claim());
        // Masked to the permission bits, this must be 0700: nothing for group or others.
        EXPECT_EQ(fs::status(folder).permissions() & fs::perms::all, fs::perms::owner_all);
    }
    const auto other = anotherUser();
    if (!other) GTEST_SKIP() << "only root can give a folder to another user";
    const fs::path foreign = temp / "foreign";
    fs::create_directories(foreign);
    ASSERT_EQ(::chown(foreign.c_str(), *other, *other), 0);
    SingleInstance instance(foreign);
    EXPECT_FALSE(instance.claim());
    // Tells the refusal apart from a running copy, which would be reason to hand over instead.
    EXPECT_FALSE(instance.isHeldByAnother());
    EXPECT_NE(instance.problem().find("belongs to another user"), std::string::npos) << instance.problem();
    EXPECT_FALSE(fs::exists(instance.lockFile()));
}

TEST_F(SingleInstanceTest, SilentPeersAreLetGoAndTooManyAreTurnedAway) {
    SingleInstance instance(temp.path());
    // Shortened so that silent peers run out of time well within the test's 5 seconds.
    instance.peerWait = std::chrono::milliseconds(200);
    ASSERT_TRUE(instance.claim());
    // Eight more than are accepted at once, so both ways of being let go occur: turned away and
    // timed out.
    constexpr int peers = SingleInstance::maximumPeers + 8;
    std::atomic<int> connected{0};
    std::atomic<int> letGo{0};
    std::atomic<bool> done{false};
    std::thread client([&] {
        std::vector<std::unique_ptr<QLocalSocket>> sockets;
        for (int i = 0; i < peers; ++i) {
            auto socket = std::make_unique<QLocalSocket>();
            socket->connectToServer(QString::fromStdString(instance.socketFile().string()));
            if (socket->waitForConnected(2000)) ++connected;
            sockets.push_back(std::move(socket));
        }
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (letGo < peers && std::chrono::steady_clock::now() < end) {
            int gone = 0;
            for (auto& socket : sockets) {
                // This thread runs no event loop; the socket notices a disconnect during such a
                // wait.
                if (socket->state() == QLocalSocket::ConnectedState) socket->waitForDisconnected(5);
                if (socket->state() != QLocalSocket::ConnectedState) ++gone;
            }
            // Counted afresh in each pass, so that a socket already gone is not added twice.
            letGo = gone;
        }
        done = true;
    });
    test::processEventsUntil([&] { return done.load(); }, std::chrono::seconds(10));
    client.join();
    // Those turned away also connect first; they are dropped afterwards.
    EXPECT_EQ(connected, peers);
    EXPECT_EQ(letGo, peers) << "peers that say nothing are never let go";

    // And the copy is still there for a real request.
    int reopens = 0;
    instance.onReopen = [&] { ++reopens; };
    EXPECT_EQ(exchange(instance.socketFile(), "reopen\n"), "ok\n");
    EXPECT_TRUE(test::processEventsUntil([&] { return reopens == 1; }));
}

// A copy that listens sleeps until a request comes: no timer of its own wakes it to check.
TEST_F(SingleInstanceTest, AListeningCopyWakesForNoTimer) {
    SingleInstance instance(temp.path());
    ASSERT_TRUE(instance.claim());
    ASSERT_TRUE(instance.isListening());
    // Made after the claim, so that timers of the start itself stay out of the count.
    test::TimerEvents timers;
    // Two and a half periods: a repeating check at that interval would have fired twice by then.
    test::processEventsUntil([] { return false; }, SingleInstance::listenCheck * 5 / 2);
    EXPECT_EQ(timers.count(), 0) << timers.receivers();
    int reopens = 0;
    instance.onReopen = [&] { ++reopens; };
    EXPECT_EQ(exchange(instance.socketFile(), "reopen\n"), "ok\n");
    EXPECT_TRUE(test::processEventsUntil([&] { return reopens == 1; }));
}

TEST_F(SingleInstanceTest, ListensAgainWhenRunningOutOfDescriptorsClosedTheSocket) {
    SingleInstance instance(temp.path());
    ASSERT_TRUE(instance.claim());
    // Listening anew makes a new socket file: how a closed server shows when it listens again
    // at once.
    auto socketInode = [&] {
        // Gives 0 when there is no socket file, which also differs from the first inode.
        struct stat info {};
        return ::stat(instance.socketFile().c_str(), &info) == 0 ? info.st_ino : ino_t{0};
    };
    const ino_t first = socketInode();
    // A second name for the first socket file keeps its inode taken, so that the new file cannot
    // be given the same number again.
    const fs::path firstSocket = temp.path() / "first.socket";
    ASSERT_EQ(::link(instance.socketFile().c_str(), firstSocket.c_str()), 0);
    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &saved), 0);

    // Every descriptor below a lowered limit taken: accepting a connection fails.
    int highest = 0;
    // The highest number counts, not how many are open, since the limit below bounds the numbers.
    for (const auto& entry : fs::directory_iterator("/proc/self/fd"))
        highest = std::max(highest, std::stoi(entry.path().filename()));
    rlimit lowered = saved;
    // The limit is one above the highest number allowed: with 12 as the highest, 13 permits 0 to
    // 12. Just the soft limit changes, so it can be raised again without privileges.
    lowered.rlim_cur = static_cast<rlim_t>(highest) + 1;
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &lowered), 0);
    std::vector<int> fillers;
    // Fills the gaps below the limit until dup() fails.
    for (int fd; (fd = ::dup(0)) >= 0;) fillers.push_back(fd);
    const pid_t child = ::fork();
    if (child == 0) {
        ::setrlimit(RLIMIT_NOFILE, &saved);
        // The child inherited the full table and needs room for its own socket.
        for (int fd : fillers) ::close(fd);
        QLocalSocket socket;
        socket.connectToServer(QString::fromStdString(instance.socketFile().string()));
        socket.waitForConnected(2000);
        ::_exit(0);
    }
    test::processEventsUntil([&] { return !instance.isListening() || socketInode() != first; },
                             std::chrono::seconds(3));
    // Noted while the descriptors are still taken, before recovery is made possible.
    const bool closed = !instance.isListening() || socketInode() != first;
    // Listening anew needs a free descriptor, so these go before the wait for recovery.
    for (int fd : fillers) ::close(fd);
    ::setrlimit(RLIMIT_NOFILE, &saved);
    ::waitpid(child, nullptr, 0);
    if (!closed) GTEST_SKIP() << "the server did not stop on a failed accept here; nothing to recover from";

    EXPECT_TRUE(test::processEventsUntil([&] { return instance.isListening(); }, std::chrono::seconds(5)));
    int reopens = 0;
    instance.onReopen = [&] { ++reopens; };
    EXPECT_EQ(exchange(instance.socketFile(), "reopen\n"), "ok\n");
}

TEST_F(SingleInstanceTest, ASocketPathTooLongToListenOnIsReportedAndNoAnswerIsNoHandOver) {
    // A Unix socket address on Linux has room for 108 bytes, and this folder's name alone takes
    // 120.
    const fs::path folder = temp / std::string(120, 'x');
    SingleInstance instance(folder);
    // The lock decides who is the running copy; failing to listen does not undo the claim.
    ASSERT_TRUE(instance.claim());
    EXPECT_FALSE(instance.isListening());
    // Run in a child because an object in the same process would find no other holder. Status 1
    // means the lock was not respected, 2 that a hand-over was reported without an answer.
    const int status = inChild([&] {
        SingleInstance second(folder);
        if (second.claim() || !second.isHeldByAnother()) return 1;
        return second.askToReopen(500).reopened ? 2 : 0;
    });
    EXPECT_EQ(status, 0);
}

}  // namespace

namespace {

// A server of another user where the copy's socket should be, answering as a copy would.
TEST_F(SingleInstanceTest, ACopyDoesNotHandOverToAServerOfAnotherUser) {
    const auto other = anotherUser();
    if (!other) GTEST_SKIP() << "only root can run a server as another user";
    const fs::path folder = temp / "shared";
    fs::create_directories(folder);
    // The other user has to pass through the temporary folder to reach the shared one.
    fs::permissions(temp.path(), fs::perms::others_exec, fs::perm_options::add);
    fs::permissions(folder, fs::perms::all);
    SingleInstance instance(folder);
    const std::string socketPath = instance.socketFile().string();
    const pid_t child = ::fork();
    if (child == 0) {
        // The group goes first: once the user id is given up, the process may no longer change its
        // group.
        if (::setgid(*other) != 0 || ::setuid(*other) != 0) ::_exit(2);
        const int server = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strncpy(address.sun_path, socketPath.c_str(), sizeof address.sun_path - 1);
        if (::bind(server, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(server, 1) != 0)
            ::_exit(3);
        const int peer = ::accept(server, nullptr, nullptr);
        char request[64];
        // Replies to whatever arrives, just as a real copy would, so the answer itself gives no
        // ground for refusing it.
        if (::read(peer, request, sizeof request) > 0) {
            [[maybe_unused]] auto written = ::write(peer, "ok\n", 3);
        }
        ::_exit(0);
    }
    ASSERT_TRUE(test::processEventsUntil([&] { return fs::exists(socketPath); }, std::chrono::seconds(5)));
    // Asked without a claim first; the right answer from the wrong user must not count as a
    // hand-over.
    EXPECT_FALSE(instance.askToReopen(1000).reopened);
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
}

}  // namespace
