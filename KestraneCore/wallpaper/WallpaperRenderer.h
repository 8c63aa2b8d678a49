#pragma once

#include "KestraneCore/wallpaper/Wallpaper.h"
#include "foundation/Background.h"
#include "foundation/Executor.h"

#include <QImage>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace kestrane {

// Renders the blurred desktop picture for the launcher's backdrop off the main thread and
// keeps the last rendering, so the same picture at the same strength and size is not
// rendered twice. A serial service: renderings run one at a time on its executor and answer
// on the main queue; nothing runs or answers once the renderer is gone.
class WallpaperRenderer {
public:
    struct Result {
        std::optional<QImage> image;
        bool changed = false;
    };
    using Completion = std::function<void(Result)>;
    // The picture the desktop itself reports, if any: its own setting, which the store's
    // choice overrides. Called on the executor, before every rendering.
    using ReportedPicture = std::function<std::optional<std::filesystem::path>()>;

    // `cache`: a folder where the last small rendering is kept for the next start, which then
    // answers without decoding the picture again; empty for none.
    WallpaperRenderer(std::shared_ptr<Executor> executor, MainQueue& main, ReportedPicture reported,
                      std::filesystem::path store = Wallpaper::defaultStore(), std::filesystem::path cache = {});
    // Waits only for the rendering running at that moment; answers still on their way are dropped.
    ~WallpaperRenderer();
    WallpaperRenderer(const WallpaperRenderer&) = delete;
    WallpaperRenderer& operator=(const WallpaperRenderer&) = delete;

    // Main thread. The blurred picture for a screen of `screenPixels` on its longer side. Each
    // request is numbered; only the newest one is answered, so a slow older rendering never
    // replaces a newer one. `changed` is false when the answer is the picture the previous
    // answer gave.
    void image(double strength, int screenPixels, Completion done);

    // "none" without a picture, else the path, the modification time in seconds since 1970
    // (0 when unknown), 100 × strength rounded and the pixel size, joined by "|".
    static std::string cacheKey(const std::optional<std::filesystem::path>& url, std::optional<double> modified,
                                double strength, int pixelSize);
    // Renderings kept in the cache folder are at most this large on their longer side.
    static constexpr int largestKept = 1024;

private:
    struct Rendering {
        std::optional<QImage> image;
        std::string key;
    };

    // On the executor.
    Rendering render(double strength, int screenPixels);
    std::optional<QImage> kept(const std::string& key) const;
    void keep(const std::string& key, const QImage& image) const;

    const ReportedPicture reported_;
    const std::filesystem::path store_;
    const std::filesystem::path cache_;

    // The last rendering; touched on the executor only.
    std::optional<std::string> renderedKey_;
    std::optional<QImage> renderedImage_;

    // The requests; touched on the main thread only.
    std::uint64_t newestRequest_ = 0;
    std::optional<std::string> answeredKey_;

    Background background_;
};

}  // namespace kestrane
