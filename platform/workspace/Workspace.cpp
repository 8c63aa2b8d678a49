#include "workspace/Workspace.h"

#include "foundation/FileReader.h"
#include "foundation/PropertyList.h"

#include <string>

namespace kestrane::Workspace {

namespace fs = std::filesystem;

namespace {

std::optional<std::string> iconFileName(const std::string& plistBytes) {
    const auto plist = PropertyList::parse(plistBytes);
    if (!plist || plist->dictionary() == nullptr) return std::nullopt;
    const std::string* name = stringValue(*plist->dictionary(), "CFBundleIconFile");
    if (name == nullptr) return std::nullopt;
    return *name;
}

}  // namespace

std::optional<fs::path> bundleIconFile(const fs::path& bundle) {
    const auto bytes = FileReader::read(bundle / "Contents" / "Info.plist", maximumInfoPlistSize);
    if (!bytes) return std::nullopt;
    auto name = iconFileName(*bytes);
    // The name comes from the bundle: only a plain name inside its resources folder is taken.
    if (!name || name->empty() || *name == "." || *name == ".." || name->find('/') != std::string::npos) {
        return std::nullopt;
    }
    if (!fs::path(*name).has_extension()) *name += ".icns";
    return bundle / "Contents" / "Resources" / *name;
}

FileIcon iconForFile(const fs::path& file) {
    const auto iconFile = bundleIconFile(file);
    if (!iconFile) return FileIcon::generic();
    const auto bytes = FileReader::read(*iconFile, maximumIconFileSize);
    if (!bytes || bytes->empty()) return FileIcon::generic();
    return FileIcon::fromBytes(QByteArray(bytes->data(), static_cast<qsizetype>(bytes->size())));
}

std::optional<QImage> iconImage(const fs::path& file, int pixelSize) {
    return iconForFile(file).bestImage(pixelSize);
}

}  // namespace kestrane::Workspace
