/*
 * Finds the picture that stands for a file in two stages: a path is resolved to an image file, and
 * that file is then read under a size limit and wrapped as an icon. Desktop entries resolve
 * through the icon theme, other paths are treated as app bundles, and file-type pictures go by
 * MIME type. These lookups share one theme, made on first use and swapped under a mutex; callers
 * hold it by shared pointer, so a swap never pulls it from under a lookup.
 */
#include "workspace/Workspace.h"
#include "workspace/Workspace_p.h"

#include "foundation/DesktopEntry.h"
#include "foundation/FileReader.h"
#include "foundation/PropertyList.h"
#include "workspace/IconThemeSetting.h"

#include <QMimeDatabase>
#include <QMimeType>

#include <sys/stat.h>

#include <mutex>

#include <cstdlib>

#include <string>
#include <vector>

namespace kestrane::Workspace {

namespace fs = std::filesystem;

namespace {

// An unparsable plist, a root that is no dictionary and a missing key all give nothing. An empty
// name is passed on, so the caller has to check for it.
std::optional<std::string> iconFileName(const std::string& plistBytes) {
    const auto plist = PropertyList::parse(plistBytes);
    if (!plist || plist->dictionary() == nullptr) return std::nullopt;
    const std::string* name = stringValue(*plist->dictionary(), "CFBundleIconFile");
    if (name == nullptr) return std::nullopt;
    return *name;
}

bool isDesktopEntry(const fs::path& file) { return file.extension() == ".desktop"; }

}  // namespace

std::optional<fs::path> bundleIconFile(const fs::path& bundle) {
    const auto bytes = FileReader::read(bundle / "Contents" / "Info.plist", PropertyList::maximumFileSize);
    if (!bytes) return std::nullopt;
    auto name = iconFileName(*bytes);
    // The name comes from the bundle: only a plain name inside its resources folder is taken.
    if (!name || name->empty() || *name == "." || *name == ".." || name->find('/') != std::string::npos) {
        return std::nullopt;
    }
    // "AppIcon" becomes "AppIcon.icns", while "AppIcon.png" stays. Whether the file exists is left
    // for the read that follows.
    if (!fs::path(*name).has_extension()) *name += ".icns";
    return bundle / "Contents" / "Resources" / *name;
}

std::optional<fs::path> desktopEntryIconFile(const fs::path& entry, int pixelSize, const IconTheme& theme) {
    const auto parsed = DesktopEntry::read(entry);
    if (!parsed) return std::nullopt;
    const auto icon = parsed->string("Icon");
    if (!icon || icon->empty()) return std::nullopt;
    if (icon->front() == '/') {
        struct stat info {};
        // stat follows links, so a link to a regular file passes; a folder, FIFO or device is
        // refused before anything opens it.
        if (::stat(icon->c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
        return fs::path(*icon);
    }
    return theme.find(*icon, pixelSize);
}

FileIcon iconOfImageFile(const fs::path& file) {
    // The extension alone picks the size limit and the decoder, and its case matters: "a.SVG"
    // takes the raster path.
    const bool scalable = file.extension() == ".svg";
    const auto bytes = FileReader::read(file, scalable ? maximumSvgFileSize : maximumIconFileSize);
    if (!bytes || bytes->empty()) return FileIcon::generic();
    QByteArray data(bytes->data(), static_cast<qsizetype>(bytes->size()));
    return scalable ? FileIcon::fromSvg(std::move(data)) : FileIcon::fromBytes(std::move(data));
}

namespace {

std::mutex themeLock;
// Hold themeLock for as long as the returned reference is used, since it is the shared pointer
// itself. It is null until a theme is first made.
std::shared_ptr<const IconTheme>& currentTheme() {
    static std::shared_ptr<const IconTheme> theme;
    return theme;
}

std::shared_ptr<const IconTheme> makeTheme(std::string name) {
    return std::make_shared<const IconTheme>(
        IconTheme::defaultOptions(StandardFolders::processEnvironment, std::move(name)));
}

}  // namespace

std::shared_ptr<const IconTheme> iconTheme() {
    {
        const std::lock_guard lock(themeLock);
        if (currentTheme()) return currentTheme();
    }
    // Read outside the lock: the setting may ask the portal, which takes a moment.
    auto made = makeTheme(IconThemeSetting::current());
    // Another thread may have stored a theme while this one was being made. The stored one wins,
    // so all callers share it and a newer choice from setIconTheme is not overwritten.
    const std::lock_guard lock(themeLock);
    if (!currentTheme()) currentTheme() = std::move(made);
    return currentTheme();
}

bool setIconTheme(const std::string& name) {
    {
        const std::lock_guard lock(themeLock);
        // Before first use there is no current theme, so any name is taken and the result is true.
        if (currentTheme() && currentTheme()->themeName() == name) return false;
    }
    auto made = makeTheme(name);
    const std::lock_guard lock(themeLock);
    currentTheme() = std::move(made);
    return true;
}

FileIcon iconForFile(const fs::path& file, int pixelSize) {
    if (isDesktopEntry(file)) {
        // The temporary shared pointer lives to the end of this statement, which keeps the theme
        // alive during the lookup.
        const auto iconFile = desktopEntryIconFile(file, pixelSize, *iconTheme());
        return iconFile ? iconOfImageFile(*iconFile) : FileIcon::generic();
    }
    const auto iconFile = bundleIconFile(file);
    if (!iconFile) return FileIcon::generic();
    const auto bytes = FileReader::read(*iconFile, maximumIconFileSize);
    if (!bytes || bytes->empty()) return FileIcon::generic();
    return FileIcon::fromBytes(QByteArray(bytes->data(), static_cast<qsizetype>(bytes->size())));
}

std::optional<QImage> iconImage(const fs::path& file, int pixelSize) {
    return iconForFile(file, pixelSize).bestImage(pixelSize);
}

std::optional<QImage> fileTypeIconImage(const fs::path& file, int pixelSize) {
    struct stat info {};
    // A dangling link fails stat but passes lstat, so it still gets an icon, chosen by its name.
    if (::stat(file.c_str(), &info) != 0 && ::lstat(file.c_str(), &info) != 0) return std::nullopt;
    std::vector<QString> names;
    if (S_ISDIR(info.st_mode)) {
        names = {QStringLiteral("folder")};
    } else {
        const QMimeDatabase types;
        const QString path = QString::fromUtf8(file.string());
        // Only a regular file is opened to read its first bytes.
        const QMimeType type = S_ISREG(info.st_mode) ? types.mimeTypeForFile(path, QMimeDatabase::MatchDefault)
                                                     : types.mimeTypeForFile(path, QMimeDatabase::MatchExtension);
        // Tried in order, from the exact type to the broadest fallback.
        names = {type.iconName(), type.genericIconName()};
        // Any execute bit counts: 0755 & 0111 is non-zero, 0644 & 0111 is zero.
        if (S_ISREG(info.st_mode) && (info.st_mode & 0111) != 0) names.emplace_back("application-x-executable");
        names.emplace_back("text-x-generic");
    }
    const auto theme = iconTheme();
    for (const auto& name : names) {
        if (name.isEmpty()) continue;
        if (const auto found = theme->find(name.toStdString(), pixelSize)) {
            const auto icon = iconOfImageFile(*found);
            // A theme file that cannot be read does not end the search; the next name is tried.
            if (!icon.isGeneric()) return icon.bestImage(pixelSize);
        }
    }
    return std::nullopt;
}

std::string iconSource(const fs::path& file, int pixelSize, const IconTheme& theme) {
    if (!isDesktopEntry(file)) return {};
    const auto iconFile = desktopEntryIconFile(file, pixelSize, theme);
    struct stat info {};
    if (!iconFile || ::stat(iconFile->c_str(), &info) != 0) return "generic";
    // The nanoseconds let two writes within the same second give different strings.
    return iconFile->string() + "@" + std::to_string(info.st_mtim.tv_sec) + "." + std::to_string(info.st_mtim.tv_nsec);
}

}  // namespace kestrane::Workspace
