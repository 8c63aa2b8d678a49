#pragma once

// A desktop for tests of the running program: an Xvfb server, the openbox window manager and a
// private session bus, each a child process that is ended with the session. For black-box tests
// and benchmarks of `kestrane`; each says why it cannot run when a piece is missing.

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "support/PrivateBusConfiguration.h"
#include "support/Wait.h"

#include <chrono>
#include <cstdlib>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace kestrane::test {

inline std::optional<std::string> findProgram(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::stringstream folders(path != nullptr ? path : "/usr/bin:/bin");
    std::string folder;
    while (std::getline(folders, folder, ':'))
        if (!folder.empty() && ::access((folder + "/" + program).c_str(), X_OK) == 0) return folder + "/" + program;
    return std::nullopt;
}

// A program started by the test, with its own environment; standard output and error go to a
// file. Ended (SIGTERM, then SIGKILL) by its process id when the object goes.
class ChildProcess {
public:
    ChildProcess() = default;
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;
    ~ChildProcess() { stop(); }

    // `keepOpen`: a descriptor the child keeps (a -displayfd or --print-address pipe). With
    // `pipes`, its standard input and output are pipes to the test (`send`, `readLine`) and only
    // its standard error goes to the file.
    bool start(const std::vector<std::string>& arguments, const std::vector<std::string>& environment,
               const std::string& outputFile = "/dev/null", int keepOpen = -1, bool pipes = false) {
        int in[2] = {-1, -1}, out[2] = {-1, -1};
        if (pipes && (::pipe2(in, O_CLOEXEC) != 0 || ::pipe2(out, O_CLOEXEC) != 0)) return false;
        pid_ = ::fork();
        if (pid_ < 0) return false;
        if (pid_ == 0) {
            for (const auto& variable : environment) ::putenv(const_cast<char*>(variable.c_str()));
            const int devnull = ::open("/dev/null", O_RDWR);
            const int output = ::open(outputFile.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
            ::dup2(pipes ? in[0] : devnull, STDIN_FILENO);
            ::dup2(pipes ? out[1] : (output >= 0 ? output : devnull), STDOUT_FILENO);
            ::dup2(output >= 0 ? output : devnull, STDERR_FILENO);
            if (keepOpen >= 0) ::fcntl(keepOpen, F_SETFD, 0);
            std::vector<char*> argv;
            for (const auto& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
            argv.push_back(nullptr);
            ::execv(argv[0], argv.data());
            ::_exit(127);
        }
        if (pipes) {
            ::close(in[0]);
            ::close(out[1]);
            input_ = in[1];
            output_ = out[0];
        }
        exited_.reset();
        return true;
    }

    // A line to its standard input (started with pipes).
    bool send(const std::string& line) {
        const std::string text = line + "\n";
        return input_ >= 0 && ::write(input_, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    }

    // The next line of its standard output (started with pipes), or nothing after the timeout.
    std::optional<std::string> readLine(std::chrono::milliseconds timeout) {
        const auto deadline = std::chrono::steady_clock::now() + timeout;
        for (;;) {
            if (const auto end = buffer_.find('\n'); end != std::string::npos) {
                std::string line = buffer_.substr(0, end);
                buffer_.erase(0, end + 1);
                return line;
            }
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
            if (left.count() <= 0 || output_ < 0) return std::nullopt;
            pollfd fd{output_, POLLIN, 0};
            if (::poll(&fd, 1, static_cast<int>(left.count())) <= 0) return std::nullopt;
            char chunk[512];
            const ssize_t n = ::read(output_, chunk, sizeof chunk);
            if (n <= 0) return std::nullopt;
            buffer_.append(chunk, static_cast<std::size_t>(n));
        }
    }

    pid_t pid() const { return pid_; }

    // The exit status once it has ended (a signal counts as 128 + its number).
    std::optional<int> exitStatus() {
        if (exited_) return exited_;
        if (pid_ <= 0) return std::nullopt;
        int status = 0;
        if (::waitpid(pid_, &status, WNOHANG) != pid_) return std::nullopt;
        exited_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        pid_ = -1;
        return exited_;
    }
    std::optional<int> waitForExit(std::chrono::milliseconds limit) {
        waitUntil([this] { return exitStatus().has_value(); }, limit);
        return exitStatus();
    }
    bool running() { return pid_ > 0 && !exitStatus(); }

    void signal(int number) const {
        if (pid_ > 0) ::kill(pid_, number);
    }

    void stop() {
        if (input_ >= 0) ::close(input_);
        if (output_ >= 0) ::close(output_);
        input_ = output_ = -1;
        if (!running()) return;
        ::kill(pid_, SIGTERM);
        if (!waitForExit(std::chrono::seconds(3))) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
            pid_ = -1;
        }
    }

private:
    pid_t pid_ = -1;
    std::optional<int> exited_;
    int input_ = -1;
    int output_ = -1;
    std::string buffer_;
};

// Xvfb at a size, openbox on it, and a session bus of its own.
class XSession {
public:
    XSession() = default;
    XSession(const XSession&) = delete;
    XSession& operator=(const XSession&) = delete;
    ~XSession() { stop(); }

    // Empty when it runs; else why not.
    std::string start(const std::string& screen = "1440x900x24") {
        for (const char* tool : {"Xvfb", "openbox", "dbus-daemon"}) {
            if (!findProgram(tool)) return std::string("needs ") + tool + " (an X server, a window manager, a bus)";
        }
        const auto number = readLineFrom(
            {*findProgram("Xvfb"), "-displayfd", "%FD%", "-screen", "0", screen, "-nolisten", "tcp", "-noreset"},
            server_);
        if (!number) return "Xvfb did not start";
        display_ = ":" + *number;
        const auto address = readLineFrom(
            {*findProgram("dbus-daemon"), configuration_.argument(), "--nofork", "--print-address=%FD%"}, bus_);
        if (!address) return "the session bus (dbus-daemon) did not start";
        busAddress_ = *address;
        if (!windowManager_.start({*findProgram("openbox"), "--sm-disable"}, {"DISPLAY=" + display_})) {
            return "openbox did not start";
        }
        // openbox names itself on the root window once it manages the screen.
        if (!waitUntil([this] { return hasWindowManager(); }, std::chrono::seconds(10))) {
            return "openbox did not start on " + display_;
        }
        return {};
    }

    void stop() {
        windowManager_.stop();
        bus_.stop();
        server_.stop();
    }

    const std::string& display() const { return display_; }
    const std::string& busAddress() const { return busAddress_; }

private:
    bool hasWindowManager() const {
        const auto xprop = findProgram("xprop");
        if (!xprop) return true;  // nothing to ask with: give it the time it took
        ChildProcess probe;
        const std::string out = "/tmp/kestrane-xsession-" + std::to_string(::getpid()) + ".txt";
        ::unlink(out.c_str());
        probe.start({*xprop, "-root", "_NET_SUPPORTING_WM_CHECK"}, {"DISPLAY=" + display_}, out);
        probe.waitForExit(std::chrono::seconds(5));
        FILE* file = std::fopen(out.c_str(), "r");
        std::string text;
        if (file != nullptr) {
            char buffer[256];
            while (std::fgets(buffer, sizeof buffer, file) != nullptr) text += buffer;
            std::fclose(file);
        }
        ::unlink(out.c_str());
        return text.find("window id") != std::string::npos;
    }

    // Starts a program that writes one line to a descriptor ("%FD%" in its arguments) when it is
    // ready, and reads that line.
    static std::optional<std::string> readLineFrom(std::vector<std::string> arguments, ChildProcess& child) {
        int ready[2];
        if (::pipe2(ready, O_CLOEXEC) != 0) return std::nullopt;
        for (auto& argument : arguments) {
            if (const auto at = argument.find("%FD%"); at != std::string::npos) {
                argument.replace(at, 4, std::to_string(ready[1]));
            }
        }
        const bool started = child.start(arguments, {}, "/dev/null", ready[1]);
        ::close(ready[1]);
        std::string line;
        pollfd fd{ready[0], POLLIN, 0};
        while (started && ::poll(&fd, 1, 10000) > 0) {
            char c;
            if (::read(ready[0], &c, 1) != 1 || c == '\n') break;
            line += c;
        }
        ::close(ready[0]);
        if (line.empty()) return std::nullopt;
        return line;
    }

    PrivateBusConfiguration configuration_;
    ChildProcess server_;
    ChildProcess bus_;
    ChildProcess windowManager_;
    std::string display_;
    std::string busAddress_;
};

}  // namespace kestrane::test
