#pragma once

#include "KestraneCore/apps/AppIdentity.h"
#include "KestraneCore/apps/AppRecord.h"
#include "KestraneCore/geometry/GridMetrics.h"
#include "KestraneCore/layout/ItemID.h"
#include "animation/Animation.h"
#include "animation/Layer.h"
#include "animation/TextLayer.h"

#include <QImage>
#include <QSizeF>
#include <QString>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace kestrane {

// One cell of the grid: an app icon or a folder's three-by-three preview, the title under it,
// and when the grid asks for them the pressed look, the delete badge, the count badge, the mark,
// the editing jiggle and the drop-target swell. Passive: it draws what the grid tells it.
//
// Sublayers, back to front: the mark (inserted by the grid), `imageLayer()` (with the nine
// preview slots and then the press overlay inside it), `titleLayer()`, then the delete badge
// and the count badge in the order they were first made. The jiggle turns the whole cell; the
// swell scales `imageLayer()` alone. Nothing animates implicitly. Main thread only.
class IconLayer final : public Layer {
public:
    // Exactly what a cell's contents were asked for; an answer is applied only while the cell
    // still holds an equal request.
    struct ContentRequest {
        ItemID id;
        std::string variant;
        // An app's modification date; for a folder the latest of its preview apps' (the distant
        // past without any).
        Date modified{};
        // A folder's first nine apps in order; empty for an app.
        std::vector<AppIdentity> previews;
        // Each preview app's own date and availability, in the same order, so that an update of
        // any preview app, or a preview's volume coming back, asks again.
        std::vector<Date> previewDates;
        std::vector<bool> previewsAvailable;
        // Whether the app's volume is mounted (true for a folder): an icon that could not be
        // read while it was away is asked for again when it returns.
        bool available = true;
        QString title;
        int iconPixels = 0;
        QSizeF labelSize;
        double fontSize = 0;
        double scale = 0;

        friend bool operator==(const ContentRequest&, const ContentRequest&) = default;
    };

    static constexpr const char* jiggleKey = "kestrane.icon.jiggle";
    static constexpr const char* targetKey = "kestrane.icon.target";
    // The jiggle swings ±1.6°.
    static constexpr double jiggleAngle = 0.027925268031909273;
    static constexpr double dropTargetScale = 1.18;

    static std::shared_ptr<IconLayer> create();
    IconLayer();

    // The properties no cell layer animates by itself: contents, bounds, position, transform,
    // opacity, sublayers, hidden and background colour.
    static const std::shared_ptr<const ActionTable>& noActions();

    std::optional<ItemID> itemID;
    bool isTitleHidden = false;  // while the name is edited in the rename field
    bool showsTitle = true;      // the grid shows titles at all
    // Carried by a drag: held over another icon, its title would lie on that one's.
    bool isCarried = false;

    const std::shared_ptr<Layer>& imageLayer() const { return imageLayer_; }
    const std::shared_ptr<Layer>& titleLayer() const { return titleLayer_; }
    const std::shared_ptr<Layer>& pressOverlay() const { return pressOverlay_; }
    const std::vector<std::shared_ptr<Layer>>& previewLayers() const { return previewLayers_; }
    const std::shared_ptr<Layer>& badgeLayer() const { return badgeLayer_; }
    const std::shared_ptr<TextLayer>& countLayer() const { return countLayer_; }
    bool isFolder() const { return isFolder_; }
    bool isDropTarget() const { return isDropTarget_; }
    const std::optional<ContentRequest>& contentRequest() const { return contentRequest_; }
    void setContentRequest(std::optional<ContentRequest> request);

    // The mark of a marked item; the grid owns its look and place, the cell only keeps it.
    const std::shared_ptr<Layer>& markLayer() const { return markLayer_; }
    void setMarkLayer(std::shared_ptr<Layer> mark);

    // The icon shown, when the cell shows one.
    std::optional<QImage> iconImage() const;
    // The image layer's rectangle in the cell, without its swell or the jiggle.
    QRectF glassFrame() const;

    // Answers to a content request; dropped unless the cell still holds an equal one. An absent
    // image empties the layer.
    void setIcon(const std::optional<QImage>& image, const ContentRequest& request);
    void setPreview(const std::optional<QImage>& image, int slot, const ContentRequest& request);
    void setTitle(const std::optional<QImage>& image, const ContentRequest& request);
    // The icon cache has no rendering of the app's icon: a placeholder shows until it is drawn.
    // For a folder a missing preview stays empty until drawn.
    void setIconMissing(int slot, const ContentRequest& request);
    // Every part the request asked for has come (a missing icon as its placeholder): the cell
    // shows what a user should see.
    bool isWhole() const;
    // The placeholder of an icon not yet drawn, `pixels` square.
    static QImage placeholder(int pixels);
    // Forgets the request and empties the icon, the previews and the title; ends a press.
    void clearContent();

    // Hidden unless titles are shown and this one is neither being renamed nor carried.
    void updateTitleVisibility();

    void setPressed(bool pressed);
    void setJiggling(bool jiggling);
    bool isJiggling() const;
    // Swells (1.18) or shrinks back (1) from the scale shown now; returns the target scale and
    // the spring, for the glass tile to follow.
    std::pair<double, SpringAnimation> setDropTarget(bool on);
    void setDeleteBadge(const std::optional<QImage>& image, const GridMetrics& metrics);
    // The number of carried items at the icon's top-right corner; none below 2.
    void setCount(std::optional<int> count, double scale);
    void configureFolder(bool folder);
    void layoutPreviews();

    // The delete badge's frame in a cell: a side of max(round(0.24 × icon), 20) over the icon
    // square's top-left corner, reaching a quarter of its side beyond it.
    static QRectF deleteBadgeFrame(const QRectF& iconSquare, double iconSize);
    // A uniform real number of the closed range, from the kernel's secure random source.
    static double secureUniform(double lower, double upper);

private:
    std::shared_ptr<Layer> imageLayer_;
    std::shared_ptr<Layer> titleLayer_;
    std::shared_ptr<Layer> pressOverlay_;
    std::vector<std::shared_ptr<Layer>> previewLayers_;
    std::shared_ptr<Layer> badgeLayer_;
    std::shared_ptr<Layer> markLayer_;
    std::shared_ptr<TextLayer> countLayer_;
    bool isFolder_ = false;
    bool isDropTarget_ = false;
    std::optional<ContentRequest> contentRequest_;
    bool titleSettled_ = false;
    bool iconSettled_ = false;
    std::vector<bool> previewsSettled_;
};

}  // namespace kestrane
