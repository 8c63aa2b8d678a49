#include "Kestrane/shell/SingleInstance.h"

#include "ShellApplication.h"
#include "support/ScopedEnvironment.h"
#include "support/TemporaryDirectory.h"

#include <QLocalSocket>

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <thread>

using namespace kestrane;
namespace fs = std::filesystem;

namespace {

// What a client on another thread got back for what it sent; the server answers from this
// thread's events meanwhile.
QByteArray exchange(const fs::path& socket, const QByteArray& request) {
    QByteArray answer;
    std::atomic<bool> done{false};
    std::thread client([&] {
        QLocalSocket connection;
        connection.connectToServer(QString::fromStdString(socket.string()));
        if (connection.waitForConnected(5000)) {
            connection.write(request);
            connection.waitForBytesWritten(5000);
            while (connection.state() == QLocalSocket::ConnectedState && connection.waitForReadyRead(2000)) {
                answer += connection.readAll();
            }
            answer += connection.readAll();
        }
        done = true;
    });
    test::processEventsUntil([&] { return done.load(); }, std::chrono::seconds(10));
    client.join();
    return answer;
}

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
        test::ScopedEnvironment runtime("XDG_RUNTIME_DIR", "relative/run");
        test::ScopedEnvironment cache("XDG_CACHE_HOME", (temp / "cache").string());
        EXPECT_EQ(SingleInstance::defaultFolder(), temp / "cache" / "Kestrane");
    }
    SingleInstance instance(temp / "run");
    EXPECT_EQ(instance.lockFile(), temp / "run" / (name + ".lock"));
    EXPECT_EQ(instance.socketFile(), temp / "run" / (name + ".socket"));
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
    EXPECT_TRUE(test::processEventsUntil([&] { return reopens == 1; }));

    for (const QByteArray& other : {QByteArray("hello\n"), QByteArray("reopen now\n"), QByteArray(200, 'x')}) {
        EXPECT_EQ(exchange(instance.socketFile(), other), "") << other.left(20).toStdString();
    }
    test::processEventsUntil([] { return false; }, std::chrono::milliseconds(100));
    EXPECT_EQ(reopens, 1);
}

TEST_F(SingleInstanceTest, AReopenCarriesTheLaunchArgumentsWithinBounds) {
    SingleInstance instance(temp.path());
    int reopens = 0;
    std::vector<std::vector<std::string>> received;
    instance.onReopen = [&] { ++reopens; };
    instance.onReopenWithArguments = [&](const std::vector<std::string>& arguments) { received.push_back(arguments); };
    ASSERT_TRUE(instance.claim());

    // Spaces, tabs, newlines, percent signs and non-ASCII text arrive as they were.
    const std::vector<std::string> arguments{"-KNShowSettingsPane", "advanced", "a b\tc\nd%41", "Zürich", ""};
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
    EXPECT_EQ(SingleInstance::encodeRequest({std::string(SingleInstance::maximumArgumentSize + 1, 'x')}), std::nullopt);

    // What no copy of ours sends is refused, and nothing is reopened.
    const QByteArray verb = QByteArray(SingleInstance::reopenWithArgumentsVerb);
    for (const QByteArray& bad : {verb + "\tone two\n", verb + "\t%FF%FE\n", verb + "\t%00\n", verb + "x\tone\n",
                                  verb + "\t" + QByteArray(SingleInstance::maximumRequestSize, 'a') + "\n",
                                  verb + QByteArray("\tx").repeated(SingleInstance::maximumArguments + 1) + "\n"}) {
        EXPECT_EQ(SingleInstance::decodeRequest(bad), std::nullopt) << bad.left(40).toStdString();
        EXPECT_EQ(exchange(instance.socketFile(), bad), "") << bad.left(40).toStdString();
    }
    test::processEventsUntil([] { return false; }, std::chrono::milliseconds(100));
    EXPECT_EQ(received.size(), 1u);
    EXPECT_EQ(reopens, 0);

    // The plain request still reopens.
    EXPECT_EQ(exchange(instance.socketFile(), "reopen\n"), "ok\n");
    EXPECT_TRUE(test::processEventsUntil([&] { return reopens == 1; }));
}

TEST_F(SingleInstanceTest, TheLockOfAProcessThatIsGoneIsTakenOverAndALiveOneIsNot) {
    const pid_t child = ::fork();
    if (child == 0) ::_exit(0);
    ASSERT_GT(child, 0);
    ::waitpid(child, nullptr, 0);
    char host[256] = {};
    ::gethostname(host, sizeof host - 1);
    SingleInstance instance(temp.path());
    test::writeFile(instance.lockFile(), std::to_string(child) + "\nshell_tests\n" + host + "\n");
    EXPECT_EQ(instance.holder(), std::nullopt);
    EXPECT_TRUE(instance.claim());

    // Held by this very process: another object cannot claim it, and finds no other holder.
    SingleInstance second(temp.path());
    EXPECT_FALSE(second.claim());
    EXPECT_EQ(second.holder(), std::nullopt);
}

}  // namespace
