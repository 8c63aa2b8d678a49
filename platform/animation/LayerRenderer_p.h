#pragma once

// What the renderer's files share: the frame's snapshot and what a renderer keeps between frames.

#include "animation/LayerRenderer.h"

#include <QImage>
#include <QRect>
#include <QRectF>
#include <QTransform>

#include <atomic>
#include <bit>
#include <cstdint>
#include <mutex>
#include <optional>
#include <unordered_map>
#include <vector>

namespace kestrane {

// While a blur's radius animates: its tree unblurred and blurred at half and all of the widest
// radius, made once; each frame shows the cross-fade of the two around its radius.
struct LayerRenderer::BlurLevels {
    std::uint64_t key = 0;  // what the tree drew, where, and the widest radius
    double widest = 0;      // the widest level's deviation, in device pixels
    int reduction = 1;      // device pixels per pixel of the blurred levels
    QImage sharp;           // at full resolution
    QImage middle;          // the half level enlarged to full resolution, to fade from the sharp one
    QImage reduced;         // the tree unblurred at the reduction
    QImage half, full;      // at the reduction; the widest made when first shown
    QImage widestEnlarged;  // the widest enlarged to full resolution, when first shown
    bool fresh = false;     // made for the frame before
    bool unsteady = false;  // the tree changed again at once: blurred frame by frame instead
};
// A blurred layer drawn once for all bands of a frame.
struct LayerRenderer::SharedBlur {
    std::uint64_t key = 0;  // what the tree drew, where, and how reduced
    int reduction = 1;      // device pixels per pixel of the images
    QRect pixels;           // the device pixels (of the whole picture) the images cover
    QImage source;          // the tree at full opacity, not blurred
    double sigma = 0;       // of the picture's blur, in its own pixels
    // The source blurred (while the radius animates: at the reduction, made when first needed,
    // by whichever band needs it; see `LayerRenderer::pictureOf`).
    mutable QImage picture;
    mutable std::atomic<bool> pictureOwed = false;
    mutable std::mutex pictureMaking;
    // While the radius animates, what each band lays down: `fadeFrom` faded into `fadeTo` by
    // `fade` in 256ths, both over `pixels` at full resolution; no picture of it is made whole.
    QImage fadeFrom, fadeTo;
    int fade = -1;  // none
    // While the radius animates, the picture is `levelFrom` faded into `levelTo` by `levelFade`
    // (two of the levels, at the reduction).
    QImage levelFrom, levelTo;
    double levelFade = 0;
    bool steady = false;  // the picture is the one of the frame before
    bool used = false;
    BlurLevels levels;
};
// A band's part of a shared blur that stays the same, enlarged to device pixels once, so
// that a blur at rest is copied as it is.
struct LayerRenderer::EnlargedPart {
    qint64 picture = 0;  // the picture's cache key
    QRect device;        // where it lies on the band
    QImage image;
    bool used = false;
};
struct LayerRenderer::BlurEntry {
    std::uint64_t revision = 0;
    QTransform world;
    double radius = 0;
    QRect region;
    QImage image;
    bool used = false;
};
struct LayerRenderer::GlassEntry {
    std::uint64_t signature = 0;
    QRectF region;              // in the root's superlayer space
    double pixelsPerPoint = 0;  // of the picture it was made for
    double density = 0;         // pixels of the image per point: a fraction of the picture's
    QImage image;               // blurred and tinted
    // While the tree beneath fades between its blur levels: each level's copy, blurred but not
    // tinted, by the level's picture, for what else lies beneath (`levelKey`).
    std::uint64_t levelKey = 0;
    std::vector<std::pair<qint64, QImage>> levelCopies;
    // The rim, drawn once for the pane's size, corners, colour and density.
    std::uint64_t rimKey = 0;
    QImage rim;
    // Where the rim draws anything, in its own pixels: along the edges and in the corners.
    // Its middle is never cleared nor drawn. Empty: the whole image.
    std::vector<QRect> rimPieces;
    // The whole pane (copy and rim inside its corners) as the frame shows it, in device
    // pixels over `paneRect` of the root's space: at rest each strip only lays it down.
    std::uint64_t paneKey = 0;
    QImage pane;
    QRectF paneRect;
    QTransform paneWorld;   // the layer's place when the pane was composed
    QTransform paneMove;    // from there to where the frame shows the layer
    bool changing = false;  // the pane had to be made anew in the frame before
    bool used = false;
};
// Where the opaque pixels of a contents image lie, so that its transparent margins are not
// drawn (they cost the most when a picture turns).
struct LayerRenderer::OpaqueEntry {
    QRect rect;
    bool measured = false;
    bool used = false;
};

// A pane's rim, drawn once for its size, corners, colour and density.
struct LayerRenderer::Rim {
    std::uint64_t key = 0;
    QImage image;
    std::vector<QRect> pieces;
};

struct LayerRenderer::Caches {
    std::unordered_map<const Layer*, BlurEntry> blur;
    std::unordered_map<const Layer*, SharedBlur> sharedBlurs;
    std::unordered_map<const Layer*, EnlargedPart> enlarged;
    std::unordered_map<const Layer*, GlassEntry> glass;
    std::unordered_map<qint64, OpaqueEntry> opaque;
    std::vector<QImage> spares;
    std::vector<Rim> rims;
};

struct LayerRenderer::Hash {
    std::uint64_t value = 1469598103934665603ull;
    void mix(std::uint64_t v) {
        value ^= v;
        value *= 1099511628211ull;
    }
    void mix(double v) { mix(std::bit_cast<std::uint64_t>(v)); }
    void mix(const void* p) { mix(static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(p))); }
    void mix(const QTransform& m) {
        for (double v : {m.m11(), m.m12(), m.m21(), m.m22(), m.dx(), m.dy()}) mix(v);
    }
    void mix(const QRectF& r) {
        for (double v : {r.x(), r.y(), r.width(), r.height()}) mix(v);
    }
};

// One layer as the frame shows it. Nodes lie in painting order (a layer, then its mask's nodes,
// then its sublayers' nodes), so a layer's tree is the range [index, end).
struct LayerRenderer::Node {
    const Layer* layer = nullptr;
    const GlassLayer* glassLayer = nullptr;
    Layer::State state;
    QTransform world;    // the layer's coordinates into the root's superlayer space
    double opacity = 0;  // its own, clamped
    double alpha = 0;    // the product of its own and every layer's above it
    double blur = 0;     // in the layer's points
    int mask = -1;       // the node of its mask
    int children = 0;    // the node of its first sublayer
    int end = 0;         // one past its tree
    QRectF drawn;        // around what it draws itself, cut to the clips above it
    QRectF clip;         // the clips above it
    QRectF content;      // around what it and its tree draw, before its blur spreads it
    QRectF extent;       // the same after its blur
    bool shown = false;  // false: it and its tree are left out
    bool isMask = false;
    bool group = false;
    QRectF overlap;  // of a group: around where two of its drawings overlap
    const GlassEntry* glass = nullptr;
    const SharedBlur* shared = nullptr;  // its blurred picture, made for all bands
    QRect opaque;                        // the opaque pixels of its contents
};

struct LayerRenderer::Snapshot {
    std::vector<Node> nodes;
    QRectF window;
    double mediaTime = 0;
    // What it was taken of: taken again of the same, it would be the same.
    const Layer* root = nullptr;
    std::uint64_t changes = 0;
    int skipped = 0;
    // Its drawings, once worked out, for pictures of `pixels` at `scale`.
    std::optional<Drawings> drawings;
    QSize pixels;
    double scale = 0;
};

}  // namespace kestrane
