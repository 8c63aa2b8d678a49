#include "KestraneCore/icons/IconDiskCache.h"

#include "foundation/AtomicFile.h"
#include "foundation/FileReader.h"
#include "foundation/Text.h"

#include <QBuffer>
#include <QByteArray>
#include <QImageReader>
#include <QImageWriter>

#include <unicode/uchar.h>

#include <unordered_set>

namespace kestrane {

namespace fs = std::filesystem;

namespace {

// The entry names of a folder, or nothing when the listing fails, even part-way.
std::optional<std::vector<std::string>> listNames(const fs::path& folder) {
    std::vector<std::string> names;
    std::error_code error;
    fs::directory_iterator it(folder, error);
    if (error) return std::nullopt;
    for (fs::directory_iterator end; it != end; it.increment(error)) {
        if (error) return std::nullopt;
        names.push_back(it->path().filename().string());
    }
    if (error) return std::nullopt;
    return names;
}

}  // namespace

bool IconDiskCache::isNumeric(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const auto c = Text::nextScalar(text, i);
        if (!c || u_getIntPropertyValue(static_cast<UChar32>(*c), UCHAR_NUMERIC_TYPE) == U_NT_NONE) return false;
    }
    return true;
}

std::optional<QImage> IconDiskCache::load(const IconKey& key) const {
    const auto bytes = FileReader::read(directory / key.fileName(), maximumFileSize);
    if (!bytes) return std::nullopt;
    QByteArray data = QByteArray::fromRawData(bytes->data(), static_cast<qsizetype>(bytes->size()));
    QBuffer buffer(&data);
    if (!buffer.open(QIODevice::ReadOnly)) return std::nullopt;
    // Only our own PNG files live here; nothing else is worth a decoder.
    QImageReader reader(&buffer, "png");
    reader.setAutoDetectImageFormat(false);
    const QSize size = reader.size();
    if (size.isValid() && (size.width() > maximumSide || size.height() > maximumSide)) return std::nullopt;
    QImage image;
    if (!reader.read(&image) || image.isNull()) return std::nullopt;
    if (image.width() > maximumSide || image.height() > maximumSide) return std::nullopt;
    // Decoded and converted here, inside the rendering task, never later on the main thread.
    image.convertTo(QImage::Format_ARGB32_Premultiplied);
    if (image.isNull()) return std::nullopt;
    return image;
}

void IconDiskCache::store(const QImage& image, const IconKey& key) const {
    std::error_code ignored;
    fs::create_directories(directory, ignored);

    QByteArray png;
    {
        QBuffer buffer(&png);
        if (!buffer.open(QIODevice::WriteOnly)) return;
        QImageWriter writer(&buffer, "png");
        if (!writer.write(image)) return;
    }
    // A failed write leaves the previous file and no temporary file behind; stale stamps go
    // either way, as nothing will ask for them again.
    (void)AtomicFile::write(directory / key.fileName(),
                            std::string_view(png.constData(), static_cast<std::size_t>(png.size())));

    const auto names = listNames(directory);
    if (!names) return;
    const std::string prefix = key.filePrefix();
    const std::string suffix = key.fileSuffix();
    const std::string current = key.fileName();
    for (const auto& name : *names) {
        if (name == current || !name.starts_with(prefix) || !name.ends_with(suffix)) continue;
        // Prefix and suffix may meet or overlap: then the stamp is empty, which counts as numeric.
        const std::string_view stamp =
            name.size() > prefix.size() + suffix.size()
                ? std::string_view(name).substr(prefix.size(), name.size() - prefix.size() - suffix.size())
                : std::string_view();
        if (!isNumeric(stamp)) continue;
        fs::remove(directory / name, ignored);
    }
}

void IconDiskCache::removeAll() const {
    std::error_code ignored;
    fs::remove_all(directory, ignored);
}

std::size_t IconDiskCache::prune(const std::vector<std::string>& keeping) const {
    std::unordered_set<std::string> keptPrefixes;
    for (const auto& path : keeping) keptPrefixes.insert(IconKey(path, Date::min(), 0, {}).filePrefix());

    const auto names = listNames(directory);
    if (!names) return 0;
    std::size_t removed = 0;
    for (const auto& name : *names) {
        if (!name.ends_with(".png")) continue;
        const auto dash = name.find('-');
        if (dash == std::string::npos) continue;
        if (keptPrefixes.contains(name.substr(0, dash + 1))) continue;
        std::error_code error;
        if (fs::remove(directory / name, error) && !error) ++removed;
    }
    return removed;
}

std::size_t IconDiskCache::removeStaleTemporaryFiles() const {
    return AtomicFile::removeStaleTemporaries(directory, "");
}

}  // namespace kestrane
