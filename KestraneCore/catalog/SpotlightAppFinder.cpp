/*
 * Collects the app bundles below a set of folders, joins them with recorded use data and reports
 * the result on the main queue. start() posts a job that sets up a watcher and requests the first
 * collection; later changes go from the watcher through the debouncer to collect(), which calls
 * gather() and posts an answer. The run state is changed only on the background queue, while an
 * atomic generation number lets the main queue recognise answers from an earlier run.
 */
#include "KestraneCore/catalog/SpotlightAppFinder.h"

#include "KestraneCore/catalog/AppScanner.h"
#include "KestraneCore/catalog/AppUsage.h"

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
                                                               const Clock& clock, Options options) {
    return std::make_shared<SpotlightAppFinder>(Token{}, std::move(scopes), std::move(onResults), std::move(queue),
                                                main, clock, std::move(options));
}

SpotlightAppFinder::SpotlightAppFinder(Token, std::vector<std::filesystem::path> scopes,
                                       std::function<void(Results)> onResults, std::shared_ptr<Executor> queue,
                                       MainQueue& main, const Clock& clock, Options options)
    : background_(std::move(queue), main),
      clock_(clock),
      scopes_(std::move(scopes)),
      onResults_(std::move(onResults)),
      options_(std::move(options)),
      collections_(background_.executor(), clock_, Clock::Duration::zero(), options_.batchingInterval, [this] {
          // A collection that comes due after the stop job has run finds this false and does
          // nothing.
          if (started_) collect();
      }) {}

SpotlightAppFinder::~SpotlightAppFinder() {
    // No job runs from here on; the watcher and a pending collection go with their members.
    background_.end();
}

void SpotlightAppFinder::start() {
    background_.post([this] {
        if (started_) return;
        started_ = true;
        ++generation_;
        // Makes the first collection of each run report, even if it equals the last result of the
        // run before.
        delivered_ = false;

        std::vector<std::filesystem::path> watched = scopes_;
        // The usage file's folder is watched too, so a newly recorded use leads to a fresh report
        // even when no app bundle changed.
        if (options_.usageFile.has_parent_path()) watched.push_back(options_.usageFile.parent_path());
        watcher_ = std::make_unique<DirectoryWatcher>(watched, background_.executor(), clock_,
                                                      options_.batchingInterval, [this] {
                                                          if (started_) collections_.signal();
                                                      });
        collections_.runNow();
    });
}

void SpotlightAppFinder::stop() {
    // Bumped at once on the caller's thread, so answers already waiting for the main queue are
    // outdated without waiting for the job below.
    ++generation_;
    background_.post([this] {
        // A collection still running when stop() was called reads the generation only once it has
        // finished, and so may carry the number set above. This second bump outdates that one as
        // well.
        ++generation_;
        started_ = false;
        collections_.cancel();
        watcher_.reset();
    });
}

SpotlightAppFinder::Results SpotlightAppFinder::gather() const {
    Results results;
    AppScanner walker;
    walker.maxDepth = options_.maxDepth;
    // One set serves all scopes, so what the walker notes in one is still known in the next.
    std::unordered_set<std::string> visited;
    for (const auto& scope : scopes_) {
        walker.walk(scope, 0, visited, [&](const std::filesystem::path& bundle) {
            // The error code overload yields false instead of throwing when a bundle vanishes
            // during the walk, so it is simply left out.
            std::error_code error;
            if (std::filesystem::is_directory(bundle, error)) results.paths.push_back(bundle.string());
        });
    }
    const AppUsage::Table usage = AppUsage::read(options_.usageFile);
    for (const auto& path : results.paths) {
        const auto found = usage.find(path);
        if (found == usage.end()) continue;
        results.lastUsed[path] = found->second.lastUsed;
        // A recorded app with a count of zero gets a last-used date but no entry in useCounts.
        if (found->second.useCount >= 1) results.useCounts[path] = found->second.useCount;
    }
    return results;
}

void SpotlightAppFinder::collect() {
    const auto began = clock_.now();
    Results results = gather();
    // Stored atomically because lastCollectDuration() may be called from another thread.
    lastCollectDuration_.store(clock_.now() - began);

    // The index reports only when its results changed; a change of some unrelated file in a
    // watched folder must not look like one.
    if (delivered_ && results == lastResults_) return;
    delivered_ = true;
    lastResults_ = results;
    // The generation is captured by value now and compared with the current one when the answer
    // runs on the main queue.
    background_.answer([this, generation = generation_.load(), results = std::move(results)]() mutable {
        if (generation_.load() != generation) return;
        onResults_(std::move(results));
    });
}

}  // namespace kestrane
