/*
 * Serves app icons from memory, then from PNG files, then by drawing them, and merges simultaneous
 * requests for one key into a single rendering. icon() leads to request(); on a memory miss a task
 * on renderers_ tries the disk and then draws, and finish() keeps the image and answers the
 * waiting completions. The maps carry no lock: they are touched in tasks handed to background_,
 * where the rendering task posts its results. memory_ and lastUsed_ hold the same keys and must
 * change together.
 */
#include "KestraneCore/icons/IconStore.h"

#include "foundation/Text.h"

#include <algorithm>
#include <thread>
#include <unordered_set>

namespace kestrane {

namespace fs = std::filesystem;

// hardware_concurrency() may return 0 when the number is unknown; the floor of 4 covers that too.
int IconStore::renderingThreads() { return std::max(4, static_cast<int>(std::thread::hardware_concurrency())); }

// The directory is read for disk_ and moved into root_, so disk_ must be declared before root_:
// members are initialised in declaration order.
IconStore::IconStore(fs::path directory, int memoryCapacity, IconRenderer::IconOfFile iconOfFile,
                     std::shared_ptr<Executor> executor, std::shared_ptr<Executor> renderers, MainQueue& main)
    : disk_(directory / ("r" + std::to_string(IconRenderer::version))),
      memoryCapacity_(std::max(memoryCapacity, 1)),
      root_(std::move(directory)),
      iconOfFile_(std::move(iconOfFile)),
      renderers_(std::move(renderers)),
      background_(std::move(executor), main) {}

IconStore::~IconStore() { background_.end(); }

void IconStore::deliver(const IconCompletion& done, const std::optional<QImage>& image) {
    // The answer holds its own copy of the image, so the memory entry may be evicted before the
    // completion runs.
    if (done) background_.answer([done, image] { done(image); });
}

void IconStore::discardOtherVersions(CountCompletion done) {
    background_.run([this] { return discardOtherVersionsNow(); }, std::move(done));
}

std::size_t IconStore::discardOtherVersionsNow() {
    const std::string keep = disk_.directory.filename().string();
    std::vector<std::string> names;
    std::error_code error;
    fs::directory_iterator it(root_, error);
    // Names are gathered before anything is deleted, so the iterator does not walk a folder that
    // is changing; a listing that fails part-way deletes no version at all.
    for (fs::directory_iterator end; !error && it != end; it.increment(error)) {
        names.push_back(it->path().filename().string());
    }
    std::size_t removed = 0;
    if (!error) {
        for (const auto& name : names) {
            if (name == keep) continue;
            // "r2" and "r10" match, "readme" does not. The length test is needed because
            // isNumeric() accepts an empty text, which would make a bare "r" match.
            const bool oldVersion =
                name.size() > 1 && name.front() == 'r' && IconDiskCache::isNumeric(std::string_view(name).substr(1));
            if (!name.ends_with(".png") && !oldVersion) continue;
            std::error_code failed;
            // remove_all() returns the number of entries deleted, but a folder with 50 files adds
            // just one to the count.
            const auto gone = fs::remove_all(root_ / name, failed);
            if (!failed && gone > 0) ++removed;
        }
    }
    // Not counted: these are the current version's own leftovers, not other versions.
    disk_.removeStaleTemporaryFiles();
    return removed;
}

void IconStore::icon(const AppRecord& record, int pixelSize, std::string variant, IconCompletion done,
                     std::function<void()> missing) {
    IconKey key(record.identity.path, record.modificationDate, pixelSize, std::move(variant));
    background_.post([this, key = std::move(key), done = std::move(done), missing = std::move(missing)]() mutable {
        // The source takes part in key equality and in the file name, so it must be set before
        // request() looks the key up.
        if (iconSource_) key.source = iconSource_(key.path, key.pixelSize);
        request(std::move(key), std::move(done), std::move(missing));
    });
}

void IconStore::request(IconKey key, IconCompletion done, std::function<void()> missing) {
    if (const auto found = memory_.find(key); found != memory_.end()) {
        lastUsed_[key] = ++clock_;
        deliver(done, found->second);
        return;
    }
    if (const auto running = inFlight_.find(key); running != inFlight_.end()) {
        running->second.push_back(std::move(done));
        // A caller that joins after the disk miss was recorded is told at once; an earlier one
        // waits in awaitingMiss_ for missed().
        if (missing && missed_.contains(key)) {
            background_.answer(std::move(missing));
        } else if (missing) {
            awaitingMiss_[key].push_back(std::move(missing));
        }
        return;
    }
    inFlight_[key].push_back(std::move(done));
    if (missing) awaitingMiss_[key].push_back(std::move(missing));
    // The rendering holds its own copies: it touches nothing of the store until it is back
    // on the executor.
    background_.postOn(*renderers_, [this, disk = disk_, key, iconOfFile = iconOfFile_] {
        std::optional<QImage> image = disk.load(key);
        if (!image) {
            // Posted before drawing starts, so that callers can learn of the miss while the slow
            // part is still running.
            background_.post([this, key] { missed(key); });
            image = IconRenderer::render(key.path, key.pixelSize, iconOfFile);
            if (image) disk.store(*image, key);
        }
        background_.post([this, key, image = std::move(image)]() mutable { finish(key, std::move(image)); });
    });
}

void IconStore::missed(const IconKey& key) {
    if (!inFlight_.contains(key)) return;
    missed_.insert(key);
    const auto found = awaitingMiss_.find(key);
    if (found == awaitingMiss_.end()) return;
    for (auto& missing : found->second) background_.answer(std::move(missing));
    awaitingMiss_.erase(found);
}

void IconStore::finish(const IconKey& key, std::optional<QImage> image) {
    missed_.erase(key);
    awaitingMiss_.erase(key);
    std::vector<IconCompletion> waiting;
    if (const auto running = inFlight_.find(key); running != inFlight_.end()) {
        waiting = std::move(running->second);
        inFlight_.erase(running);
    }
    // A failed rendering is not remembered: its waiters get an empty result, and the next request
    // for the key tries again.
    if (image) {
        memory_[key] = *image;
        // Stamped before eviction, so the new image has the highest tick and survives, the
        // capacity being at least 1.
        lastUsed_[key] = ++clock_;
        evictIfNeeded();
    }
    for (const auto& done : waiting) deliver(done, image);
}

void IconStore::evictIfNeeded() {
    if (memory_.size() <= static_cast<std::size_t>(memoryCapacity_)) return;
    const std::size_t surplus = memory_.size() - static_cast<std::size_t>(memoryCapacity_);
    // The lowest ticks go first: with capacity 2 and ticks A 5, B 3, C 6, the surplus is 1 and B
    // is dropped.
    std::vector<std::pair<IconKey, std::uint64_t>> byTick(lastUsed_.begin(), lastUsed_.end());
    std::stable_sort(byTick.begin(), byTick.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
    for (std::size_t i = 0; i < surplus && i < byTick.size(); ++i) {
        memory_.erase(byTick[i].first);
        lastUsed_.erase(byTick[i].first);
    }
}

void IconStore::prune(std::vector<std::string> keeping, CountCompletion done) {
    background_.run(
        [this, keeping = std::move(keeping)] {
            std::unordered_set<std::string> kept;
            for (const auto& path : keeping) kept.insert(Text::canonical(path));
            // The keys are copied first because erasing an entry during a walk over memory_ would
            // invalidate the iterator in use.
            std::vector<IconKey> snapshot;
            snapshot.reserve(memory_.size());
            for (const auto& entry : memory_) snapshot.push_back(entry.first);
            for (const auto& key : snapshot) {
                if (kept.contains(Text::canonical(key.path))) continue;
                memory_.erase(key);
                lastUsed_.erase(key);
            }
            return disk_.prune(keeping);
        },
        std::move(done));
}

void IconStore::removeAll(std::function<void()> done) {
    background_.post([this, done = std::move(done)] {
        memory_.clear();
        lastUsed_.clear();
        disk_.removeAll();
        // Answered after the files have been removed, within the same task.
        if (done) background_.answer(done);
    });
}

}  // namespace kestrane
