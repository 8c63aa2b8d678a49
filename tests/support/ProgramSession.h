#pragma once

// What the tests of the built program share: a temporary home on a test X session, app bundles
// in it, the program's environment and log, its saved arrangement, where an icon lies on the
// screen, and xdotool to click and type. For tests that also link the application (the grid's
// geometry is the program's own).

#include "Kestrane/launcher/LauncherGeometry.h"
#include "KestraneCore/geometry/GridMetrics.h"
#include "support/TemporaryDirectory.h"
#include "support/XSession.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace kestrane::test {

// The screen every program test runs on.
inline constexpr int programScreenWidth = 1440;
inline constexpr int programScreenHeight = 900;

// An app bundle at `at`: its Info.plist and an executable program `name`, the shell script `program`.
inline void writeAppBundle(const std::filesystem::path& at, const std::string& name, const std::string& identifier,
                           const std::string& program) {
    const std::filesystem::path contents = at / "Contents";
    writeFile(contents / "Info.plist",
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
              "<key>CFBundleIdentifier</key><string>" +
                  identifier +
                  "</string>"
                  "<key>CFBundleExecutable</key><string>" +
                  name +
                  "</string>"
                  "<key>CFBundleName</key><string>" +
                  name + "</string></dict></plist>\n");
    writeFile(contents / "MacOS" / name, program);
    std::filesystem::permissions(contents / "MacOS" / name, std::filesystem::perms::owner_all);
}

// A home, its XDG folders and a session of its own for one run of the program.
struct ProgramSession {
    TemporaryDirectory temp;
    std::filesystem::path home = temp / "home";
    std::filesystem::path runtime = temp / "runtime";
    std::filesystem::path log = temp / "kestrane.log";
    XSession session;

    // Starts the X session (on a screen of `width` × `height`) and makes the runtime folder;
    // what is missing, or nothing.
    std::string start(int width = programScreenWidth, int height = programScreenHeight) {
        if (!findProgram("xdotool")) return "needs xdotool to click";
        const std::string problem = session.start(std::to_string(width) + "x" + std::to_string(height) + "x24");
        if (!problem.empty()) return problem;
        std::filesystem::create_directories(runtime);
        std::filesystem::permissions(runtime, std::filesystem::perms::owner_all);
        return {};
    }

    // The program's environment: the home and its XDG folders, `dataDirs` for the system's, no
    // desktop, this session's display and bus, and the language (`language`, `locale`).
    std::vector<std::string> environment(const std::filesystem::path& dataDirs, const std::string& language,
                                         const std::string& locale) const {
        return {"HOME=" + home.string(),
                "XDG_DATA_HOME=" + (home / ".local/share").string(),
                "XDG_CONFIG_HOME=" + (home / ".config").string(),
                "XDG_CACHE_HOME=" + (home / ".cache").string(),
                "XDG_STATE_HOME=" + (home / ".local/state").string(),
                "XDG_DATA_DIRS=" + dataDirs.string(),
                "XDG_RUNTIME_DIR=" + runtime.string(),
                "XDG_CURRENT_DESKTOP=",
                "XDG_SESSION_ID=",
                "DISPLAY=" + session.display(),
                "DBUS_SESSION_BUS_ADDRESS=" + session.busAddress(),
                "QT_QPA_PLATFORM=xcb",
                "LANGUAGE=" + language,
                "LANG=" + locale,
                "LC_ALL="};
    }

    std::string logText() const { return readFile(log); }
    bool logHas(const std::string& text) const { return logText().find(text) != std::string::npos; }

    std::filesystem::path layoutFile() const { return home / ".local/share/Kestrane/layout.json"; }

    // The paths of the layout's top-level apps in order; empty while it cannot be read.
    std::vector<std::string> arrangement() const {
        std::vector<std::string> paths;
        const auto json = nlohmann::json::parse(readFile(layoutFile()), nullptr, false);
        if (json.is_discarded() || !json.contains("pages")) return paths;
        for (const auto& page : json["pages"])
            for (const auto& item : page["items"])
                if (item.contains("app")) paths.push_back(item["app"]["path"].get<std::string>());
        return paths;
    }

    // Runs xdotool with `arguments` on this session; its exit status (-1 when it did not run),
    // and its output in `output`.
    int xdotool(const std::vector<std::string>& arguments, std::string* output = nullptr) {
        const std::filesystem::path out = temp / "xdotool.out";
        std::filesystem::remove(out);
        std::vector<std::string> command{*findProgram("xdotool")};
        command.insert(command.end(), arguments.begin(), arguments.end());
        ChildProcess tool;
        if (!tool.start(command, {"DISPLAY=" + session.display()}, out.string())) return -1;
        const auto status = tool.waitForExit(std::chrono::seconds(20));
        if (output) *output = readFile(out);
        return status.value_or(-1);
    }
};

// Where the icon of the item at `index` on the first page lies on the screen (the launcher
// fills the screen; the grid's geometry is the program's own).
inline std::pair<int, int> iconCentre(int index) {
    const QRect screen(0, 0, programScreenWidth, programScreenHeight);
    const GridMetrics metrics(LauncherGeometry::metricsInput({screen, screen}, false, {}, 1.0));
    const auto cell = metrics.cellFrame(index);
    const auto icon = metrics.iconFrameInCell();
    return {static_cast<int>(cell.minX() + icon.minX() + icon.width() / 2),
            static_cast<int>(cell.minY() + icon.minY() + icon.height() / 2)};
}

}  // namespace kestrane::test
