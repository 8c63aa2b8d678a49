#pragma once

// What the shell's tests share: the widget application object (the launcher is made of widgets,
// drawn offscreen) and a wait for a child process to end.

#include "support/Application.h"
#include "support/Wait.h"

#include <QApplication>
#include <QCoreApplication>

#include <sys/types.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <thread>

namespace kestrane::test {

inline void ensureShellApplication() { ensureApplication<QApplication>(); }

// Waits until the child has ended but is not yet collected.
inline bool waitForZombie(pid_t pid) {
    return processEventsUntil([pid] {
        std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
        const std::string text((std::istreambuf_iterator<char>(stat)), {});
        const auto close = text.rfind(')');
        return close != std::string::npos && close + 2 < text.size() && text[close + 2] == 'Z';
    });
}

}  // namespace kestrane::test
