/*
 * Stacks a blur fill, a picture and a dim under one parent layer and decides which of them show.
 * The constructor builds the stack with the fill visible; setWallpaper then swaps fill and picture
 * by hiding one of them, and showsWallpaper reads that hidden flag back. setFrame and
 * setWallpaperRect both place the picture and share wallpaperRect_, so an explicit placement
 * survives a later resize.
 */
#include "Kestrane/BackdropView.h"

#include "Kestrane/Palette.h"
#include "animation/Transaction.h"

#include <cmath>

namespace kestrane {

namespace {

// Nothing in the backdrop moves by itself: every change shows at once.
std::shared_ptr<const Layer::ActionTable> stillActions() {
    static const auto table = std::make_shared<const Layer::ActionTable>(
        Layer::ActionTable{"bounds", "position", "opacity", "transform", "contents", "hidden"});
    return table;
}

std::shared_ptr<Layer> makeLayer() {
    auto layer = Layer::create();
    layer->setActions(stillActions());
    layer->setAnchorPoint({0, 0});
    return layer;
}

}  // namespace

BackdropView::BackdropView()
    : layer_(makeLayer()), effect_(makeLayer()), wallpaper_(makeLayer()), dim_(makeLayer()) {
    effect_->setBackgroundColor(liveBlurColor(translucent_));
    wallpaper_->setContentsGravity(Layer::ContentsGravity::resizeAspectFill);
    wallpaper_->setMasksToBounds(true);
    wallpaper_->setHidden(true);
    setDimOpacity(defaultDimOpacity);
    // Only the layers above take the pointer.
    layer_->setHitTesting(Layer::HitTesting::none);
    layer_->addSublayer(effect_);
    layer_->addSublayer(wallpaper_);
    layer_->addSublayer(dim_);
}

QColor BackdropView::liveBlurColor(bool translucent) {
    // The dark material of a full-screen interface.
    return translucent ? QColor(22, 22, 26, 178) : QColor(22, 22, 26);
}

void BackdropView::setFrame(const QRectF& frame) {
    Transaction::Scope transaction;
    Transaction::setDisableActions(true);
    layer_->setFrame(frame);
    const QRectF bounds(QPointF(0, 0), frame.size());
    effect_->setFrame(bounds);
    dim_->setFrame(bounds);
    wallpaper_->setFrame(wallpaperRect_.value_or(bounds));
}

void BackdropView::setWallpaper(const std::optional<QImage>& image, bool animated) {
    // A null image counts as no picture, so the blur comes back instead of an empty layer. What
    // showed before is read here, ahead of the setHidden calls that change the answer.
    const bool present = image && !image->isNull();
    // A picture fading in over nothing would let the desktop show through the window: the live
    // blur stays beneath it until the fade has ended.
    const bool fadesInOverBlur = animated && present && !showsWallpaper();
    Transaction::Scope transaction;
    Transaction::setDisableActions(true);
    if (animated) {
        FadeTransition fade;
        fade.duration = wallpaperFadeDuration;
        wallpaper_->addAnimation(fade, wallpaperFadeKey);
    }
    if (fadesInOverBlur) {
        // Weak pointers let the layers go even if the fade outlasts the view. The hidden test
        // covers a picture taken away during the fade: hiding the blur then would leave nothing
        // but the dim.
        Transaction::setCompletion([effect = std::weak_ptr<Layer>(effect_), picture = std::weak_ptr<Layer>(wallpaper_)] {
            const auto blur = effect.lock();
            const auto shown = picture.lock();
            if (blur && shown && !shown->isHidden()) blur->setHidden(true);
        });
    }
    wallpaper_->setContents(present ? *image : QImage());
    wallpaper_->setHidden(!present);
    effect_->setHidden(present && !fadesInOverBlur);
}

void BackdropView::setDimOpacity(double opacity) {
    // Only the alpha is clamped, not the stored value: 1.5 is kept and returned as 1.5 but paints
    // fully opaque.
    dimOpacity_ = std::isfinite(opacity) ? opacity : defaultDimOpacity;
    QColor colour = Palette::backdropDim.current();
    colour.setAlphaF(static_cast<float>(std::clamp(dimOpacity_, 0.0, 1.0)));
    dim_->setBackgroundColor(colour);
}

void BackdropView::setWallpaperRect(const std::optional<QRectF>& rect) {
    if (rect == wallpaperRect_) return;
    wallpaperRect_ = rect;
    Transaction::Scope transaction;
    Transaction::setDisableActions(true);
    // With no rect the picture fills the view again, at the size the last setFrame gave the parent
    // layer.
    wallpaper_->setFrame(rect.value_or(QRectF(QPointF(0, 0), layer_->bounds().size())));
}

void BackdropView::setLiveBlurTranslucent(bool translucent) {
    translucent_ = translucent;
    effect_->setBackgroundColor(liveBlurColor(translucent));
}

}  // namespace kestrane
