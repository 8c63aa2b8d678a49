// The layer renderer's frame: the snapshot of the tree and its groups, the entry points that
// paint it (whole, or in bands on the pool's threads), and the walk that paints each layer:
// background, contents and their fades, text, sublayers, border, and trees drawn apart for
// their opacity, mask or blur. Glass, shared blurs and damage have files of their own.
#include "animation/LayerRenderer.h"
#include "animation/LayerRenderer_p.h"
#include "imaging/LargeImage.h"
#include "imaging/OnThreads.h"

#include "animation/Animator.h"
#include "animation/CornerPath.h"
#include "animation/GlassLayer.h"
#include "animation/TextLayer.h"
#include "imaging/GaussianBlur.h"

#include <QPainterPath>
#include <QRegion>
#include <QThread>
#include <QThreadPool>

#include <algorithm>
#include <atomic>
#include <climits>
#include <cmath>
#include <optional>
#include <utility>

namespace kestrane {

namespace {

QRectF contentsRect(const QRectF& bounds, QSizeF image, Layer::ContentsGravity gravity) {
    if (gravity == Layer::ContentsGravity::resize || image.isEmpty()) return bounds;
    const double sx = bounds.width() / image.width();
    const double sy = bounds.height() / image.height();
    const double s = gravity == Layer::ContentsGravity::resizeAspect ? std::min(sx, sy) : std::max(sx, sy);
    const QSizeF size(image.width() * s, image.height() * s);
    return QRectF(bounds.center().x() - size.width() / 2, bounds.center().y() - size.height() / 2, size.width(),
                  size.height());
}

constexpr double invisible = 1.0 / 512;
// Clips nothing.
const QRectF everywhere(-1e9, -1e9, 2e9, 2e9);

// Around every place where two of the rectangles overlap; empty where none do.
QRectF overlapOf(std::vector<QRectF>& rects) {
    std::sort(rects.begin(), rects.end(), [](const QRectF& a, const QRectF& b) { return a.left() < b.left(); });
    QRectF overlap;
    for (std::size_t i = 0; i < rects.size(); ++i)
        for (std::size_t j = i + 1; j < rects.size() && rects[j].left() < rects[i].right(); ++j)
            if (rects[j].top() < rects[i].bottom() && rects[i].top() < rects[j].bottom())
                overlap |= rects[i] & rects[j];
    return overlap;
}

// The smallest rectangle that holds every pixel of the image that is not fully transparent.
QRect opaqueRect(const QImage& source) {
    // A picture without alpha (a grab of the screen) is opaque everywhere: converting it to find
    // that out cost a whole copy of it, in the first frame.
    if (!source.hasAlphaChannel()) return source.rect();
    const QImage image =
        source.format() == QImage::Format_ARGB32_Premultiplied || source.format() == QImage::Format_ARGB32
            ? source
            : source.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // Each row is looked at from both ends only as far as the columns already known to hold
    // something, and between them only until a visible pixel: an icon's rows cost about their
    // transparent margins, not their width.
    const int w = image.width(), h = image.height();
    int top = h, bottom = -1, left = w, right = -1;
    const auto visible = [](QRgb pixel) { return qAlpha(pixel) != 0; };
    for (int y = 0; y < h; ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        int first = 0;
        while (first < left && !visible(row[first])) ++first;
        if (first == w) continue;  // nothing known yet, and nothing in this row
        int last = w - 1;
        while (last > right && last > first && !visible(row[last])) --last;
        const bool beyond = first < left || last > right;
        if (!beyond && !std::any_of(row + left, row + right + 1, visible)) continue;
        top = std::min(top, y);
        bottom = y;
        left = std::min(left, first);
        right = std::max(right, last);
    }
    if (bottom < 0) return {};
    // One transparent pixel around it keeps smooth scaling at the edges exactly as it was.
    return QRect(QPoint(left, top), QPoint(right, bottom)).adjusted(-1, -1, 1, 1).intersected(image.rect());
}

}  // namespace

double LayerRenderer::scaleOf(const QTransform& world) { return std::sqrt(std::abs(world.determinant())); }

bool LayerRenderer::onPixelEdge(double v) { return std::abs(v - std::round(v)) < 1e-3; }

void LayerRenderer::drawImagePart(QPainter& p, const QRectF& full, const QImage& image, const QRect& source) {
    if (source.isEmpty()) return;
    const double sx = full.width() / image.width(), sy = full.height() / image.height();
    const QRectF target(full.x() + source.x() * sx, full.y() + source.y() * sy, source.width() * sx,
                        source.height() * sy);
    const QTransform& m = p.worldTransform();
    if (m.type() <= QTransform::TxScale) {
        const QRectF device = m.mapRect(target);
        const double dpr = p.device() ? p.device()->devicePixelRatioF() : 1.0;
        if (dpr == 1 && std::abs(device.width() - source.width()) < 1e-3 &&
            std::abs(device.height() - source.height()) < 1e-3 && onPixelEdge(device.x()) && onPixelEdge(device.y())) {
            p.save();
            p.resetTransform();
            // A target of the source's own size in pixels, whatever the image's pixel ratio.
            p.drawImage(QRectF(QPointF(std::round(device.x()), std::round(device.y())), QSizeF(source.size())), image,
                        QRectF(source));
            p.restore();
            return;
        }
    }
    p.drawImage(target, image, QRectF(source));
}

LayerRenderer::LayerRenderer() : caches_(std::make_unique<Caches>()) {}
LayerRenderer::~LayerRenderer() = default;

void LayerRenderer::clearCache() {
    caches_->blur.clear();
    caches_->glass.clear();
    caches_->sharedBlurs.clear();
    caches_->enlarged.clear();
    caches_->spares.clear();
    beneathBands_.clear();
    sourceBands_.clear();
    bands_.clear();
    forgetShown();
}

void LayerRenderer::forgetShown() {
    shown_.clear();
    shownPixels_ = QSize();
}

// Snapshot

void LayerRenderer::takeSnapshot(const Layer& root, double mediaTime, const QRectF& window) {
    if (!snapshot_) snapshot_ = std::make_shared<Snapshot>();
    Snapshot& s = *snapshot_;
    // Nothing changed since the damage of this frame was worked out.
    if (s.root == &root && s.changes == Animator::changes() && s.mediaTime == mediaTime && s.window == window &&
        !s.nodes.empty()) {
        statistics_.layers = static_cast<int>(s.nodes.size());
        statistics_.skipped = s.skipped;
        return;
    }
    for (auto& [key, entry] : caches_->opaque) entry.used = false;
    s.nodes.clear();
    s.window = window;
    s.mediaTime = mediaTime;
    s.root = &root;
    s.changes = Animator::changes();
    s.drawings.reset();
    statistics_.skipped = 0;
    visit(root, -1, QTransform(), window, mediaTime);
    s.skipped = statistics_.skipped;
    statistics_.layers = static_cast<int>(snapshot_->nodes.size());
    std::erase_if(caches_->opaque, [](const auto& item) { return !item.second.used; });
    decideGroups();
}

int LayerRenderer::visit(const Layer& layer, int parent, const QTransform& parentWorld, const QRectF& clip, double t) {
    auto& nodes = snapshot_->nodes;
    const int index = static_cast<int>(nodes.size());
    nodes.emplace_back();
    {
        Node& n = nodes.back();
        n.layer = &layer;
        n.end = index + 1;
        if (layer.isHidden()) return index;
        n.state = layer.presentation(t);
        n.opacity = std::clamp(n.state.opacity, 0.0, 1.0);
        n.alpha = n.opacity * (parent >= 0 ? nodes[static_cast<std::size_t>(parent)].alpha : 1.0);
        n.world = n.state.toSuperlayer() * parentWorld;
        if (n.opacity < invisible || !n.world.isInvertible()) return index;
        // A tree that does not animate shows where its model says: when none of it can show,
        // it is left out without a look at its sublayers.
        if (!layer.treeHasAnimations()) {
            const QRectF extent = layer.treeExtent();
            if (extent.isEmpty() || !n.world.mapRect(extent).intersects(clip)) {
                ++statistics_.skipped;
                return index;
            }
        }
        for (const auto& f : n.state.filters) n.blur += std::max(f.inputRadius, 0.0);
        n.glassLayer = dynamic_cast<const GlassLayer*>(&layer);
        n.clip = clip;
        if (const QImage& contents = layer.contents(); !contents.isNull()) {
            OpaqueEntry& entry = caches_->opaque[contents.cacheKey()];
            if (!entry.measured) {
                entry.rect = opaqueRect(contents);
                entry.measured = true;
            }
            entry.used = true;
            n.opaque = entry.rect;
        }
        const QRectF own = layer.drawnRect();
        if (!own.isEmpty()) n.drawn = n.world.mapRect(own) & clip;
    }
    const QTransform world = nodes[static_cast<std::size_t>(index)].world;
    const QRectF bounds = world.mapRect(nodes[static_cast<std::size_t>(index)].state.bounds);
    QRectF inner = layer.masksToBounds() ? clip & bounds : clip;
    // What lies just outside still blurs into view.
    if (const double blur = nodes[static_cast<std::size_t>(index)].blur; blur > 0) {
        const double reach = 3 * blur * scaleOf(world);
        inner.adjust(-reach, -reach, reach, reach);
    }

    int mask = -1;
    if (const auto& m = layer.mask()) {
        mask = visit(*m, index, world, everywhere, t);
        nodes[static_cast<std::size_t>(mask)].isMask = true;
    }
    nodes[static_cast<std::size_t>(index)].children = static_cast<int>(nodes.size());
    QRectF content = nodes[static_cast<std::size_t>(index)].drawn;
    for (const auto& sub : layer.sublayers()) {
        const int child = visit(*sub, index, world, inner, t);
        const Node& c = nodes[static_cast<std::size_t>(child)];
        if (c.shown && !c.extent.isEmpty()) content |= c.extent;
    }

    Node& n = nodes[static_cast<std::size_t>(index)];
    n.mask = mask;
    n.end = static_cast<int>(nodes.size());
    if (layer.masksToBounds()) content &= bounds;
    if (mask >= 0) {
        const Node& m = nodes[static_cast<std::size_t>(mask)];
        content = m.shown ? content & m.extent : QRectF();
    }
    n.content = content;
    n.extent = content;
    if (n.blur > 0 && !content.isEmpty()) {
        const double reach = 3 * n.blur * scaleOf(world);
        n.extent.adjust(-reach, -reach, reach, reach);
    }
    n.shown = !n.extent.isEmpty() && n.extent.intersects(clip);
    if (!n.shown) ++statistics_.skipped;
    return index;
}

void LayerRenderer::decideGroups() {
    auto& nodes = snapshot_->nodes;
    std::vector<QRectF> rects;
    for (Node& n : nodes) {
        if (!n.shown || n.opacity >= 1 || n.isMask) continue;
        if (n.children >= n.end) continue;
        // Opacity multiplied down the tree shows the same as a group unless two things drawn
        // below it overlap.
        rects.clear();
        if (!n.drawn.isEmpty()) rects.push_back(n.drawn);
        for (int j = n.children; j < n.end;) {
            const Node& d = nodes[static_cast<std::size_t>(j)];
            if (!d.shown || d.isMask) {
                j = d.end;
                continue;
            }
            // Whatever is drawn apart below counts as one drawing.
            if (d.blur > 0 || d.mask >= 0) {
                rects.push_back(d.extent);
                j = d.end;
                continue;
            }
            if (!d.drawn.isEmpty()) rects.push_back(d.drawn);
            ++j;
        }
        n.overlap = overlapOf(rects);
        n.group = !n.overlap.isEmpty();
    }
}

void LayerRenderer::prepare(double pixelsPerPoint, std::optional<QSize> device) {
    for (auto& [layer, entry] : caches_->glass) entry.used = false;
    for (auto& [layer, entry] : caches_->sharedBlurs) entry.used = false;
    pixelsPerPoint_ = pixelsPerPoint;
    auto& nodes = snapshot_->nodes;
    // In painting order: a blurred tree once it is whole (its end), a glass layer where it lies.
    // A tree that ends where the glass begins comes first, so the glass takes its picture.
    std::vector<std::pair<int, int>> order;  // (2 × place + 1 for glass, node)
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        const Node& n = nodes[i];
        if (!n.shown || n.isMask) {
            if (!n.shown) i = static_cast<std::size_t>(std::max(n.end, static_cast<int>(i) + 1)) - 1;
            continue;
        }
        if (n.glassLayer) order.emplace_back(2 * static_cast<int>(i) + 1, static_cast<int>(i));
    }
    for (std::size_t i = 0; device && i < nodes.size(); ++i) {
        const Node& n = nodes[i];
        // A masked layer is still drawn apart in each band, with whatever is blurred below it.
        if (!n.shown || n.isMask || n.mask >= 0 || n.blur > 0) {
            if (n.shown && !n.isMask && n.mask < 0) order.emplace_back(2 * n.end, static_cast<int>(i));
            i = static_cast<std::size_t>(std::max(n.end, static_cast<int>(i) + 1)) - 1;
        }
    }
    std::sort(order.begin(), order.end());
    for (const auto& [place, index] : order) {
        if (place % 2 == 1)
            prepareGlass(index, pixelsPerPoint);
        else
            prepareBlur(index, pixelsPerPoint, *device);
    }
    std::erase_if(caches_->glass, [](const auto& item) { return !item.second.used; });
    for (auto& [layer, entry] : caches_->sharedBlurs) {
        if (entry.used) continue;
        entry.fadeFrom = entry.fadeTo = QImage();
        for (QImage* image : {&entry.levels.sharp, &entry.levels.middle, &entry.levels.widestEnlarged}) {
            QImage kept = std::move(*image);
            keepSpare(std::move(kept));
        }
    }
    std::erase_if(caches_->sharedBlurs, [](const auto& item) { return !item.second.used; });
}

// Entry points

void LayerRenderer::render(QPainter& painter, const Layer& root, double mediaTime) {
    statistics_ = {};
    const QTransform base = painter.worldTransform();
    const double dpr = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    const QRectF device =
        painter.device() ? QRectF(0, 0, painter.device()->width(), painter.device()->height()) : everywhere;
    const double pixelsPerPoint = scaleOf(base) * dpr;
    takeSnapshot(root, mediaTime, base.isInvertible() ? base.inverted().mapRect(device) : QRectF());
    prepare(pixelsPerPoint, std::nullopt);
    paint(*snapshot_, painter, mediaTime);
}

void LayerRenderer::paint(const Snapshot& snapshot, QPainter& painter, double mediaTime) {
    for (auto& [layer, entry] : caches_->blur) entry.used = false;
    for (auto& [layer, entry] : caches_->enlarged) entry.used = false;
    painting_ = &snapshot;
    mediaTime_ = mediaTime;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    const QTransform base = painter.worldTransform();
    const QRectF device =
        painter.device() ? QRectF(0, 0, painter.device()->width(), painter.device()->height()) : everywhere;
    if (base.isInvertible() && !snapshot.nodes.empty()) {
        QRectF visible = base.inverted().mapRect(device) & snapshot.window;
        if (painter.hasClipping()) visible &= painter.clipBoundingRect();
        const Target target{painter, base, visible};
        paintNode(target, 0, painter.opacity(), INT_MAX);
    }
    painter.restore();
    painting_ = nullptr;
    std::erase_if(caches_->blur, [](const auto& item) { return !item.second.used; });
    std::erase_if(caches_->enlarged, [](const auto& item) { return !item.second.used; });
}

bool LayerRenderer::renderInto(QImage& image, const Layer& root, double scale, double mediaTime, const QColor& clear,
                               const QRegion& only) {
    if (image.isNull()) return false;
    if (image.format() != QImage::Format_ARGB32_Premultiplied)
        image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const QRegion painted = only & image.rect();
    const bool partly = !only.isEmpty() && !(QRegion(image.rect()) - painted).isEmpty();
    if (!only.isEmpty() && painted.isEmpty()) return false;
    statistics_ = {};
    const QRectF window(0, 0, image.width() / scale, image.height() / scale);
    takeSnapshot(root, mediaTime, window);
    prepare(scale, image.size());

    // Painted in strips low enough that Qt does not split a fill across its own threads: that
    // would leave a frame to two thread pools that wait on each other. Each strip keeps its own
    // blurred images; the threads take strips as they come free.
    const int strips = (image.height() + stripRows - 1) / stripRows;
    QThreadPool* pool = QThreadPool::globalInstance();
    const int wanted = maximumBands_ > 0 ? maximumBands_ : std::min(QThread::idealThreadCount(), 8);
    // Never from inside the pool: that could wait on itself.
    const int threads = pool->contains(QThread::currentThread()) ? 1 : std::clamp(wanted, 1, strips);
    while (static_cast<int>(bands_.size()) < strips) bands_.push_back(std::make_unique<LayerRenderer>());
    bands_.resize(static_cast<std::size_t>(strips));

    uchar* bits = image.bits();
    const qsizetype bytesPerLine = image.bytesPerLine();
    const Snapshot& snapshot = *snapshot_;
    std::atomic<int> next = 0;
    const auto paintStrips = [&, bits, bytesPerLine] {
        for (int index = next++; index < strips; index = next++) {
            const int top = index * stripRows;
            const int rows = std::min(stripRows, image.height() - top);
            LayerRenderer& renderer = *bands_[static_cast<std::size_t>(index)];
            renderer.statistics_ = {};
            const QRegion part =
                partly ? (painted & QRect(0, top, image.width(), rows)).translated(0, -top) : QRegion();
            if (partly && part.isEmpty()) continue;
            QImage band(bits + top * bytesPerLine, image.width(), rows, bytesPerLine,
                        QImage::Format_ARGB32_Premultiplied);
            if (clear.isValid() && !partly) {
                band.fill(clear);
            } else if (clear.isValid()) {
                const QRgb pixel = qPremultiply(clear.rgba());
                for (const QRect& r : part)
                    for (int y = r.top(); y <= r.bottom(); ++y) {
                        auto* row = reinterpret_cast<QRgb*>(band.scanLine(y));
                        std::fill(row + r.left(), row + r.right() + 1, pixel);
                    }
            }
            QPainter painter(&band);
            if (partly) painter.setClipRegion(part);
            painter.translate(0, -top);
            painter.scale(scale, scale);
            renderer.deviceOrigin_ = QPoint(0, top);
            renderer.pixelsPerPoint_ = scale;
            renderer.paint(snapshot, painter, mediaTime);
        }
    };
    onThreads(*pool, threads, paintStrips);
    for (const auto& band : bands_) {
        statistics_.groups += band->statistics_.groups;
        statistics_.blurs += band->statistics_.blurs;
    }
    return remember(scale, image.size(), partly ? painted : QRegion());
}

QImage LayerRenderer::renderImage(const Layer& root, QSize pixels, double scale, double mediaTime,
                                  const QColor& background) {
    QImage image = LargeImage::make(pixels, QImage::Format_ARGB32_Premultiplied);
    renderInto(image, root, scale, mediaTime, background.isValid() ? background : QColor(Qt::transparent));
    return image;
}

// Painting

bool LayerRenderer::paintNode(const Target& target, int index, double parentOpacity, int stop) {
    if (index >= stop) return true;
    const Node& n = painting_->nodes[static_cast<std::size_t>(index)];
    const bool stopsInside = stop < n.end;
    if (!n.shown || !n.extent.intersects(target.visible) || (target.beneathGlass && n.glassLayer)) return stopsInside;
    const double opacity = parentOpacity * n.opacity;
    if (opacity < invisible) return stopsInside;
    // A tree blurred for all bands is laid down from its picture, also beneath glass: its picture
    // is made before the glass above it takes its copy.
    if (n.shared && stop >= n.end) {
        drawShared(target, n, opacity);
        return false;
    }
    const QTransform world = n.world * target.base;
    // A blurred layer that holds the glass being copied is blurred as a whole, glass included,
    // after the glass took its copy: it is drawn without its blur here.
    const double blur = target.beneathGlass && stopsInside ? 0 : n.blur;
    // A strip where none of a group's drawings overlap shows the same drawn straight, its
    // opacity multiplied down (a fading overlay is drawn apart only in the strips of its panel).
    const bool group = n.group && n.overlap.adjusted(-1, -1, 1, 1).intersects(target.visible);
    if (n.mask >= 0 || blur > 0 || group) return paintApart(target, n, world, opacity, stop, blur);
    return paintBody(target, n, world, opacity, stop);
}

bool LayerRenderer::paintBody(const Target& target, const Node& n, const QTransform& world, double opacity, int stop) {
    QPainter& p = target.painter;
    const Layer& layer = *n.layer;
    const QRectF rect = n.state.bounds;
    const double radius = layer.cornerRadius();
    const Layer::CornerCurve curve = layer.cornerCurve();
    const auto shape = [&] { return roundedRectPath(rect, radius, curve); };

    if (n.glassLayer) paintGlass(target, n, *n.glassLayer, world, opacity);
    p.setWorldTransform(world);
    p.setOpacity(opacity);

    const QColor background = layer.backgroundColor();
    if (background.isValid() && background.alpha() > 0) {
        if (radius > 0)
            p.fillPath(shape(), background);
        else
            p.fillRect(rect, background);
    }

    const bool clips = layer.masksToBounds();
    const QImage& contents = layer.contents();
    std::optional<Layer::ContentsFade> fade;
    if (layer.hasAnimations()) {
        fade = layer.contentsFade(mediaTime_);
        if (fade && (fade->progress >= 1 || (fade->previous.isNull() && contents.isNull()))) fade.reset();
    }
    if (!contents.isNull() || fade) {
        // Aspect-filled contents are always cut to the bounds.
        const bool cut = clips || layer.contentsGravity() == Layer::ContentsGravity::resizeAspectFill;
        if (cut) {
            p.save();
            if (clips && radius > 0)
                p.setClipPath(shape(), Qt::IntersectClip);
            else
                p.setClipRect(rect, Qt::IntersectClip);
        }
        // Antialiased image edges send Qt down its slow path for transformed images, which
        // costs twice as much for a jiggling page; icon edges are transparent anyway.
        p.setRenderHint(QPainter::Antialiasing, false);
        if (fade)
            drawFade(p, layer, rect, world, *fade);
        else
            drawImagePart(p, contentsRect(rect, contents.size(), layer.contentsGravity()), contents, n.opaque);
        p.setRenderHint(QPainter::Antialiasing, true);
        if (cut) p.restore();
    }

    if (const auto* text = dynamic_cast<const TextLayer*>(&layer); text && !text->string().isEmpty())
        drawText(p, *text, rect, clips, radius, curve);

    bool stopped = false;
    if (n.children < n.end) {
        Target inner = target;
        if (clips) {
            p.save();
            inner.shapedClip = inner.shapedClip || radius > 0 || world.type() > QTransform::TxScale;
            if (radius > 0)
                p.setClipPath(shape(), Qt::IntersectClip);
            else
                p.setClipRect(rect, Qt::IntersectClip);
            inner.visible &= n.world.mapRect(rect);
        }
        // The sublayers lie in this layer's coordinates, scrolled by its bounds origin.
        for (int j = n.children; j < n.end; j = painting_->nodes[static_cast<std::size_t>(j)].end) {
            if (paintNode(inner, j, opacity, stop)) {
                stopped = true;
                break;
            }
        }
        if (clips) p.restore();
        p.setWorldTransform(world);
        p.setOpacity(opacity);
    }

    if (!stopped && layer.borderWidth() > 0 && layer.borderColor().alpha() > 0) {
        const double w = layer.borderWidth();
        const QRectF inset = rect.adjusted(w / 2, w / 2, -w / 2, -w / 2);
        p.setPen(QPen(layer.borderColor(), w));
        p.setBrush(Qt::NoBrush);
        p.drawPath(roundedRectPath(inset, std::max(radius - w / 2, 0.0), curve));
    }
    return stopped;
}

bool LayerRenderer::paintApart(const Target& target, const Node& n, const QTransform& world, double opacity, int stop,
                               double blur) {
    QPainter& p = target.painter;
    const Layer& layer = *n.layer;
    const double dpr = p.device() ? p.device()->devicePixelRatioF() : 1.0;
    // The area of the target in device-independent pixels of the painter's device.
    const QRect deviceRect = p.device() ? QRect(0, 0, p.device()->width(), p.device()->height()) : QRect();
    const double blurPixels = blur * scaleOf(world);

    QRectF area = target.base.mapRect(n.content);
    // What lies up to three deviations beyond the target still blurs into it.
    const int reach = static_cast<int>(std::ceil(3 * blurPixels));
    area.adjust(-reach, -reach, reach, reach);
    QRect region = area.toAlignedRect().intersected(deviceRect.adjusted(-reach, -reach, reach, reach));

    // A wide blur keeps no fine detail: draw and blur at a fraction of the resolution and let the
    // final smooth scaling fill in. This keeps a full-window blur within a frame.
    const double sigma = blurPixels * dpr;
    const int reduction = blur > 0 ? std::clamp(static_cast<int>(sigma / 2), 1, 8) : 1;
    if (reduction > 1) {
        // Start on the reduced grid of the whole picture.
        const auto snap = [reduction](int v, int origin) {
            const int global = v + origin;
            const int floored =
                global >= 0 ? global / reduction * reduction : -((-global + reduction - 1) / reduction) * reduction;
            return floored - origin;
        };
        region.setLeft(snap(region.left(), deviceOrigin_.x()));
        region.setTop(snap(region.top(), deviceOrigin_.y()));
        region.setWidth((region.width() + reduction - 1) / reduction * reduction);
        region.setHeight((region.height() + reduction - 1) / reduction * reduction);
    }
    if (region.isEmpty()) return stop < n.end;
    // Outside where its drawings overlap, a group shows the same drawn straight at its opacity:
    // only the overlap is drawn apart (a fading overlay's dimming beside its panel is filled once
    // instead of cleared, filled and laid down).
    if (n.group && blur <= 0 && n.mask < 0 && stop >= n.end && dpr == 1) {
        const QRect overlap = target.base.mapRect(n.overlap).toAlignedRect().adjusted(-1, -1, 1, 1) & region;
        if (overlap != region) {
            const QTransform toRoot = target.base.inverted();
            for (const QRect& part : QRegion(region) - overlap) {
                p.save();
                p.resetTransform();
                p.setClipRect(part, Qt::IntersectClip);
                paintBody(Target{p, target.base, target.visible & toRoot.mapRect(QRectF(part)), target.beneathGlass,
                                 target.shapedClip},
                          n, world, opacity, stop);
                p.restore();
            }
            region = overlap;
            if (region.isEmpty()) return false;
        }
    }

    // A blurred layer whose tree did not change is drawn from the kept image.
    const bool cacheable = blur > 0 && !layer.treeHasAnimations() && stop >= n.end;
    if (cacheable) {
        auto it = caches_->blur.find(&layer);
        if (it != caches_->blur.end() && it->second.revision == layer.treeRevision() && it->second.world == world &&
            it->second.radius == blur && it->second.region == region) {
            it->second.used = true;
            p.save();
            p.resetTransform();
            p.setOpacity(opacity);
            const QImage& kept = it->second.image;
            if (kept.size() == region.size() && dpr == 1)
                p.drawImage(region.topLeft(), kept);
            else
                p.drawImage(QRectF(region), kept);
            p.restore();
            return false;
        }
    }

    const double imageRatio = dpr / reduction;
    const QSize imageSize(static_cast<int>(std::ceil(region.width() * imageRatio)),
                          static_cast<int>(std::ceil(region.height() * imageRatio)));
    // A group drawn frame after frame (a fading overlay) reuses the pixels of the frame before:
    // fresh ones cost the system a cleared page each.
    QImage image = !cacheable && spare_.size() == imageSize
                       ? std::move(spare_)
                       : LargeImage::make(imageSize, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    const QTransform base = target.base * QTransform::fromTranslate(-region.x(), -region.y()) *
                            QTransform::fromScale(imageRatio, imageRatio);
    bool stopped = false;
    {
        QPainter q(&image);
        q.setRenderHint(QPainter::Antialiasing, true);
        q.setRenderHint(QPainter::SmoothPixmapTransform, true);
        const QRectF visible = base.inverted().mapRect(QRectF(image.rect()));
        stopped = paintBody(Target{q, base, visible}, n, n.world * base, 1.0, stop);
        if (n.mask >= 0) {
            QImage maskImage = LargeImage::make(image.size(), QImage::Format_ARGB32_Premultiplied);
            maskImage.fill(Qt::transparent);
            {
                QPainter m(&maskImage);
                m.setRenderHint(QPainter::Antialiasing, true);
                m.setRenderHint(QPainter::SmoothPixmapTransform, true);
                paintNode(Target{m, base, visible}, n.mask, 1.0, INT_MAX);
            }
            q.resetTransform();
            q.setOpacity(1);
            q.setCompositionMode(QPainter::CompositionMode_DestinationIn);
            q.drawImage(QPointF(0, 0), maskImage);
        }
    }
    if (blur > 0) {
        // A glass copy is made before the bands start, while the pool's threads are free to share
        // its blur; a band (the calling thread paints some too) works alone rather than wait for
        // threads busy with other bands.
        GaussianBlur::apply(image, sigma / reduction,
                            target.beneathGlass ? std::min(QThread::idealThreadCount(), 8) : 1);
        ++statistics_.blurs;
    } else if (n.group) {
        ++statistics_.groups;
    }

    // Kept enlarged to the device's pixels, so that this frame and those that follow copy it as
    // it is.
    if (cacheable && reduction > 1 && dpr == 1)
        image = image.scaled(region.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    p.save();
    p.resetTransform();
    p.setOpacity(opacity);
    if (image.size() == region.size() && dpr == 1)
        p.drawImage(region.topLeft(), image);
    else
        p.drawImage(QRectF(region), image);
    p.restore();
    if (cacheable)
        caches_->blur[&layer] = {layer.treeRevision(), world, blur, region, image, true};
    else
        spare_ = std::move(image);
    return stopped;
}

void LayerRenderer::drawFade(QPainter& p, const Layer& layer, const QRectF& rect, const QTransform& world,
                             const Layer::ContentsFade& fade) {
    const QImage& contents = layer.contents();
    const Layer::ContentsGravity gravity = layer.contentsGravity();
    QRectF area;
    if (!fade.previous.isNull()) area = area.united(world.mapRect(contentsRect(rect, fade.previous.size(), gravity)));
    if (!contents.isNull()) area = area.united(world.mapRect(contentsRect(rect, contents.size(), gravity)));
    // Only what the clip to the bounds lets through is worth mixing.
    if (layer.masksToBounds() || gravity == Layer::ContentsGravity::resizeAspectFill)
        area = area.intersected(world.mapRect(rect));
    const QRect deviceRect = p.device() ? QRect(0, 0, p.device()->width(), p.device()->height()) : QRect();
    const QRect region = area.toAlignedRect().intersected(deviceRect);
    if (region.isEmpty()) return;

    // Old and new are mixed apart, so that where both are opaque nothing beneath shows through
    // halfway, and only then laid over what lies beneath. Each is drawn faded on its own and the
    // two are added: Qt's additive mode with an opacity would saturate before fading.
    const double dpr = p.device() ? p.device()->devicePixelRatioF() : 1.0;
    const QSize size(static_cast<int>(std::ceil(region.width() * dpr)),
                     static_cast<int>(std::ceil(region.height() * dpr)));
    const QTransform shifted =
        world * QTransform::fromTranslate(-region.x(), -region.y()) * QTransform::fromScale(dpr, dpr);
    const auto faded = [&](const QImage& image, double opacity) {
        QImage out = LargeImage::make(size, QImage::Format_ARGB32_Premultiplied);
        out.fill(Qt::transparent);
        if (image.isNull()) return out;
        QPainter q(&out);
        q.setRenderHint(QPainter::SmoothPixmapTransform, true);
        q.setWorldTransform(shifted);
        q.setOpacity(opacity);
        q.drawImage(contentsRect(rect, image.size(), gravity), image);
        return out;
    };
    QImage mixed = faded(fade.previous, 1 - fade.progress);
    if (!contents.isNull()) {
        QPainter q(&mixed);
        q.setCompositionMode(QPainter::CompositionMode_Plus);
        q.drawImage(QPointF(0, 0), faded(contents, fade.progress));
    }
    p.save();
    p.resetTransform();
    p.drawImage(QRectF(region), mixed);
    p.restore();
}

void LayerRenderer::drawText(QPainter& p, const TextLayer& layer, const QRectF& rect, bool clips, double radius,
                             Layer::CornerCurve curve) {
    p.save();
    if (clips) {
        if (radius > 0)
            p.setClipPath(roundedRectPath(rect, radius, curve), Qt::IntersectClip);
        else
            p.setClipRect(rect, Qt::IntersectClip);
    }
    // Qt turns points into pixels at the device's resolution; the layer's points are the
    // painter's units, which the world transform already scales.
    QFont font = layer.font();
    const double dpi = p.device() ? p.device()->logicalDpiY() : 72.0;
    font.setPointSizeF(std::max(layer.fontSize(), 0.01) * 72.0 / dpi);
    p.setFont(font);
    p.setPen(layer.foregroundColor());
    int flags = Qt::AlignVCenter | Qt::TextDontClip;
    switch (layer.alignment()) {
    case TextLayer::Alignment::left:
        flags |= Qt::AlignLeft;
        break;
    case TextLayer::Alignment::center:
        flags |= Qt::AlignHCenter;
        break;
    case TextLayer::Alignment::right:
        flags |= Qt::AlignRight;
        break;
    }
    p.drawText(rect, flags, layer.string());
    p.restore();
}

}  // namespace kestrane
