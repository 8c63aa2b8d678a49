#pragma once

// Pictures of views to look at: saved only when KESTRANE_SNAPSHOTS names a folder, drawn in the
// language KESTRANE_SNAPSHOT_LANGUAGE names ("de", "ja", …) when it is set.

#include "Kestrane/common/InterfaceLanguage.h"

#include <QByteArray>
#include <QImage>
#include <QPalette>
#include <QString>
#include <QWidget>

#include <filesystem>
#include <optional>
#include <string>

namespace kestrane::test {

inline std::optional<std::filesystem::path> snapshots() {
    const QByteArray folder = qgetenv("KESTRANE_SNAPSHOTS");
    if (folder.isEmpty()) return std::nullopt;
    if (const QByteArray language = qgetenv("KESTRANE_SNAPSHOT_LANGUAGE"); !language.isEmpty()) {
        static const bool installed = InterfaceLanguage::install(language.toStdString());
        (void)installed;
    }
    std::filesystem::create_directories(folder.toStdString());
    return std::filesystem::path(folder.toStdString());
}

// "<name>-<language>.png" in the folder, the language being "en" when none is set.
inline void saveSnapshot(const QImage& image, const std::string& name) {
    const auto folder = snapshots();
    if (!folder) return;
    const QByteArray language = qgetenv("KESTRANE_SNAPSHOT_LANGUAGE");
    const std::string file = name + "-" + (language.isEmpty() ? std::string("en") : language.toStdString()) + ".png";
    image.save(QString::fromStdString((*folder / file).string()));
}

// Renders a widget (and its children) the way the screen shows it, at twice its size.
inline QImage render(QWidget& widget) {
    widget.ensurePolished();
    QImage image(widget.size() * 2, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(2);
    image.fill(widget.palette().color(QPalette::Window));
    widget.render(&image);
    return image;
}

}  // namespace kestrane::test
