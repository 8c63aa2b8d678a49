#pragma once

#include "KestraneCore/apps/AppRecord.h"
#include "filesystem/DirectoryWatcher.h"
#include "foundation/Background.h"
#include "foundation/Clock.h"
#include "foundation/Debouncer.h"
#include "foundation/Executor.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace kestrane {

struct SpotlightAppFinderOptions {
    // The file of recorded uses that supplies last-used dates and use counts.
    std::filesystem::path usageFile;
    // Changes within this span are gathered into one collection.
    Clock::Duration batchingInterval = std::chrono::seconds(2);
    // How deep below a scope app bundles are looked for.
    int maxDepth = 8;
};

// Finds every app bundle inside a set of folders, with the date each was last used and how
// often, and reports the whole set on the main queue: once the first gathering has finished
// and again after every batch of changes (at most one report per batching interval). The
// dates and counts are those Kestrane records in its usage file when it opens an app.
//
// All its work runs on its own serial executor; nothing runs or reports once the finder is
// gone. The creator keeps the main queue and the clock alive longer than the finder.
class SpotlightAppFinder {
public:
    struct Results {
        std::vector<std::string> paths;
        std::map<std::string, Date> lastUsed;
        std::map<std::string, std::int64_t> useCounts;
        friend bool operator==(const Results&, const Results&) = default;
    };
    using Options = SpotlightAppFinderOptions;

    static std::shared_ptr<SpotlightAppFinder> create(std::vector<std::filesystem::path> scopes,
                                                      std::function<void(Results)> onResults,
                                                      std::shared_ptr<Executor> queue, MainQueue& main,
                                                      const Clock& clock, Options options = defaultOptions());
    static Options defaultOptions();
    ~SpotlightAppFinder();
    SpotlightAppFinder(const SpotlightAppFinder&) = delete;
    SpotlightAppFinder& operator=(const SpotlightAppFinder&) = delete;

    // Returns at once; starting a running finder does nothing.
    void start();
    // Returns at once; no report comes after it until the next start.
    void stop();
    // How long the last collection took; zero until the first.
    Clock::Duration lastCollectDuration() const { return lastCollectDuration_.load(); }

private:
    struct Token {};

public:
    SpotlightAppFinder(Token, std::vector<std::filesystem::path> scopes, std::function<void(Results)> onResults,
                       std::shared_ptr<Executor> queue, MainQueue& main, const Clock& clock, Options options);

private:
    void collect();
    Results gather() const;

    Background background_;
    const Clock& clock_;
    const std::vector<std::filesystem::path> scopes_;
    const std::function<void(Results)> onResults_;
    const Options options_;
    std::atomic<Clock::Duration> lastCollectDuration_{Clock::Duration::zero()};
    // Bumped by every start and stop, so reports of an earlier run are dropped.
    std::atomic<std::uint64_t> generation_{0};

    // Touched on the queue only.
    bool started_ = false;
    bool delivered_ = false;
    Results lastResults_;
    // At most one collection per batching interval.
    Debouncer collections_;
    // Last, so that it stops before anything its callback reaches goes away.
    std::unique_ptr<DirectoryWatcher> watcher_;
};

}  // namespace kestrane
