/*
 * Finds the picture behind the user's desktop and turns it into a softened, recoloured copy. The
 * wallpaper store's index is parsed into a choice, the choice is resolved to a file that exists,
 * and a path reported by the caller serves as fallback. The file is then opened once, its header
 * checked against size limits, and its pixels decoded no larger than asked. Blurring works on that
 * decoded image, in the order extend edges, blur, crop, saturate. Failures come back as empty
 * results, so each stage can hand over to the next without a separate error path.
 */
#include "KestraneCore/wallpaper/Wallpaper.h"

#include "foundation/FileDescriptor.h"
#include "foundation/FileReader.h"
#include "foundation/FileURL.h"
#include "foundation/PropertyList.h"
#include "foundation/StandardFolders.h"
#include "foundation/Text.h"
#include "imaging/GaussianBlur.h"

#include <QFile>
#include <QImageReader>

#include <unicode/uchar.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace kestrane::Wallpaper {

namespace fs = std::filesystem;

namespace {

// Null stands for both a missing key and a value of another type. The pointer leads into the
// parsed list, which must outlive it.
const PropertyList::Dictionary* dictionaryAt(const PropertyList::Dictionary& in, const std::string& key) {
    const auto found = in.find(key);
    return found == in.end() ? nullptr : found->second.dictionary();
}

// The error-code overload keeps an unreadable folder from throwing; such a path counts as absent.
bool fileExists(const fs::path& path) {
    std::error_code error;
    return fs::exists(path, error);
}

// NaN would slip through the comparisons and clamps that follow, so NaN and the infinities become
// full strength here.
double strengthOrOne(double strength) { return std::isfinite(strength) ? strength : 1.0; }

// A picture file opened once, without blocking, with its header read: every later step works
// on this descriptor, so the file checked is the file decoded.
class OpenedImage {
public:
    // Any early return leaves `size_` invalid, which is how a failed open shows itself to
    // `isImage` and `read`. The non-blocking flag keeps a named pipe from hanging the open before
    // its type can be checked.
    explicit OpenedImage(const fs::path& path) {
        FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
        if (!fd) return;
        struct stat info {};
        // Opening `file_` comes last because success hands it the descriptor; on every failure
        // `fd` still owns and closes it.
        if (::fstat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode) || info.st_size <= 0 ||
            static_cast<std::uintmax_t>(info.st_size) > maximumImageFileSize ||
            !file_.open(fd.get(), QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
            return;
        }
        fd.release();  // the file closes it now
        // Qt loads every image plugin to ask each whether it knows the contents: the format the
        // name's suffix gives is tried alone first. Contents of another format are then looked
        // for among all.
        const QByteArray suffix = QByteArray::fromStdString(path.extension().string()).mid(1).toLower();
        if (!suffix.isEmpty() && readHeader(suffix)) return;
        // The failed attempt may have consumed bytes, so the second one must start from the
        // beginning. This is how JPEG contents named "photo.png" still get read.
        if (!file_.seek(0)) return;
        readHeader({});
    }

    bool isImage() const { return size_.isValid(); }

    // Limits the longer side to `maxPixels` and never enlarges. A 6000 by 3000 picture with a
    // limit of 1500 gets the factor 0.25 and becomes 1500 by 750. Decoding consumes the reader, so
    // call this once per object.
    std::optional<QImage> read(int maxPixels) {
        if (!isImage() || maxPixels <= 0) return std::nullopt;
        const int longer = std::max(size_.width(), size_.height());
        QSize target = size_;
        if (longer > maxPixels) {
            const double factor = double(maxPixels) / longer;
            // The lower bound of 1 matters for very thin pictures: 10000 by 2 limited to 1000
            // would otherwise round to a height of 0.
            target = QSize(std::max(1, int(std::lround(size_.width() * factor))),
                           std::max(1, int(std::lround(size_.height() * factor))));
            reader_.setScaledSize(target);
        }
        QImage image;
        if (!reader_.read(&image) || image.isNull()) return std::nullopt;
        // The scaled size is only a hint to the decoder.
        if (std::max(image.width(), image.height()) > maxPixels)
            image = image.scaled(QSize(maxPixels, maxPixels), Qt::KeepAspectRatio, Qt::SmoothTransformation);
        image.convertTo(QImage::Format_ARGB32_Premultiplied);
        if (image.isNull()) return std::nullopt;
        return image;
    }

private:
    bool readHeader(const QByteArray& format) {
        reader_.setDevice(&file_);
        reader_.setFormat(format);
        // A format given is the only one tried: Qt would otherwise ask every plugin first.
        reader_.setAutoDetectImageFormat(format.isEmpty());
        // Applies the orientation stored in the picture when it is decoded. A quarter turn swaps
        // width and height but leaves the longer side, on which the limit is based, unchanged.
        reader_.setAutoTransform(true);
        // Enough for the largest picture we accept, decoded whole by formats that cannot scale.
        reader_.setAllocationLimit(static_cast<int>(maximumImagePixels * 4 / (1024 * 1024)) + 1);
        // The size is judged before any pixel is decoded. The product is taken in 64 bits because
        // 50000 by 50000 already overflows a 32-bit int.
        size_ = reader_.size();
        if (!size_.isValid() || size_.width() <= 0 || size_.height() <= 0 ||
            std::int64_t{size_.width()} * size_.height() > maximumImagePixels || !reader_.canRead()) {
            size_ = QSize();
        }
        return size_.isValid();
    }

    // Declared before `reader_`, which keeps a pointer to it: members are destroyed in reverse
    // order, so the reader goes first.
    QFile file_;
    QImageReader reader_;
    QSize size_;
};

// A copy of the image with `margin` pixels around it that repeat its edge pixels.
QImage extendedEdges(const QImage& image, int margin) {
    // Needs a non-empty image with 32-bit pixels, since rows are read as whole words. With a
    // margin of 2 the row a b c becomes a a a b c c c, and the clamp on `y` repeats the top and
    // bottom rows likewise.
    const int w = image.width(), h = image.height();
    QImage out(w + 2 * margin, h + 2 * margin, QImage::Format_ARGB32_Premultiplied);
    if (out.isNull()) return out;
    for (int y = 0; y < out.height(); ++y) {
        const auto* src = reinterpret_cast<const std::uint32_t*>(image.constScanLine(std::clamp(y - margin, 0, h - 1)));
        auto* dst = reinterpret_cast<std::uint32_t*>(out.scanLine(y));
        std::fill(dst, dst + margin, src[0]);
        std::copy(src, src + w, dst + margin);
        std::fill(dst + margin + w, dst + out.width(), src[w - 1]);
    }
    return out;
}

// Moves each colour away from (or towards) its luminance, on premultiplied pixels.
void saturate(QImage& image, double factor) {
    const auto f = static_cast<float>(factor);
    for (int y = 0; y < image.height(); ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const std::uint32_t p = row[x];
            const auto a = static_cast<float>(p >> 24);
            const auto r = static_cast<float>((p >> 16) & 0xff);
            const auto g = static_cast<float>((p >> 8) & 0xff);
            const auto b = static_cast<float>(p & 0xff);
            // The weights add up to 1, so greys stay as they are.
            const float luma = 0.2125f * r + 0.7154f * g + 0.0721f * b;
            const auto channel = [&](float c) {
                // A premultiplied channel may not exceed its alpha, hence the upper bound `a`.
                // With alpha 200, red 180, green and blue 100, the luminance is 117; a factor of 2
                // takes red to 243, cut to 200, and green to 83.
                return static_cast<std::uint32_t>(std::clamp(luma + f * (c - luma), 0.0f, a) + 0.5f);
            };
            row[x] = (p & 0xff000000u) | channel(r) << 16 | channel(g) << 8 | channel(b);
        }
    }
}

}  // namespace

// Without a home the path is empty, which `storeChoice` rejects as not absolute.
fs::path defaultStore() {
    const auto home = StandardFolders::home();
    return home ? *home / "Library/Application Support/com.apple.wallpaper" : fs::path();
}

fs::path indexURL(const fs::path& store) { return store / "Store/Index.plist"; }

std::optional<Choice> choice(std::string_view fromIndex) {
    const auto index = PropertyList::parse(fromIndex);
    if (!index || index->dictionary() == nullptr) return std::nullopt;
    const auto* all = dictionaryAt(*index->dictionary(), "AllSpacesAndDisplays");
    const auto* desktop = all != nullptr ? dictionaryAt(*all, "Desktop") : nullptr;
    const auto* content = desktop != nullptr ? dictionaryAt(*desktop, "Content") : nullptr;
    if (content == nullptr) return std::nullopt;
    const auto choices = content->find("Choices");
    if (choices == content->end() || choices->second.array() == nullptr) return std::nullopt;
    const auto& list = *choices->second.array();
    // Only the first choice is used, yet one malformed element anywhere in the list discards the
    // whole index.
    if (list.empty() || std::any_of(list.begin(), list.end(), [](const auto& c) { return !c.dictionary(); }))
        return std::nullopt;
    const auto& first = *list.front().dictionary();

    const std::string* provider = stringValue(first, "Provider");
    if (provider == nullptr) return std::nullopt;

    // The configuration is a property list packed as data inside the outer one. If any step of
    // unpacking it fails, control falls through to the file list and then to the bare provider.
    if (provider->ends_with(".aerials")) {
        const auto configuration = first.find("Configuration");
        const auto* data =
            configuration == first.end() ? nullptr : std::get_if<PropertyList::Data>(&configuration->second.value);
        if (data != nullptr) {
            const auto inner =
                PropertyList::parse(std::string_view(reinterpret_cast<const char*>(data->data()), data->size()));
            const std::string* assetID =
                inner && inner->dictionary() ? stringValue(*inner->dictionary(), "assetID") : nullptr;
            // The identifier becomes part of a file name in `imageURL`, so it is checked before it
            // leaves this function.
            if (assetID != nullptr && isSafeAssetID(*assetID)) return Choice::aerial(*assetID);
        }
    }

    std::vector<fs::path> urls;
    const auto files = first.find("Files");
    if (files != first.end() && files->second.array() != nullptr) {
        for (const auto& element : *files->second.array()) {
            const std::string* text = nullptr;
            if (element.string() != nullptr) {
                text = element.string();
            } else if (element.dictionary() != nullptr) {
                text = stringValue(*element.dictionary(), "relative");
            }
            // An unusable element is skipped without giving up the others.
            if (text == nullptr) continue;
            if (auto path = FileURL::localPath(*text)) urls.push_back(std::move(*path));
        }
    }
    if (!urls.empty()) return Choice::files(std::move(urls));
    return Choice::other(*provider);
}

bool isSafeAssetID(std::string_view assetID) {
    if (assetID.empty()) return false;
    // `nextScalar` advances `i` itself. Only letters, marks, numbers and hyphens pass, which rules
    // out slashes and dots and so any step into another folder.
    for (std::size_t i = 0; i < assetID.size();) {
        const auto c = Text::nextScalar(assetID, i);
        if (!c) return false;
        if (*c != '-' && (U_GET_GC_MASK(static_cast<UChar32>(*c)) & (U_GC_L_MASK | U_GC_M_MASK | U_GC_N_MASK)) == 0)
            return false;
    }
    return Text::characterCount(assetID) <= 64;
}

namespace {

// No store (no home) has no index: nothing is read relative to the working folder.
std::optional<Choice> storeChoice(const fs::path& store) {
    if (!store.is_absolute()) return std::nullopt;
    const auto index = FileReader::read(indexURL(store), maximumIndexSize);
    if (!index) return std::nullopt;
    return choice(*index);
}

}  // namespace

// The store's choice wins over `reported`, but only through a file that exists: a missing
// thumbnail, missing files or a choice of another kind all lead to the fallback.
std::optional<fs::path> imageURL(const std::optional<fs::path>& reported, const fs::path& store) {
    if (const auto c = storeChoice(store)) {
        if (const auto* aerial = std::get_if<Choice::Aerial>(&c->value)) {
            const fs::path candidate = store / "aerials/thumbnails" / (aerial->assetID + ".png");
            if (fileExists(candidate)) return candidate;
        } else if (const auto* files = std::get_if<Choice::Files>(&c->value)) {
            for (const auto& url : files->urls)
                if (fileExists(url)) return url;
        }
    }
    if (reported && fileExists(*reported)) return reported;
    return std::nullopt;
}

// A stronger blur keeps less detail, so fewer pixels suffice. The size falls linearly from the
// screen's at strength 0 to the smallest at 0.5; at 0.25 it lies halfway. A screen below the
// smallest size still gets the smallest.
int pixelSize(double forStrength, int screenPixels) {
    const double s = strengthOrOne(forStrength);
    if (s >= 0.5 || s > 1) return smallestPixelSize;
    const double sPrime = s <= 0 ? 0 : s;
    const double extra = std::max(double(screenPixels) - smallestPixelSize, 0.0) * (0.5 - sPrime) * 2;
    return smallestPixelSize + static_cast<int>(std::round(extra));
}

bool isImage(const fs::path& file) { return OpenedImage(file).isImage(); }

std::optional<QImage> thumbnail(const fs::path& file, int maxPixels) { return OpenedImage(file).read(maxPixels); }

std::optional<QImage> blurred(const fs::path& file, double strength, int maxPixels) {
    const auto image = thumbnail(file, maxPixels);
    if (!image) return std::nullopt;
    return blurred(*image, strength);
}

std::optional<QImage> blurred(const QImage& image, double strength) {
    if (image.isNull() || image.width() <= 0 || image.height() <= 0) return std::nullopt;
    const double s = std::clamp(strengthOrOne(strength), 0.0, 1.0);
    // This may share its pixels with the caller's image; writing through `scanLine` detaches
    // first, so the caller's copy stays unchanged.
    QImage out = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (out.isNull()) return std::nullopt;
    if (s > 0) {
        // Tied to the width, so the blur looks equally strong whatever size the picture was
        // decoded at. A sigma of 10 gives a margin of 31 pixels.
        const double sigma = image.width() * blurFraction * s;
        // The blur reaches about three sigmas; beyond that the extended edge is never read.
        const int margin = static_cast<int>(std::ceil(3 * sigma)) + 1;
        QImage extended = extendedEdges(out, margin);
        if (extended.isNull()) return std::nullopt;
        GaussianBlur::apply(extended, sigma);
        // Cuts the margin off again, giving the result the input's exact size.
        out = extended.copy(margin, margin, image.width(), image.height());
        if (out.isNull()) return std::nullopt;
    }
    // Runs from 1 at strength 0 to `saturation` at full strength, so strength 0 returns the
    // picture neither blurred nor recoloured.
    const double factor = 1 + (saturation - 1) * s;
    if (factor != 1) saturate(out, factor);
    return out;
}

}  // namespace kestrane::Wallpaper
