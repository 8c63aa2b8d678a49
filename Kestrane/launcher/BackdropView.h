#pragma once

#include "animation/Layer.h"

#include <QImage>
#include <QRectF>

#include <functional>
#include <memory>
#include <optional>

namespace kestrane {

// The bottom of the launcher window: the live blur (whatever the compositor shows behind the
// window, darkened), the blurred desktop picture over it, and a uniform dim on top. The open
// and close transition fades the whole view (`layer()`). Main thread only.
class BackdropView {
public:
    static constexpr const char* wallpaperFadeKey = "kestrane.wallpaper";
    static constexpr double wallpaperFadeDuration = 0.3;
    static constexpr double defaultDimOpacity = 0.15;

    // Starts with the live blur showing, the picture view hidden and the default dim.
    BackdropView();
    BackdropView(const BackdropView&) = delete;
    BackdropView& operator=(const BackdropView&) = delete;

    // The view's own layer, placed by its owner; its three sublayers back to front.
    const std::shared_ptr<Layer>& layer() const { return layer_; }
    const std::shared_ptr<Layer>& effectLayer() const { return effect_; }
    const std::shared_ptr<Layer>& wallpaperLayer() const { return wallpaper_; }
    const std::shared_ptr<Layer>& dimLayer() const { return dim_; }

    // The view's frame in its superlayer; the live blur and the dim fill it, and so does the
    // picture unless `wallpaperRect` places it.
    void setFrame(const QRectF& frame);

    // Shows the picture, or the live blur when there is none; `animated` cross-fades from what
    // showed before over 0.3 s (under "kestrane.wallpaper").
    void setWallpaper(const std::optional<QImage>& image, bool animated);
    bool showsWallpaper() const { return !wallpaper_->isHidden(); }
    // The picture as last set (the renderer's small, blurred one); null for none.
    const QImage& wallpaper() const { return picture_; }

    // Drawing the small picture scaled up to the screen, and the dim over it, costs more than a
    // frame can spare: a copy cut and scaled to the picture view's pixels with the dim laid in
    // (`prepare`, on any thread) is drawn without any scaling, and the dim layer rests. Until it
    // arrives, and after a change of size or dim, the small one shows under the dim layer.
    static QImage prepare(const QImage& picture, QSize pixels, double dim);
    // The prepared copy was dropped: the owner prepares a new one.
    std::function<void()> onPreparedStale;
    // Pixels per point of the screen the view is on.
    void setBackingScale(double scale);
    double backingScale() const { return scale_; }
    // The picture view's size in pixels.
    QSize wallpaperPixels() const;
    // Whether the picture view draws a copy prepared for its size.
    bool isPrepared() const { return prepared_; }
    // Shows the prepared copy when it was made from the picture now shown, for the view's size.
    bool setPreparedWallpaper(const QImage& source, const QImage& prepared, double dim);

    // Recolours the dim at once (a value that is not finite counts as the default).
    double dimOpacity() const { return dimOpacity_; }
    void setDimOpacity(double opacity);

    // Where the picture lies in the view's coordinates; absent fills the view.
    const std::optional<QRectF>& wallpaperRect() const { return wallpaperRect_; }
    void setWallpaperRect(const std::optional<QRectF>& rect);

    // The live blur over a compositor is a dark translucent fill (which the compositor may blur
    // beneath); without one, translucency would show garbage, so it is an opaque dim.
    bool liveBlurIsTranslucent() const { return translucent_; }
    void setLiveBlurTranslucent(bool translucent);
    static QColor liveBlurColor(bool translucent);

private:
    std::shared_ptr<Layer> layer_;
    std::shared_ptr<Layer> effect_;
    std::shared_ptr<Layer> wallpaper_;
    std::shared_ptr<Layer> dim_;
    double dimOpacity_ = defaultDimOpacity;
    std::optional<QRectF> wallpaperRect_;
    bool translucent_ = true;
    QImage picture_;
    bool prepared_ = false;
    double preparedDim_ = 0;
    double scale_ = 1;

    // Back to the small picture when the prepared copy no longer fits.
    void dropPreparedIfStale();
};

}  // namespace kestrane
