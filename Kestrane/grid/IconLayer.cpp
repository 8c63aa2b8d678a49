/*
 * Builds one grid cell from an image layer and a title layer, adding overlays for a press, a mark,
 * a badge or a count when needed. Pictures arrive separately from layout: the cell records a
 * content request, and an image is accepted only if it comes with an equal request, so late
 * answers for earlier content change nothing. Flags note which parts have been answered, even with
 * no image, and tell when the cell is whole. In a folder the image layer holds a grid of previews
 * instead of a picture.
 */
#include "Kestrane/grid/IconLayer.h"

#include "Kestrane/common/Palette.h"
#include "animation/MediaClock.h"
#include "animation/Transaction.h"

#include <QPainter>

#include <sys/random.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace kestrane {

namespace {

// Must agree with layoutPreviews(), which lays the slots out in three columns of three.
constexpr int previewCount = 9;

// getrandom() may deliver fewer bytes than asked for or be interrupted by a signal, so the loop
// goes on from got until all eight bytes are filled.
std::uint64_t secureRandom64() {
    std::uint64_t value = 0;
    auto* bytes = reinterpret_cast<unsigned char*>(&value);
    std::size_t got = 0;
    while (got < sizeof value) {
        const ssize_t n = getrandom(bytes + got, sizeof value - got, 0);
        if (n < 0) {
            if (errno == EINTR) continue;
            std::abort();  // the kernel's random source never fails once the system has booted
        }
        got += static_cast<std::size_t>(n);
    }
    return value;
}

std::shared_ptr<Layer> plainLayer() {
    auto layer = Layer::create();
    layer->setActions(IconLayer::noActions());
    return layer;
}

}  // namespace

std::shared_ptr<IconLayer> IconLayer::create() { return std::make_shared<IconLayer>(); }

// Layers given this table change the listed properties at once instead of fading or sliding to
// them. Animations added explicitly, such as the jiggle and the drop target spring, still run.
const std::shared_ptr<const Layer::ActionTable>& IconLayer::noActions() {
    // Looked up once: every cell asks three times, and a grid of hundreds is laid out at start.
    static const std::shared_ptr<const Layer::ActionTable> table = Layer::actionsOff(
        {"contents", "bounds", "position", "transform", "opacity", "sublayers", "hidden", "backgroundColor"});
    return table;
}

IconLayer::IconLayer() : imageLayer_(plainLayer()), titleLayer_(plainLayer()) {
    setActions(noActions());
    imageLayer_->setContentsGravity(ContentsGravity::resizeAspect);
    addSublayer(imageLayer_);
    titleLayer_->setContentsGravity(ContentsGravity::resizeAspect);
    addSublayer(titleLayer_);
}

// The mark goes beneath the image so it shows only around the icon. Null removes the current mark.
void IconLayer::setMarkLayer(std::shared_ptr<Layer> mark) {
    if (markLayer_ == mark) return;
    if (markLayer_) markLayer_->removeFromSuperlayer();
    markLayer_ = std::move(mark);
    if (markLayer_) insertSublayerBelow(markLayer_, imageLayer_.get());
}

std::optional<QImage> IconLayer::iconImage() const {
    if (imageLayer_->contents().isNull()) return std::nullopt;
    return imageLayer_->contents();
}

// Computed from bounds and position, with the position at the centre, so the drop target's scaling
// doesn't alter it. A 60 by 60 image at (50, 40) gives a rectangle starting at (20, 10).
QRectF IconLayer::glassFrame() const {
    const QSizeF size = imageLayer_->bounds().size();
    const QPointF p = imageLayer_->position();
    return {p.x() - size.width() / 2, p.y() - size.height() / 2, size.width(), size.height()};
}

// Begins a new round: from here on only answers carrying an equal request count, and each part
// starts unsettled, with one flag per requested preview. The pictures already shown stay until
// they are replaced or cleared.
void IconLayer::setContentRequest(std::optional<ContentRequest> request) {
    contentRequest_ = std::move(request);
    titleSettled_ = false;
    iconSettled_ = false;
    previewsSettled_.assign(contentRequest_ ? contentRequest_->previews.size() : 0, false);
}

void IconLayer::setIcon(const std::optional<QImage>& image, const ContentRequest& request) {
    if (!contentRequest_ || !(*contentRequest_ == request)) return;
    if (isFolder_) return;
    // Set even when image is empty: the request has been answered, and isWhole() must not wait for
    // more.
    iconSettled_ = true;
    imageLayer_->setContents(image.value_or(QImage()));
}

void IconLayer::setPreview(const std::optional<QImage>& image, int slot, const ContentRequest& request) {
    if (!contentRequest_ || !(*contentRequest_ == request)) return;
    // The flags follow the number of previews requested and the layers the fixed number of slots,
    // so each is checked against its own size. The flag is set first, so a preview without a layer
    // still counts as answered.
    if (slot >= 0 && static_cast<std::size_t>(slot) < previewsSettled_.size())
        previewsSettled_[static_cast<std::size_t>(slot)] = true;
    if (!isFolder_ || slot < 0 || static_cast<std::size_t>(slot) >= previewLayers_.size()) return;
    previewLayers_[static_cast<std::size_t>(slot)]->setContents(image.value_or(QImage()));
}

void IconLayer::setTitle(const std::optional<QImage>& image, const ContentRequest& request) {
    if (!contentRequest_ || !(*contentRequest_ == request)) return;
    titleSettled_ = true;
    titleLayer_->setContents(image.value_or(QImage()));
}

// A negative slot means the cell's own icon. A missing preview is only marked as settled, while a
// missing icon gets the placeholder, unless an answer has already settled it.
void IconLayer::setIconMissing(int slot, const ContentRequest& request) {
    if (!contentRequest_ || !(*contentRequest_ == request)) return;
    if (slot >= 0) {
        if (static_cast<std::size_t>(slot) < previewsSettled_.size())
            previewsSettled_[static_cast<std::size_t>(slot)] = true;
        return;
    }
    if (isFolder_ || iconSettled_) return;
    iconSettled_ = true;
    imageLayer_->setContents(placeholder(request.iconPixels));
}

// Without a request a cell is never whole. If previews were requested they decide, together with
// the title; a folder without any needs just its title, and an app needs its icon too.
bool IconLayer::isWhole() const {
    if (!contentRequest_ || !titleSettled_) return false;
    if (!contentRequest_->previews.empty()) {
        return std::all_of(previewsSettled_.begin(), previewsSettled_.end(), [](bool settled) { return settled; });
    }
    return isFolder_ || iconSettled_;
}

QImage IconLayer::placeholder(int pixels) {
    // One at a time is asked for (one icon size per grid): kept for the next cells.
    static thread_local QImage last;
    if (pixels <= 0 || pixels > 4096) return QImage();
    // A null image has width 0, which can't match here because pixels is at least 1. Returning the
    // QImage shares its pixels rather than copying them.
    if (last.width() == pixels) return last;
    QImage image(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 255, 255, 46));
    // For 100 pixels the inset is 8, leaving a square of 84 with a corner radius of about 18.5.
    const double inset = pixels * 0.08;
    const QRectF square(inset, inset, pixels - 2 * inset, pixels - 2 * inset);
    painter.drawRoundedRect(square, square.width() * 0.22, square.width() * 0.22);
    painter.end();
    last = image;
    return image;
}

// The request goes first, so answers still on their way are refused and can't refill the emptied
// layers. The preview layers themselves stay for the next content.
void IconLayer::clearContent() {
    setContentRequest(std::nullopt);
    imageLayer_->setContents(QImage());
    titleLayer_->setContents(QImage());
    for (const auto& preview : previewLayers_) preview->setContents(QImage());
    setPressed(false);
}

void IconLayer::updateTitleVisibility() { titleLayer_->setHidden(!(showsTitle && !isTitleHidden && !isCarried)); }

// Repeated calls with the same value do nothing. The overlay is a child of the image layer, so it
// scales along with the icon.
void IconLayer::setPressed(bool pressed) {
    if (pressed && !pressOverlay_) {
        auto overlay = plainLayer();
        overlay->setFrame(imageLayer_->bounds());
        QColor colour = Palette::pressedOverlay.resolved(DesktopSettings::Appearance::light);
        colour.setAlphaF(0.35f);
        overlay->setBackgroundColor(colour);
        // A folder has no picture of its own to serve as a mask, so its overlay takes the rounded
        // corners instead.
        if (isFolder_) {
            overlay->setCornerRadius(imageLayer_->cornerRadius());
        } else {
            // Only the icon's opaque pixels darken.
            auto mask = Layer::create();
            mask->setFrame(overlay->bounds());
            mask->setContents(imageLayer_->contents());
            mask->setContentsGravity(imageLayer_->contentsGravity());
            overlay->setMask(mask);
        }
        imageLayer_->addSublayer(overlay);
        pressOverlay_ = std::move(overlay);
    } else if (!pressed && pressOverlay_) {
        pressOverlay_->removeFromSuperlayer();
        pressOverlay_.reset();
    }
}

bool IconLayer::isJiggling() const { return animation(jiggleKey) != nullptr; }

// A jiggle already running is left alone, since adding it again would make the icon jump to a new
// point of the swing.
void IconLayer::setJiggling(bool jiggling) {
    if (animation(jiggleKey)) {
        if (!jiggling) removeAnimation(jiggleKey);
        return;
    }
    if (!jiggling) return;
    KeyframeAnimation jiggle("transform.rotation.z");
    jiggle.values = {-jiggleAngle, jiggleAngle, -jiggleAngle};
    jiggle.keyTimes = {0, 0.5, 1};
    // Slightly different durations keep neighbouring icons from swinging in step.
    jiggle.duration = secureUniform(0.24, 0.30);
    jiggle.repeatCount = Animation::repeatForever;
    // Each icon starts at its own point of the swing.
    jiggle.beginTime = MediaClock::now() - secureUniform(0, 0.3);
    // Adds the rotation to whatever transform the layer has instead of replacing it.
    jiggle.additive = true;
    addAnimation(jiggle, jiggleKey);
}

// Starts from the scale on screen, so turning the target off halfway through growing shrinks it
// from there without a jump. The transform takes its final value at once and the spring only
// covers the way to it. Both are returned so the caller can match the movement elsewhere.
std::pair<double, SpringAnimation> IconLayer::setDropTarget(bool on) {
    const double target = on ? dropTargetScale : 1.0;
    SpringAnimation spring("transform.scale");
    double from = 1;
    if (const auto shown = imageLayer_->presentedValue("transform.scale");
        shown && std::holds_alternative<double>(*shown))
        from = std::get<double>(*shown);
    spring.fromValue = from;
    spring.toValue = target;
    spring.damping = 18;
    spring.stiffness = 300;
    spring.mass = 1;
    spring.duration = spring.settlingDuration();
    imageLayer_->setTransform(QTransform::fromScale(target, target));
    imageLayer_->addAnimation(spring, targetKey);
    if (on) {
        // Only an app is flagged, because a folder has rounded corners anyway. layoutPreviews()
        // reads the flag, so a layout during the hover keeps the corners rounded.
        isDropTarget_ = !isFolder_;
        if (!isFolder_) imageLayer_->setCornerRadius(std::round(0.22 * imageLayer_->bounds().width()));
    } else {
        isDropTarget_ = false;
        if (!isFolder_) imageLayer_->setCornerRadius(0);
    }
    return {target, spring};
}

// The badge is 24% of the icon but at least 20, and hangs a quarter of its side outside the top
// left corner. An icon of 64 gives 15, raised to 20, starting 5 outside.
QRectF IconLayer::deleteBadgeFrame(const QRectF& iconSquare, double iconSize) {
    const double side = std::max(std::round(0.24 * iconSize), 20.0);
    return {iconSquare.x() - side / 4, iconSquare.y() - side / 4, side, side};
}

void IconLayer::setDeleteBadge(const std::optional<QImage>& image, const GridMetrics& metrics) {
    if (!image || image->isNull()) {
        if (badgeLayer_) badgeLayer_->removeFromSuperlayer();
        badgeLayer_.reset();
        return;
    }
    if (!badgeLayer_) {
        badgeLayer_ = plainLayer();
        badgeLayer_->setContentsGravity(ContentsGravity::resizeAspect);
        addSublayer(badgeLayer_);
    }
    badgeLayer_->setContents(*image);
    badgeLayer_->setContentsScale(imageLayer_->contentsScale());
    const Rect icon = metrics.iconFrameInCell();
    badgeLayer_->setFrame(
        deleteBadgeFrame(QRectF(icon.minX(), icon.minY(), icon.width(), icon.height()), metrics.iconSize));
}

// No count, or one below 2, removes the badge.
void IconLayer::setCount(std::optional<int> count, double scale) {
    if (!count || *count < 2) {
        if (countLayer_) countLayer_->removeFromSuperlayer();
        countLayer_.reset();
        return;
    }
    if (!countLayer_) {
        countLayer_ = TextLayer::create();
        countLayer_->setActions(noActions());
        countLayer_->setAlignment(TextLayer::Alignment::center);
        countLayer_->setFont(TextLayer::systemFont(13, QFont::DemiBold));
        countLayer_->setForegroundColor(Palette::countBadgeText.current());
        countLayer_->setBackgroundColor(Palette::countBadge.current());
        addSublayer(countLayer_);
    }
    const QString digits = QString::number(*count);
    countLayer_->setString(digits);
    countLayer_->setContentsScale(scale);
    const QRectF image = glassFrame();
    // Grows with the digits: "12" needs 28, while a single digit would need 19 and gets 22, which
    // with the height of 22 and radius of 11 makes a circle.
    const double width = std::max(9.0 * static_cast<double>(digits.size()) + 10, 22.0);
    countLayer_->setFrame({image.right() - 15.4, image.top() - 6.6, width, 22});
    countLayer_->setCornerRadius(11);
}

// Switching to a folder empties the image, as the previews take its place; switching back removes
// the previews and leaves the image empty until setIcon() fills it. Corners and preview frames are
// set in layoutPreviews().
void IconLayer::configureFolder(bool folder) {
    if (folder == isFolder_) return;
    isFolder_ = folder;
    if (!folder) {
        for (const auto& preview : previewLayers_) preview->removeFromSuperlayer();
        previewLayers_.clear();
        return;
    }
    imageLayer_->setContents(QImage());
    for (int i = 0; i < previewCount; ++i) {
        auto preview = plainLayer();
        preview->setContentsGravity(ContentsGravity::resizeAspect);
        // Below a press overlay, which lies on top of the previews.
        if (pressOverlay_)
            imageLayer_->insertSublayerBelow(preview, pressOverlay_.get());
        else
            imageLayer_->addSublayer(preview);
        previewLayers_.push_back(std::move(preview));
    }
}

// All sizes follow the image width, so this has to run again after a resize or a change to a
// folder. At width 100 the margin is 10, the gap 5 and each side about 23.3; slot 4 is column 1,
// row 1 and starts at about 38.3 on both axes.
void IconLayer::layoutPreviews() {
    const double w = imageLayer_->bounds().width();
    imageLayer_->setCornerRadius(isFolder_ || isDropTarget_ ? std::round(0.22 * w) : 0);
    if (!isFolder_) return;
    const double margin = 0.1 * w;
    const double gap = 0.05 * w;
    const double side = (w - 2 * margin - 2 * gap) / 3;
    for (std::size_t i = 0; i < previewLayers_.size(); ++i) {
        const auto column = static_cast<double>(i % 3);
        const auto row = static_cast<double>(i / 3);
        const auto& preview = previewLayers_[i];
        preview->setFrame({column * (side + gap) + margin, row * (side + gap) + margin, side, side});
        preview->setContentsScale(imageLayer_->contentsScale());
    }
}

double IconLayer::secureUniform(double lower, double upper) {
    // r uniform over 0 ... 2^53, both ends included: 54 random bits, drawn again when above.
    constexpr std::uint64_t top = std::uint64_t(1) << 53;
    std::uint64_t r = 0;
    do {
        // Dropping 10 of the 64 bits leaves 54, so values run up to 2^54 - 1 and about half the
        // draws are repeated. Folding them into range instead would make some values likelier.
        r = secureRandom64() >> 10;
    } while (r > top);
    // Returns the upper end exactly, with no rounding from the arithmetic below. For 0.24 to 0.30,
    // r = 2^52 gives the middle, 0.27.
    if (r == top) return upper;
    return lower + (upper - lower) * std::ldexp(static_cast<double>(r), -53);
}

}  // namespace kestrane
