#pragma once

#include "KestraneCore/apps/AppRecord.h"
#include "KestraneCore/icons/IconDiskCache.h"
#include "KestraneCore/icons/IconKey.h"
#include "KestraneCore/icons/IconRenderer.h"
#include "foundation/Background.h"
#include "foundation/Executor.h"

#include <QImage>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace kestrane {

// App icons for the grid: a bounded memory cache in front of the disk cache in front of the
// renderer. A serial service: its operations run one at a time on its executor and report on
// the main queue. Disk reads, renderings and PNG writes run on a concurrent executor, several
// keys at once, and every request for a key that is rendering shares that rendering. Nothing
// runs or answers once the store is gone.
class IconStore {
public:
    using IconCompletion = std::function<void(std::optional<QImage>)>;
    using CountCompletion = std::function<void(std::size_t)>;

    // Renderings wait on the disk as much as they draw, so even a small machine runs a few.
    static int renderingThreads();

    // Touches nothing on disk. A capacity below 1 is taken as 1. `renderers` runs the
    // renderings, side by side; the creator keeps the main queue alive longer than the store.
    IconStore(std::filesystem::path directory, int memoryCapacity, IconRenderer::IconOfFile iconOfFile,
              std::shared_ptr<Executor> executor, std::shared_ptr<Executor> renderers, MainQueue& main);
    // Waits only for the work running at that moment; renderings not yet started never start.
    ~IconStore();
    IconStore(const IconStore&) = delete;
    IconStore& operator=(const IconStore&) = delete;

    const std::filesystem::path& root() const { return root_; }
    const IconDiskCache& disk() const { return disk_; }
    int memoryCapacity() const { return memoryCapacity_; }

    // Deletes the root's renderings of other renderer versions and the loose PNG files of an
    // older layout, and the temporary files that interrupted writes left in the current
    // folder; reports how many entries of the root went.
    void discardOtherVersions(CountCompletion done);
    // The icon of the record's app at `pixelSize` under `variant`, or nothing. `missing`, when
    // given, hears first when neither memory nor disk holds the rendering and it is being drawn,
    // so that the caller shows a placeholder only for an icon the cache truly lacks.
    void icon(const AppRecord& record, int pixelSize, std::string variant, IconCompletion done,
              std::function<void()> missing = {});
    // Where icons come from besides the apps' own files; set before the first request.
    void setIconSource(IconRenderer::IconSource iconSource) { iconSource_ = std::move(iconSource); }
    // Forgets the icons of every app not among `keeping`, in memory and on disk; reports how
    // many files went.
    void prune(std::vector<std::string> keeping, CountCompletion done);
    void removeAll(std::function<void()> done = {});

private:
    void request(IconKey key, IconCompletion done, std::function<void()> missing);
    void missed(const IconKey& key);
    void finish(const IconKey& key, std::optional<QImage> image);
    void evictIfNeeded();
    std::size_t discardOtherVersionsNow();
    void deliver(const IconCompletion& done, const std::optional<QImage>& image);

    IconDiskCache disk_;
    int memoryCapacity_ = 1;
    std::unordered_map<IconKey, QImage> memory_;
    std::unordered_map<IconKey, std::uint64_t> lastUsed_;
    std::uint64_t clock_ = 0;
    // The renderings now running, each with the requests waiting for it.
    std::unordered_map<IconKey, std::vector<IconCompletion>> inFlight_;
    // Of those, the ones the disk did not have, and who waits to hear so.
    std::unordered_map<IconKey, std::vector<std::function<void()>>> awaitingMiss_;
    std::unordered_set<IconKey> missed_;
    std::filesystem::path root_;

    IconRenderer::IconOfFile iconOfFile_;
    IconRenderer::IconSource iconSource_;
    std::shared_ptr<Executor> renderers_;
    Background background_;
};

}  // namespace kestrane
