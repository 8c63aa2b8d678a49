#include "KestraneCore/wallpaper/WallpaperRenderer.h"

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
    const auto [end, error] =
        std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::fixed);
    if (error != std::errc()) return "0.0";
    std::string text(buffer.data(), end);
    if (text.find('.') == std::string::npos) text += ".0";
    return text;
}

std::optional<double> modificationTime(const fs::path& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return std::nullopt;
    return static_cast<double>(info.st_mtim.tv_sec) + static_cast<double>(info.st_mtim.tv_nsec) / 1e9;
}

}  // namespace

WallpaperRenderer::WallpaperRenderer(std::shared_ptr<Executor> executor, MainQueue& main, ReportedPicture reported,
                                     fs::path store)
    : reported_(std::move(reported)), store_(std::move(store)), background_(std::move(executor), main) {}

WallpaperRenderer::~WallpaperRenderer() { background_.end(); }

std::string WallpaperRenderer::cacheKey(const std::optional<fs::path>& url, std::optional<double> modified,
                                        double strength, int pixelSize) {
    if (!url) return "none";
    const double s = std::isfinite(strength) ? strength : 1.0;
    return url->string() + "|" + decimal(modified.value_or(0)) + "|" + decimal(std::round(100 * s)) + "|" +
           std::to_string(pixelSize);
}

WallpaperRenderer::Rendering WallpaperRenderer::render(double strength, int screenPixels) {
    const auto reported = reported_ ? reported_() : std::nullopt;
    const auto url = Wallpaper::imageURL(reported, store_);
    const auto modified = url ? modificationTime(*url) : std::nullopt;
    const int px = Wallpaper::pixelSize(strength, screenPixels);
    std::string key = cacheKey(url, modified, strength, px);
    if (renderedKey_ != key) {
        renderedKey_ = key;
        renderedImage_ = url ? Wallpaper::blurred(*url, strength, px) : std::nullopt;
    }
    return {renderedImage_, std::move(key)};
}

void WallpaperRenderer::image(double strength, int screenPixels, Completion done) {
    const std::uint64_t number = ++newestRequest_;
    background_.run([this, strength, screenPixels] { return render(strength, screenPixels); },
                    [this, number, done = std::move(done)](Rendering rendering) {
                        if (number != newestRequest_) return;
                        const bool changed = answeredKey_ != rendering.key;
                        answeredKey_ = std::move(rendering.key);
                        if (done) done({std::move(rendering.image), changed});
                    });
}

}  // namespace kestrane
