/*
 * Stacks a plain fill, a picture and a dim under one parent layer, and switches the picture layer
 * between the small image last set and a copy that is already scaled and dimmed. The owner reads
 * wallpaperPixels, runs prepare and hands the result to setPreparedWallpaper, which takes it only
 * if picture, size and dim still match. The setters that change the size, scale or dim finish with
 * dropPreparedIfStale, which returns to the small image and asks the owner for a new copy.
 */
#include "Kestrane/launcher/BackdropView.h"

#include "Kestrane/common/Palette.h"
#include "animation/Transaction.h"
#include "imaging/LargeImage.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace kestrane {

namespace {

// Nothing in the backdrop moves by itself: every change shows at once.
std::shared_ptr<const Layer::ActionTable> stillActions() {
    return Layer::actionsOff({"bounds", "position", "opacity", "transform", "contents", "hidden"});
}

std::shared_ptr<Layer> makeLayer() {
    auto layer = Layer::create();
    layer->setActions(stillActions());
    // With the anchor at the top-left corner, a layer's position is its frame's origin and a
    // resize leaves that corner in place.
    layer->setAnchorPoint({0, 0});
    return layer;
}

}  // namespace

BackdropView::BackdropView() : layer_(makeLayer()), effect_(makeLayer()), wallpaper_(makeLayer()), dim_(makeLayer()) {
    effect_->setBackgroundColor(liveBlurColor(translucent_));
    wallpaper_->setContentsGravity(Layer::ContentsGravity::resizeAspectFill);
    wallpaper_->setMasksToBounds(true);
    wallpaper_->setHidden(true);
    // This runs dropPreparedIfStale too, which returns at once because nothing is prepared yet.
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
    // Comes last because the check reads the picture layer's new bounds through wallpaperPixels.
    dropPreparedIfStale();
}

void BackdropView::setWallpaper(const std::optional<QImage>& image, bool animated) {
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
        Transaction::setCompletion(
            [effect = std::weak_ptr<Layer>(effect_), picture = std::weak_ptr<Layer>(wallpaper_)] {
                const auto blur = effect.lock();
                const auto shown = picture.lock();
                // The picture may have been taken away during the fade. The blur is then the only
                // thing showing and has to stay.
                if (blur && shown && !shown->isHidden()) blur->setHidden(true);
            });
    }
    picture_ = present ? *image : QImage();
    // A new picture drops the prepared copy without calling onPreparedStale, so whoever sets the
    // picture also starts the next prepare.
    prepared_ = false;
    dim_->setHidden(false);
    wallpaper_->setContents(picture_);
    wallpaper_->setHidden(!present);
    effect_->setHidden(present && !fadesInOverBlur);
}

void BackdropView::setDimOpacity(double opacity) {
    // The stored value is not clamped, only the colour's alpha is: 1.5 stays 1.5 here and paints
    // at 1. Prepared copies are compared with the stored value, so pass dimOpacity() on unchanged.
    dimOpacity_ = std::isfinite(opacity) ? opacity : defaultDimOpacity;
    QColor colour = Palette::backdropDim.current();
    colour.setAlphaF(static_cast<float>(std::clamp(dimOpacity_, 0.0, 1.0)));
    dim_->setBackgroundColor(colour);
    dropPreparedIfStale();
}

void BackdropView::setWallpaperRect(const std::optional<QRectF>& rect) {
    if (rect == wallpaperRect_) return;
    wallpaperRect_ = rect;
    Transaction::Scope transaction;
    Transaction::setDisableActions(true);
    wallpaper_->setFrame(rect.value_or(QRectF(QPointF(0, 0), layer_->bounds().size())));
    dropPreparedIfStale();
}

QImage BackdropView::prepare(const QImage& picture, QSize pixels, double dim) {
    if (picture.isNull() || pixels.isEmpty()) return {};
    // The part that fills the view, as the aspect-fill gravity would cut it.
    const double s = std::max(double(pixels.width()) / picture.width(), double(pixels.height()) / picture.height());
    // A 400 × 300 picture for 1920 × 1080 pixels gives s = max(4.8, 3.6) = 4.8, so a part of 400 ×
    // 225 is drawn, starting 37.5 down.
    const QSizeF part(pixels.width() / s, pixels.height() / s);
    const QRectF source((picture.width() - part.width()) / 2, (picture.height() - part.height()) / 2, part.width(),
                        part.height());
    QImage prepared = LargeImage::make(pixels, QImage::Format_ARGB32_Premultiplied);
    prepared.fill(Qt::transparent);
    QPainter painter(&prepared);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRectF(QPointF(0, 0), QSizeF(pixels)), picture, source);
    QColor shade = Palette::backdropDim.current();
    shade.setAlphaF(static_cast<float>(std::clamp(std::isfinite(dim) ? dim : defaultDimOpacity, 0.0, 1.0)));
    painter.fillRect(prepared.rect(), shade);
    return prepared;
}

void BackdropView::setBackingScale(double scale) {
    // The negated comparison also refuses NaN, for which every ordering test is false.
    if (!(scale > 0) || !std::isfinite(scale) || scale == scale_) return;
    scale_ = scale;
    dropPreparedIfStale();
}

QSize BackdropView::wallpaperPixels() const {
    const QSizeF size = wallpaper_->bounds().size() * scale_;
    // Rounded to whole pixels because prepared copies must match exactly: 1281 × 801 points at
    // scale 1.5 give 1922 × 1202.
    return {static_cast<int>(std::round(size.width())), static_cast<int>(std::round(size.height()))};
}

bool BackdropView::setPreparedWallpaper(const QImage& source, const QImage& prepared, double dim) {
    // Copies of a QImage share their cache key until one is changed, so a late result made from an
    // earlier picture is refused here. The caller learns of it only through the return value.
    if (picture_.isNull() || source.cacheKey() != picture_.cacheKey() || prepared.size() != wallpaperPixels() ||
        dim != dimOpacity_ || wallpaper_->isHidden())
        return false;
    // The same look, only cheaper to draw: no fade.
    Transaction::Scope transaction;
    Transaction::setDisableActions(true);
    wallpaper_->setContents(prepared);
    prepared_ = true;
    preparedDim_ = dim;
    // The dim is already painted into the copy. With the layer showing too, a dim of 0.15 would
    // darken twice, to 1 − 0.85 × 0.85 = 0.2775.
    dim_->setHidden(true);
    return true;
}

void BackdropView::dropPreparedIfStale() {
    if (!prepared_ || (wallpaper_->contents().size() == wallpaperPixels() && preparedDim_ == dimOpacity_)) return;
    prepared_ = false;
    wallpaper_->setContents(picture_);
    dim_->setHidden(false);
    // Called last, when the small picture and the dim layer are back, so the owner may hand over a
    // new copy from inside the callback.
    if (onPreparedStale) onPreparedStale();
}

void BackdropView::setLiveBlurTranslucent(bool translucent) {
    translucent_ = translucent;
    effect_->setBackgroundColor(liveBlurColor(translucent));
}

}  // namespace kestrane
