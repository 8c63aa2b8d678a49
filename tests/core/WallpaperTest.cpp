/*
 * Exercises the whole path from the desktop's settings to a blurred backdrop. Index bytes are
 * parsed into a choice, the choice and the reported picture are resolved to one file, and that
 * file is checked, read at a reduced size, blurred and saturated. The functions are called on
 * Wallpaper itself, with no object to set up, so what carries over between calls is on disk or in
 * the environment. Each test that touches files works in its own temporary directory. Bad input is
 * expected to yield an empty result or a fallback, not an exception or a hang.
 */
#include "KestraneCore/wallpaper/Wallpaper.h"

#include "core/WallpaperFixtures.h"
#include "support/ScopedEnvironment.h"
#include "support/TemporaryDirectory.h"

#include <QImageWriter>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <limits>

using namespace kestrane;
using namespace kestrane::test;
namespace fs = std::filesystem;

namespace {

// NaN compares false with every number, so a plain range check lets it through. It has to be tried
// separately from the out-of-range strengths.
constexpr double notANumber = std::numeric_limits<double>::quiet_NaN();
constexpr double infinity = std::numeric_limits<double>::infinity();

// Repeats the whole string, not one byte: 64 copies of a three-byte sequence give 192 bytes. Zero
// or negative times gives an empty string.
std::string repeat(const std::string& s, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += s;
    return out;
}

QRgb pixel(const QImage& image, int x, int y) { return image.pixel(x, y); }

}  // namespace

TEST(Wallpaper, TheStoreLiesInTheHomeFolder) {
    {
        // The enclosing block ends this override before the second one for the same variable
        // begins further down.
        ScopedEnvironment home("HOME", "/home/ana");
        EXPECT_EQ(Wallpaper::defaultStore(), fs::path("/home/ana/Library/Application Support/com.apple.wallpaper"));
    }
    // This is pure path joining; /s does not have to exist.
    EXPECT_EQ(Wallpaper::indexURL("/s"), fs::path("/s/Store/Index.plist"));

    // Without a home there is no store, and nothing is read where the process happens to run.
    ScopedEnvironment home("HOME", std::nullopt);
    EXPECT_EQ(Wallpaper::defaultStore(), fs::path());
    TemporaryDirectory dir;
    writePicture(dir / "reported.png", 10, 10);
    // The empty store path goes in as it is. Joined with a file name it would become a relative
    // path, looked up in the working directory, so the result has to be the reported picture.
    EXPECT_EQ(Wallpaper::imageURL(dir / "reported.png", Wallpaper::defaultStore()), dir / "reported.png");
}

TEST(Wallpaper, ChoiceFromIndex) {
    const std::string safe = "ABC-123";
    // An accepted identifier becomes part of a thumbnail's file name, so separators and dots could
    // lead out of the thumbnails folder.
    const std::string traversal = "../../etc/passwd";
    const std::string slash = "a/b";
    const PropertyList web("https://example.com/a.jpg");
    // The escape has to be decoded: %20 comes back as a space in the expected path.
    const PropertyList file("file:///Users/ana/Pictures/Beach%20Day.jpg");
    // The second form a file entry may take: a dictionary with the URL under "relative". The host
    // localhost is accepted and does not show up in the path.
    const PropertyList relative(PropertyList::Dictionary{{"relative", "file://localhost/p/b.heic"}});

    struct Case {
        const char* name;
        // Raw bytes rather than a PropertyList, so that rows can also hold input that does not
        // parse.
        std::string index;
        std::optional<Wallpaper::Choice> expected;
    };
    // The rows follow an order of preference. A usable aerial identifier wins, then the file URLs
    // that can be read, then "other" with the provider's name. For example, "a/b" without files
    // ends as other, while "../../etc/passwd" with one file ends as that file. The result is
    // nullopt when no provider string can be reached in the first choice, which is different from
    // a known provider without usable files.
    const Case cases[] = {
        {"aerial", wallpaperIndex({wallpaperChoice("com.apple.wallpaper.choice.aerials", &safe)}),
         Wallpaper::Choice::aerial(safe)},
        {"unsafe aerial falls back to files",
         wallpaperIndex({wallpaperChoice("com.apple.wallpaper.choice.aerials", &traversal, {file})}),
         Wallpaper::Choice::files({"/Users/ana/Pictures/Beach Day.jpg"})},
        {"aerial with slash and no files",
         wallpaperIndex({wallpaperChoice("com.apple.wallpaper.choice.aerials", &slash)}),
         Wallpaper::Choice::other("com.apple.wallpaper.choice.aerials")},
        {"asset identifier only counts for aerials",
         wallpaperIndex({wallpaperChoice("com.apple.wallpaper.choice.image", &safe)}),
         Wallpaper::Choice::other("com.apple.wallpaper.choice.image")},
        {"files in order, web and broken entries skipped",
         wallpaperIndex({wallpaperChoice(
             "com.apple.wallpaper.choice.image", nullptr,
             {web, PropertyList(7), relative, PropertyList::Dictionary{{"x", "y"}}, PropertyList("not a url"), file})}),
         Wallpaper::Choice::files({"/p/b.heic", "/Users/ana/Pictures/Beach Day.jpg"})},
        {"only web files", wallpaperIndex({wallpaperChoice("com.apple.wallpaper.choice.image", nullptr, {web})}),
         Wallpaper::Choice::other("com.apple.wallpaper.choice.image")},
        {"only the first choice counts",
         wallpaperIndex({wallpaperChoice("com.apple.wallpaper.choice.dynamic"),
                         wallpaperChoice("com.apple.wallpaper.choice.image", nullptr, {file})}),
         Wallpaper::Choice::other("com.apple.wallpaper.choice.dynamic")},
        {"empty choices", wallpaperIndex({}), std::nullopt},
        {"choice not a dictionary", wallpaperIndex({PropertyList("x")}), std::nullopt},
        {"provider missing",
         wallpaperIndex({PropertyList(PropertyList::Dictionary{{"Files", PropertyList::Array{file}}})}), std::nullopt},
        {"provider not a string", wallpaperIndex({PropertyList(PropertyList::Dictionary{{"Provider", 3}})}),
         std::nullopt},
        {"no desktop",
         PropertyList(PropertyList::Dictionary{{"AllSpacesAndDisplays", PropertyList::Dictionary{}}}).xml(),
         std::nullopt},
        {"top level not a dictionary", PropertyList(PropertyList::Array{}).xml(), std::nullopt},
        {"not a property list", "<html>", std::nullopt},
        {"empty", "", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Wallpaper::choice(c.index), c.expected);
    }
}

TEST(Wallpaper, ChoiceWithConfigurationThatIsNotAPropertyList) {
    // Configuration is first data whose bytes do not parse, then a plain string instead of data.
    // Neither may discard the whole choice: the file listed beside it still has to be found.
    PropertyList::Dictionary choice{{"Provider", "x.aerials"},
                                    {"Configuration", PropertyList::Data{'j', 'u', 'n', 'k'}},
                                    {"Files", PropertyList::Array{PropertyList("file:///a.png")}}};
    EXPECT_EQ(Wallpaper::choice(wallpaperIndex({PropertyList(choice)})), Wallpaper::Choice::files({"/a.png"}));
    choice["Configuration"] = "not data";
    EXPECT_EQ(Wallpaper::choice(wallpaperIndex({PropertyList(choice)})), Wallpaper::Choice::files({"/a.png"}));
}

TEST(Wallpaper, SafeAssetIdentifiers) {
    // Length is counted in characters as a reader sees them, not in bytes or scalars. 64 times "e"
    // plus a combining accent is 128 scalars and 192 bytes, yet passes; one more is refused.
    // Letters and digits of other scripts pass. The row with the zero byte gives its length
    // explicitly, as the string would otherwise end after "a".
    const std::pair<std::string, bool> cases[] = {
        {"7E1C9A5F-0D2B-4E7A-9C61-2B0F3D2E8A11", true},
        {"", false},
        {repeat("a", 64), true},
        {repeat("a", 65), false},
        {repeat("e\xcc\x81", 64), true},  // 64 characters of two scalars each
        {repeat("e\xcc\x81", 65), false},
        {"\xe6\x97\xa5\xe6\x9c\xac", true},  // Japanese letters
        {"\xd9\xa3", true},                  // an Arabic-Indic digit
        {"a/b", false},
        {"..", false},
        {"a.png", false},
        {"a b", false},
        {"a_b", false},
        {std::string("a\0b", 3), false},
        {"\xff\xfe", false},  // not UTF-8
        {"%2F", false},
    };
    for (const auto& [id, safe] : cases) {
        SCOPED_TRACE(id);
        EXPECT_EQ(Wallpaper::isSafeAssetID(id), safe);
    }
}

TEST(Wallpaper, ImageURLFromTheStore) {
    TemporaryDirectory dir;
    const fs::path store = dir / "store";
    const fs::path reported = dir / "reported.png";
    const fs::path listed = dir / "listed.jpg";
    // One byte is enough here, because imageURL picks by existence and does not decode the
    // picture.
    writeFile(reported, "x");
    writeFile(listed, "x");
    const std::string id = "Sequoia-Sunrise";
    // Each call replaces the index, so the steps below depend on their order and on the files that
    // earlier steps left behind.
    const auto writeIndex = [&](const std::string& bytes) { writeFile(Wallpaper::indexURL(store), bytes); };
    // The path is not percent-encoded, so this holds as long as the temporary path has no
    // characters that need it.
    const auto url = [](const fs::path& p) { return PropertyList("file://" + p.string()); };

    // No store at all: the reported picture, when it exists.
    EXPECT_EQ(Wallpaper::imageURL(reported, store), reported);
    EXPECT_EQ(Wallpaper::imageURL(dir / "missing.png", store), std::nullopt);
    EXPECT_EQ(Wallpaper::imageURL(std::nullopt, store), std::nullopt);

    // An aerial whose thumbnail is missing falls back to the reported picture, not the files.
    writeIndex(wallpaperIndex({wallpaperChoice("com.apple.wallpaper.choice.aerials", &id, {url(listed)})}));
    EXPECT_EQ(Wallpaper::imageURL(reported, store), reported);
    const fs::path thumbnail = store / "aerials/thumbnails/Sequoia-Sunrise.png";
    writeFile(thumbnail, "x");
    // The index is unchanged since the last check and just the thumbnail is new, so its existence
    // must be looked up on each call.
    EXPECT_EQ(Wallpaper::imageURL(reported, store), thumbnail);

    // Files: the first that exists.
    writeIndex(wallpaperIndex(
        {wallpaperChoice("com.apple.wallpaper.choice.image", nullptr, {url(dir / "gone.jpg"), url(listed)})}));
    EXPECT_EQ(Wallpaper::imageURL(reported, store), listed);
    writeIndex(wallpaperIndex({wallpaperChoice("com.apple.wallpaper.choice.image", nullptr, {url(dir / "gone.jpg")})}));
    EXPECT_EQ(Wallpaper::imageURL(reported, store), reported);

    // Another provider, or an index that cannot be read, too large or not a file.
    writeIndex(wallpaperIndex({wallpaperChoice("com.apple.wallpaper.choice.dynamic")}));
    EXPECT_EQ(Wallpaper::imageURL(reported, store), reported);
    writeIndex(std::string(Wallpaper::maximumIndexSize + 1, ' '));
    EXPECT_EQ(Wallpaper::imageURL(reported, store), reported);
    // mkfifo fails if the path already exists, so the oversized index has to go first.
    fs::remove(Wallpaper::indexURL(store));
    ASSERT_EQ(::mkfifo(Wallpaper::indexURL(store).c_str(), 0600), 0);
    // Opening a FIFO to read normally waits for a writer, and there is none. Returning at all is
    // half of what is checked here.
    EXPECT_EQ(Wallpaper::imageURL(reported, store), reported);
}

TEST(Wallpaper, PixelSizeForStrength) {
    struct Case {
        double strength;
        int screen;
        int expected;
    };
    // The size falls in a straight line from the screen's size at strength 0 to 480 at 0.5, and
    // stays there. For 0.25 and 3024 that is 3024 - 2544 × 0.5 = 1752; for 0.1 and 2560 it is 2560
    // - 2080 × 0.2 = 2144. Screens below 480 still give 480. A strength of -1 counts as 0, but
    // -infinity, like the other non-finite values, gives 480.
    const Case cases[] = {
        {0, 3024, 3024},         {0.25, 3024, 1752},    {1, 2560, 480},         {0.5, 5120, 480},
        {0.6, 5120, 480},        {1.7, 5120, 480},      {0.1, 2560, 2144},      {-1, 1000, 1000},
        {0, 100, 480},           {0, -5, 480},          {0.25, 481, 481},  // 480.5: halves away from zero
        {notANumber, 3000, 480}, {infinity, 3000, 480}, {-infinity, 3000, 480}, {0.4999, 1480, 480},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.strength << " " << c.screen);
        EXPECT_EQ(Wallpaper::pixelSize(c.strength, c.screen), c.expected);
    }
}

TEST(Wallpaper, ThumbnailKeepsAspectAndNeverEnlarges) {
    TemporaryDirectory dir;
    writePicture(dir / "wide.png", 960, 540);
    // The limit applies to the longer side: 960 becomes 480, and 540 halves to 270 with it.
    const auto small = Wallpaper::thumbnail(dir / "wide.png", 480);
    ASSERT_TRUE(small);
    EXPECT_EQ(small->size(), QSize(480, 270));
    EXPECT_EQ(small->format(), QImage::Format_ARGB32_Premultiplied);
    const auto whole = Wallpaper::thumbnail(dir / "wide.png", 5000);
    ASSERT_TRUE(whole);
    EXPECT_EQ(whole->size(), QSize(960, 540));
    EXPECT_FALSE(Wallpaper::thumbnail(dir / "wide.png", 0));
    EXPECT_TRUE(Wallpaper::isImage(dir / "wide.png"));
}

// The suffix only speeds the reading up: a picture named for another format, or for none, is
// still read as what it is.
TEST(Wallpaper, APictureUnderAnotherFormatsNameIsReadAsWhatItIs) {
    TemporaryDirectory dir;
    // The two sources differ in size, so the size read back shows which picture was decoded.
    writePicture(dir / "source.png", 96, 48);
    QImage photo(80, 40, QImage::Format_RGB32);
    photo.fill(Qt::blue);
    ASSERT_TRUE(photo.save(QString::fromStdString((dir / "source.jpg").string()), "jpg"));
    const std::string png = readFile(dir / "source.png");
    const std::string jpeg = readFile(dir / "source.jpg");
    const struct {
        std::string name;
        // A reference to png or jpeg above, both of which outlive the table.
        const std::string& bytes;
        QSize size;
    } cases[] = {
        {"png-as.jpg", png, {96, 48}}, {"jpeg-as.png", jpeg, {80, 40}},   {"png-as.PPM", png, {96, 48}},
        {"no-suffix", jpeg, {80, 40}}, {"png-as.unknown", png, {96, 48}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        writeFile(dir / c.name, c.bytes);
        EXPECT_TRUE(Wallpaper::isImage(dir / c.name));
        // 500 is above both widths, so the sizes come back unscaled.
        const auto read = Wallpaper::thumbnail(dir / c.name, 500);
        ASSERT_TRUE(read);
        EXPECT_EQ(read->size(), c.size);
    }
}

TEST(Wallpaper, ThumbnailAppliesTheOrientation) {
    TemporaryDirectory dir;
    QImage image(400, 200, QImage::Format_RGB32);
    image.fill(Qt::red);
    QImageWriter writer(QString::fromStdString((dir / "turned.jpg").string()));
    // The rotation is stored as metadata and the pixels stay 400 × 200. Turned, the picture is 200
    // × 400, which fits into 100 as 50 × 100; ignoring the rotation would give 100 × 50.
    writer.setTransformation(QImageIOHandler::TransformationRotate90);
    ASSERT_TRUE(writer.write(image));
    const auto thumbnail = Wallpaper::thumbnail(dir / "turned.jpg", 100);
    ASSERT_TRUE(thumbnail);
    EXPECT_EQ(thumbnail->size(), QSize(50, 100));
}

TEST(Wallpaper, RefusesFilesThatAreNoPicturesWithoutBlocking) {
    TemporaryDirectory dir;
    ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
    fs::create_directories(dir / "folder.png");
    writeFile(dir / "background.xml", "<background><static><file>/x.png</file></static></background>");
    writeFile(dir / "empty.png", "");
    // A header that claims 100000 × 100000 pixels: refused before anything is decoded.
    writeFile(dir / "huge.ppm", "P6\n100000 100000\n255\n" + std::string(64, '\x7f'));
    // Larger than any picture we accept; sparse, so it costs no disk.
    {
        writeFile(dir / "big.png", "");
        // truncate extends the file to one byte past the limit without writing the data.
        ASSERT_EQ(::truncate((dir / "big.png").c_str(), static_cast<off_t>(Wallpaper::maximumImageFileSize + 1)), 0);
    }
    writePicture(dir / "whole.png", 64, 64);
    std::string bytes = readFile(dir / "whole.png");
    // Half the file keeps the PNG header but loses pixel data. It stays out of the list below
    // because isImage is not expected to refuse it.
    writeFile(dir / "truncated.png", bytes.substr(0, bytes.size() / 2));

    // Each entry gets by a different simple check: a folder with a picture's suffix, a device that
    // never ends, one that is empty at once, a path that does not exist.
    const fs::path refused[] = {dir / "fifo",        dir / "folder.png", dir / "background.xml",
                                dir / "empty.png",   dir / "huge.ppm",   dir / "big.png",
                                dir / "missing.png", "/dev/zero",        "/dev/null"};
    for (const auto& path : refused) {
        SCOPED_TRACE(path);
        EXPECT_FALSE(Wallpaper::isImage(path));
        EXPECT_FALSE(Wallpaper::thumbnail(path, 480));
        EXPECT_FALSE(Wallpaper::blurred(path, 1.0, 480));
    }
    // The header reads, the pixels do not.
    EXPECT_FALSE(Wallpaper::blurred(dir / "truncated.png", 1.0, 480));
}

TEST(Wallpaper, BlurKeepsEdgesAndSaturates) {
    QImage solid(200, 100, QImage::Format_RGB32);
    // Blurring one flat colour leaves it as it is, so any change in the middle comes from the
    // saturation step.
    solid.fill(QColor(200, 100, 50));
    const auto out = Wallpaper::blurred(solid, 1.0);
    ASSERT_TRUE(out);
    EXPECT_EQ(out->size(), solid.size());
    // Luminance 117.645; each channel moves 1.2 times as far from it. The corners are as
    // bright as the middle: the edges were extended, not faded to transparent.
    for (const auto& [x, y] : {std::pair{0, 0}, {199, 99}, {100, 50}, {0, 99}}) {
        SCOPED_TRACE(testing::Message() << x << "," << y);
        const QColor c = QColor::fromRgba(pixel(*out, x, y));
        // Worked for red: 117.645 + 1.2 × (200 - 117.645) = 216.5. Green gives 96.5 and blue 36.5
        // in the same way; the tolerance of 1 absorbs the rounding.
        EXPECT_NEAR(c.red(), 216, 1);
        EXPECT_NEAR(c.green(), 96, 1);
        EXPECT_NEAR(c.blue(), 36, 1);
        EXPECT_EQ(c.alpha(), 255);
    }
}

TEST(Wallpaper, BlurStrength) {
    // Black left half, white right half, 480 pixels wide: sigma 16.8 at full strength.
    QImage step(480, 40, QImage::Format_RGB32);
    step.fill(Qt::black);
    for (int y = 0; y < 40; ++y)
        for (int x = 240; x < 480; ++x) step.setPixel(x, y, qRgb(255, 255, 255));
    // Row 20 is far from being special: the picture is the same in every row. One channel will do,
    // since saturation leaves greys unchanged.
    const auto grey = [](const QImage& image, int x) { return qGreen(image.pixel(x, 20)); };

    const auto full = Wallpaper::blurred(step, 1.0);
    ASSERT_TRUE(full);
    // The edge lies at x = 240, where the blur mixes black and white about equally.
    EXPECT_NEAR(grey(*full, 240), 128, 8);
    // One sigma into the black half a Gaussian step leaves about 16 % of white.
    EXPECT_NEAR(grey(*full, 240 - 17), 0.16 * 255, 10);
    // 140 and 160 pixels from the edge are more than eight sigmas, so the plain colours must be
    // left exactly.
    EXPECT_EQ(grey(*full, 100), 0);
    EXPECT_EQ(grey(*full, 400), 255);

    // Strength 0: nothing changes. Out of range and non-finite strengths are clamped or count as 1.
    const auto none = Wallpaper::blurred(step, 0);
    ASSERT_TRUE(none);
    // Images of different formats compare as unequal, hence the conversion first.
    EXPECT_EQ(none->convertToFormat(QImage::Format_RGB32), step);
    EXPECT_EQ(*Wallpaper::blurred(step, -1), *none);
    EXPECT_EQ(*Wallpaper::blurred(step, 7), *full);
    EXPECT_EQ(*Wallpaper::blurred(step, notANumber), *full);
    EXPECT_EQ(*Wallpaper::blurred(step, infinity), *full);

    // Half strength: half the sigma, so a narrower ramp.
    const auto half = Wallpaper::blurred(step, 0.5);
    ASSERT_TRUE(half);
    // Sigma is now 8.4, so 17 pixels are two sigmas and leave about 2 % of white, against 16 % at
    // full strength. The next check, at about one sigma, shows that there is still a blur.
    EXPECT_LT(grey(*half, 240 - 17), grey(*full, 240 - 17));
    EXPECT_GT(grey(*half, 240 - 8), 10);

    EXPECT_FALSE(Wallpaper::blurred(QImage(), 1.0));
}

TEST(Wallpaper, BlurredFileIsReadSmall) {
    TemporaryDirectory dir;
    writePicture(dir / "desk.jpg", 1920, 1080);
    // pixelSize gives 480 at full strength, so the 1920 × 1080 picture is reduced four times to
    // 480 × 270, and the blurred result keeps that size.
    const auto out = Wallpaper::blurred(dir / "desk.jpg", 1.0, Wallpaper::pixelSize(1.0, 2560));
    ASSERT_TRUE(out);
    EXPECT_EQ(out->size(), QSize(480, 270));
}
