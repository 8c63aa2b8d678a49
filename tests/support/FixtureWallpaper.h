/*
 * Paints from back to front: a diagonal gradient, three translucent lights over it and, if asked
 * for, the dots. Places and radii are fractions of the size and nothing is random, so the same
 * arguments give the same picture.
 */
#pragma once

#include <QColor>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>

namespace kestrane::test {

// A desktop picture: soft gradients and light, in a light and a dark mood; with `shapes`, a row
// of hard dots that shows whether a blur is applied.
inline QImage fixtureWallpaper(QSize size, bool dark, bool shapes = true) {
    QImage image(size, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, size.width(), size.height());
    if (dark) {
        sky.setColorAt(0, QColor(16, 22, 56));
        sky.setColorAt(0.55, QColor(60, 30, 92));
        sky.setColorAt(1, QColor(8, 48, 72));
    } else {
        sky.setColorAt(0, QColor(90, 165, 235));
        sky.setColorAt(0.5, QColor(240, 160, 190));
        sky.setColorAt(1, QColor(250, 205, 120));
    }
    p.fillRect(image.rect(), sky);
    const double w = size.width(), h = size.height();
    const struct {
        double x, y, r;
        QColor c;
    } blobs[] = {{0.2, 0.3, 0.3, dark ? QColor(90, 60, 180, 130) : QColor(255, 255, 255, 120)},
                 {0.75, 0.25, 0.25, dark ? QColor(20, 120, 160, 120) : QColor(120, 220, 255, 130)},
                 {0.6, 0.8, 0.35, dark ? QColor(140, 40, 100, 110) : QColor(255, 170, 110, 130)}};
    for (const auto& b : blobs) {
        // The radius is a share of the width alone, which keeps the light round in any format.
        // Beyond it the last, transparent colour goes on, so filling the whole picture changes
        // only the circle.
        QRadialGradient light(b.x * w, b.y * h, b.r * w);
        light.setColorAt(0, b.c);
        light.setColorAt(1, Qt::transparent);
        p.fillRect(image.rect(), light);
    }
    if (!shapes) return image;
    p.setPen(Qt::NoPen);
    p.setBrush(dark ? QColor(230, 230, 255, 160) : QColor(40, 60, 120, 150));
    // Six centres from 0.1 to 0.85 of the width: at 1000 pixels they lie at 100, 250 and so on to
    // 850, with a radius of 30.
    for (int i = 0; i < 6; ++i) p.drawEllipse(QPointF(w * (0.1 + 0.15 * i), h * 0.6), w * 0.03, w * 0.03);
    return image;
}

}  // namespace kestrane::test
