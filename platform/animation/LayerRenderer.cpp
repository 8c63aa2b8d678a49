#include "animation/LayerRenderer.h"

#include "animation/GaussianBlur.h"
#include "animation/TextLayer.h"

#include <QPainterPath>
#include <QThread>
#include <QThreadPool>

#include <algorithm>
#include <cmath>
#include <latch>
#include <optional>

namespace kestrane {

namespace {

QPainterPath roundedPath(const QRectF& rect, double radius) {
    QPainterPath path;
    const double r = std::min({radius, rect.width() / 2, rect.height() / 2});
    if (r > 0)
        path.addRoundedRect(rect, r, r);
    else
        path.addRect(rect);
    return path;
}

QRectF contentsRect(const QRectF& bounds, QSizeF image, Layer::ContentsGravity gravity) {
    if (gravity == Layer::ContentsGravity::resize || image.isEmpty()) return bounds;
    const double sx = bounds.width() / image.width();
    const double sy = bounds.height() / image.height();
    const double s = gravity == Layer::ContentsGravity::resizeAspect ? std::min(sx, sy) : std::max(sx, sy);
    const QSizeF size(image.width() * s, image.height() * s);
    return QRectF(bounds.center().x() - size.width() / 2, bounds.center().y() - size.height() / 2, size.width(),
                  size.height());
}

// How many device pixels one point of the layer covers.
double scaleOf(const QTransform& world) { return std::sqrt(std::abs(world.determinant())); }

constexpr double invisible = 1.0 / 512;

}  // namespace

void LayerRenderer::render(QPainter& painter, const Layer& root, double mediaTime) {
    for (auto& [layer, entry] : blurCache_) entry.used = false;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    const QTransform base = painter.worldTransform();
    drawLayer(painter, root, base, painter.opacity(), mediaTime);
    painter.restore();
    std::erase_if(blurCache_, [](const auto& item) { return !item.second.used; });
}

LayerRenderer::LayerRenderer() = default;
LayerRenderer::~LayerRenderer() = default;

void LayerRenderer::clearCache() {
    blurCache_.clear();
    bands_.clear();
}

void LayerRenderer::renderInto(QImage& image, const Layer& root, double scale, double mediaTime,
                               const QColor& clear) {
    if (image.isNull()) return;
    if (image.format() != QImage::Format_ARGB32_Premultiplied)
        image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QThreadPool* pool = QThreadPool::globalInstance();
    const int wanted = maximumBands_ > 0 ? maximumBands_ : std::min(QThread::idealThreadCount(), 8);
    // Bands of at least 128 rows, and never from inside the pool (that could wait on itself).
    const int bands = pool->contains(QThread::currentThread()) ? 1 : std::clamp(image.height() / 128, 1, wanted);
    if (bands <= 1) {
        if (clear.isValid()) image.fill(clear);
        QPainter painter(&image);
        painter.scale(scale, scale);
        render(painter, root, mediaTime);
        return;
    }
    while (static_cast<int>(bands_.size()) < bands) bands_.push_back(std::make_unique<LayerRenderer>());
    uchar* bits = image.bits();
    const qsizetype bytesPerLine = image.bytesPerLine();
    const int rowsPerBand = (image.height() + bands - 1) / bands;
    std::latch done(bands);
    const auto paintBand = [&, bits, bytesPerLine](int index) {
        const int top = index * rowsPerBand;
        const int rows = std::min(rowsPerBand, image.height() - top);
        if (rows > 0) {
            QImage band(bits + top * bytesPerLine, image.width(), rows, bytesPerLine,
                        QImage::Format_ARGB32_Premultiplied);
            if (clear.isValid()) band.fill(clear);
            QPainter painter(&band);
            painter.translate(0, -top);
            painter.scale(scale, scale);
            LayerRenderer& renderer = *bands_[static_cast<std::size_t>(index)];
            renderer.deviceOrigin_ = QPoint(0, top);
            renderer.render(painter, root, mediaTime);
        }
        done.count_down();
    };
    for (int i = 1; i < bands; ++i) pool->start([&paintBand, i] { paintBand(i); });
    paintBand(0);
    done.wait();
}

QImage LayerRenderer::renderImage(const Layer& root, QSize pixels, double scale, double mediaTime,
                                  const QColor& background) {
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    renderInto(image, root, scale, mediaTime, background.isValid() ? background : QColor(Qt::transparent));
    return image;
}

void LayerRenderer::drawLayer(QPainter& p, const Layer& layer, const QTransform& parentWorld,
                              double parentOpacity, double t) {
    if (layer.isHidden()) return;
    const Layer::State s = layer.presentation(t);
    const double opacity = parentOpacity * std::clamp(s.opacity, 0.0, 1.0);
    if (opacity < invisible) return;
    const QTransform world = s.toSuperlayer() * parentWorld;
    if (!world.isInvertible()) return;

    double blur = 0;
    for (const auto& f : s.filters) blur += std::max(f.inputRadius, 0.0);
    if (layer.mask() || blur > 0) {
        drawApart(p, layer, s, world, opacity, blur, t);
        return;
    }
    drawBody(p, layer, s, world, opacity, t);
}

void LayerRenderer::drawBody(QPainter& p, const Layer& layer, const Layer::State& s, const QTransform& world,
                             double opacity, double t) {
    const QRectF rect = s.bounds;
    const double radius = layer.cornerRadius();
    p.setWorldTransform(world);
    p.setOpacity(opacity);

    const QColor background = layer.backgroundColor();
    if (background.isValid() && background.alpha() > 0) {
        if (radius > 0)
            p.fillPath(roundedPath(rect, radius), background);
        else
            p.fillRect(rect, background);
    }

    const bool clips = layer.masksToBounds();
    const QImage& contents = layer.contents();
    std::optional<Layer::ContentsFade> fade;
    if (layer.hasAnimations()) {
        fade = layer.contentsFade(t);
        if (fade && (fade->progress >= 1 || (fade->previous.isNull() && contents.isNull()))) fade.reset();
    }
    if (!contents.isNull() || fade) {
        const bool cut = clips || layer.contentsGravity() == Layer::ContentsGravity::resizeAspectFill;
        if (cut) {
            p.save();
            if (clips && radius > 0)
                p.setClipPath(roundedPath(rect, radius), Qt::IntersectClip);
            else
                p.setClipRect(rect, Qt::IntersectClip);
        }
        // Antialiased image edges send Qt down its slow path for transformed images, which
        // costs twice as much for a jiggling page; icon edges are transparent anyway.
        p.setRenderHint(QPainter::Antialiasing, false);
        if (fade)
            drawFade(p, layer, rect, world, *fade);
        else
            p.drawImage(contentsRect(rect, contents.size(), layer.contentsGravity()), contents);
        p.setRenderHint(QPainter::Antialiasing, true);
        if (cut) p.restore();
    }

    if (const auto* text = dynamic_cast<const TextLayer*>(&layer); text && !text->string().isEmpty())
        drawText(p, *text, rect, clips, radius);

    if (!layer.sublayers().empty()) {
        if (clips) {
            p.save();
            if (radius > 0)
                p.setClipPath(roundedPath(rect, radius), Qt::IntersectClip);
            else
                p.setClipRect(rect, Qt::IntersectClip);
        }
        // The sublayers lie in this layer's coordinates, scrolled by its bounds origin.
        for (const auto& sub : layer.sublayers()) drawLayer(p, *sub, world, opacity, t);
        if (clips) p.restore();
        p.setWorldTransform(world);
        p.setOpacity(opacity);
    }

    if (layer.borderWidth() > 0 && layer.borderColor().alpha() > 0) {
        const double w = layer.borderWidth();
        const QRectF inset = rect.adjusted(w / 2, w / 2, -w / 2, -w / 2);
        p.setPen(QPen(layer.borderColor(), w));
        p.setBrush(Qt::NoBrush);
        p.drawPath(roundedPath(inset, std::max(radius - w / 2, 0.0)));
    }
}

void LayerRenderer::drawApart(QPainter& p, const Layer& layer, const Layer::State& s, const QTransform& world,
                              double opacity, double blurRadius, double t) {
    const double dpr = p.device() ? p.device()->devicePixelRatioF() : 1.0;
    // The area of the target in device-independent pixels of the painter's device.
    const QRect deviceRect = p.device() ? QRect(0, 0, p.device()->width(), p.device()->height()) : QRect();
    const double blurPixels = blurRadius * scaleOf(world);

    QRectF area = layer.masksToBounds() ? world.mapRect(s.bounds) : QRectF(deviceRect);
    if (const auto& mask = layer.mask()) area = area.intersected(world.mapRect(mask->frame()));
    // What lies up to three deviations beyond the target still blurs into it.
    const int reach = static_cast<int>(std::ceil(3 * blurPixels));
    area.adjust(-reach, -reach, reach, reach);
    QRect region = area.toAlignedRect().intersected(deviceRect.adjusted(-reach, -reach, reach, reach));

    // A wide blur keeps no fine detail: draw and blur at a fraction of the resolution and let the
    // final smooth scaling fill in. This keeps a full-window blur within a frame.
    const double sigma = blurPixels * dpr;
    const int reduction = std::clamp(static_cast<int>(sigma / 2), 1, 8);
    if (reduction > 1) {
        // Start on the reduced grid of the whole picture.
        const auto snap = [reduction](int v, int origin) {
            const int global = v + origin;
            const int floored = global >= 0 ? global / reduction * reduction
                                            : -((-global + reduction - 1) / reduction) * reduction;
            return floored - origin;
        };
        region.setLeft(snap(region.left(), deviceOrigin_.x()));
        region.setTop(snap(region.top(), deviceOrigin_.y()));
        region.setWidth((region.width() + reduction - 1) / reduction * reduction);
        region.setHeight((region.height() + reduction - 1) / reduction * reduction);
    }
    if (region.isEmpty()) return;

    // A blurred layer whose tree did not change is drawn from the kept image.
    const bool cacheable = blurRadius > 0 && !layer.treeHasAnimations();
    if (cacheable) {
        auto it = blurCache_.find(&layer);
        if (it != blurCache_.end() && it->second.revision == layer.treeRevision() && it->second.world == world &&
            it->second.radius == blurRadius && it->second.region == region) {
            it->second.used = true;
            p.save();
            p.resetTransform();
            p.setOpacity(opacity);
            p.drawImage(QRectF(region), it->second.image);
            p.restore();
            return;
        }
    }

    const double imageRatio = dpr / reduction;
    QImage image(QSize(static_cast<int>(std::ceil(region.width() * imageRatio)),
                       static_cast<int>(std::ceil(region.height() * imageRatio))),
                 QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    const QTransform shifted = world * QTransform::fromTranslate(-region.x(), -region.y()) *
                               QTransform::fromScale(imageRatio, imageRatio);
    {
        QPainter q(&image);
        q.setRenderHint(QPainter::Antialiasing, true);
        q.setRenderHint(QPainter::SmoothPixmapTransform, true);
        drawBody(q, layer, s, shifted, 1.0, t);
        if (const auto& mask = layer.mask()) {
            QImage maskImage(image.size(), QImage::Format_ARGB32_Premultiplied);
            maskImage.fill(Qt::transparent);
            {
                QPainter m(&maskImage);
                m.setRenderHint(QPainter::Antialiasing, true);
                m.setRenderHint(QPainter::SmoothPixmapTransform, true);
                drawLayer(m, *mask, shifted, 1.0, t);
            }
            q.resetTransform();
            q.setOpacity(1);
            q.setCompositionMode(QPainter::CompositionMode_DestinationIn);
            q.drawImage(QPointF(0, 0), maskImage);
        }
    }
    if (blurRadius > 0) GaussianBlur::apply(image, sigma / reduction);

    p.save();
    p.resetTransform();
    p.setOpacity(opacity);
    p.drawImage(QRectF(region), image);
    p.restore();

    if (cacheable) blurCache_[&layer] = {layer.treeRevision(), world, blurRadius, opacity, region, image, true};
}

void LayerRenderer::drawFade(QPainter& p, const Layer& layer, const QRectF& rect, const QTransform& world,
                             const Layer::ContentsFade& fade) {
    const QImage& contents = layer.contents();
    const Layer::ContentsGravity gravity = layer.contentsGravity();
    QRectF area;
    if (!fade.previous.isNull()) area = area.united(world.mapRect(contentsRect(rect, fade.previous.size(), gravity)));
    if (!contents.isNull()) area = area.united(world.mapRect(contentsRect(rect, contents.size(), gravity)));
    // Only what the clip to the bounds lets through is worth mixing.
    if (layer.masksToBounds() || gravity == Layer::ContentsGravity::resizeAspectFill)
        area = area.intersected(world.mapRect(rect));
    const QRect deviceRect = p.device() ? QRect(0, 0, p.device()->width(), p.device()->height()) : QRect();
    const QRect region = area.toAlignedRect().intersected(deviceRect);
    if (region.isEmpty()) return;

    // Old and new are mixed apart, so that where both are opaque nothing beneath shows through
    // halfway, and only then laid over what lies beneath. Each is drawn faded on its own and the
    // two are added: Qt's additive mode with an opacity would saturate before fading.
    const double dpr = p.device() ? p.device()->devicePixelRatioF() : 1.0;
    const QSize size(static_cast<int>(std::ceil(region.width() * dpr)),
                     static_cast<int>(std::ceil(region.height() * dpr)));
    const QTransform shifted =
        world * QTransform::fromTranslate(-region.x(), -region.y()) * QTransform::fromScale(dpr, dpr);
    const auto faded = [&](const QImage& image, double opacity) {
        QImage out(size, QImage::Format_ARGB32_Premultiplied);
        out.fill(Qt::transparent);
        if (image.isNull()) return out;
        QPainter q(&out);
        q.setRenderHint(QPainter::SmoothPixmapTransform, true);
        q.setWorldTransform(shifted);
        q.setOpacity(opacity);
        q.drawImage(contentsRect(rect, image.size(), gravity), image);
        return out;
    };
    QImage mixed = faded(fade.previous, 1 - fade.progress);
    if (!contents.isNull()) {
        QPainter q(&mixed);
        q.setCompositionMode(QPainter::CompositionMode_Plus);
        q.drawImage(QPointF(0, 0), faded(contents, fade.progress));
    }
    p.save();
    p.resetTransform();
    p.drawImage(QRectF(region), mixed);
    p.restore();
}

void LayerRenderer::drawText(QPainter& p, const TextLayer& layer, const QRectF& rect, bool clips,
                             double radius) {
    p.save();
    if (clips) {
        if (radius > 0)
            p.setClipPath(roundedPath(rect, radius), Qt::IntersectClip);
        else
            p.setClipRect(rect, Qt::IntersectClip);
    }
    // Qt turns points into pixels at the device's resolution; the layer's points are the
    // painter's units, which the world transform already scales.
    QFont font = layer.font();
    const double dpi = p.device() ? p.device()->logicalDpiY() : 72.0;
    font.setPointSizeF(std::max(layer.fontSize(), 0.01) * 72.0 / dpi);
    p.setFont(font);
    p.setPen(layer.foregroundColor());
    int flags = Qt::AlignVCenter | Qt::TextDontClip;
    switch (layer.alignment()) {
    case TextLayer::Alignment::left: flags |= Qt::AlignLeft; break;
    case TextLayer::Alignment::center: flags |= Qt::AlignHCenter; break;
    case TextLayer::Alignment::right: flags |= Qt::AlignRight; break;
    }
    p.drawText(rect, flags, layer.string());
    p.restore();
}

}  // namespace kestrane
