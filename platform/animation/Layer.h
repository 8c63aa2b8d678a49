#pragma once

#include "animation/Animation.h"
#include "animation/AnimationValue.h"
#include "animation/Transaction.h"

#include <QColor>
#include <QImage>
#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QRectF>
#include <QTransform>

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace kestrane {

// One node of a layer tree. Coordinates have their origin at the top left with y growing
// downward. A layer's own coordinate space is given by its bounds: the bounds origin is the
// point shown at the layer's top-left corner, so changing it scrolls the sublayers. The layer is
// placed in its superlayer by `position`, the point of the superlayer where its anchor point
// (a fraction of the bounds size) lies, and `transform`, applied about that anchor point.
//
// Implicit actions: changing `opacity`, `position` or `transform` of a layer that lies in a tree
// animates from the value shown to the new one, over the transaction's duration and curve, under
// the property's name as key, unless the transaction disables actions or the layer's action
// table maps the property to the null action. Every other property changes at once.
//
// Layers are shared (`std::shared_ptr`): a superlayer owns its sublayers and its mask. Main
// thread only.
//
// `contentsScale` is kept but inert: every gravity fits the image to the bounds, so the pixels
// per point of the contents never decide the size they are drawn at. Contents with the
// aspect-fill gravity are always cut to the bounds, whether or not the layer masks to them.
class Layer : public std::enable_shared_from_this<Layer> {
public:
    enum class ContentsGravity {
        resize,            // stretch to the bounds
        resizeAspect,      // fit inside the bounds, keeping the aspect ratio, centred
        resizeAspectFill,  // fill the bounds, keeping the aspect ratio, centred and cut off
    };

    // A Gaussian blur of the layer and its sublayers, addressed by name in the key path
    // "filters.<name>.inputRadius"; the radius is the blur's standard deviation in points.
    struct BlurFilter {
        std::string name;
        double inputRadius = 0;
        bool operator==(const BlurFilter&) const = default;
    };

    // The shape of rounded corners. A continuous corner starts its bend further along the edge
    // and eases into it, so edge and curve meet without a kink in curvature; it then needs up to
    // 1.6 × the radius of each side (less smoothing on shorter sides, down to a circular corner).
    enum class CornerCurve { circular, continuous };

    // Which layers a hit test may find.
    enum class HitTesting {
        normal,       // the layer and its sublayers
        passThrough,  // only its sublayers: a point on the layer itself falls through to what lies behind
        none,         // neither the layer nor anything below it
    };

    // The keys whose implicit action is the null action: changing such a property never
    // animates by itself. Shared between layers.
    using ActionTable = std::set<std::string, std::less<>>;

    // The animatable values of a layer, as set (model) or as shown at a media time.
    struct State {
        QRectF bounds;
        QPointF position;
        QPointF anchorPoint{0.5, 0.5};
        QTransform transform;
        double opacity = 1;
        std::vector<BlurFilter> filters;

        std::optional<AnimationValue> value(std::string_view keyPath) const;
        bool setValue(std::string_view keyPath, const AnimationValue& value);
        // The layer's frame: the bounding box of its transformed bounds in superlayer space.
        QRectF frame() const;
        // Maps the layer's own coordinates into its superlayer's.
        QTransform toSuperlayer() const;
    };

    static std::shared_ptr<Layer> create();
    Layer();
    virtual ~Layer();
    Layer(const Layer&) = delete;
    Layer& operator=(const Layer&) = delete;

    // Geometry
    QRectF bounds() const { return model_.bounds; }
    virtual void setBounds(const QRectF& bounds);
    QPointF position() const { return model_.position; }
    void setPosition(QPointF position);
    QPointF anchorPoint() const { return model_.anchorPoint; }
    void setAnchorPoint(QPointF anchorPoint);
    QTransform transform() const { return model_.transform; }
    void setTransform(const QTransform& transform);
    // The bounding box of the transformed bounds. Setting it ignores the transform: the bounds
    // take its size (keeping their origin) and the position is its anchor point.
    QRectF frame() const { return model_.frame(); }
    void setFrame(const QRectF& frame);

    // Look
    double opacity() const { return model_.opacity; }
    void setOpacity(double opacity);
    bool isHidden() const { return hidden_; }
    void setHidden(bool hidden);
    QColor backgroundColor() const { return backgroundColor_; }
    void setBackgroundColor(const QColor& color);
    QColor borderColor() const { return borderColor_; }
    void setBorderColor(const QColor& color);
    double borderWidth() const { return borderWidth_; }
    void setBorderWidth(double width);
    double cornerRadius() const { return cornerRadius_; }
    void setCornerRadius(double radius);
    // Default: circular.
    CornerCurve cornerCurve() const { return cornerCurve_; }
    void setCornerCurve(CornerCurve curve);
    // Clips the contents and the sublayers to the (rounded) bounds.
    bool masksToBounds() const { return masksToBounds_; }
    void setMasksToBounds(bool masks);
    // Only where the mask layer (in this layer's coordinates, drawn with its sublayers) is
    // opaque is this layer shown. The mask has no superlayer.
    std::shared_ptr<Layer> mask() const { return mask_; }
    void setMask(std::shared_ptr<Layer> mask);
    const QImage& contents() const { return contents_; }
    void setContents(QImage contents);
    ContentsGravity contentsGravity() const { return gravity_; }
    void setContentsGravity(ContentsGravity gravity);
    // Pixels per point of the contents; kept for the layer's owner (the gravities above
    // always fit the image to the bounds).
    double contentsScale() const { return contentsScale_; }
    void setContentsScale(double scale);
    const std::vector<BlurFilter>& filters() const { return model_.filters; }
    void setFilters(std::vector<BlurFilter> filters);

    std::shared_ptr<const ActionTable> actions() const { return actions_; }
    void setActions(std::shared_ptr<const ActionTable> actions);
    // One shared table per set of keys whose changes show at once, for any number of layers.
    static const std::shared_ptr<const ActionTable>& actionsOff(std::initializer_list<std::string_view> keys);

    // Hit testing
    // The front-most, deepest layer under a point given in the superlayer's coordinates (model
    // geometry): sublayers are tried from the top down before the layer itself. A hidden layer,
    // one at opacity 0 and everything below them are never hit; a layer that masks to its
    // bounds passes on only the points inside its (rounded) bounds. Null when nothing is hit.
    Layer* hitTest(QPointF point);
    // Whether a point in the layer's own coordinates lies inside its bounds.
    bool containsPoint(QPointF point) const;
    HitTesting hitTesting() const { return hitTesting_; }
    void setHitTesting(HitTesting mode) { hitTesting_ = mode; }
    // The object that takes the events of this layer and its sublayers, as a view does for the
    // layers it hosts: the window's widget sends pointer events to the delegate of the nearest
    // layer at or above the one hit. Not owned.
    QObject* delegate() const { return delegate_; }
    void setDelegate(QObject* delegate) { delegate_ = delegate; }
    // The nearest layer at or above this one that has a delegate, or null.
    Layer* delegateLayer();

    // Key paths
    // The model value at a key path (those listed with `Animation`), absent for an unknown one.
    std::optional<AnimationValue> value(std::string_view keyPath) const;
    // Sets the model value at a key path, with the implicit action of the property it changes.
    // False (and nothing changes) for an unknown key path or a value of the wrong kind.
    bool setValue(std::string_view keyPath, const AnimationValue& value);

    // Tree
    Layer* superlayer() const { return superlayer_; }
    const std::vector<std::shared_ptr<Layer>>& sublayers() const { return sublayers_; }
    // Adding a layer takes it out of its former superlayer first. A layer cannot become a
    // sublayer of itself or of one of its own sublayers; such calls do nothing.
    void addSublayer(std::shared_ptr<Layer> layer);
    // An index beyond the end adds at the top.
    void insertSublayer(std::shared_ptr<Layer> layer, std::size_t index);
    // Without such a sibling the layer goes to the bottom (below) or the top (above).
    void insertSublayerBelow(std::shared_ptr<Layer> layer, const Layer* sibling);
    void insertSublayerAbove(std::shared_ptr<Layer> layer, const Layer* sibling);
    void removeFromSuperlayer();
    void removeAllSublayers();

    // Coordinates
    // Converts between this layer's coordinates and another layer's of the same tree (model
    // geometry). A layer of another tree is taken as lying with its root on this tree's root;
    // nullptr stands for the root's superlayer space.
    QPointF convertPointFrom(QPointF point, const Layer* layer) const;
    QPointF convertPointTo(QPointF point, const Layer* layer) const;
    QRectF convertRectFrom(const QRectF& rect, const Layer* layer) const;
    QRectF convertRectTo(const QRectF& rect, const Layer* layer) const;

    // Animations
    // Adds a copy of the animation under the key, replacing (and so removing) one already
    // there. A begin time of 0 becomes the current media time; a duration of 0 or less becomes
    // the transaction's animation duration. The copy joins the completion of every open
    // transaction.
    virtual void addAnimation(const Animation& animation, const std::string& key);
    virtual void removeAnimation(const std::string& key);
    virtual void removeAllAnimations();
    // The running copy under the key, or nullptr.
    std::shared_ptr<const Animation> animation(const std::string& key) const;
    std::vector<std::string> animationKeys() const;
    bool hasAnimations() const { return !animations_.empty(); }

    // Presentation
    const State& modelState() const { return model_; }
    // What the layer shows at a media time: the model values with every animation applied in
    // the order they were added.
    State presentation() const;
    State presentation(double mediaTime) const;
    std::optional<AnimationValue> presentedValue(std::string_view keyPath) const;

    // The fade transition in flight at a media time (the one added last when several are): the
    // contents shown before it was added and the share of the current contents, 0 to 1.
    struct ContentsFade {
        QImage previous;
        double progress = 1;
    };
    std::optional<ContentsFade> contentsFade(double mediaTime) const;

    // Rises whenever this layer or anything below it changes (not by animation alone).
    std::uint64_t treeRevision() const { return treeRevision_; }
    // Rises whenever a property of this layer itself or its list of sublayers changes.
    std::uint64_t revision() const { return revision_; }
    // True when this layer or one below it (or a mask) carries an animation.
    bool treeHasAnimations() const { return animationsInTree_ > 0; }

    // The box, in the layer's own coordinates, around everything this layer draws itself
    // (background, contents, border, text), ignoring sublayers; empty when it draws nothing.
    virtual QRectF drawnRect() const;
    // The box, in the layer's own coordinates, around what the layer and every visible layer
    // below it draw in their model geometry (animations are not applied), cut to the bounds
    // when it masks to them. Kept until something in the tree changes.
    QRectF treeExtent() const;

protected:
    // Marks the tree as changed and wakes the hosts; subclasses call it for their own properties.
    void changed();

private:
    friend class Animator;

    struct Running {
        std::string key;
        std::shared_ptr<Animation> animation;
        std::vector<std::shared_ptr<animation_detail::CompletionGroup>> groups;
        std::uint64_t order = 0;
        bool ended = false;
        bool fade = false;
    };

    // The presented value to start an implicit animation from, when the change of `key` has one.
    std::optional<AnimationValue> implicitFrom(std::string_view key) const;
    void runImplicit(std::string_view key, const std::optional<AnimationValue>& from);
    void end(Running& running);
    // Adds to the count of animations in the tree of this layer and of every layer above it.
    void countAnimations(std::int64_t delta);
    void attach(std::shared_ptr<Layer> layer, std::size_t index);
    bool isAncestorOrSelf(const Layer* layer) const;
    QTransform toRoot() const;

    State model_;
    bool hidden_ = false;
    QColor backgroundColor_ = Qt::transparent;
    QColor borderColor_ = Qt::black;
    double borderWidth_ = 0;
    double cornerRadius_ = 0;
    CornerCurve cornerCurve_ = CornerCurve::circular;
    bool masksToBounds_ = false;
    HitTesting hitTesting_ = HitTesting::normal;
    QPointer<QObject> delegate_;
    std::shared_ptr<Layer> mask_;
    QImage contents_;
    ContentsGravity gravity_ = ContentsGravity::resize;
    double contentsScale_ = 1;
    std::shared_ptr<const ActionTable> actions_;

    Layer* superlayer_ = nullptr;
    Layer* maskOwner_ = nullptr;
    std::vector<std::shared_ptr<Layer>> sublayers_;
    std::vector<Running> animations_;
    std::uint64_t treeRevision_ = 0;
    std::uint64_t revision_ = 0;
    std::int64_t animationsInTree_ = 0;
    mutable std::uint64_t extentRevision_ = 0;
    mutable QRectF extent_;
};

}  // namespace kestrane
