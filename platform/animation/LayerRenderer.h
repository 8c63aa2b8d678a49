#pragma once

#include "animation/Layer.h"

#include <QImage>
#include <QPainter>
#include <QRegion>
#include <QSize>

#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

namespace kestrane {

class GlassLayer;
class TextLayer;

// Paints a layer tree as it shows at a media time.
//
// Each frame first takes a snapshot of the tree on the calling thread: every layer's presented
// values, where it lies, and which layers can show at all. Layers drawn by nothing inside the
// window, or inside the clip of a layer that masks to its bounds, are skipped with everything
// below them (a grid keeps many pages side by side). Then layers are drawn back to front:
// background (or glass), contents (cross-faded while a fade transition runs), text, sublayers,
// border.
//
// Opacity multiplies down the tree, except where it would show a difference: a layer below full
// opacity whose own drawing and its sublayers' overlap is drawn apart as one group at full
// opacity and laid down at its own, so a fading grid never shows one icon through another. A
// layer with a mask or a blur is drawn apart too. Blurred layers whose tree did not change, and
// the blurred copy behind each glass layer while nothing beneath it changed, are kept between
// frames.
//
// Called on the main thread; `renderInto` paints bands of the image on worker threads, which
// only read the snapshot and the layers' properties. A glass layer needs what lies beneath it
// beyond its band's edges, so its blurred copy is made from the snapshot before the bands start.
// So is every blurred layer: its tree is drawn (kept while it stays the same, as it does while
// only the blur's radius or the opacity animates) and blurred once per frame, at a fraction of the
// resolution, and each band lays down its part.
class LayerRenderer {
public:
    // What the last frame cost, for tests and benchmarks.
    struct Statistics {
        int layers = 0;        // layers in the snapshot
        int skipped = 0;       // layers (with everything below them) left out as off screen
        int groups = 0;        // layers drawn apart for their opacity, summed over the bands
        int blurs = 0;         // blurs worked out anew (not kept), summed over the bands
        int glassCopies = 0;   // glass backdrops made anew (not kept)
        int sources = 0;       // trees of blurred layers drawn anew for all bands
        int beneathBlurs = 0;  // blurs worked out for glass copies (none where the blurred tree
                               // beneath has its picture made for all bands)
    };

    LayerRenderer();
    ~LayerRenderer();
    LayerRenderer(const LayerRenderer&) = delete;
    LayerRenderer& operator=(const LayerRenderer&) = delete;

    // Paints the tree with the painter's current transform as the root's superlayer space; the
    // painter's device is the window.
    void render(QPainter& painter, const Layer& root, double mediaTime);
    // Paints the tree over the premultiplied ARGB image, `scale` pixels per point, in horizontal
    // strips on up to `maximumBands` threads of the global pool at once; a valid `clear` colour
    // fills the image first. With `only` (in pixels) it paints there alone and leaves the rest of
    // the image as it is; true when something changed outside it, which is still to be painted.
    bool renderInto(QImage& image, const Layer& root, double scale, double mediaTime, const QColor& clear = QColor(),
                    const QRegion& only = QRegion());
    // Where the frame at the media time differs from what the last image `renderInto` painted
    // shows, in its pixels, in few rectangles per strip of rows; all of it for an image of another
    // size or scale, or after `clearCache`. Painting only there brings the image up to date.
    QRegion damage(const Layer& root, QSize pixels, double scale, double mediaTime);
    // Paints the tree into a new premultiplied ARGB image of `pixels` over `background`.
    QImage renderImage(const Layer& root, QSize pixels, double scale, double mediaTime,
                       const QColor& background = Qt::transparent);

    // At most this many threads paint at once (1: the calling thread alone); the default follows
    // the number of processors, up to 8.
    void setMaximumBands(int bands) { maximumBands_ = bands; }
    // Forgets the kept blurred images.
    void clearCache();
    // Forgets what the last image painted shows (another image was painted since): the next
    // damage is all of it.
    void forgetShown();
    const Statistics& statistics() const { return statistics_; }

private:
    struct Node;
    struct Snapshot;
    // The kept images and measurements between frames (LayerRenderer_p.h).
    struct BlurLevels;
    struct SharedBlur;
    struct EnlargedPart;
    struct BlurEntry;
    struct GlassEntry;
    struct OpaqueEntry;
    struct Rim;
    struct Caches;
    // A hash of what a drawing shows (LayerRenderer_p.h).
    struct Hash;
    // What one drawing shows (a layer's own, or a tree drawn apart as one) and where, in pixels;
    // glass shows besides what lies beneath it in `source`.
    struct Drawing {
        std::uint64_t look = 0;
        QRect area;
        QRect source;
    };
    using Drawings = std::unordered_map<const Layer*, Drawing>;
    // Where painting happens: the painter, the root's superlayer space mapped onto its device,
    // and the part of that space the device shows.
    struct Target {
        QPainter& painter;
        QTransform base;
        QRectF visible;
        bool beneathGlass = false;  // glass never sees other glass
        bool shapedClip = false;    // clipped to a rounded or turned shape, not to whole pixels
    };

    // The height of the strips an image is painted in, in pixels.
    static constexpr int stripRows = 80;
    // How many device pixels one point of the layer covers.
    static double scaleOf(const QTransform& world);
    // Whether a position in pixels lies on a pixel's edge, up to rounding.
    static bool onPixelEdge(double v);
    // Draws the part `source` of the image that fills `target` (in the painter's coordinates) when
    // the whole image fills `full`. Where the painter maps it onto whole device pixels one to one,
    // it is copied without any resampling.
    static void drawImagePart(QPainter& p, const QRectF& full, const QImage& image, const QRect& source);

    // The frame: snapshot, groups, entry points and the walk that paints (LayerRenderer.cpp).
    void takeSnapshot(const Layer& root, double mediaTime, const QRectF& window);
    int visit(const Layer& layer, int parent, const QTransform& parentWorld, const QRectF& clip, double t);
    void decideGroups();
    // Makes the glass layers' blurred copies and, with a device to paint bands of, the blurred
    // layers' pictures shared by the bands, in painting order: a picture made before the glass
    // above it is what the glass copies, rather than its tree drawn and blurred once more.
    void prepare(double pixelsPerPoint, std::optional<QSize> device);
    void paint(const Snapshot& snapshot, QPainter& painter, double mediaTime);
    // Each returns true when painting reached `stop` (the index of the first node not to paint)
    // and ended there.
    bool paintNode(const Target& target, int index, double parentOpacity, int stop);
    bool paintBody(const Target& target, const Node& node, const QTransform& world, double opacity, int stop);
    // `blur`: the layer's own, or 0 where it is drawn unblurred (around glass being copied).
    bool paintApart(const Target& target, const Node& node, const QTransform& world, double opacity, int stop,
                    double blur);
    static void drawFade(QPainter& p, const Layer& layer, const QRectF& rect, const QTransform& world,
                         const Layer::ContentsFade& fade);
    static void drawText(QPainter& p, const TextLayer& layer, const QRectF& rect, bool clips, double radius,
                         Layer::CornerCurve curve);

    // Damage (LayerRendererDamage.cpp).
    // The snapshot's drawings, for an image of `pixels` at `scale`, worked out once.
    const Drawings& drawings(double scale, QSize pixels);
    Drawings drawingsOf(double scale, QSize pixels) const;
    // Where the drawings differ from the ones shown: the old and new places of each changed one,
    // and the glass over them.
    std::vector<QRect> changes(const Drawings& now) const;
    // Whether one of the first `count` rectangles meets `rect`.
    static bool intersects(const std::vector<QRect>& rects, std::size_t count, const QRect& rect);
    // Notes what the image shows after painting `painted` (everywhere when empty); true when a
    // drawing that changed still shows as it was somewhere.
    bool remember(double scale, QSize pixels, const QRegion& painted);

    // Glass (LayerRendererGlass.cpp).
    // `fading`: a node beneath whose blur is left out (its levels are mixed in instead).
    std::uint64_t signatureBeneath(int glass, const QRectF& region, int fading = -1) const;
    // Where a layer shows once its own animations end, in the root's superlayer space.
    static QTransform steadyWorld(const Node& node);
    // Where a glass layer's blurred copy takes what lies beneath from, in the root's space.
    static QRectF glassSource(const Node& node, const GlassLayer& glass);
    void prepareGlass(int index, double pixelsPerPoint);
    // What lies beneath a glass layer, the nodes before `stop`, over `region` at `density`
    // pixels per point, its edges beyond the window extended.
    QImage paintBeneath(int stop, const QRectF& region, double density, double pixelsPerPoint);
    // The copy as a fade of copies made once of the blur levels beneath, while the tree beneath
    // fades between them; false where what lies beneath does not allow it.
    bool copyFromLevels(GlassEntry& entry, int index, const QRectF& needed, const QRectF& region, double sigmaPixels,
                        int reduction, double pixelsPerPoint);
    void copyBeneath(GlassEntry& entry, int index, std::uint64_t signature, const QRectF& region, double sigmaPixels,
                     int reduction, double pixelsPerPoint);
    // Fills the shape (in the painter's coordinates) with the copy enlarged by whole pixels: the
    // pixels wholly inside it (all but its edges and corners) are laid straight over the device's,
    // and the rest in small pictures cut to the shape. Qt's fill of a shape with a scaled picture
    // samples each pixel through the transform and costs much more; the pane is the largest thing a
    // folder's opening draws. False, with nothing drawn, where the copy's pixels do not fall on the
    // device's a whole number to one, or the painter cannot be bypassed. `reach`: how far along
    // each edge the corners' curves go, in the painter's coordinates.
    static bool fillEnlarged(QPainter& q, const QImage& copy, const QRectF& region, double density,
                             const QTransform& rootToLayer, const QPainterPath& shape, double reach, bool shapedClip);
    // The blurred copy in the pane's shape, with its rim, in the layer's coordinates.
    // `shapedClip`: the painter's clip is a shape, not whole pixels.
    static void drawPane(QPainter& painter, const GlassEntry& entry, const Node& node, const GlassLayer& glass,
                         bool shapedClip);
    // Where the rim of a pane of this size draws anything, in pixels of its image: along the
    // edges and in the corners. Empty: anywhere.
    static std::vector<QRect> rimPieces(const GlassLayer& glass, QSizeF size, double density);
    void composePane(GlassEntry& entry, const Node& node, const GlassLayer& glass, double pixelsPerPoint);
    void paintGlass(const Target& target, const Node& node, const GlassLayer& glass, const QTransform& world,
                    double opacity);
    // The rim's image, drawn (and cleared) only within the pieces.
    static QImage drawRim(const GlassLayer& glass, QSizeF size, double density, const std::vector<QRect>& pieces);

    // Blurs shared by the bands (LayerRendererBlur.cpp).
    std::uint64_t drawingOf(int index) const;
    // Draws the tree of a shared blur over the transparent image, `base` mapping the root's
    // superlayer space onto it.
    void drawSource(QImage& image, const Node& node, const QTransform& base, double pixelsPerPoint);
    void prepareBlur(int index, double pixelsPerPoint, QSize device);
    // While the blur's radius animates, the picture as a cross-fade of a few kept levels; false
    // where it is blurred at the frame's radius instead.
    bool prepareLevels(Node& node, SharedBlur& entry, double sigma, double pixelsPerPoint, QSize device);
    // Pixels kept from blur levels no longer needed, for the next ones of their size: fresh
    // pictures cost the system a cleared page each.
    QImage takeSpare(QSize size);
    void keepSpare(QImage image);
    // The shared blur's picture, made first where it is owed; any band may ask.
    static const QImage& pictureOf(const SharedBlur& shared);
    void drawShared(const Target& target, const Node& node, double opacity);
    // Lays the cross-fade of a blur's two levels straight over the band's pixels; false where
    // the band cannot be written pixel for pixel (the picture is drawn instead).
    bool fadeShared(const Target& target, const SharedBlur& shared, double opacity);

    // The frame being painted; bands share the one of the renderer that took it.
    std::shared_ptr<Snapshot> snapshot_;
    const Snapshot* painting_ = nullptr;
    double mediaTime_ = 0;

    std::unique_ptr<Caches> caches_;
    double pixelsPerPoint_ = 1;  // of the picture the shared blurs were made for
    // The pixels of the last image drawn apart and not kept, for the next one of its size.
    QImage spare_;
    // Paint what lies beneath a glass layer, a strip each, with kept images of their own.
    std::vector<std::unique_ptr<LayerRenderer>> beneathBands_;
    // Draw the trees of shared blurs, a strip each, with kept images of their own.
    std::vector<std::unique_ptr<LayerRenderer>> sourceBands_;
    // One renderer per strip, each with its own kept images.
    std::vector<std::unique_ptr<LayerRenderer>> bands_;
    int maximumBands_ = 0;
    // Where a band's device origin lies in the whole picture, so that reduced images of all
    // bands share one pixel grid and meet without seams.
    QPoint deviceOrigin_;
    Statistics statistics_;
    // What the last image painted with `renderInto` shows.
    Drawings shown_;
    QSize shownPixels_;
    double shownScale_ = 0;
};

}  // namespace kestrane
