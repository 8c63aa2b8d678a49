#pragma once

#include "foundation/PropertyList.h"
#include "support/TemporaryDirectory.h"

#include <QColor>
#include <QImage>
#include <QPainter>

#include <filesystem>
#include <string>
#include <vector>

namespace kestrane::test {

// The bytes of a wallpaper store's "Store/Index.plist" whose desktop has these choices.
inline std::string wallpaperIndex(PropertyList::Array choices) {
    PropertyList::Dictionary content{{"Choices", PropertyList(std::move(choices))}};
    PropertyList::Dictionary desktop{{"Content", PropertyList(std::move(content))}};
    PropertyList::Dictionary all{{"Desktop", PropertyList(std::move(desktop))}};
    return PropertyList(PropertyList::Dictionary{{"AllSpacesAndDisplays", PropertyList(std::move(all))}}).xml();
}

inline PropertyList::Data plistData(const PropertyList& plist) {
    const std::string xml = plist.xml();
    return PropertyList::Data(xml.begin(), xml.end());
}

// One desktop choice: a provider, optionally an aerial's asset identifier and "Files".
inline PropertyList wallpaperChoice(const std::string& provider, const std::string* assetID = nullptr,
                                    PropertyList::Array files = {}) {
    PropertyList::Dictionary choice{{"Provider", provider}};
    if (assetID != nullptr)
        choice["Configuration"] = plistData(PropertyList(PropertyList::Dictionary{{"assetID", *assetID}}));
    if (!files.empty()) choice["Files"] = PropertyList(std::move(files));
    return PropertyList(std::move(choice));
}

// A picture with a left and a right half of two colours, saved in the format of its suffix.
inline void writePicture(const std::filesystem::path& path, int width, int height, QColor left = Qt::darkBlue,
                         QColor right = Qt::yellow) {
    std::filesystem::create_directories(path.parent_path());
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(left);
    {
        QPainter painter(&image);
        painter.fillRect(width / 2, 0, width - width / 2, height, right);
    }
    image.save(QString::fromStdString(path.string()));
}

}  // namespace kestrane::test
