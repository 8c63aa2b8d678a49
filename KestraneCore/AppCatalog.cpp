/*
 * Keeps the list of installed apps current and delivers it to subscribers on the main queue.
 * Public calls post jobs to the executor, where records, volumes and subscriptions are used
 * without a lock, so it has to run one job at a time; answers return through the main queue.
 * Watcher events and new supplemental paths go through scheduleRefresh, which gathers them into
 * one refreshNow: scan, merge, carry over apps of absent volumes, compare, publish. Jobs hold the
 * catalog weakly, and once it is gone they are dropped together with their callbacks.
 */
#include "KestraneCore/AppCatalog.h"

#include "filesystem/MountTable.h"

#include <algorithm>

namespace kestrane {

// Shared by the subscription, the catalog's map and a posted delivery, so it outlives whichever
// goes first. The mutex guards newest and deliveryPosted, which the executor and the main queue
// both touch; cancelled is atomic because cancel sets it without the lock.
struct AppCatalog::Subscription::Slot {
    MainQueue* main = nullptr;
    std::function<void(const Records&)> onList;
    std::atomic<bool> cancelled{false};
    std::mutex mutex;
    std::optional<Records> newest;  // the list not yet taken by the subscriber
    // True while a delivery waits on the main queue; a newer list then replaces newest and needs
    // no second post.
    bool deliveryPosted = false;
};

// The flag works at once, even on a delivery already posted, while the map entry is erased later
// on the executor. Resetting the slot makes a second call harmless.
void AppCatalog::Subscription::cancel() {
    if (!slot_) return;
    slot_->cancelled.store(true);
    if (auto catalog = catalog_.lock()) {
        if (auto executor = catalog->executor_.lock()) {
            executor->post([weak = catalog_, id = id_] {
                if (auto self = weak.lock()) self->continuations_.erase(id);
            });
        }
    }
    slot_.reset();
    catalog_.reset();
}

// The catalog has to be owned by a shared_ptr, because its jobs, watcher and subscriptions rely on
// weak_from_this.
std::shared_ptr<AppCatalog> AppCatalog::create(AppScanner scanner, std::shared_ptr<Executor> executor, MainQueue& main,
                                               Options options) {
    return std::make_shared<AppCatalog>(Token{}, std::move(scanner), std::move(executor), main, std::move(options));
}

AppCatalog::AppCatalog(Token, AppScanner scanner, std::shared_ptr<Executor> executor, MainQueue& main, Options options)
    : executor_(std::move(executor)), main_(main), options_(std::move(options)), scanner_(std::move(scanner)) {}

AppCatalog::~AppCatalog() = default;

// If the executor or the catalog is gone, the job does not run and its done is never called, so
// callers must not wait for it unconditionally.
template <class Job>
void AppCatalog::onExecutor(Job job) {
    auto executor = executor_.lock();
    if (!executor) return;
    executor->post([weak = weak_from_this(), job = std::move(job)]() mutable {
        if (auto self = weak.lock()) job(*self);
    });
}

template <class Value>
void AppCatalog::answer(std::function<void(Value)> done, Value value) {
    if (!done) return;
    main_.post([done = std::move(done), value = std::move(value)]() mutable { done(std::move(value)); });
}

void AppCatalog::records(std::function<void(Records)> done) {
    onExecutor([done = std::move(done)](AppCatalog& self) mutable { self.answer(std::move(done), self.records_); });
}

void AppCatalog::start(std::function<void()> done) {
    onExecutor([done = std::move(done)](AppCatalog& self) mutable {
        // The watcher doubles as the mark that the catalog has started: a further call scans
        // nothing and just reports done.
        if (!self.watcher_) {
            self.refreshNow();
            self.watcher_ = self.makeWatcher();
        }
        if (done) self.main_.post(std::move(done));
    });
}

AppCatalog::Subscription AppCatalog::updates(std::function<void(const Records&)> onList) {
    Subscription subscription;
    subscription.catalog_ = weak_from_this();
    subscription.id_ = Uuid::random();
    subscription.slot_ = std::make_shared<Subscription::Slot>();
    subscription.slot_->main = &main_;
    subscription.slot_->onList = std::move(onList);
    onExecutor([slot = subscription.slot_, id = subscription.id_](AppCatalog& self) {
        // A subscription cancelled before this job ran is never entered. Otherwise a newcomer gets
        // the present list at once if a scan has finished; if not, the first scan will bring it.
        if (slot->cancelled.load()) return;
        self.continuations_.emplace(id, slot);
        if (self.hasScanned_) self.yield(slot, self.records_);
    });
    return subscription;
}

void AppCatalog::sources(std::function<void(std::vector<std::filesystem::path>)> done) {
    onExecutor([done = std::move(done)](AppCatalog& self) mutable { self.answer(std::move(done), self.scanner_.sources); });
}

void AppCatalog::setSources(std::vector<std::filesystem::path> sources, std::function<void()> done) {
    onExecutor([sources = std::move(sources), done = std::move(done)](AppCatalog& self) mutable {
        if (sources != self.scanner_.sources) {
            self.scanner_.sources = std::move(sources);
            // Before start there is no watcher, and none is made here. The scan follows at once,
            // not debounced, so done is posted after the new list.
            if (self.watcher_) self.watcher_ = self.makeWatcher();
            self.refreshNow();
        }
        if (done) self.main_.post(std::move(done));
    });
}

void AppCatalog::setSupplementalPaths(std::vector<std::string> paths, std::function<void()> done) {
    onExecutor([paths = std::move(paths), done = std::move(done)](AppCatalog& self) mutable {
        // Compared as sets, so order and repeats do not count: a, b, a equals b, a and causes no
        // scan. When they differ the scan is debounced, and done may run before the list reflects
        // the new paths.
        std::unordered_set<std::string> set(paths.begin(), paths.end());
        if (set != self.supplementalPaths_) {
            self.supplementalPaths_ = std::move(set);
            self.scheduleRefresh();
        }
        if (done) self.main_.post(std::move(done));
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
        // The remembered volume comes first, since it is still known for an app whose volume is
        // away and so missing from the mount table.
        if (const auto known = self.volumeByPath_.find(path); known != self.volumeByPath_.end()) {
            volume = known->second;
        } else if (const auto points = self.options_.mountPoints()) {
            volume = MountTable::volumeHolding(path, *points, self.options_.volumeFolders);
        }
        self.answer(std::move(done), std::move(volume));
    });
}

AppCatalog::Records AppCatalog::refreshNow() {
    // Read once, so that carrying over and remembering volumes judge by the same table.
    const auto mountPoints = options_.mountPoints();
    auto scanned = scanner_.scan(knownByPath_);
    auto merged = scanner_.merging(std::move(scanned), supplementalPaths_);
    auto list = carryOverUnmounted(std::move(merged), mountPoints);
    // Must follow carryOverUnmounted, which still needs the volumes of the previous list. It
    // precedes the comparison, so volumes are updated even when the list is unchanged.
    rememberVolumes(list, mountPoints);
    // An unchanged list is not published again. The first scan is published even if empty, so
    // subscribers learn that it has finished.
    if (hasScanned_ && list == records_) return records_;

    hasScanned_ = true;
    records_ = std::move(list);
    knownByPath_.clear();
    for (const auto& record : records_) knownByPath_.emplace(record.identity.path, record);
    for (const auto& [id, slot] : continuations_) yield(slot, records_);
    return records_;
}

// Separates a removed app from one whose volume is away. If an app on /media/disk vanishes while
// /media/disk is mounted, it is dropped; if the volume is not mounted, the old record stays,
// marked unavailable. An app with no known volume is dropped too.
AppCatalog::Records AppCatalog::carryOverUnmounted(Records list,
                                                   const std::optional<std::vector<std::string>>& mountPoints) const {
    auto isMounted = [&](const std::string& volume) {
        // Without a readable mount table, a volume counts as mounted when its folder exists.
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
        if (record.isAvailable && mountPoints) {
            volume = MountTable::volumeHolding(path, *mountPoints, options_.volumeFolders);
        } else if (const auto known = volumeByPath_.find(path); known != volumeByPath_.end()) {
            volume = known->second;
        }
        if (volume) volumes.emplace(path, std::move(*volume));
    }
    // Replaced as a whole, so paths no longer listed are forgotten.
    volumeByPath_ = std::move(volumes);
}

void AppCatalog::scheduleRefresh() {
    // The first request starts the delay and later ones join it without extending it, so a steady
    // stream of changes cannot postpone the scan forever.
    if (refreshScheduled_) return;
    refreshScheduled_ = true;
    auto executor = executor_.lock();
    if (!executor) return;
    executor->postAfter(options_.debounce, [weak = weak_from_this()] {
        if (auto self = weak.lock()) {
            // Cleared before the scan, so a change reported from here on books another one.
            self->refreshScheduled_ = false;
            self->refreshNow();
        }
    });
}

std::unique_ptr<DirectoryWatcher> AppCatalog::makeWatcher() {
    auto executor = executor_.lock();
    if (!executor) return nullptr;
    // The option is a number of seconds as a double: 0.5 becomes 500 ms in the clock's own unit.
    const auto latency = std::chrono::duration_cast<Clock::Duration>(std::chrono::duration<double>(options_.watcherLatency));
    return std::make_unique<DirectoryWatcher>(scanner_.sources, executor, SystemClock::shared(), latency,
                                              [weak = weak_from_this()] {
                                                  // Weak, because the catalog owns the watcher; a
                                                  // strong reference would keep both alive forever.
                                                  if (auto self = weak.lock()) self->scheduleRefresh();
                                              });
}

// Two lists published before the main queue gets to run lead to one delivery, carrying the second.
// Subscribers may miss intermediate lists but not the latest.
void AppCatalog::yield(const std::shared_ptr<Subscription::Slot>& slot, const Records& list) {
    std::lock_guard lock(slot->mutex);
    slot->newest = list;
    if (slot->deliveryPosted) return;
    slot->deliveryPosted = true;
    slot->main->post([slot] {
        std::optional<Records> newest;
        {
            std::lock_guard inner(slot->mutex);
            newest = std::move(slot->newest);
            slot->newest.reset();
            slot->deliveryPosted = false;
        }
        // Called outside the lock, so a slow subscriber does not block the executor's next yield.
        // Cancellation is checked here again, since it may have come after the post.
        if (newest && !slot->cancelled.load()) slot->onList(*newest);
    });
}

}  // namespace kestrane
