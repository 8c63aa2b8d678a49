#pragma once

// What the settings tests share: a widget application, a settings store in a temporary
// folder, a coordinator that records what it is asked, and panels that answer as told.

#include "Kestrane/common/Preferences.h"
#include "Kestrane/settings/SettingsCoordinator.h"
#include "Kestrane/settings/SettingsModel.h"
#include "Kestrane/settings/SettingsPanels.h"
#include "support/Application.h"
#include "support/TemporaryDirectory.h"

#include <QApplication>
#include <QCoreApplication>
#include <QImage>
#include <QWidget>

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kestrane::test {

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
    bool gestures = false;
    std::vector<AppRecord> hidden;
    std::vector<AppRecord> shown;
    std::int64_t capacity = 35;
    LayoutDocument document;
    std::vector<LayoutDocument> commits;
    std::vector<std::vector<AppIdentity>> unhidden;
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

    void finish() {
        while (!waiting.empty()) {
            auto job = std::move(waiting.front());
            waiting.pop_front();
            job();
        }
    }

    PinchTriggerState pinchState() const override { return pinch; }
    LaunchpadKeyState launchpadKeyState() const override { return key; }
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
    QWidget* makeShortcutRecorder(QWidget* parent) override { return recorder ? recorder(parent) : nullptr; }
    void closeLauncherKeepingFocus() override { ++launcherCloses; }
    void showGestureHint() override { ++hints; }
    void checkForUpdates() override { ++updateChecks; }
    std::vector<AppRecord> hiddenApps() const override { return hidden; }
    void unhide(const std::vector<AppIdentity>& apps) override {
        unhidden.push_back(apps);
        std::erase_if(hidden, [&](const AppRecord& r) { return std::find(apps.begin(), apps.end(), r.identity) != apps.end(); });
    }
    std::vector<AppRecord> records() const override { return shown; }
    std::int64_t gridCapacity() const override { return capacity; }
    const LayoutDocument& layoutDocument() const override { return document; }
    void commitLayout(LayoutDocument next) override {
        commits.push_back(next);
        document = std::move(next);
    }
    void importLaunchpad() override { ++launchpadImports; }
    void exportLayout(std::filesystem::path to, std::function<void(std::optional<QString>)> done) override {
        exports.push_back(to);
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
    std::optional<std::filesystem::path> answer;
    bool confirm = true;
    std::function<void()> during;
    int opened = 0;

    std::optional<std::filesystem::path> exportFile(QWidget*) override { return open(); }
    std::optional<std::filesystem::path> importFile(QWidget*) override { return open(); }
    std::optional<std::filesystem::path> folder(QWidget*) override { return open(); }
    bool confirmSortByName(QWidget*) override {
        open();
        return confirm;
    }

private:
    std::optional<std::filesystem::path> open() {
        ++opened;
        if (during) during();
        return answer;
    }
};

// A store in a temporary folder, a coordinator and a model over both.
class SettingsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ensureApplication<QApplication>(); }

    TemporaryDirectory temp;
    std::unique_ptr<Preferences> preferences = std::make_unique<Preferences>(UserDefaults(temp / "prefs", "Kestrane", {}));
    std::shared_ptr<FakeCoordinator> coordinator = std::make_shared<FakeCoordinator>();
    FakePanels panels;

    LoginItem loginItem() const {
        return LoginItem(temp / "bin/kestrane", {temp / "config/autostart/kestrane.desktop", {}});
    }
    std::unique_ptr<SettingsModel> makeModel() {
        auto model = std::make_unique<SettingsModel>(coordinator, *preferences, loginItem());
        model->setPanels(&panels);
        return model;
    }
    // Every call of the store's change callback.
    int changes = 0;
    void countChanges() {
        preferences->onChange = [this] { ++changes; };
    }
};

// Renders a widget (and its children) the way the screen shows it.
inline QImage render(QWidget& widget) {
    widget.ensurePolished();
    QImage image(widget.size() * 2, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(2);
    image.fill(widget.palette().color(QPalette::Window));
    widget.render(&image);
    return image;
}

}  // namespace kestrane::test
