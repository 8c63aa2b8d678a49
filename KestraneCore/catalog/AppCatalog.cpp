/*
 * Answers requests for the list of installed apps from a cached copy that jobs on one executor
 * keep up to date. Start, refresh and new sources rescan within their own job, while watcher
 * events and new supplemental paths go through the debouncer. A rescan feeds the previous list,
 * its path lookup and the remembered volumes into the next list, then replaces them and hands a
 * changed list to the subscribers' slots. That state needs no lock because executor jobs alone
 * touch it; a slot is also used from outside the executor, so it has its own mutex and atomic
 * flag.
 */
#include "KestraneCore/catalog/AppCatalog.h"

#include "filesystem/MountTable.h"

#include <algorithm>

namespace kestrane {

// Shared by the subscription, the catalog's map and a posted delivery, so it lives until the last
// of them lets go. The mutex guards `newest` and `deliveryPosted`; `onList` is set before the slot
// is shared and not changed afterwards.
struct AppCatalog::Subscription::Slot {
    std::function<void(const Records&)> onList;
    std::atomic<bool> cancelled{false};
    std::mutex mutex;
    std::optional<Records> newest;  // the list not yet taken by the subscriber
    bool deliveryPosted = false;
};

void AppCatalog::Subscription::cancel() {
    if (!slot_) return;
    // Set before the erase job is posted, so that a delivery already waiting drops its list
    // instead of calling a subscriber that has left.
    slot_->cancelled.store(true);
    if (auto catalog = catalog_.lock()) {
        catalog->onExecutor([id = id_](AppCatalog& self) { self.continuations_.erase(id); });
    }
    slot_.reset();
    catalog_.reset();
}

std::shared_ptr<AppCatalog> AppCatalog::create(AppScanner scanner, std::shared_ptr<Executor> executor, MainQueue& main,
                                               const Clock& clock, Options options) {
    return std::make_shared<AppCatalog>(Token{}, std::move(scanner), std::move(executor), main, clock,
                                        std::move(options));
}

// The debouncer takes its executor from `background_`, since the parameter has been moved from by
// then. This needs `background_`, `clock_` and `options_` declared before `refreshes_`.
AppCatalog::AppCatalog(Token, AppScanner scanner, std::shared_ptr<Executor> executor, MainQueue& main,
                       const Clock& clock, Options options)
    : background_(std::move(executor), main),
      clock_(clock),
      options_(std::move(options)),
      scanner_(std::move(scanner)),
      refreshes_(background_.executor(), clock_, options_.debounce, Clock::Duration::zero(), [this] { refreshNow(); }) {
}

AppCatalog::~AppCatalog() {
    // No operation runs from here on; the watcher and a pending refresh go with their members.
    background_.end();
}

// The job captures a plain `this`, which relies on the destructor ending `background_` before the
// members go. The lambda is mutable so that a job can move its captured callback out.
template <class Job>
void AppCatalog::onExecutor(Job job) {
    background_.post([this, job = std::move(job)]() mutable { job(*this); });
}

template <class Value>
void AppCatalog::answer(std::function<void(Value)> done, Value value) {
    if (!done) return;
    background_.answer([done = std::move(done), value = std::move(value)]() mutable { done(std::move(value)); });
}

void AppCatalog::answer(std::function<void()> done) {
    if (done) background_.answer(std::move(done));
}

void AppCatalog::records(std::function<void(Records)> done) {
    onExecutor([done = std::move(done)](AppCatalog& self) mutable { self.answer(std::move(done), self.records_); });
}

void AppCatalog::start(std::function<void()> done) {
    onExecutor([done = std::move(done)](AppCatalog& self) mutable {
        // The watcher doubles as the mark of having started. A later call skips the scan but still
        // answers `done`.
        if (!self.watcher_) {
            self.refreshNow();
            self.watcher_ = self.makeWatcher();
        }
        self.answer(std::move(done));
    });
}

AppCatalog::Subscription AppCatalog::updates(std::function<void(const Records&)> onList) {
    Subscription subscription;
    subscription.catalog_ = weak_from_this();
    subscription.id_ = Uuid::random();
    subscription.slot_ = std::make_shared<Subscription::Slot>();
    subscription.slot_->onList = std::move(onList);
    onExecutor([slot = subscription.slot_, id = subscription.id_](AppCatalog& self) {
        // The subscription may be cancelled before this job runs, in which case it is never
        // registered.
        if (slot->cancelled.load()) return;
        self.continuations_.emplace(id, slot);
        // Before the first scan `records_` is empty only because nothing has been looked for, so
        // nothing is sent; the first refresh will yield to this slot.
        if (self.hasScanned_) self.yield(slot, self.records_);
    });
    return subscription;
}

void AppCatalog::sources(std::function<void(std::vector<std::filesystem::path>)> done) {
    onExecutor(
        [done = std::move(done)](AppCatalog& self) mutable { self.answer(std::move(done), self.scanner_.sources); });
}

void AppCatalog::setSources(std::vector<std::filesystem::path> sources, std::function<void()> done) {
    onExecutor([sources = std::move(sources), done = std::move(done)](AppCatalog& self) mutable {
        if (sources != self.scanner_.sources) {
            self.scanner_.sources = std::move(sources);
            // A watcher gets its folders when it is made, so new sources need a new one. Before
            // start there is none to replace, and the sources are scanned without being watched.
            if (self.watcher_) self.watcher_ = self.makeWatcher();
            self.refreshNow();
        }
        self.answer(std::move(done));
    });
}

void AppCatalog::setSupplementalPaths(std::vector<std::string> paths, std::function<void()> done) {
    onExecutor([paths = std::move(paths), done = std::move(done)](AppCatalog& self) mutable {
        // Compared as sets, so order and repeats don't matter: after {a, b}, the paths b, a, a ask
        // for no refresh.
        std::unordered_set<std::string> set(paths.begin(), paths.end());
        if (set != self.supplementalPaths_) {
            self.supplementalPaths_ = std::move(set);
            self.refreshes_.signal();
        }
        self.answer(std::move(done));
    });
}

void AppCatalog::refresh(std::function<void(Records)> done) {
    onExecutor([done = std::move(done)](AppCatalog& self) mutable {
        auto list = self.refreshNow();
        self.answer(std::move(done), std::move(list));
    });
}

void AppCatalog::volumeRoot(std::string path, std::function<void(std::optional<std::string>)> done) {
    onExecutor([path = std::move(path), done = std::move(done)](AppCatalog& self) mutable {
        std::optional<std::string> volume;
        // Looked up first because a disconnected volume is no longer among the mount points.
        if (const auto known = self.volumeByPath_.find(path); known != self.volumeByPath_.end()) {
            volume = known->second;
        } else if (const auto points = self.options_.mountPoints()) {
            volume = MountTable::volumeHolding(path, *points, self.options_.volumeFolders);
        }
        self.answer(std::move(done), std::move(volume));
    });
}

// Order matters here. The mount points are read once so that both volume steps judge by the same
// snapshot, and the carry-over needs the old `records_` and `volumeByPath_`, so it runs before
// either is replaced.
AppCatalog::Records AppCatalog::refreshNow() {
    const auto mountPoints = options_.mountPoints();
    auto scanned = scanner_.scan(knownByPath_);
    if (options_.desktopEntries) appendDesktopEntries(scanned);
    auto merged = scanner_.merging(std::move(scanned), supplementalPaths_);
    auto list = carryOverUnmounted(std::move(merged), mountPoints);
    rememberVolumes(list, mountPoints);
    // The first scan is published even when it finds nothing, although an empty list equals the
    // initial `records_`.
    if (hasScanned_ && list == records_) return records_;

    hasScanned_ = true;
    records_ = std::move(list);
    knownByPath_.clear();
    for (const auto& record : records_) knownByPath_.emplace(record.identity.path, record);
    for (const auto& [id, slot] : continuations_) yield(slot, records_);
    return records_;
}

void AppCatalog::appendDesktopEntries(Records& list) {
    // Built anew on each refresh, so an entry that was repaired drops out and is told again if it
    // breaks later. A changed reason makes a different pair and is told too.
    std::set<std::pair<std::string, std::string>> broken;
    for (auto& examined : options_.desktopEntries->examine(knownByPath_)) {
        if (examined.record) list.push_back(std::move(*examined.record));
        if (examined.outcome != DesktopEntryScanner::Outcome::broken) continue;
        std::pair<std::string, std::string> entry{std::move(examined.path), std::move(examined.reason)};
        if (options_.onBrokenEntry && brokenEntries_.count(entry) == 0)
            options_.onBrokenEntry(entry.first, entry.second);
        broken.insert(std::move(entry));
    }
    brokenEntries_ = std::move(broken);
}

AppCatalog::Records AppCatalog::carryOverUnmounted(Records list,
                                                   const std::optional<std::vector<std::string>>& mountPoints) const {
    auto isMounted = [&](const std::string& volume) {
        // Without a mount table, the existence of the mount folder stands in for being mounted.
        if (!mountPoints) {
            std::error_code error;
            return std::filesystem::exists(volume, error);
        }
        return std::find(mountPoints->begin(), mountPoints->end(), volume) != mountPoints->end();
    };
    std::unordered_set<std::string> paths;
    for (const auto& record : list) paths.insert(record.identity.path);
    for (const auto& previous : records_) {
        if (paths.count(previous.identity.path) != 0) continue;
        const auto volume = volumeByPath_.find(previous.identity.path);
        if (volume == volumeByPath_.end() || isMounted(volume->second)) continue;
        AppRecord kept = previous;
        kept.isAvailable = false;
        list.push_back(std::move(kept));
    }
    return list;
}

void AppCatalog::rememberVolumes(const Records& list, const std::optional<std::vector<std::string>>& mountPoints) {
    // An app found now is on the volume that holds it now; one kept while its volume is away
    // stays on the volume it was found on.
    std::unordered_map<std::string, std::string> volumes;
    for (const auto& record : list) {
        const auto& path = record.identity.path;
        std::optional<std::string> volume;
        // Without mount points even an app found now keeps its remembered volume. With them, an
        // app found on no removable volume gets no entry.
        if (record.isAvailable && mountPoints) {
            volume = MountTable::volumeHolding(path, *mountPoints, options_.volumeFolders);
        } else if (const auto known = volumeByPath_.find(path); known != volumeByPath_.end()) {
            volume = known->second;
        }
        if (volume) volumes.emplace(path, std::move(*volume));
    }
    // Replaced last, because the loop still reads the old map. Paths that have left the list are
    // forgotten here.
    volumeByPath_ = std::move(volumes);
}

std::unique_ptr<DirectoryWatcher> AppCatalog::makeWatcher() {
    // Its calls come on the catalog's executor, and stop before the catalog goes.
    auto folders = scanner_.sources;
    if (options_.desktopEntries) {
        const auto entryFolders = options_.desktopEntries->watchedFolders();
        folders.insert(folders.end(), entryFolders.begin(), entryFolders.end());
    }
    return std::make_unique<DirectoryWatcher>(std::move(folders), background_.executor(), clock_,
                                              options_.watcherLatency, [this] { refreshes_.signal(); });
}

// Keeps at most one delivery posted per slot. If lists A, B and C arrive before the main queue
// gets to it, A posts the delivery, B and C overwrite `newest`, and the subscriber sees C alone.
void AppCatalog::yield(const std::shared_ptr<Subscription::Slot>& slot, const Records& list) {
    std::lock_guard lock(slot->mutex);
    slot->newest = list;
    if (slot->deliveryPosted) return;
    slot->deliveryPosted = true;
    background_.answer([slot] {
        std::optional<Records> newest;
        {
            // Taking the list and clearing the flag under one lock means that a list yielded just
            // afterwards posts a new delivery. The callback runs after the lock is released, so a
            // slow subscriber doesn't hold up the executor in `yield`.
            std::lock_guard inner(slot->mutex);
            newest = std::move(slot->newest);
            slot->newest.reset();
            slot->deliveryPosted = false;
        }
        if (newest && !slot->cancelled.load()) slot->onList(*newest);
    });
}

}  // namespace kestrane
