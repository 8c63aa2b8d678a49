/*
 * Turns a strength and a screen size into a blurred picture, going through three stages that each
 * cost more than the one before: the rendering held in memory, the PNG in the cache folder, and a
 * fresh blur of the source picture. One text key, built from everything that affects the pixels,
 * decides at each stage whether an earlier result still fits. The key then travels back with the
 * image, so that the main thread can tell a new picture from a repeated one. Rendering state
 * belongs to the executor and request state to the main thread, which is why neither needs a lock.
 */
#include "KestraneCore/wallpaper/WallpaperRenderer.h"

#include <QImageReader>
#include <QString>
#include <QTemporaryFile>

#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <system_error>

namespace kestrane {

namespace fs = std::filesystem;

namespace {

// The shortest text that reads back as the same double, always with a fraction ("100.0").
std::string decimal(double value) {
    std::array<char, 64> buffer{};
    const auto [end, error] =
        std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::fixed);
    // A value too long for the buffer becomes "0.0", so the key keeps its shape.
    if (error != std::errc()) return "0.0";
    std::string text(buffer.data(), end);
    // Fixed notation writes whole numbers bare: 35 comes out as "35" and leaves as "35.0".
    if (text.find('.') == std::string::npos) text += ".0";
    return text;
}

std::optional<double> modificationTime(const fs::path& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return std::nullopt;
    return static_cast<double>(info.st_mtim.tv_sec) + static_cast<double>(info.st_mtim.tv_nsec) / 1e9;
}

// The kept rendering, and the mark of the way it was rendered (a new blur: a new mark).
constexpr const char* keptFile = "backdrop.png";
constexpr const char* keptVersion = "1|";

}  // namespace

WallpaperRenderer::WallpaperRenderer(std::shared_ptr<Executor> executor, MainQueue& main, ReportedPicture reported,
                                     fs::path store, fs::path cache)
    : reported_(std::move(reported)),
      store_(std::move(store)),
      cache_(std::move(cache)),
      background_(std::move(executor), main) {}

// Ended here, while the members that running work reaches through `this` still exist.
WallpaperRenderer::~WallpaperRenderer() { background_.end(); }

std::string WallpaperRenderer::cacheKey(const std::optional<fs::path>& url, std::optional<double> modified,
                                        double strength, int pixelSize) {
    if (!url) return "none";
    // Rounding to whole percents lets nearly equal strengths share a rendering: 0.351 and 0.354
    // both give "35.0".
    const double s = std::isfinite(strength) ? strength : 1.0;
    return url->string() + "|" + decimal(modified.value_or(0)) + "|" + decimal(std::round(100 * s)) + "|" +
           std::to_string(pixelSize);
}

// Finds the picture anew on each call, so a changed choice, or a file replaced under the same
// path, shows up as a different key.
WallpaperRenderer::Rendering WallpaperRenderer::render(double strength, int screenPixels) {
    const auto reported = reported_ ? reported_() : std::nullopt;
    const auto url = Wallpaper::imageURL(reported, store_);
    const auto modified = url ? modificationTime(*url) : std::nullopt;
    const int px = Wallpaper::pixelSize(strength, screenPixels);
    std::string key = cacheKey(url, modified, strength, px);
    if (renderedKey_ != key) {
        // The key is stored before the outcome is known, so a picture that fails to render is
        // remembered as no image and not tried again until the key changes.
        renderedKey_ = key;
        renderedImage_ = url ? kept(key) : std::nullopt;
        if (url && !renderedImage_) {
            renderedImage_ = Wallpaper::blurred(*url, strength, px);
            if (renderedImage_) keep(key, *renderedImage_);
        }
    }
    return {renderedImage_, std::move(key)};
}

std::optional<QImage> WallpaperRenderer::kept(const std::string& key) const {
    if (cache_.empty()) return std::nullopt;
    // A missing or unreadable file has no "Key" text, which never matches because the expected
    // text starts with the version mark.
    QImageReader reader(QString::fromStdString((cache_ / keptFile).string()), "png");
    // Another picture, strength, size or way of rendering is no answer.
    if (reader.text(QStringLiteral("Key")).toStdString() != std::string(keptVersion) + key) return std::nullopt;
    // The size comes from the header, so an oversized file is turned down before its pixels are
    // decoded.
    const QSize size = reader.size();
    if (!size.isValid() || std::max(size.width(), size.height()) > largestKept) return std::nullopt;
    QImage image;
    if (!reader.read(&image) || image.isNull()) return std::nullopt;
    // The PNG decoder picks its own pixel format; the conversion gives one format whatever was
    // stored, and leaves a null image when it fails.
    image.convertTo(QImage::Format_ARGB32_Premultiplied);
    if (image.isNull()) return std::nullopt;
    return image;
}

// Best effort: each failure just returns, and the next start renders the picture again.
void WallpaperRenderer::keep(const std::string& key, const QImage& image) const {
    if (cache_.empty() || std::max(image.width(), image.height()) > largestKept) return;
    std::error_code error;
    fs::create_directories(cache_, error);
    if (error) return;
    // Written into a file of its own making beside the old one (never through a link left there)
    // and renamed over it, so that a start never reads half a file.
    const fs::path file = cache_ / keptFile;
    QTemporaryFile written(QString::fromStdString(file.string()) + QStringLiteral(".XXXXXX"));
    // Setting the text detaches this copy, so the image held in memory does not carry the key.
    QImage copy = image;
    copy.setText(QStringLiteral("Key"), QString::fromStdString(std::string(keptVersion) + key));
    if (!written.open() || !copy.save(&written, "png") || !written.flush()) return;
    fs::rename(written.fileName().toStdString(), file, error);
    // Until the rename succeeds the temporary file removes itself, which cleans up after each
    // early return and a failed rename.
    if (!error) written.setAutoRemove(false);
}

void WallpaperRenderer::image(double strength, int screenPixels, Completion done) {
    const std::uint64_t number = ++newestRequest_;
    background_.run([this, strength, screenPixels] { return render(strength, screenPixels); },
                    [this, number, done = std::move(done)](Rendering rendering) {
                        // An overtaken request has still been rendered, but its completion is
                        // never called.
                        if (number != newestRequest_) return;
                        // Compared before the new key is moved in. The first answer counts as
                        // changed, since there is no earlier key.
                        const bool changed = answeredKey_ != rendering.key;
                        answeredKey_ = std::move(rendering.key);
                        if (done) done({std::move(rendering.image), changed});
                    });
}

}  // namespace kestrane
