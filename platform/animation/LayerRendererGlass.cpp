// Frosted glass: the blurred copy of what lies beneath a pane (made before the bands start, or
// faded from copies of the blur levels beneath), the rim, the pane composed whole while at rest,
// and the pane laid down by each band.
#include "animation/LayerRenderer.h"
#include "animation/LayerRenderer_p.h"
#include "imaging/LargeImage.h"
#include "imaging/OnThreads.h"
#include "imaging/PixelRows.h"

#include "animation/CornerPath.h"
#include "animation/GlassLayer.h"
#include "animation/TextLayer.h"
#include "imaging/GaussianBlur.h"

#include <QLinearGradient>
#include <QPainterPath>
#include <QRegion>
#include <QThread>
#include <QThreadPool>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <utility>

namespace kestrane {

namespace {

// How far, in points, a glass pane may move from where it was composed before it is composed
// again.
constexpr double paneSlack = 3;

// The transparent pixels around a glass pane's rim picture.
constexpr int rimMargin = 2;
// The least rows of a strip of what lies beneath glass, and the fewest pixels worth strips.
constexpr int beneathRows = 16;
constexpr int beneathSplit = 1 << 16;

// How many rims of panes are kept beyond the panes that show them (a folder opened again).
constexpr std::size_t keptRims = 4;
// How far beyond a glass layer, in its blur's deviations, what lies beneath still shows in it.
constexpr double glassReach = 2.5;
// Glass backdrops are taken over regions snapped outward to this many points.
constexpr double glassGrid = 16;

// Fills the pixels of the image outside `inside` with the nearest pixel inside, so that a blur
// near the window's edge does not darken towards nothing.
void extendEdges(QImage& image, const QRect& inside) {
    const QRect r = inside.intersected(image.rect());
    if (r.isEmpty() || r == image.rect()) return;
    for (int y = 0; y < image.height(); ++y) {
        const int from = std::clamp(y, r.top(), r.bottom());
        auto* row = reinterpret_cast<std::uint32_t*>(image.scanLine(y));
        if (from != y) {
            const auto* source = reinterpret_cast<const std::uint32_t*>(image.constScanLine(from));
            std::copy(source, source + image.width(), row);
        }
        std::fill(row, row + r.left(), row[r.left()]);
        std::fill(row + r.right() + 1, row + image.width(), row[r.right()]);
    }
}

}  // namespace

std::uint64_t LayerRenderer::signatureBeneath(int glass, const QRectF& region, int fading) const {
    const auto& nodes = snapshot_->nodes;
    Hash h;
    for (int j = 0; j < glass;) {
        const Node& n = nodes[static_cast<std::size_t>(j)];
        // Glass never sees other glass, as the platform's own does not.
        if (!n.shown || n.isMask || n.glassLayer || !n.extent.intersects(region)) {
            j = std::max(n.end, j + 1);
            continue;
        }
        const Layer& layer = *n.layer;
        // The blur of a layer that holds the glass comes after the glass (see paintNode).
        const double blur = n.end > glass || j == fading ? 0 : n.blur;
        const bool draws = !n.drawn.isEmpty() && n.drawn.intersects(region);
        const bool affects = layer.masksToBounds() || n.mask >= 0 || blur > 0 || n.group;
        if (draws || affects) {
            h.mix(n.layer);
            h.mix(layer.revision());
            h.mix(n.world);
            h.mix(n.alpha);
            h.mix(blur);
            h.mix(static_cast<std::uint64_t>(n.group));
            if (n.mask >= 0) h.mix(nodes[static_cast<std::size_t>(n.mask)].layer->treeRevision());
            if (layer.hasAnimations())
                if (auto fade = layer.contentsFade(snapshot_->mediaTime)) h.mix(fade->progress);
        }
        ++j;
    }
    return h.value;
}

QTransform LayerRenderer::steadyWorld(const Node& n) {
    const QTransform shown = n.state.toSuperlayer();
    if (!n.layer->hasAnimations() || !shown.isInvertible()) return n.world;
    return n.layer->modelState().toSuperlayer() * shown.inverted() * n.world;
}

QRectF LayerRenderer::glassSource(const Node& n, const GlassLayer& glass) {
    const QTransform steady = steadyWorld(n);
    const double reach = glassReach * std::max(glass.blurRadius(), 0.0) * scaleOf(steady);
    QRectF shown = n.world.mapRect(n.state.bounds);
    // A pane on its way takes its copy over where it ends too, so the copy serves every frame.
    if (steady != n.world) shown |= steady.mapRect(n.layer->modelState().bounds);
    return shown.adjusted(-reach, -reach, reach, reach);
}

void LayerRenderer::prepareGlass(int index, double pixelsPerPoint) {
    {
        const auto i = static_cast<std::size_t>(index);
        Node& n = snapshot_->nodes[i];
        const GlassLayer& glass = *n.glassLayer;
        // A pane whose own transform animates (one growing out of an icon) has the blur and rim
        // of where it ends, scaled with it: at each frame's size they would be made anew each
        // frame, and a moving pane shows no difference.
        const double scale = scaleOf(steadyWorld(n));
        const double sigma = std::max(glass.blurRadius(), 0.0) * scale;  // root points
        const QRectF needed = glassSource(n, glass);
        GlassEntry& entry = caches_->glass[&glass];
        // The region kept before still serves while it covers what is needed now and is not much
        // larger, so a pane that wobbles or swells a little keeps its copy.
        QRectF region = entry.region;
        if (!region.contains(needed) || region.width() > needed.width() + 4 * glassGrid ||
            region.height() > needed.height() + 4 * glassGrid) {
            const double m = glassGrid / 2;
            region.setCoords(std::floor((needed.left() - m) / glassGrid) * glassGrid,
                             std::floor((needed.top() - m) / glassGrid) * glassGrid,
                             std::ceil((needed.right() + m) / glassGrid) * glassGrid,
                             std::ceil((needed.bottom() + m) / glassGrid) * glassGrid);
        }
        const int reduction = std::clamp(static_cast<int>(sigma * pixelsPerPoint / 3), 1, 8);

        Hash h;
        // What lies beyond the reach of the blur adds nothing worth a new copy.
        h.mix(signatureBeneath(static_cast<int>(i), needed));
        h.mix(snapshot_->window);
        h.mix(std::round(sigma * 1000));  // a turn leaves the scale unchanged up to rounding
        h.mix(static_cast<std::uint64_t>(glass.tintColor().rgba64()));
        entry.used = true;
        n.glass = &entry;
        const double rimDensity = std::round(pixelsPerPoint * scale * 4) / 4;
        Hash rim;
        rim.mix(n.state.bounds.width());
        rim.mix(n.state.bounds.height());
        rim.mix(glass.cornerRadius());
        rim.mix(static_cast<std::uint64_t>(glass.cornerCurve()));
        rim.mix(static_cast<std::uint64_t>(glass.rimColor().rgba64()));
        rim.mix(rimDensity);
        if (entry.rimKey != rim.value) {
            entry.rimKey = rim.value;
            // A folder opened again has a pane of its own, with the rim of the one before.
            auto& rims = caches_->rims;
            const auto kept = std::find_if(rims.begin(), rims.end(), [&](const auto& r) { return r.key == rim.value; });
            if (kept != rims.end()) {
                entry.rimPieces = kept->pieces;
                entry.rim = kept->image;
            } else {
                entry.rimPieces = rimPieces(glass, n.state.bounds.size(), rimDensity);
                entry.rim = drawRim(glass, n.state.bounds.size(), rimDensity, entry.rimPieces);
                rims.push_back({rim.value, entry.rim, entry.rimPieces});
                if (rims.size() > keptRims) rims.erase(rims.begin());
            }
        }
        if (!copyFromLevels(entry, static_cast<int>(i), needed, region, sigma * pixelsPerPoint, reduction,
                            pixelsPerPoint) &&
            (entry.signature != h.value || entry.region != region || entry.pixelsPerPoint != pixelsPerPoint ||
             entry.image.isNull()))
            copyBeneath(entry, static_cast<int>(i), h.value, region, sigma * pixelsPerPoint, reduction, pixelsPerPoint);

        Hash pane;
        pane.mix(entry.signature);
        pane.mix(entry.rimKey);
        pane.mix(n.state.bounds);
        pane.mix(pixelsPerPoint);
        // A pane that only wobbles or breathes a little with its icon is turned as a picture:
        // its blurred copy moving by a point or two with it cannot be seen.
        entry.paneMove = entry.paneWorld.isInvertible() ? entry.paneWorld.inverted() * n.world : QTransform();
        double moved = 0;
        const QRectF b = n.state.bounds;
        for (const QPointF& c : {b.topLeft(), b.topRight(), b.bottomLeft(), b.bottomRight()})
            moved = std::max(moved, QLineF(n.world.map(c), entry.paneWorld.map(c)).length());
        if (entry.paneKey != pane.value || moved > paneSlack) {
            entry.paneKey = pane.value;
            entry.paneWorld = n.world;
            entry.paneMove = QTransform();
            // A pane that changes frame after frame (one that grows, or whose backdrop changes)
            // is drawn by each band straight from its copy: composing it first would cost the
            // whole pane again on this thread, for one frame.
            // So is a pane that animates, from its first frame.
            if (entry.changing || n.layer->hasAnimations())
                entry.pane = QImage();
            else
                composePane(entry, n, glass, pixelsPerPoint);
            entry.changing = true;
        } else if (entry.changing) {
            entry.changing = false;
            // Composed where the layer now is: moved from where it was, it would land a little off.
            if (entry.pane.isNull()) {
                entry.paneWorld = n.world;
                entry.paneMove = QTransform();
                composePane(entry, n, glass, pixelsPerPoint);
            }
        }
    }
}

QImage LayerRenderer::paintBeneath(int stop, const QRectF& region, double density, double pixelsPerPoint) {
    const QRectF& window = snapshot_->window;
    const QSize size(std::max(1, static_cast<int>(std::ceil(region.width() * density))),
                     std::max(1, static_cast<int>(std::ceil(region.height() * density))));
    QImage image = LargeImage::make(size, QImage::Format_ARGB32_Premultiplied);
    // In strips on the pool's threads, each with its own renderer and kept images: drawing what
    // lies beneath a pane (the desktop picture and the grid, scaled down smoothly) on one thread
    // held up the frame that opens a folder. A small copy (a search field's, made anew every
    // frame while the grid fades beneath) is painted whole here: each strip goes through the
    // whole tree.
    const int rows = size.width() * size.height() < beneathSplit
                         ? size.height()
                         : std::clamp((size.height() + 7) / 8, beneathRows, stripRows);
    const int strips = (size.height() + rows - 1) / rows;
    while (static_cast<int>(beneathBands_.size()) < strips) beneathBands_.push_back(std::make_unique<LayerRenderer>());
    QThreadPool* pool = QThreadPool::globalInstance();
    const int wanted = maximumBands_ > 0 ? maximumBands_ : std::min(QThread::idealThreadCount(), 8);
    const int threads = pool->contains(QThread::currentThread()) ? 1 : std::clamp(wanted, 1, strips);
    uchar* bits = image.bits();
    const qsizetype bytesPerLine = image.bytesPerLine();
    std::atomic<int> next = 0;
    std::atomic<int> blurs = 0;
    const auto paintStrips = [&] {
        for (int index = next++; index < strips; index = next++) {
            const int top = index * rows;
            QImage strip(bits + top * bytesPerLine, size.width(), std::min(rows, size.height() - top), bytesPerLine,
                         QImage::Format_ARGB32_Premultiplied);
            strip.fill(Qt::transparent);
            QPainter q(&strip);
            q.setRenderHint(QPainter::Antialiasing, true);
            q.setRenderHint(QPainter::SmoothPixmapTransform, true);
            const QTransform base = QTransform::fromTranslate(-region.x(), -region.y()) *
                                    QTransform::fromScale(density, density) * QTransform::fromTranslate(0, -top);
            LayerRenderer& renderer = *beneathBands_[static_cast<std::size_t>(index)];
            renderer.painting_ = snapshot_.get();
            renderer.mediaTime_ = snapshot_->mediaTime;
            renderer.pixelsPerPoint_ = pixelsPerPoint;
            renderer.deviceOrigin_ = QPoint(0, top);
            for (auto& [layer, kept] : renderer.caches_->blur) kept.used = true;  // kept across frames
            const Target target{q, base, (region & window) & base.inverted().mapRect(QRectF(strip.rect())), true};
            renderer.statistics_.blurs = 0;
            renderer.paintNode(target, 0, 1.0, stop);
            blurs += renderer.statistics_.blurs;
            renderer.painting_ = nullptr;
        }
    };
    onThreads(*pool, threads, paintStrips);
    statistics_.beneathBlurs += blurs;
    const QRectF inside = (window & region).translated(-region.topLeft());
    extendEdges(image, QRect(QPoint(static_cast<int>(std::ceil(inside.left() * density)),
                                    static_cast<int>(std::ceil(inside.top() * density))),
                             QPoint(static_cast<int>(std::floor(inside.right() * density)) - 1,
                                    static_cast<int>(std::floor(inside.bottom() * density)) - 1)));
    return image;
}

void LayerRenderer::copyBeneath(GlassEntry& entry, int index, std::uint64_t signature, const QRectF& region,
                                double sigmaPixels, int reduction, double pixelsPerPoint) {
    const GlassLayer& glass = *snapshot_->nodes[static_cast<std::size_t>(index)].glassLayer;
    const double density = pixelsPerPoint / reduction;
    QImage image = paintBeneath(index, region, density, pixelsPerPoint);
    // On the calling thread, outside the bands: the pool's threads are free to share it.
    GaussianBlur::apply(image, sigmaPixels / reduction, std::min(QThread::idealThreadCount(), 8));
    if (glass.tintColor().alpha() > 0) {
        QPainter q(&image);
        q.fillRect(image.rect(), glass.tintColor());
    }
    // Kept reduced: the pane (or each band) enlarges it smoothly as it fills the pane's shape.
    entry.signature = signature;
    entry.region = region;
    entry.pixelsPerPoint = pixelsPerPoint;
    entry.density = density;
    entry.image = std::move(image);
    entry.levelKey = 0;
    entry.levelCopies.clear();
    ++statistics_.glassCopies;
}

bool LayerRenderer::copyFromLevels(GlassEntry& entry, int index, const QRectF& needed, const QRectF& region,
                                   double sigmaPixels, int reduction, double pixelsPerPoint) {
    const auto& nodes = snapshot_->nodes;
    const QRectF area = region & snapshot_->window;
    // What lies beneath, in painting order: anything steady, one tree fading between its blur
    // levels, then at most one veil of a single colour over all of the copy (a dimming layer).
    int fading = -1, veil = -1;
    for (int j = 0; j < index;) {
        const Node& d = nodes[static_cast<std::size_t>(j)];
        if (!d.shown || d.isMask || d.glassLayer || !d.extent.intersects(needed)) {
            j = std::max(d.end, j + 1);
            continue;
        }
        const bool holdsGlass = d.end > index;
        if (d.shared && !holdsGlass) {
            const BlurLevels& levels = d.shared->levels;
            if (fading >= 0 || levels.sharp.isNull() || levels.unsteady || d.shared->levelFrom.isNull()) return false;
            fading = j;
            j = d.end;
            continue;
        }
        if (fading < 0) {
            ++j;
            continue;
        }
        const Layer& layer = *d.layer;
        const bool draws = !d.drawn.isEmpty() && d.drawn.intersects(needed);
        if (d.mask >= 0 || (!holdsGlass && d.blur > 0)) return false;
        if (holdsGlass) {
            if (draws) return false;
            ++j;
            continue;
        }
        if (!draws) {
            if (d.children < d.end) return false;
            ++j;
            continue;
        }
        const bool plain = layer.contents().isNull() && layer.cornerRadius() <= 0 &&
                           (layer.borderWidth() <= 0 || layer.borderColor().alpha() == 0) &&
                           dynamic_cast<const TextLayer*>(&layer) == nullptr && d.children >= d.end &&
                           d.world.type() <= QTransform::TxScale && d.drawn.contains(area);
        if (veil >= 0 || !plain) return false;
        veil = j;
        ++j;
    }
    if (fading < 0) return false;
    SharedBlur& shared = caches_->sharedBlurs[nodes[static_cast<std::size_t>(fading)].layer];

    Hash key;
    // Only what lies beneath the fading tree's end reaches the copies: after it come layers
    // that hold the glass and draw nothing, and the veil.
    key.mix(signatureBeneath(nodes[static_cast<std::size_t>(fading)].end, needed, fading));
    key.mix(shared.levels.key);
    key.mix(region);
    key.mix(snapshot_->window);
    key.mix(std::round(sigmaPixels * 1000));  // the same once the pane's animation ends
    key.mix(static_cast<std::uint64_t>(reduction));
    key.mix(pixelsPerPoint);
    if (entry.levelKey != key.value) {
        entry.levelKey = key.value;
        entry.levelCopies.clear();
    }
    const double density = pixelsPerPoint / reduction;
    // Each level's copy once: beneath the glass the tree shows that level alone.
    const auto copyOf = [&](const QImage& level) -> const QImage& {
        for (const auto& [picture, copy] : entry.levelCopies)
            if (picture == level.cacheKey()) return copy;
        const bool owed = shared.pictureOwed.exchange(false);
        QImage shown = std::exchange(shared.picture, level);
        QImage copy = paintBeneath(veil >= 0 ? veil : index, region, density, pixelsPerPoint);
        shared.picture = std::move(shown);
        shared.pictureOwed = owed;
        GaussianBlur::apply(copy, sigmaPixels / reduction, std::min(QThread::idealThreadCount(), 8));
        ++statistics_.glassCopies;
        // The levels of one rise: none, half and all of it.
        if (entry.levelCopies.size() >= 3) entry.levelCopies.erase(entry.levelCopies.begin());
        entry.levelCopies.emplace_back(level.cacheKey(), std::move(copy));
        return entry.levelCopies.back().second;
    };
    const QImage from = copyOf(shared.levelFrom);
    const QImage to = copyOf(shared.levelTo);
    const GlassLayer& glass = *nodes[static_cast<std::size_t>(index)].glassLayer;
    QColor veilColor;
    if (veil >= 0) {
        const Node& v = nodes[static_cast<std::size_t>(veil)];
        veilColor = v.layer->backgroundColor();
        veilColor.setAlphaF(static_cast<float>(veilColor.alphaF() * v.alpha));
    }
    const auto fade = static_cast<std::uint64_t>(std::lround(std::clamp(shared.levelFade, 0.0, 1.0) * 256));
    Hash signature;
    signature.mix(key.value);
    signature.mix(static_cast<std::uint64_t>(from.cacheKey()));
    signature.mix(static_cast<std::uint64_t>(to.cacheKey()));
    signature.mix(fade);
    signature.mix(static_cast<std::uint64_t>(veilColor.rgba64()));
    signature.mix(static_cast<std::uint64_t>(glass.tintColor().rgba64()));
    if (entry.signature == signature.value && !entry.image.isNull()) return true;
    // A blur of one colour over everything is that colour: the veil and the tint go on after.
    QImage image = LargeImage::make(from.size(), QImage::Format_ARGB32_Premultiplied);
    PixelRows::fadeUnder(from, to, static_cast<quint32>(fade), {veilColor, glass.tintColor()}, image);
    entry.signature = signature.value;
    entry.region = region;
    entry.pixelsPerPoint = pixelsPerPoint;
    entry.density = density;
    entry.image = std::move(image);
    return true;
}

bool LayerRenderer::fillEnlarged(QPainter& q, const QImage& copy, const QRectF& region, double density,
                                 const QTransform& rootToLayer, const QPainterPath& shape, double reach,
                                 bool shapedClip) {
    auto* device =
        q.device() != nullptr && q.device()->devType() == QInternal::Image ? static_cast<QImage*>(q.device()) : nullptr;
    if (device == nullptr || device->format() != QImage::Format_ARGB32_Premultiplied ||
        device->devicePixelRatio() != 1 || q.compositionMode() != QPainter::CompositionMode_SourceOver || shapedClip ||
        !(density > 0) || copy.isNull())
        return false;
    const QTransform toDevice = q.worldTransform();
    const QTransform rootToDevice = rootToLayer * toDevice;
    if (toDevice.type() > QTransform::TxScale || rootToDevice.type() > QTransform::TxScale ||
        std::abs(rootToDevice.m11() - rootToDevice.m22()) > 1e-6)
        return false;
    const double ratio = rootToDevice.m11() / density;
    const int k = static_cast<int>(std::lround(ratio));
    const QPointF corner = rootToDevice.map(region.topLeft());
    if (k < 1 || std::abs(ratio - k) > 1e-6 || !onPixelEdge(corner.x()) || !onPixelEdge(corner.y())) return false;
    const QPoint origin(static_cast<int>(std::lround(corner.x())), static_cast<int>(std::lround(corner.y())));

    const QPainterPath path = toDevice.map(shape);
    QRect area = path.boundingRect().toAlignedRect() & device->rect();
    if (q.hasClipping()) area &= toDevice.mapRect(q.clipBoundingRect()).toAlignedRect().adjusted(-1, -1, 1, 1);
    if (area.isEmpty()) return true;
    // Whole pixels inside the rectangle, away from the corners' curves: a cross.
    const QRectF d = toDevice.mapRect(shape.boundingRect());
    const double rx = reach * std::abs(toDevice.m11()), ry = reach * std::abs(toDevice.m22());
    const auto pixels = [](double left, double top, double right, double bottom) {
        return QRect(QPoint(static_cast<int>(std::ceil(left)), static_cast<int>(std::ceil(top))),
                     QPoint(static_cast<int>(std::floor(right)) - 1, static_cast<int>(std::floor(bottom)) - 1));
    };
    QRegion inside = QRegion(pixels(d.left(), d.top() + ry, d.right(), d.bottom() - ry)) +
                     pixels(d.left() + rx, d.top(), d.right() - rx, d.bottom());
    inside &= area;
    if (q.hasClipping()) inside &= toDevice.map(q.clipRegion());
    const auto opacity = static_cast<quint32>(std::lround(std::clamp(q.opacity(), 0.0, 1.0) * 256));
    for (const QRect& r : inside) PixelRows::layEnlargedOver(copy, k, origin, *device, r, opacity);

    // The edges and corners: the enlarged copy in each rectangle, cut to the shape's coverage,
    // laid down by the painter (within its clip, at its opacity).
    q.save();
    q.resetTransform();
    for (const QRect& r : QRegion(area) - inside) {
        QImage part(r.size(), QImage::Format_ARGB32_Premultiplied);
        PixelRows::writeEnlarged(copy, k, origin - r.topLeft(), part, part.rect());
        QImage coverage(r.size(), QImage::Format_Alpha8);
        coverage.fill(0);
        {
            QPainter m(&coverage);
            m.setRenderHint(QPainter::Antialiasing, true);
            m.translate(-r.x(), -r.y());
            m.fillPath(path, Qt::black);
        }
        for (int y = 0; y < r.height(); ++y) {
            auto* row = reinterpret_cast<quint32*>(part.scanLine(y));
            const uchar* cover = coverage.constScanLine(y);
            for (int x = 0; x < r.width(); ++x) row[x] = PixelRows::between(0, row[x], cover[x] + (cover[x] >> 7));
        }
        q.drawImage(r.topLeft(), part);
    }
    q.restore();
    return true;
}

void LayerRenderer::drawPane(QPainter& q, const GlassEntry& entry, const Node& n, const GlassLayer& glass,
                             bool shapedClip) {
    const QRectF rect = n.state.bounds;
    const QPainterPath shape = roundedRectPath(rect, glass.cornerRadius(), glass.cornerCurve());
    // The corners' curves keep within 1.6 radii of the corner along each edge.
    if (!entry.image.isNull() && !fillEnlarged(q, entry.image, entry.region, entry.density, n.world.inverted(), shape,
                                               1.6 * std::max(glass.cornerRadius(), 0.0) + 1, shapedClip)) {
        // The copy lies in the root's space; the brush maps it into the layer's.
        QBrush brush(entry.image);
        brush.setTransform(QTransform::fromScale(1 / entry.density, 1 / entry.density) *
                           QTransform::fromTranslate(entry.region.x(), entry.region.y()) * n.world.inverted());
        q.fillPath(shape, brush);
    } else if (entry.image.isNull() && glass.tintColor().alpha() > 0) {
        q.fillPath(shape, glass.tintColor());
    }
    if (entry.rim.isNull()) return;
    // The rim's picture has a transparent margin, so that its outer line fades into the pixels
    // the pane's edge covers in part without Qt's antialiased (and much slower) path for a scaled
    // picture.
    const double sx = rect.width() / (entry.rim.width() - 2 * rimMargin),
                 sy = rect.height() / (entry.rim.height() - 2 * rimMargin);
    const QRectF within = rect.adjusted(-rimMargin * sx, -rimMargin * sy, rimMargin * sx, rimMargin * sy);
    // The rim laid down as a whole, but only within the device pixels around its edges and
    // corners: the same pixels, without working through its transparent middle.
    const QTransform world = q.worldTransform();
    QRegion region;
    if (entry.rimPieces.empty()) region = world.mapRect(within).toAlignedRect();
    for (const QRect& piece : entry.rimPieces) {
        const QRectF points(rect.x() + piece.x() * sx, rect.y() + piece.y() * sy, piece.width() * sx,
                            piece.height() * sy);
        region += world.mapRect(points).toAlignedRect().adjusted(-rimMargin - 1, -rimMargin - 1, rimMargin + 1,
                                                                 rimMargin + 1);
    }
    // A rectangle at a time: Qt works through the whole picture for a clip of several.
    const bool antialiased = q.testRenderHint(QPainter::Antialiasing);
    q.setRenderHint(QPainter::Antialiasing, false);
    for (const QRect& r : region) {
        q.save();
        q.resetTransform();
        q.setClipRect(r, Qt::IntersectClip);
        q.setWorldTransform(world);
        q.drawImage(within, entry.rim);
        q.restore();
    }
    q.setRenderHint(QPainter::Antialiasing, antialiased);
}

std::vector<QRect> LayerRenderer::rimPieces(const GlassLayer& glass, QSizeF size, double density) {
    const QSize pixels(static_cast<int>(std::ceil(size.width() * density)),
                       static_cast<int>(std::ceil(size.height() * density)));
    if (pixels.isEmpty() || !(density > 0)) return {};
    // The rim's strokes keep within four points of the edges (its line and the glow inside it),
    // and its corners within the corner curve's reach (at most 1.6 radii along each edge) of the
    // corner.
    const int edge = static_cast<int>(std::ceil(5 * density));
    const int corner = static_cast<int>(std::ceil((1.6 * std::max(glass.cornerRadius(), 0.0) + 5) * density));
    const int w = pixels.width(), h = pixels.height();
    if (2 * corner >= w || 2 * corner >= h) return {};
    return {
        {0, 0, w, edge},
        {0, h - edge, w, edge},
        {0, 0, edge, h},
        {w - edge, 0, edge, h},  // the edges
        {0, 0, corner, corner},
        {w - corner, 0, corner, corner},  // the corners
        {0, h - corner, corner, corner},
        {w - corner, h - corner, corner, corner},
    };
}

void LayerRenderer::composePane(GlassEntry& entry, const Node& n, const GlassLayer& glass, double pixelsPerPoint) {
    const QRectF rect = n.state.bounds;
    const QTransform toDevice = n.world * QTransform::fromScale(pixelsPerPoint, pixelsPerPoint);
    const QRect pixels = toDevice.mapRect(rect).toAlignedRect();
    entry.pane = QImage();
    if (pixels.isEmpty() || rect.isEmpty()) return;
    QImage pane = LargeImage::make(pixels.size(), QImage::Format_ARGB32_Premultiplied);
    pane.fill(Qt::transparent);
    {
        QPainter q(&pane);
        q.setRenderHint(QPainter::Antialiasing, true);
        q.setRenderHint(QPainter::SmoothPixmapTransform, true);
        q.setWorldTransform(toDevice * QTransform::fromTranslate(-pixels.x(), -pixels.y()));
        drawPane(q, entry, n, glass, false);
    }
    entry.pane = std::move(pane);
    entry.paneRect = QRectF(pixels.x() / pixelsPerPoint, pixels.y() / pixelsPerPoint, pixels.width() / pixelsPerPoint,
                            pixels.height() / pixelsPerPoint);
}

void LayerRenderer::paintGlass(const Target& target, const Node& n, const GlassLayer& glass, const QTransform& world,
                               double opacity) {
    QPainter& p = target.painter;
    p.setOpacity(opacity);
    if (const GlassEntry* entry = n.glass; entry && !entry->pane.isNull()) {
        p.setWorldTransform(entry->paneMove * target.base);
        p.setRenderHint(QPainter::Antialiasing, false);
        drawImagePart(p, entry->paneRect, entry->pane, entry->pane.rect());
        p.setRenderHint(QPainter::Antialiasing, true);
    } else if (entry && !n.state.bounds.isEmpty()) {
        p.setWorldTransform(world);
        drawPane(p, *entry, n, glass, target.shapedClip);
    } else if (glass.tintColor().alpha() > 0 && !n.state.bounds.isEmpty()) {
        p.setWorldTransform(world);
        p.fillPath(roundedRectPath(n.state.bounds, glass.cornerRadius(), glass.cornerCurve()), glass.tintColor());
    }
}

QImage LayerRenderer::drawRim(const GlassLayer& glass, QSizeF size, double density, const std::vector<QRect>& pieces) {
    const QColor rim = glass.rimColor();
    const QSize pixels(static_cast<int>(std::ceil(size.width() * density)),
                       static_cast<int>(std::ceil(size.height() * density)));
    if (rim.alpha() == 0 || pixels.isEmpty() || !(density > 0)) return {};
    QImage image = LargeImage::make(pixels + QSize(2 * rimMargin, 2 * rimMargin), QImage::Format_ARGB32_Premultiplied);
    // Only the pieces (and the few pixels around them that smooth scaling reads, the margin
    // among them) are ever drawn from: a pane that grows draws its rim anew every frame, and its
    // middle is most of it.
    QRegion region;
    for (const QRect& piece : pieces)
        region += piece.translated(rimMargin, rimMargin)
                      .adjusted(-rimMargin - 3, -rimMargin - 3, rimMargin + 3, rimMargin + 3)
                      .intersected(image.rect());
    if (pieces.empty()) {
        image.fill(Qt::transparent);
    } else {
        for (const QRect& rect : region) {
            for (int y = rect.top(); y <= rect.bottom(); ++y) {
                auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
                std::fill(row + rect.left(), row + rect.right() + 1, 0u);
            }
        }
    }
    QPainter p(&image);
    if (!pieces.empty()) p.setClipRegion(region);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.translate(rimMargin, rimMargin);
    p.scale(density, density);
    const QRectF rect(QPointF(0, 0), size);
    // A soft rim: bright along the top, faint down the sides, a little light again at the bottom.
    const auto faded = [&](double f) {
        QColor c = rim;
        c.setAlphaF(static_cast<float>(rim.alphaF() * f));
        return c;
    };
    QLinearGradient gradient(rect.topLeft(), rect.bottomLeft());
    gradient.setColorAt(0, faded(1));
    gradient.setColorAt(0.35, faded(0.3));
    gradient.setColorAt(0.8, faded(0.2));
    gradient.setColorAt(1, faded(0.55));
    const double w = std::min({1.0, rect.width() / 4, rect.height() / 4});
    const QRectF inset = rect.adjusted(w / 2, w / 2, -w / 2, -w / 2);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QBrush(gradient), w));
    p.drawPath(roundedRectPath(inset, std::max(glass.cornerRadius() - w / 2, 0.0), glass.cornerCurve()));
    // A faint glow just inside the rim.
    const double g = std::min({3.0, rect.width() / 4, rect.height() / 4});
    const QRectF glowRect = rect.adjusted(w + g / 2, w + g / 2, -w - g / 2, -w - g / 2);
    QLinearGradient glow(rect.topLeft(), rect.bottomLeft());
    glow.setColorAt(0, faded(0.18));
    glow.setColorAt(0.5, faded(0.04));
    glow.setColorAt(1, faded(0.1));
    p.setPen(QPen(QBrush(glow), g));
    p.drawPath(roundedRectPath(glowRect, std::max(glass.cornerRadius() - w - g / 2, 0.0), glass.cornerCurve()));
    return image;
}

}  // namespace kestrane
