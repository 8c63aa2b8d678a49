#pragma once

#include "KestraneCore/apps/AppRecord.h"
#include "KestraneCore/catalog/AppScanner.h"
#include "KestraneCore/catalog/DesktopEntryScanner.h"
#include "filesystem/DirectoryWatcher.h"
#include "filesystem/MountTable.h"
#include "foundation/Background.h"
#include "foundation/Clock.h"
#include "foundation/Debouncer.h"
#include "foundation/Executor.h"
#include "foundation/Uuid.h"

#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace kestrane {

struct AppCatalogOptions {
    // The folder watcher's latency.
    Clock::Duration watcherLatency = std::chrono::seconds(1);
    // The wait before a refresh that a change asked for.
    Clock::Duration debounce = std::chrono::milliseconds(500);
    // The mount points of the system, read once per refresh; absent when they can't be read.
    std::function<std::optional<std::vector<std::string>>()> mountPoints = MountTable::current;
    // The folders below which removable volumes are mounted.
    std::vector<std::string> volumeFolders = MountTable::volumeFolders();
    // The desktop's own apps, its desktop entries, listed after the bundles; their folders are
    // watched as the sources are.
    std::optional<DesktopEntryScanner> desktopEntries;
    // Told on the catalog's executor of each entry file skipped as broken, once for as long as
    // it stays broken for the same reason.
    std::function<void(const std::string& path, const std::string& reason)> onBrokenEntry;
};

// Keeps the current list of installed apps: scans the source folders, adds the extra app
// paths it is given, keeps apps on a disconnected volume as unavailable, watches the folders
// and publishes every changed list to its subscribers. An app's volume is the mount point of a
// removable volume that holds it when it is found; the volume is disconnected once that mount
// point has left the mount table.
//
// A serial service: every operation runs on its executor, one at a time, and answers on the
// main queue; nothing runs or answers once the catalog is gone. The creator keeps the main
// queue and the clock alive longer than the catalog, and releases it off its executor.
class AppCatalog : public std::enable_shared_from_this<AppCatalog> {
public:
    using Records = std::vector<AppRecord>;

    using Options = AppCatalogOptions;

    // One live `updates()` subscription; dropping it ends the subscription.
    class Subscription {
    public:
        Subscription() = default;
        ~Subscription() { cancel(); }
        Subscription(Subscription&& other) noexcept = default;
        Subscription& operator=(Subscription&& other) noexcept {
            if (this != &other) {
                cancel();
                catalog_ = std::move(other.catalog_);
                slot_ = std::move(other.slot_);
                id_ = other.id_;
            }
            return *this;
        }
        void cancel();

    private:
        friend class AppCatalog;
        struct Slot;
        std::weak_ptr<AppCatalog> catalog_;
        std::shared_ptr<Slot> slot_;
        Uuid id_;
    };

    static std::shared_ptr<AppCatalog> create(AppScanner scanner, std::shared_ptr<Executor> executor, MainQueue& main,
                                              const Clock& clock, Options options = {});
    ~AppCatalog();
    AppCatalog(const AppCatalog&) = delete;
    AppCatalog& operator=(const AppCatalog&) = delete;

    // The last published list.
    void records(std::function<void(Records)> done);
    // The first refresh, then the folder watcher; later calls do nothing.
    void start(std::function<void()> done = {});
    // Calls `onList` on the main queue with every published list, starting with the current
    // one when a refresh has finished. Only the newest undelivered list is kept.
    [[nodiscard]] Subscription updates(std::function<void(const Records&)> onList);
    void sources(std::function<void(std::vector<std::filesystem::path>)> done);
    void setSources(std::vector<std::filesystem::path> sources, std::function<void()> done = {});
    void setSupplementalPaths(std::vector<std::string> paths, std::function<void()> done = {});
    // Scans now, publishes when the list changed, and answers with the current list.
    void refresh(std::function<void(Records)> done = {});
    // The volume that holds an app's path: the mount point it was found below (kept while the
    // volume is disconnected), else the mounted volume that holds it now; absent for a path on
    // no removable volume.
    void volumeRoot(std::string path, std::function<void(std::optional<std::string>)> done);

private:
    struct Token {};

public:
    AppCatalog(Token, AppScanner scanner, std::shared_ptr<Executor> executor, MainQueue& main, const Clock& clock,
               Options options);

private:
    Records refreshNow();
    Records carryOverUnmounted(Records list, const std::optional<std::vector<std::string>>& mountPoints) const;
    void rememberVolumes(const Records& list, const std::optional<std::vector<std::string>>& mountPoints);
    void appendDesktopEntries(Records& list);
    std::unique_ptr<DirectoryWatcher> makeWatcher();
    void yield(const std::shared_ptr<Subscription::Slot>& slot, const Records& list);
    template <class Job>
    void onExecutor(Job job);
    template <class Value>
    void answer(std::function<void(Value)> done, Value value);
    void answer(std::function<void()> done);

    Background background_;
    const Clock& clock_;
    const Options options_;

    // Touched on the executor only.
    AppScanner scanner_;
    std::unordered_set<std::string> supplementalPaths_;
    AppScanner::Known knownByPath_;
    bool hasScanned_ = false;
    std::map<Uuid, std::shared_ptr<Subscription::Slot>> continuations_;
    Records records_;
    std::set<std::pair<std::string, std::string>> brokenEntries_;  // (path, reason) already told
    // The volume of each listed app on a removable volume, found while it was mounted.
    std::unordered_map<std::string, std::string> volumeByPath_;

    // The refresh that changes ask for: one pending at a time, `debounce` after the first.
    Debouncer refreshes_;
    // Last, so that it stops before anything its callback reaches goes away.
    std::unique_ptr<DirectoryWatcher> watcher_;
};

}  // namespace kestrane
