#include "Kestrane/launcher/FileManagerRequest.h"
#include "LauncherTestApplication.h"
#include "support/ScopedEnvironment.h"
#include "support/TemporaryDirectory.h"
#include "support/Wait.h"

#include <gtest/gtest.h>

#include <QDBusConnection>
#include <QMessageBox>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

using namespace kestrane;
namespace fs = std::filesystem;

namespace {

// What a request reported: its log lines and the alert it asked to present, if any.
struct Heard {
    std::vector<std::string> lines;
    std::unique_ptr<QMessageBox> alert;
    bool done = false;
};

}  // namespace

// With no file manager on the bus, the folder opener found on $PATH shows the folder; when there
// is none, or it fails, the user who asked gets an alert (and nothing passes for success).
TEST(FileManagerRequest, WithoutAFileManagerTheFolderOpenerRunsAndAFailureBecomesAnAlert) {
    test::ensureLauncherApplication();
    test::TemporaryDirectory temp;
    const fs::path file = temp / "share/applications/My App.desktop";
    const fs::path recorded = temp / "arguments";
    // An opener that records its arguments and ends with the given status.
    const auto opener = [&](const fs::path& folder, const std::string& name, int status) {
        test::writeFile(folder / name, "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" +
                                           recorded.string() + "'\nexit " + std::to_string(status) + "\n");
        fs::permissions(folder / name, fs::perms::owner_all);
    };
    struct Case {
        std::string name;
        std::function<void(const fs::path& bin)> install;
        bool shown;
        std::string arguments;  // what the opener was given
        std::string lastLine;
    };
    const std::string folder = file.parent_path().string();
    const std::vector<Case> cases{
        {"nothing installed", [](const fs::path&) {}, false, "",
         "test: could not open the folder of " + file.string() +
             " (neither xdg-open nor gio is installed to open folders)"},
        {"xdg-open finds no program for folders", [&](const fs::path& bin) { opener(bin, "xdg-open", 3); }, false,
         folder + "\n", "test: could not open the folder of " + file.string() + " (xdg-open failed with status 3)"},
        {"xdg-open", [&](const fs::path& bin) { opener(bin, "xdg-open", 0); }, true, folder + "\n",
         "test: opened the folder of " + file.string() + " instead"},
        {"gio without xdg-open", [&](const fs::path& bin) { opener(bin, "gio", 0); }, true, "open\n" + folder + "\n",
         "test: opened the folder of " + file.string() + " instead"},
    };
    // No bus at all stands for a session without a file manager.
    const QDBusConnection noBus =
        QDBusConnection::connectToBus(QStringLiteral("unix:path=/nonexistent/bus"), QStringLiteral("no-bus"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path bin = temp / ("bin-" + std::to_string(&c - cases.data()));
        fs::create_directories(bin);
        fs::remove(recorded);
        c.install(bin);
        test::ScopedEnvironment path("PATH", bin.string());
        auto heard = std::make_shared<Heard>();
        FileManagerRequest::show(FileManager::Request::showItems, file,
                                 {.area = "test",
                                  .log =
                                      [heard](bool, const std::string& line) {
                                          heard->lines.push_back(line);
                                          if (line.find("folder of") != std::string::npos) heard->done = true;
                                      },
                                  .failed = [heard](QMessageBox* alert) { heard->alert.reset(alert); }},
                                 noBus);
        ASSERT_TRUE(test::processEventsUntil([&] { return heard->done; }));
        ASSERT_EQ(heard->lines.size(), 2u);
        EXPECT_EQ(heard->lines.front().rfind("test: the file manager did not answer (", 0), 0u) << heard->lines.front();
        EXPECT_EQ(heard->lines.back(), c.lastLine);
        EXPECT_EQ(heard->alert == nullptr, c.shown);
        if (heard->alert) {
            EXPECT_EQ(heard->alert->text().toStdString(), "The file manager could not be opened");
            EXPECT_EQ(heard->alert->informativeText().toStdString(),
                      "No file manager answered, and no program could open the folder “" + folder + "”.");
        }
        EXPECT_EQ(fs::exists(recorded) ? test::readFile(recorded) : std::string(), c.arguments);
    }
}

// The alert of a Properties request names what was asked, not only the folder it fell back on.
TEST(FileManagerRequest, TheAlertNamesWhatTheUserAskedFor) {
    test::ensureLauncherApplication();
    const fs::path file = "/home/ann/.local/share/applications/My App.desktop";
    const std::unique_ptr<QMessageBox> properties(
        FileManagerRequest::failedAlert(file, FileManager::Request::showItemProperties));
    EXPECT_EQ(properties->text().toStdString(), "The properties of “My App.desktop” could not be shown");
    EXPECT_EQ(properties->informativeText().toStdString(),
              "No file manager answered to show them, and no program could open the folder "
              "“/home/ann/.local/share/applications” instead.");
    const std::unique_ptr<QMessageBox> show(FileManagerRequest::failedAlert(file, FileManager::Request::showItems));
    EXPECT_EQ(show->text().toStdString(), "The file manager could not be opened");
    // A name holding a placeholder is shown as it is.
    const std::unique_ptr<QMessageBox> odd(
        FileManagerRequest::failedAlert("/tmp/%1 %2.desktop", FileManager::Request::showItemProperties));
    EXPECT_EQ(odd->text().toStdString(), "The properties of “%1 %2.desktop” could not be shown");
}
