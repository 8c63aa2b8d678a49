// What each drawing of the frame shows and where, and so where the frame differs from the image
// painted last: the damage a partial repaint covers, and what that image shows afterwards.
#include "animation/LayerRenderer.h"
#include "animation/LayerRenderer_p.h"

#include <QRegion>

#include <algorithm>
#include <utility>

namespace kestrane {

namespace {

// Changed parts of a strip closer than this many pixels are painted as one.
constexpr int mergedGap = 48;
// Past this share of the picture, a change is painted whole.
constexpr double wholeShare = 0.4;

}  // namespace

// Damage

const LayerRenderer::Drawings& LayerRenderer::drawings(double scale, QSize pixels) {
    Snapshot& s = *snapshot_;
    if (s.drawings && s.scale == scale && s.pixels == pixels) return *s.drawings;
    s.drawings = drawingsOf(scale, pixels);
    s.scale = scale;
    s.pixels = pixels;
    return *s.drawings;
}

LayerRenderer::Drawings LayerRenderer::drawingsOf(double scale, QSize pixels) const {
    const auto& nodes = snapshot_->nodes;
    Drawings result;
    result.reserve(nodes.size());
    // What the layers above a node do to its drawing: clip it, or gather it into a group.
    std::vector<std::uint64_t> above(nodes.size(), 0);
    const auto look = [&](Hash& h, const Node& n) {
        const Layer& layer = *n.layer;
        h.mix(n.layer);
        h.mix(layer.revision());
        h.mix(n.world);
        h.mix(n.alpha);
        h.mix(n.state.bounds);
        h.mix(n.blur);
        h.mix(static_cast<std::uint64_t>(n.group));
        if (n.mask >= 0) {
            const Node& m = nodes[static_cast<std::size_t>(n.mask)];
            h.mix(m.layer->treeRevision());
            h.mix(m.world);
        }
        if (layer.hasAnimations())
            if (auto fade = layer.contentsFade(snapshot_->mediaTime)) h.mix(fade->progress);
    };
    const QRect image(QPoint(0, 0), pixels);
    // Antialiased edges reach a pixel or so beyond.
    const auto toPixels = [&](const QRectF& r) {
        if (r.isEmpty()) return QRect();
        return QRectF(r.x() * scale, r.y() * scale, r.width() * scale, r.height() * scale)
                   .toAlignedRect()
                   .adjusted(-2, -2, 2, 2) &
               image;
    };
    const auto source = [&](const Node& n) { return n.glassLayer ? toPixels(glassSource(n, *n.glassLayer)) : QRect(); };
    const Layer* before = nullptr;
    const auto add = [&](const Node& n, Hash& h, const QRectF& area, const QRect& beneath) {
        // A drawing that moves up or down the painting order changes what it covers.
        h.mix(before);
        before = n.layer;
        const QRect pixelArea = toPixels(area);
        if (!pixelArea.isEmpty()) result[n.layer] = {h.value, pixelArea, beneath};
    };
    for (int i = 0; i < static_cast<int>(nodes.size());) {
        const Node& n = nodes[static_cast<std::size_t>(i)];
        if (!n.shown || n.isMask) {
            i = std::max(n.end, i + 1);
            continue;
        }
        Hash h;
        h.mix(above[static_cast<std::size_t>(i)]);
        look(h, n);
        // Drawn apart and laid down as one: its whole tree is one drawing.
        if (n.blur > 0 || n.mask >= 0) {
            QRect beneath = source(n);
            for (int j = n.children; j < n.end; ++j) {
                const Node& d = nodes[static_cast<std::size_t>(j)];
                h.mix(static_cast<std::uint64_t>(d.shown));
                if (!d.shown) continue;
                look(h, d);
                beneath |= source(d);
            }
            add(n, h, n.extent & n.clip, beneath);
            i = n.end;
            continue;
        }
        if (n.children < n.end && (n.layer->masksToBounds() || n.group)) {
            Hash below;
            below.mix(above[static_cast<std::size_t>(i)]);
            below.mix(n.layer);
            below.mix(n.world);
            below.mix(n.state.bounds);
            below.mix(n.layer->cornerRadius());
            below.mix(static_cast<std::uint64_t>(n.layer->cornerCurve()));
            below.mix(static_cast<std::uint64_t>(n.group));
            std::fill(above.begin() + n.children, above.begin() + n.end, below.value);
        } else if (n.children < n.end) {
            std::fill(above.begin() + n.children, above.begin() + n.end, above[static_cast<std::size_t>(i)]);
        }
        if (!n.drawn.isEmpty()) add(n, h, n.drawn | (n.world.mapRect(n.state.bounds) & n.clip), source(n));
        ++i;
    }
    return result;
}

QRegion LayerRenderer::damage(const Layer& root, QSize pixels, double scale, double mediaTime) {
    const QRect whole(QPoint(0, 0), pixels);
    if (pixels.isEmpty() || !(scale > 0)) return {};
    if (pixels != shownPixels_ || scale != shownScale_) return whole;
    takeSnapshot(root, mediaTime, QRectF(0, 0, pixels.width() / scale, pixels.height() / scale));
    const std::vector<QRect> changed = changes(drawings(scale, pixels));
    // Few rectangles per strip: the changed rows of the strip, across where anything changed
    // with gaps of more than a little between (each rectangle costs its clip and its flush).
    std::vector<QRect> strips;
    std::vector<std::pair<int, int>> spans;
    for (int top = 0; top < pixels.height(); top += stripRows) {
        const QRect strip(0, top, pixels.width(), stripRows);
        spans.clear();
        QRect rows;
        for (const QRect& r : changed) {
            const QRect part = r & strip;
            if (part.isEmpty()) continue;
            spans.emplace_back(part.left(), part.right() + 1);
            rows |= part;
        }
        if (spans.empty()) continue;
        std::sort(spans.begin(), spans.end());
        int from = spans.front().first, to = spans.front().second;
        for (const auto& [left, right] : spans) {
            if (left > to + mergedGap) {
                strips.emplace_back(from, rows.top(), to - from, rows.height());
                from = left;
            }
            to = std::max(to, right);
        }
        strips.emplace_back(from, rows.top(), to - from, rows.height());
    }
    // Painting much of the window in parts costs more than painting it whole.
    double area = 0;
    for (const QRect& r : strips) area += static_cast<double>(r.width()) * r.height();
    if (area > wholeShare * pixels.width() * pixels.height()) return whole;
    QRegion region;
    region.setRects(strips.data(), static_cast<int>(strips.size()));
    return region & whole;
}

std::vector<QRect> LayerRenderer::changes(const Drawings& now) const {
    std::vector<QRect> changed;
    for (const auto& [layer, drawing] : now) {
        const auto it = shown_.find(layer);
        if (it == shown_.end()) {
            changed.push_back(drawing.area);
        } else if (it->second.look != drawing.look || it->second.area != drawing.area) {
            changed.push_back(it->second.area);
            changed.push_back(drawing.area);
        }
    }
    for (const auto& [layer, drawing] : shown_)
        if (!now.contains(layer)) changed.push_back(drawing.area);
    // Glass blurs what lies beneath it, beyond its own edges too.
    const std::size_t drawn = changed.size();
    for (const auto& [layer, drawing] : now)
        if (intersects(changed, drawn, drawing.source)) changed.push_back(drawing.area);
    return changed;
}

bool LayerRenderer::intersects(const std::vector<QRect>& rects, std::size_t count, const QRect& rect) {
    if (rect.isEmpty()) return false;
    return std::any_of(rects.begin(), rects.begin() + static_cast<std::ptrdiff_t>(count),
                       [&](const QRect& r) { return r.intersects(rect); });
}

bool LayerRenderer::remember(double scale, QSize pixels, const QRegion& painted) {
    const Drawings& now = drawings(scale, pixels);
    if (painted.isEmpty()) {
        shown_ = now;
        shownPixels_ = pixels;
        shownScale_ = scale;
        return false;
    }
    // Part of an image of another size: what the rest shows is not known, the next damage is all.
    if (pixels != shownPixels_ || scale != shownScale_) {
        forgetShown();
        return true;
    }
    const std::vector<QRect> changed = changes(now);
    // A drawing painted only in part still shows as it was elsewhere: it stays as it was, so
    // that the next damage covers it whole.
    const auto covered = [&](const QRect& rect) { return (QRegion(rect) - painted).isEmpty(); };
    bool pending = false;
    Drawings next;
    next.reserve(now.size());
    for (const auto& [layer, drawing] : now) {
        const auto it = shown_.find(layer);
        const bool same = it != shown_.end() && it->second.look == drawing.look && it->second.area == drawing.area;
        if (same || (covered(drawing.area) && (it == shown_.end() || covered(it->second.area)))) {
            next.emplace(layer, drawing);
        } else {
            pending = true;
            if (it != shown_.end()) next.emplace(layer, it->second);
        }
    }
    for (const auto& [layer, drawing] : shown_) {
        if (now.contains(layer) || covered(drawing.area)) continue;
        pending = true;
        next.emplace(layer, drawing);
    }
    // Glass over a change that was not painted whole still shows what lay beneath before: it
    // is marked changed, for the next damage.
    for (auto& [layer, drawing] : next) {
        if (covered(drawing.area) || !intersects(changed, changed.size(), drawing.source)) continue;
        drawing.look = 0;
        pending = true;
    }
    shown_ = std::move(next);
    return pending;
}

}  // namespace kestrane
