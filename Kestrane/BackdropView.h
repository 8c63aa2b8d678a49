#pragma once

#include "animation/Layer.h"

#include <QImage>
#include <QRectF>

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
};

}  // namespace kestrane
