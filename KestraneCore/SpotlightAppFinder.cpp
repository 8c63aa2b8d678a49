/*
 * Walks the scope folders for apps on a queue, adds usage data and posts the results to the main
 * queue when they differ from the last ones sent. start sets up a directory watcher and collects
 * once; later changes pass through changed, which keeps at most one collect pending and spaces
 * them by the batching interval. A generation number ties pending work to the run that created it,
 * so work from before a stop is dropped. Posted blocks hold the finder weakly and don't keep it
 * alive.
 */
#include "KestraneCore/SpotlightAppFinder.h"

#include "KestraneCore/AppScanner.h"
#include "KestraneCore/AppUsage.h"

#include <unordered_set>

namespace kestrane {

SpotlightAppFinder::Options SpotlightAppFinder::defaultOptions() {
    Options options;
    options.usageFile = AppUsage::defaultFile();
    return options;
}

std::shared_ptr<SpotlightAppFinder> SpotlightAppFinder::create(std::vector<std::filesystem::path> scopes,
                                                               std::function<void(Results)> onResults,
                                                               std::shared_ptr<Executor> queue, MainQueue& main,
                                                               Options options) {
    // start, stop and collect depend on weak_from_this, which works only when a shared_ptr owns
    // the finder; otherwise their blocks would find an expired pointer and do nothing.
    return std::make_shared<SpotlightAppFinder>(Token{}, std::move(scopes), std::move(onResults), std::move(queue), main,
                                                std::move(options));
}

SpotlightAppFinder::SpotlightAppFinder(Token, std::vector<std::filesystem::path> scopes,
                                       std::function<void(Results)> onResults, std::shared_ptr<Executor> queue,
                                       MainQueue& main, Options options)
    : queue_(std::move(queue)),
      main_(main),
      scopes_(std::move(scopes)),
      onResults_(std::move(onResults)),
      options_(std::move(options)) {}

SpotlightAppFinder::~SpotlightAppFinder() = default;

void SpotlightAppFinder::start() {
    // The queue is held weakly as well: once its owner has let it go, starting does nothing.
    auto queue = queue_.lock();
    if (!queue) return;
    queue->post([weak = weak_from_this()] {
        auto self = weak.lock();
        if (!self || self->started_) return;
        auto queue = self->queue_.lock();
        if (!queue) return;
        self->started_ = true;
        // A new number cuts off whatever an earlier run left pending. Clearing delivered_ makes
        // the first collect report even unchanged results, and collectScheduled_ must be cleared
        // because an outdated delayed block returns without doing so.
        ++self->generation_;
        self->delivered_ = false;
        self->collectScheduled_ = false;

        std::vector<std::filesystem::path> watched = self->scopes_;
        // Usage can change while the scopes stay the same, so the folder of the usage file is
        // watched too.
        if (self->options_.usageFile.has_parent_path()) watched.push_back(self->options_.usageFile.parent_path());
        // The watcher's thread never takes hold of the finder, so it is never released there.
        const auto interval = std::chrono::duration_cast<Clock::Duration>(
            std::chrono::duration<double>(self->options_.batchingInterval));
        self->watcher_ = std::make_unique<DirectoryWatcher>(watched, queue, SystemClock::shared(), interval, [weak] {
            if (auto finder = weak.lock()) finder->changed();
        });
        self->collect();
    });
}

void SpotlightAppFinder::stop() {
    // Raised at once, so results already waiting in the main queue are dropped. The block raises
    // it again, because a collect queued ahead of it may have posted results under the number set
    // here.
    ++generation_;
    auto queue = queue_.lock();
    if (!queue) return;
    queue->post([weak = weak_from_this()] {
        auto self = weak.lock();
        if (!self) return;
        ++self->generation_;
        self->started_ = false;
        self->watcher_.reset();
    });
}

void SpotlightAppFinder::changed() {
    // One pending collect covers the changes that arrive before it runs.
    if (!started_ || collectScheduled_) return;
    collectScheduled_ = true;
    const auto interval = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
        std::chrono::duration<double>(options_.batchingInterval));
    const auto now = std::chrono::steady_clock::now();
    // With an interval of 2 s and the last collect finished 0.5 s ago, the wait is 1.5 s; after a
    // longer pause it is zero.
    const auto wait = lastCollect_ + interval > now ? lastCollect_ + interval - now : std::chrono::steady_clock::duration{};
    auto queue = queue_.lock();
    if (!queue) return;
    queue->postAfter(wait, [weak = weak_from_this(), generation = generation_.load()] {
        auto self = weak.lock();
        if (!self || self->generation_.load() != generation) return;
        // Cleared before collecting, so that a change reported from here on can schedule another
        // pass.
        self->collectScheduled_ = false;
        self->collect();
    });
}

SpotlightAppFinder::Results SpotlightAppFinder::gather() const {
    Results results;
    AppScanner walker;
    walker.maxDepth = options_.maxDepth;
    // Shared by the walks of all scopes, not started afresh for each.
    std::unordered_set<std::string> visited;
    for (const auto& scope : scopes_) {
        walker.walk(scope, 0, visited, [&](const std::filesystem::path& bundle) {
            std::error_code error;
            // With the error_code overload, a path that can't be examined is left out instead of
            // throwing.
            if (std::filesystem::is_directory(bundle, error)) results.paths.push_back(bundle.string());
        });
    }
    const AppUsage::Table usage = AppUsage::read(options_.usageFile);
    for (const auto& path : results.paths) {
        const auto found = usage.find(path);
        // An app without a usage record is still listed in paths; one with a count of zero gets a
        // last use but no count.
        if (found == usage.end()) continue;
        results.lastUsed[path] = found->second.lastUsed;
        if (found->second.useCount >= 1) results.useCounts[path] = found->second.useCount;
    }
    return results;
}

void SpotlightAppFinder::collect() {
    const auto began = std::chrono::steady_clock::now();
    Results results = gather();
    lastCollect_ = std::chrono::steady_clock::now();
    lastCollectDuration_.store(std::chrono::duration<double>(lastCollect_ - began).count());

    // The index reports only when its results changed; a change of some unrelated file in a
    // watched folder must not look like one.
    if (delivered_ && results == lastResults_) return;
    delivered_ = true;
    lastResults_ = results;
    main_.post([weak = weak_from_this(), generation = generation_.load(), results = std::move(results)]() mutable {
        auto self = weak.lock();
        // Tested again on the main queue, since stop may have been called after the results were
        // posted.
        if (!self || self->generation_.load() != generation) return;
        self->onResults_(std::move(results));
    });
}

}  // namespace kestrane
