/*
 * Produces a blurred wallpaper picture and keeps the latest one, so that asking again for the same
 * file, modification time, strength and size doesn't blur it anew. image works on the executor and
 * answers on the main queue, where only the newest request gets its completion called. imageSync
 * works in the calling thread on the same cache; render takes no lock, so the two must not
 * overlap.
 */
#include "KestraneCore/WallpaperRenderer.h"

#include <sys/stat.h>

#include <array>
#include <charconv>
#include <cmath>

namespace kestrane {

namespace fs = std::filesystem;

namespace {

// The shortest text that reads back as the same double, always with a fraction ("100.0").
std::string decimal(double value) {
    std::array<char, 64> buffer{};
    const auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                            std::chars_format::fixed);
    // Reached when the fixed form needs more than the 64 characters of the buffer, as 1e100 does.
    if (error != std::errc()) return "0.0";
    std::string text(buffer.data(), end);
    if (text.find('.') == std::string::npos) text += ".0";
    return text;
}

// Seconds with the nanoseconds as fraction: 5 s and 500000000 ns give 5.5. Absent when stat fails.
std::optional<double> modificationTime(const fs::path& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return std::nullopt;
    return static_cast<double>(info.st_mtim.tv_sec) + static_cast<double>(info.st_mtim.tv_nsec) / 1e9;
}

}  // namespace

WallpaperRenderer::WallpaperRenderer(std::shared_ptr<Executor> executor, MainQueue& main, ReportedPicture reported,
                                     fs::path store)
    : executor_(std::move(executor)),
      main_(main),
      reported_(std::move(reported)),
      store_(std::move(store)),
      cache_(std::make_shared<Cache>()),
      requests_(std::make_shared<Requests>()) {}

WallpaperRenderer::~WallpaperRenderer() = default;

std::string WallpaperRenderer::cacheKey(const std::optional<fs::path>& url, std::optional<double> modified,
                                        double strength, int pixelSize) {
    if (!url) return "none";
    // A strength that isn't finite counts as 1. Rounding to whole percent lets close strengths
    // share a picture: 0.296 and 0.304 both give "30.0".
    const double s = std::isfinite(strength) ? strength : 1.0;
    return url->string() + "|" + decimal(modified.value_or(0)) + "|" + decimal(std::round(100 * s)) + "|" +
           std::to_string(pixelSize);
}

WallpaperRenderer::Rendering WallpaperRenderer::render(Cache& cache, const fs::path& store,
                                                       const std::optional<fs::path>& reported, double strength,
                                                       int screenPixels) {
    const auto url = Wallpaper::imageURL(reported, store);
    // Read before blurring, so if the file changes meanwhile, the next call sees another time and
    // renders again.
    const auto modified = url ? modificationTime(*url) : std::nullopt;
    const int px = Wallpaper::pixelSize(strength, screenPixels);
    std::string key = cacheKey(url, modified, strength, px);
    // A failure is kept as well: an absent image under the same key isn't tried again until the
    // key changes.
    if (cache.key == key) return {cache.image, std::move(key)};
    cache.key = key;
    cache.image = url ? Wallpaper::blurred(*url, strength, px) : std::nullopt;
    return {cache.image, std::move(key)};
}

WallpaperRenderer::Result WallpaperRenderer::imageSync(const std::optional<fs::path>& reported, double strength,
                                                       int screenPixels) {
    // Copied first, because render overwrites the key in the cache.
    const auto before = cache_->key;
    auto rendering = render(*cache_, store_, reported, strength, screenPixels);
    return {std::move(rendering.image), before != rendering.key};
}

void WallpaperRenderer::image(double strength, int screenPixels, Completion done) {
    const std::uint64_t number = ++requests_->newest;
    // The block shares the cache and copies the rest it needs, so it can outlive the renderer. The
    // weak hold on the requests then drops the answer, but the main queue is held by reference and
    // must still exist.
    executor_->post([cache = cache_, store = store_, reported = reported_, strength, screenPixels, number,
                     weakRequests = std::weak_ptr<Requests>(requests_), &main = main_,
                     done = std::move(done)]() mutable {
        const auto picture = reported ? reported() : std::nullopt;
        auto rendering = std::make_shared<Rendering>(render(*cache, store, picture, strength, screenPixels));
        main.post([weakRequests, number, rendering, done = std::move(done)] {
            const auto requests = weakRequests.lock();
            // An overtaken request has still filled the cache; only its completion is skipped.
            if (!requests || number != requests->newest) return;
            // Compared with the last answer given, not the last rendering, so a change seen by a
            // skipped request is still reported.
            const bool changed = requests->answeredKey != rendering->key;
            requests->answeredKey = rendering->key;
            if (done) done({rendering->image, changed});
        });
    });
}

}  // namespace kestrane
