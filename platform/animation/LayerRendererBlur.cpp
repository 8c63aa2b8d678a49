// Blurred layers drawn once for all bands: the picture of a blurred tree at a fraction of the
// resolution, the levels a blur whose radius animates fades between, the picture made on demand
// for painters that cannot be written pixel by pixel, and the pool of spare pictures.
#include "animation/LayerRenderer.h"
#include "animation/LayerRenderer_p.h"
#include "imaging/LargeImage.h"
#include "imaging/OnThreads.h"
#include "imaging/PixelRows.h"

#include "animation/Animation.h"
#include "imaging/GaussianBlur.h"

#include <QThread>
#include <QThreadPool>

#include <algorithm>
#include <atomic>
#include <climits>
#include <cmath>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <variant>

namespace kestrane {

namespace {

// How many device pixels one pixel of a blur's picture covers: at two deviations or more per
// reduced pixel no colour differs from the exact blur by more than a few levels.
int blurReduction(double sigma) { return std::clamp(static_cast<int>(sigma / 2), 1, 8); }

// The device pixels a blurred tree's picture covers: what it draws within the window and up to
// three deviations beyond (all of it still blurs into view), on the grid of reduced pixels. The
// margin grows in steps, so that a rising radius keeps the drawn tree for a while.
QRect blurRegion(const QRectF& content, QSize device, double sigma, int reduction) {
    const int step = 32 * reduction;
    const int margin = (static_cast<int>(std::ceil(3 * sigma)) + step - 1) / step * step;
    const QRect window(QPoint(0, 0), device);
    QRect region = content.toAlignedRect()
                       .adjusted(-margin, -margin, margin, margin)
                       .intersected(window.adjusted(-margin, -margin, margin, margin));
    const auto down = [reduction](int v) {
        return v >= 0 ? v / reduction * reduction : -((-v + reduction - 1) / reduction) * reduction;
    };
    region.setCoords(down(region.left()), down(region.top()), down(region.right() + reduction) - 1,
                     down(region.bottom() + reduction) - 1);
    return region;
}

// While an animation runs on one of the layer's blur radii, the widest radius its ends name
// (0 where they are left to the layer's value).
std::optional<double> animatedRadius(const Layer& layer) {
    if (!layer.hasAnimations()) return std::nullopt;
    std::optional<double> widest;
    for (const std::string& key : layer.animationKeys()) {
        const auto animation = layer.animation(key);
        if (!animation || !animation->keyPath.starts_with("filters.") || !animation->keyPath.ends_with(".inputRadius"))
            continue;
        widest = std::max(widest.value_or(0), 0.0);
        if (const auto* basic = dynamic_cast<const BasicAnimation*>(animation.get()))
            for (const auto& end : {basic->fromValue, basic->toValue})
                if (end && std::holds_alternative<double>(*end)) widest = std::max(*widest, std::get<double>(*end));
    }
    return widest;
}

}  // namespace

// Blurs shared by the bands

std::uint64_t LayerRenderer::drawingOf(int index) const {
    const auto& nodes = snapshot_->nodes;
    const Node& top = nodes[static_cast<std::size_t>(index)];
    Hash h;
    // The blurred layer's own opacity is left out: the picture is laid down at it.
    h.mix(top.state.bounds);
    for (int j = index; j < top.end;) {
        const Node& n = nodes[static_cast<std::size_t>(j)];
        h.mix(n.layer);
        h.mix(static_cast<std::uint64_t>(n.shown));
        if (!n.shown) {
            j = std::max(n.end, j + 1);
            continue;
        }
        h.mix(n.layer->revision());
        h.mix(n.world);
        if (j != index) {
            h.mix(n.opacity);
            h.mix(n.blur);
        }
        h.mix(static_cast<std::uint64_t>(n.group));
        if (n.mask >= 0) h.mix(nodes[static_cast<std::size_t>(n.mask)].layer->treeRevision());
        if (n.layer->hasAnimations())
            if (auto fade = n.layer->contentsFade(snapshot_->mediaTime)) h.mix(fade->progress);
        if (n.glass) {
            h.mix(n.glass->signature);
            h.mix(n.glass->paneKey);
            h.mix(n.glass->paneMove);
        }
        ++j;
    }
    return h.value;
}

void LayerRenderer::drawSource(QImage& image, const Node& n, const QTransform& base, double pixelsPerPoint) {
    // In strips on the pool's threads, as a frame is: the whole grid drawn on one thread took
    // longer than all the rest of the frame.
    const int strips = (image.height() + stripRows - 1) / stripRows;
    while (static_cast<int>(sourceBands_.size()) < strips) sourceBands_.push_back(std::make_unique<LayerRenderer>());
    sourceBands_.resize(static_cast<std::size_t>(std::max(strips, 0)));
    QThreadPool* pool = QThreadPool::globalInstance();
    const int wanted = maximumBands_ > 0 ? maximumBands_ : std::min(QThread::idealThreadCount(), 8);
    const int threads = pool->contains(QThread::currentThread()) ? 1 : std::clamp(wanted, 1, std::max(strips, 1));
    uchar* bits = image.bits();
    const qsizetype bytesPerLine = image.bytesPerLine();
    const int width = image.width(), height = image.height();
    std::atomic<int> next = 0;
    const auto paintStrips = [&] {
        for (int index = next++; index < strips; index = next++) {
            const int top = index * stripRows;
            LayerRenderer& renderer = *sourceBands_[static_cast<std::size_t>(index)];
            QImage strip(bits + top * bytesPerLine, width, std::min(stripRows, height - top), bytesPerLine,
                         QImage::Format_ARGB32_Premultiplied);
            strip.fill(Qt::transparent);
            QPainter q(&strip);
            q.setRenderHint(QPainter::Antialiasing, true);
            q.setRenderHint(QPainter::SmoothPixmapTransform, true);
            const QTransform stripBase = base * QTransform::fromTranslate(0, -top);
            renderer.painting_ = snapshot_.get();
            renderer.mediaTime_ = snapshot_->mediaTime;
            renderer.pixelsPerPoint_ = pixelsPerPoint;
            renderer.deviceOrigin_ = QPoint(0, top);
            for (auto& [layer, kept] : renderer.caches_->blur) kept.used = false;
            const QRectF visible = stripBase.inverted().mapRect(QRectF(strip.rect()));
            renderer.paintBody(Target{q, stripBase, visible}, n, n.world * stripBase, 1.0, INT_MAX);
            renderer.painting_ = nullptr;
            std::erase_if(renderer.caches_->blur, [](const auto& item) { return !item.second.used; });
        }
    };
    onThreads(*pool, threads, paintStrips);
}

void LayerRenderer::prepareBlur(int index, double pixelsPerPoint, QSize device) {
    auto& nodes = snapshot_->nodes;
    const QTransform toDevice = QTransform::fromScale(pixelsPerPoint, pixelsPerPoint);
    {
        Node& n = nodes[static_cast<std::size_t>(index)];
        const double sigma = n.blur * scaleOf(n.world) * pixelsPerPoint;  // device pixels
        SharedBlur& entry = caches_->sharedBlurs[n.layer];
        if (prepareLevels(n, entry, sigma, pixelsPerPoint, device)) return;
        entry.pictureOwed = false;
        entry.fade = -1;
        entry.fadeFrom = entry.fadeTo = entry.levelFrom = entry.levelTo = QImage();
        // A wide blur keeps no fine detail: drawn and blurred at a fraction of the resolution, the
        // final smooth enlargement fills in. At two deviations or more per reduced pixel no colour
        // differs from the exact blur by more than a few levels; a narrower blur, where detail
        // still shows, is worked out at full resolution.
        const int reduction = blurReduction(sigma);
        const double rest = sigma / reduction;
        const QRect region = blurRegion(toDevice.mapRect(n.content), device, sigma, reduction);
        if (region.isEmpty()) return;

        Hash key;
        key.mix(drawingOf(static_cast<int>(&n - nodes.data())));
        key.mix(static_cast<std::uint64_t>(reduction));
        key.mix(QRectF(region));
        key.mix(pixelsPerPoint);
        entry.used = true;
        n.shared = &entry;
        entry.steady = true;
        if (entry.key != key.value || entry.source.isNull()) {
            entry.steady = false;
            entry.key = key.value;
            entry.reduction = reduction;
            entry.pixels = region;
            entry.sigma = -1;  // blurred anew below, into the picture's own pixels where they fit
            // The pixels of the source before are reused where they fit: fresh ones cost the
            // system a cleared page each.
            if (entry.source.size() != region.size() / reduction || !entry.source.isDetached())
                entry.source = LargeImage::make(region.size() / reduction, QImage::Format_ARGB32_Premultiplied);
            const QTransform base = toDevice * QTransform::fromTranslate(-region.x(), -region.y()) *
                                    QTransform::fromScale(1.0 / reduction, 1.0 / reduction);
            drawSource(entry.source, n, base, pixelsPerPoint);
            ++statistics_.sources;
        }
        if (entry.picture.isNull() || entry.sigma != rest) {
            entry.steady = false;
            entry.sigma = rest;
            GaussianBlur::blurInto(entry.source, entry.picture, rest, std::min(QThread::idealThreadCount(), 8));
            ++statistics_.blurs;
        }
    }
}

bool LayerRenderer::prepareLevels(Node& n, SharedBlur& entry, double sigma, double pixelsPerPoint, QSize device) {
    BlurLevels& levels = entry.levels;
    const bool fresh = std::exchange(levels.fresh, false);
    const std::optional<double> animated = animatedRadius(*n.layer);
    const auto release = [&] {
        entry.fadeFrom = entry.fadeTo = entry.levelFrom = entry.levelTo = QImage();
        entry.fade = -1;
        entry.pictureOwed = false;
        for (QImage* image : {&levels.sharp, &levels.middle, &levels.widestEnlarged, &levels.reduced}) {
            QImage kept = std::move(*image);
            keepSpare(std::move(kept));
        }
        levels = BlurLevels();
    };
    if (!animated) {
        release();
        return false;
    }
    if (levels.unsteady) return false;
    // The levels span from no blur to the widest radius the animation reaches: one of its ends,
    // the model value or the presented one now; kept while the radius stays within.
    double model = 0;
    for (const auto& f : n.layer->filters()) model += std::max(f.inputRadius, 0.0);
    const double scale = scaleOf(n.world) * pixelsPerPoint;
    const double widest = levels.widest > 0 && sigma <= levels.widest * 1.001
                              ? levels.widest
                              : std::max({*animated * scale, model * scale, sigma});
    if (!(widest > 0)) return false;
    const QTransform toDevice = QTransform::fromScale(pixelsPerPoint, pixelsPerPoint);
    // The half level's reduction, which looks the same as its exact blur; the widest level is
    // blurred on the same pixels, so that the two fade into each other pixel by pixel.
    const int reduction = blurReduction(widest / 2);
    const QRect region = blurRegion(toDevice.mapRect(n.content), device, widest, reduction);
    if (region.isEmpty()) return false;
    const int index = static_cast<int>(&n - snapshot_->nodes.data());
    Hash key;
    key.mix(drawingOf(index));
    key.mix(QRectF(region));
    key.mix(widest);
    key.mix(pixelsPerPoint);
    const int threads = std::min(QThread::idealThreadCount(), 8);
    if (levels.key != key.value || levels.sharp.isNull()) {
        // A tree that changes frame after frame (icons that jiggle beneath) is blurred at each
        // frame's radius: making the levels again each frame would cost three blurs.
        if (fresh) {
            release();
            levels.unsteady = true;
            return false;
        }
        release();
        levels.key = key.value;
        levels.widest = widest;
        levels.reduction = reduction;
        levels.sharp = takeSpare(region.size());
        const QTransform base = toDevice * QTransform::fromTranslate(-region.x(), -region.y());
        drawSource(levels.sharp, n, base, pixelsPerPoint);
        ++statistics_.sources;
        levels.reduced = levels.sharp;
        if (reduction > 1) {
            levels.reduced = LargeImage::make(region.size() / reduction, QImage::Format_ARGB32_Premultiplied);
            drawSource(levels.reduced, n, base * QTransform::fromScale(1.0 / reduction, 1.0 / reduction),
                       pixelsPerPoint);
            ++statistics_.sources;
        }
        GaussianBlur::blurInto(levels.reduced, levels.half, widest / 2 / reduction, threads);
        ++statistics_.blurs;
        levels.full = QImage();
        if (reduction > 1) {
            levels.middle = takeSpare(region.size());
            PixelRows::enlargeInto(levels.half, levels.middle, threads);
        } else {
            levels.middle = levels.half;
        }
        levels.fresh = true;
        entry.sigma = -1;
    }
    // No bands' part is kept enlarged between frames while the radius moves.
    entry.key = 0;
    entry.source = QImage();
    entry.used = true;
    entry.pixels = region;
    n.shared = &entry;
    entry.steady = entry.sigma == sigma;
    if (entry.steady) return true;
    entry.sigma = sigma;
    const double middle = widest / 2;
    // Each band fades the two full-resolution levels straight into its pixels; the picture, the
    // same fade at the reduction, is made only for painters that cannot be written pixel by pixel
    // and glass that copies it.
    entry.reduction = reduction;
    if (sigma <= middle) {
        const double amount = sigma / middle;
        entry.fadeFrom = levels.sharp;
        entry.fadeTo = levels.middle;
        entry.fade = static_cast<int>(std::lround(std::clamp(amount, 0.0, 1.0) * 256));
        entry.levelFrom = levels.reduced;
        entry.levelTo = levels.half;
        entry.levelFade = amount;
        entry.pictureOwed = true;
    } else {
        // The widest level is blurred when first shown: the first frame of a rise blurs once.
        if (levels.full.isNull()) {
            GaussianBlur::blurInto(levels.reduced, levels.full, widest / reduction, threads);
            ++statistics_.blurs;
        }
        // Each band fades the half and widest levels at full resolution as in the first half:
        // enlarging the reduced fade smoothly in each band would cost more than reading two
        // pictures, once the widest is enlarged (once).
        const double amount = (sigma - middle) / middle;
        if (reduction > 1 && levels.widestEnlarged.isNull()) {
            levels.widestEnlarged = takeSpare(region.size());
            PixelRows::enlargeInto(levels.full, levels.widestEnlarged, threads);
        }
        entry.fadeFrom = levels.middle;
        entry.fadeTo = reduction > 1 ? levels.widestEnlarged : levels.full;
        entry.fade = static_cast<int>(std::lround(std::clamp(amount, 0.0, 1.0) * 256));
        entry.levelFrom = levels.half;
        entry.levelTo = levels.full;
        entry.levelFade = amount;
        entry.pictureOwed = true;
    }
    return true;
}

QImage LayerRenderer::takeSpare(QSize size) {
    auto& spares = caches_->spares;
    const auto it = std::find_if(spares.begin(), spares.end(), [&](const QImage& i) { return i.size() == size; });
    if (it == spares.end()) return LargeImage::make(size, QImage::Format_ARGB32_Premultiplied);
    QImage image = std::move(*it);
    spares.erase(it);
    return image;
}

void LayerRenderer::keepSpare(QImage image) {
    // Only pixels nothing else shares, and of the few largest pictures (an opening's levels).
    if (image.isNull() || !image.isDetached() || image.width() * image.height() < 256 * 256) return;
    auto& spares = caches_->spares;
    spares.push_back(std::move(image));
    constexpr std::size_t kept = 3;
    if (spares.size() > kept) spares.erase(spares.begin());
}

const QImage& LayerRenderer::pictureOf(const SharedBlur& shared) {
    if (shared.pictureOwed.load(std::memory_order_acquire)) {
        const std::lock_guard lock(shared.pictureMaking);
        if (shared.pictureOwed.load(std::memory_order_relaxed)) {
            PixelRows::crossFade(shared.levelFrom, shared.levelTo, shared.levelFade, shared.picture,
                                 std::min(QThread::idealThreadCount(), 8));
            shared.pictureOwed.store(false, std::memory_order_release);
        }
    }
    return shared.picture;
}

void LayerRenderer::drawShared(const Target& target, const Node& n, double opacity) {
    const SharedBlur& shared = *n.shared;
    QPainter& p = target.painter;
    p.save();
    p.setWorldTransform(target.base);
    p.setOpacity(opacity);
    const QRectF pixels(shared.pixels);
    const double k = 1 / pixelsPerPoint_;
    const QRectF rect(pixels.x() * k, pixels.y() * k, pixels.width() * k, pixels.height() * k);
    const double dpr = p.device() ? p.device()->devicePixelRatioF() : 1.0;
    if (shared.fade >= 0 && !target.beneathGlass && fadeShared(target, shared, opacity)) {
        p.restore();
        return;
    }
    const QImage& picture = pictureOf(shared);
    if (!shared.steady || shared.reduction == 1 || dpr != 1 || target.base.type() > QTransform::TxScale ||
        !p.device() || target.beneathGlass) {
        p.drawImage(rect, picture);
        p.restore();
        return;
    }
    // At rest: this band's part, enlarged as the line above would, is kept and copied.
    const QRect device =
        target.base.mapRect(rect).toAlignedRect().intersected(QRect(0, 0, p.device()->width(), p.device()->height()));
    EnlargedPart& part = caches_->enlarged[n.layer];
    part.used = true;
    if (part.picture != picture.cacheKey() || part.device != device || part.image.isNull()) {
        part.picture = picture.cacheKey();
        part.device = device;
        part.image = LargeImage::make(device.size(), QImage::Format_ARGB32_Premultiplied);
        part.image.fill(Qt::transparent);
        QPainter q(&part.image);
        q.setRenderHint(QPainter::SmoothPixmapTransform, true);
        q.setWorldTransform(target.base * QTransform::fromTranslate(-device.x(), -device.y()));
        q.drawImage(rect, picture);
    }
    p.resetTransform();
    p.drawImage(device.topLeft(), part.image);
    p.restore();
}

bool LayerRenderer::fadeShared(const Target& target, const SharedBlur& shared, double opacity) {
    QPainter& p = target.painter;
    if (p.device() == nullptr || target.base.type() > QTransform::TxScale || p.device()->devicePixelRatioF() != 1 ||
        shared.fadeFrom.size() != shared.pixels.size() || shared.fadeTo.size() != shared.pixels.size())
        return false;
    // The levels' pixels must land on the device's one for one.
    const double k = 1 / pixelsPerPoint_;
    const QRectF pixels(shared.pixels);
    const QRectF device =
        target.base.mapRect(QRectF(pixels.x() * k, pixels.y() * k, pixels.width() * k, pixels.height() * k));
    if (!onPixelEdge(device.x()) || !onPixelEdge(device.y()) || std::abs(device.width() - pixels.width()) > 1e-3 ||
        std::abs(device.height() - pixels.height()) > 1e-3)
        return false;
    const QPoint origin(static_cast<int>(std::lround(device.x())), static_cast<int>(std::lround(device.y())));
    const QRect area = QRect(origin, shared.pixels.size()) & QRect(0, 0, p.device()->width(), p.device()->height());
    const auto w = static_cast<quint32>(shared.fade);
    const auto alpha = static_cast<quint32>(std::lround(std::clamp(opacity, 0.0, 1.0) * 256));
    p.resetTransform();
    const auto fadeOver = [&](const QRect& r, QImage& out, QPoint at, quint32 layAlpha) {
        for (int y = r.top(); y <= r.bottom(); ++y) {
            const int x = r.left() - origin.x(), row = y - origin.y();
            PixelRows::fadeRowOver(reinterpret_cast<const quint32*>(shared.fadeFrom.constScanLine(row)) + x,
                                   reinterpret_cast<const quint32*>(shared.fadeTo.constScanLine(row)) + x,
                                   reinterpret_cast<quint32*>(out.scanLine(y - at.y())) + (r.left() - at.x()),
                                   r.width(), w, layAlpha);
        }
    };
    auto* image = p.device()->devType() == QInternal::Image ? static_cast<QImage*>(p.device()) : nullptr;
    if (!target.shapedClip && image != nullptr && image->format() == QImage::Format_ARGB32_Premultiplied &&
        p.compositionMode() == QPainter::CompositionMode_SourceOver) {
        // Straight into the band's pixels, within its clip (whole rectangles of pixels).
        QRegion region(area);
        if (p.hasClipping()) region &= p.clipRegion();
        for (const QRect& r : region) fadeOver(r, *image, QPoint(0, 0), alpha);
        return true;
    }
    // Clipped to a shape: the fade of the part the clip lets through, laid down by the painter.
    const QRect part = p.hasClipping() ? area & p.clipBoundingRect().toAlignedRect() : area;
    if (part.isEmpty()) return true;
    QImage faded = LargeImage::make(part.size(), QImage::Format_ARGB32_Premultiplied);
    faded.fill(Qt::transparent);
    fadeOver(part, faded, part.topLeft(), 256);
    p.setOpacity(opacity);
    p.drawImage(part.topLeft(), faded);
    return true;
}

}  // namespace kestrane
