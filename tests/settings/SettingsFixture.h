/*
 * Stands in for what surrounds the settings model, so that a test can drive it in one process and
 * look at what it asked for. A test fills the fields of the fake coordinator and panels, builds a
 * model with `makeModel()`, acts on it, then reads the recorded calls and the stored preferences.
 * Exports and imports are only queued by the coordinator, and their callbacks run when the test
 * calls `finish()`; the panels answer within the call. The widget application is set up before the
 * first test of a suite, because its screens are read from the environment when it starts.
 */
#pragma once

// What the settings tests share: a widget application, a settings store in a temporary
// folder, a coordinator that records what it is asked, and panels that answer as told.

#include "Kestrane/common/InterfaceLanguage.h"
#include "Kestrane/common/Preferences.h"
#include "Kestrane/settings/SettingsCoordinator.h"
#include "Kestrane/settings/SettingsModel.h"
#include "Kestrane/settings/SettingsPanels.h"
#include "support/Application.h"
#include "support/Snapshots.h"
#include "support/TemporaryDirectory.h"

#include <QApplication>
#include <QCoreApplication>
#include <QImage>
#include <QPalette>
#include <QStyle>
#include <QWidget>

#include <gtest/gtest.h>

#include <unicode/locid.h>
#include <unistd.h>

#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kestrane::test {

// The identity is derived from the name: `record("Zed")` has the identifier `org.example.Zed` and
// the path `/Applications/Zed.app`. Two records of one name are therefore equal in identity, and a
// test that wants two different apps with the same name must replace the identity of one.
inline AppRecord record(const std::string& name) {
    AppRecord r;
    r.displayName = name;
    r.fileName = name + ".app";
    r.identity = AppIdentity("org.example." + name, "/Applications/" + name + ".app");
    return r;
}

// Answers later, as the real coordinator's store and layout do: `finish()` runs what waits.
class FakeCoordinator final : public SettingsCoordinator {
public:
    PinchTriggerState pinch;
    LaunchpadKeyState key;
    QString cornerProblem;
    bool gestures = false;
    bool systemLauncher = false;
    bool tray = true;
    std::vector<AppRecord> hidden;
    std::vector<AppRecord> shown;
    std::int64_t capacity = 35;
    LayoutDocument document;
    std::vector<LayoutDocument> commits;
    std::vector<std::vector<AppIdentity>> unhidden;
    // Holds the latest request alone. A test plays the key press by calling it, and calling it
    // does not clear it.
    std::function<void(std::int64_t)> pendingKey;
    int recordRequests = 0;
    int cancels = 0;
    int beginWatches = 0;
    int endWatches = 0;
    int launcherCloses = 0;
    int hints = 0;
    int updateChecks = 0;
    int launchpadImports = 0;
    std::vector<std::filesystem::path> exports;
    std::vector<std::filesystem::path> imports;
    std::optional<QString> exportFailure;
    std::optional<QString> importFailure;
    std::deque<std::function<void()>> waiting;
    std::filesystem::path file = "/tmp/Kestrane/layout.json";
    std::function<QWidget*(QWidget*)> recorder;

    // Each job leaves the queue before it runs, so a job may queue another one; the loop goes on
    // until nothing waits, and the new job runs in the same call.
    void finish() {
        while (!waiting.empty()) {
            auto job = std::move(waiting.front());
            waiting.pop_front();
            job();
        }
    }

    PinchTriggerState pinchState() const override { return pinch; }
    LaunchpadKeyState launchpadKeyState() const override { return key; }
    QString hotCornerProblem() const override { return cornerProblem; }
    // A second request replaces the first callback without calling it. A test that needs the
    // earlier one must copy `pendingKey` before asking again.
    void recordNextKey(std::function<void(std::int64_t)> done) override {
        ++recordRequests;
        pendingKey = std::move(done);
    }
    void cancelKeyRecording() override {
        ++cancels;
        pendingKey = nullptr;
    }
    bool systemGesturesConflicting() const override { return gestures; }
    void beginWatchingSystemGestures() override { ++beginWatches; }
    void endWatchingSystemGestures() override { ++endWatches; }
    bool trayAvailable() const override { return tray; }
    QWidget* makeShortcutRecorder(QWidget* parent) override { return recorder ? recorder(parent) : nullptr; }
    QString keyName(std::int64_t keyCode) const override {
        return QCoreApplication::translate("KeySymbols", "Key %1").arg(keyCode);
    }
    void closeLauncherKeepingFocus() override { ++launcherCloses; }
    void showGestureHint() override { ++hints; }
    void checkForUpdates() override { ++updateChecks; }
    std::vector<AppRecord> hiddenApps() const override { return hidden; }
    // Records the request as it came, then drops the matching apps by identity, so that a model
    // which reads `hiddenApps()` afterwards sees the shorter list. An app of the same name but
    // another identity stays.
    void unhide(const std::vector<AppIdentity>& apps) override {
        unhidden.push_back(apps);
        std::erase_if(
            hidden, [&](const AppRecord& r) { return std::find(apps.begin(), apps.end(), r.identity) != apps.end(); });
    }
    std::vector<AppRecord> records() const override { return shown; }
    bool systemLauncherInstalled() const override { return systemLauncher; }
    std::int64_t gridCapacity() const override { return capacity; }
    const LayoutDocument& layoutDocument() const override { return document; }
    // The copy for `commits` is taken first, because the move leaves `next` without its content.
    void commitLayout(LayoutDocument next) override {
        commits.push_back(next);
        document = std::move(next);
    }
    void importLaunchpad() override { ++launchpadImports; }
    void exportLayout(std::filesystem::path to, std::function<void(std::optional<QString>)> done) override {
        exports.push_back(to);
        // `exportFailure` is read when the job runs, not when it is queued, so a test may still
        // set it between the request and `finish()`. No value means success. The import below
        // works the same way.
        waiting.push_back([this, done = std::move(done)] { done(exportFailure); });
    }
    void importLayoutFile(std::filesystem::path from, std::function<void(std::optional<QString>)> done) override {
        imports.push_back(from);
        waiting.push_back([this, done = std::move(done)] { done(importFailure); });
    }
    std::filesystem::path layoutFile() const override { return file; }
};

// Panels that answer at once with what the test put there; `during` runs while one is open,
// as the nested event loop of a real panel would run other work.
class FakePanels final : public SettingsPanels {
public:
    // No value is what a cancelled panel gives.
    std::optional<std::filesystem::path> answer;
    bool confirm = true;
    std::function<void()> during;
    int opened = 0;

    std::optional<std::filesystem::path> exportFile(QWidget*) override { return open(); }
    std::optional<std::filesystem::path> importFile(QWidget*) override { return open(); }
    std::optional<std::filesystem::path> folder(QWidget*) override { return open(); }
    // Goes through `open()` for its count and for `during`; the path that it returns has no
    // meaning here, and `confirm` decides.
    bool confirmSortByName(QWidget*) override {
        open();
        return confirm;
    }

private:
    // `during` runs before `answer` is read, so it can also change the answer of the panel that is
    // open.
    std::optional<std::filesystem::path> open() {
        ++opened;
        if (during) during();
        return answer;
    }
};

// The widget application, offscreen on two screens side by side: 1920 × 1080 (the primary)
// and a 1366 × 768 one to its right, so that a window can be tried on a small screen too.
inline void ensureSettingsApplication() {
    // An application that exists already is kept with its own platform, screens and style, so this
    // must be the first to make one if the two screens are needed.
    if (QCoreApplication::instance()) return;
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (platform.isEmpty() || platform == "offscreen") {
        // The process number in the name keeps test processes that run at the same time from
        // writing over each other's file.
        const std::string file = (std::filesystem::temp_directory_path() /
                                  ("kestrane-settings-screens-" + std::to_string(::getpid()) + ".json"))
                                     .string();
        writeFile(file, R"({"synchronousWindowSystemEvents": true, "windowFrameMargins": false, "screens": [
            {"name": "large", "x": 0, "y": 0, "width": 1920, "height": 1080, "logicalDpi": 96, "dpr": 1},
            {"name": "small", "x": 1920, "y": 0, "width": 1366, "height": 768, "logicalDpi": 96, "dpr": 1}]})");
        // Must come before the application is made, since Qt chooses and configures its platform
        // plugin then. If the environment names another platform, such as `xcb`, it is left alone
        // and that platform's own screens are used.
        qputenv("QT_QPA_PLATFORM", QByteArray("offscreen:configfile=") + QByteArray::fromStdString(file));
    }
    ensureApplication<QApplication>();
    QApplication::setStyle(QStringLiteral("Fusion"));
}

// Names sorted as in English while it lasts (the tests run under C.UTF-8, whose collation is
// the code points').
class EnglishCollation {
public:
    // The default locale belongs to the whole process. Objects of this class must therefore end in
    // the reverse order of their making, which local variables do, and the model's list must be
    // sorted while one lives.
    EnglishCollation() : previous_(icu::Locale::getDefault()) {
        UErrorCode status = U_ZERO_ERROR;
        icu::Locale::setDefault(icu::Locale("en_US"), status);
    }
    ~EnglishCollation() {
        UErrorCode status = U_ZERO_ERROR;
        icu::Locale::setDefault(previous_, status);
    }
    // A copy would set the old locale back a second time, at its own end.
    EnglishCollation(const EnglishCollation&) = delete;
    EnglishCollation& operator=(const EnglishCollation&) = delete;

private:
    icu::Locale previous_;
};

// A store in a temporary folder, a coordinator and a model over both.
class SettingsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ensureSettingsApplication(); }

    // Declared first and so destroyed last: the store below keeps its files in this folder.
    TemporaryDirectory temp;
    std::unique_ptr<Preferences> preferences =
        std::make_unique<Preferences>(UserDefaults(temp / "prefs", "Kestrane", {}));
    std::shared_ptr<FakeCoordinator> coordinator = std::make_shared<FakeCoordinator>();
    FakePanels panels;

    // Nothing exists at these paths yet. A test that switches the item on first writes the program
    // file and makes it executable.
    LoginItem loginItem() const {
        return LoginItem(temp / "bin/kestrane", {temp / "config/autostart/kestrane.desktop", {}});
    }
    // The model gets a plain pointer to `panels` and a reference to the store, so it must not
    // outlive the fixture; a local variable in the test body ends in time.
    std::unique_ptr<SettingsModel> makeModel() {
        auto model = std::make_unique<SettingsModel>(coordinator, *preferences, loginItem());
        model->setPanels(&panels);
        return model;
    }
    // Every call of the store's change callback.
    int changes = 0;
    // Counts from this call on, so changes made earlier in a test are left out. It takes the place
    // of a callback set before.
    void countChanges() {
        preferences->onChange = [this] { ++changes; };
    }
};

// A palette of the desktop's dark or light appearance, as Fusion draws it.
inline QPalette appearancePalette(bool dark) {
    if (!dark) return QApplication::style()->standardPalette();
    QPalette p;
    const QColor window(30, 30, 30), base(45, 45, 45), text(235, 235, 235), button(55, 55, 55);
    p.setColor(QPalette::Window, window);
    p.setColor(QPalette::WindowText, text);
    p.setColor(QPalette::Base, base);
    p.setColor(QPalette::AlternateBase, window);
    p.setColor(QPalette::Text, text);
    p.setColor(QPalette::Button, button);
    p.setColor(QPalette::ButtonText, text);
    p.setColor(QPalette::Highlight, QColor(10, 132, 255));
    p.setColor(QPalette::HighlightedText, Qt::white);
    p.setColor(QPalette::PlaceholderText, QColor(150, 150, 150));
    p.setColor(QPalette::Mid, QColor(70, 70, 70));
    p.setColor(QPalette::Light, QColor(80, 80, 80));
    p.setColor(QPalette::Dark, QColor(20, 20, 20));
    p.setColor(QPalette::Shadow, Qt::black);
    // `setColor` without a group sets the active, inactive and disabled colours together. The
    // disabled text colours must come after those calls, or they would be overwritten with the
    // normal ones.
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
        p.setColor(QPalette::Disabled, role, QColor(110, 110, 110));
    }
    return p;
}

}  // namespace kestrane::test
