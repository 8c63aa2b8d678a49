// Draws Kestrane's own icon (the "Indigo" style) with the routine that draws the other app icon
// styles, into <folder>/<size>x<size>/apps/kestrane.png for each usual size. The folder is
// resources/icons/hicolor; the PNGs are committed, so run this again after changing the drawing.
#include "Kestrane/common/AppIconStyle.h"

#include <QDir>
#include <QImage>
#include <QImageWriter>
#include <QPainter>

#include <cstdio>

using kestrane::AppIconStyle;

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <resources/icons/hicolor>\n", argv[0]);
        return 2;
    }
    const QDir root(QString::fromLocal8Bit(argv[1]));
    for (const int side : AppIconStyle::usualSizes) {
        const QString folder = QStringLiteral("%1x%1/apps").arg(side);
        if (!root.mkpath(folder)) {
            std::fprintf(stderr, "cannot make %s\n", qPrintable(root.filePath(folder)));
            return 1;
        }
        QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        {
            QPainter painter(&image);
            AppIconStyle::draw(painter, side, AppIconStyle(AppIconStyle::standard).colours());
        }
        QImageWriter writer(root.filePath(folder + QStringLiteral("/kestrane.png")), "png");
        writer.setQuality(0);  // for PNG: the strongest compression
        if (!writer.write(image.convertToFormat(QImage::Format_ARGB32))) {
            std::fprintf(stderr, "cannot write %s: %s\n", qPrintable(writer.fileName()),
                         qPrintable(writer.errorString()));
            return 1;
        }
    }
    return 0;
}
