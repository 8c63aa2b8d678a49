/*
 * Tests how the workspace finds and decodes icons for app bundles and desktop entries. The helpers
 * build the input byte by byte where needed: icon containers, property lists in XML and binary
 * form, and a small icon theme. Bundles go from Info.plist to a file in Resources and on to a
 * decoded image, while desktop entries go from their Icon line through the theme to a file. Images
 * are solid colours, so one pixel tells which source was used or whether the generic icon took its
 * place.
 */
#include "workspace/Workspace_p.h"

#include "foundation/PropertyList.h"

#include "support/TemporaryDirectory.h"

#include <QBuffer>
#include <QColor>
#include <QImageWriter>

#include <gtest/gtest.h>
#include <plist/plist.h>

#include <fcntl.h>
#include <sys/stat.h>

#include <cstdlib>
#include <fstream>

using namespace kestrane;
namespace fs = std::filesystem;

namespace {

QImage solid(QColor colour, int side) {
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(colour);
    return image;
}

// The writer fills bytes through the buffer. EXPECT is used and not ASSERT because ASSERT needs a
// function that returns void.
std::string encode(const QImage& image, const char* format) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    EXPECT_TRUE(writer.write(image)) << format;
    return bytes.toStdString();
}

// Writes the highest byte first: 264 is 0x108 and comes out as 00 00 01 08.
void appendBigEndian(std::string& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>((value >> shift) & 0xFF);
}

// An icon file with the given entries: four-character type and data.
std::string icns(const std::vector<std::pair<std::string, std::string>>& entries) {
    // Both kinds of length include their own 8-byte header. One entry with 100 bytes of data is
    // stored with length 108, and the file around it with 116.
    std::string body;
    for (const auto& [type, data] : entries) {
        body += type;
        appendBigEndian(body, static_cast<std::uint32_t>(8 + data.size()));
        body += data;
    }
    std::string file = "icns";
    appendBigEndian(file, static_cast<std::uint32_t>(8 + body.size()));
    return file + body;
}

// The icon entry is pasted in as raw XML, so a caller can pass a wrong type or leave the key out
// altogether.
std::string infoPlist(const std::string& iconEntry) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
           "<key>CFBundleIdentifier</key><string>com.example.app</string>" +
           iconEntry + "</dict></plist>\n";
}

std::string iconFileEntry(const std::string& name) {
    return "<key>CFBundleIconFile</key><string>" + name + "</string>";
}

// Reads the middle pixel. No image gives 0, which is fully transparent and so differs from the
// opaque colours the tests expect.
QRgb colourAt(const std::optional<QImage>& image) {
    return image ? image->pixel(image->width() / 2, image->height() / 2) : 0;
}

const std::string greenSquareSvg =
    "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"16\" height=\"16\" viewBox=\"0 0 16 16\">"
    "<rect width=\"16\" height=\"16\" fill=\"#00ff00\"/></svg>";

const std::string blueXpm =
    "/* XPM */\nstatic char *icon[] = {\n\"4 4 1 1\",\n\"b c #0000FF\",\n\"bbbb\",\n\"bbbb\",\n\"bbbb\",\n\"bbbb\"};\n";

class WorkspaceTest : public ::testing::Test {
protected:
    // Resources is created empty, so a test for a missing icon file needs no further steps.
    fs::path bundle(const std::string& name, const std::string& plist) {
        const fs::path path = temporary / name;
        test::writeFile(path / "Contents" / "Info.plist", plist);
        fs::create_directories(path / "Contents" / "Resources");
        return path;
    }

    QRgb genericColour() { return colourAt(FileIcon::generic().bestImage(64)); }

    // Members are initialised in the order they are declared, and both icons and theme use this
    // folder, so it has to stand before them.
    test::TemporaryDirectory temporary;

    // A theme with an icon of each kind, and entries that name them.
    fs::path icons = temporary / "icons";
    // The lambda writes the theme's files before the IconTheme is constructed from the options it
    // returns. The recheck interval of zero lets a test add or change icons later and have them
    // noticed at the next lookup.
    IconTheme theme{[this] {
        test::writeFile(icons / "hicolor" / "index.theme",
                        "[Icon Theme]\nDirectories=48x48/apps,scalable/apps\n[48x48/apps]\nSize=48\n"
                        "[scalable/apps]\nSize=48\nType=Scalable\nMinSize=8\nMaxSize=512\n");
        test::writeFile(icons / "hicolor" / "48x48/apps/raster.png", encode(solid(Qt::red, 48), "png"));
        test::writeFile(icons / "hicolor" / "scalable/apps/vector.svg", greenSquareSvg);
        test::writeFile(icons / "hicolor" / "48x48/apps/pixmap.xpm", blueXpm);
        IconTheme::Options options;
        options.baseFolders = {icons};
        options.recheckInterval = std::chrono::steady_clock::duration::zero();
        return options;
    }()};

    // The icon argument is a whole line with its newline, or empty for an entry without an Icon
    // key.
    fs::path entry(const std::string& name, const std::string& icon) {
        const fs::path path = temporary / "applications" / (name + ".desktop");
        test::writeFile(path, "[Desktop Entry]\nType=Application\nName=" + name + "\nExec=true\n" + icon);
        return path;
    }
};

}  // namespace

// A name without an extension gets ".icns", and one that has an extension is kept. Names with a
// slash or ".." are refused, so the result stays inside Resources. No icon file exists in these
// bundles, so the function names the file without requiring it to be there.
TEST_F(WorkspaceTest, TheInfoPlistNamesTheIconFile) {
    struct Case {
        std::string entry;
        std::optional<std::string> file;
    };
    const Case cases[] = {
        {iconFileEntry("AppIcon"), "AppIcon.icns"},
        {iconFileEntry("AppIcon.icns"), "AppIcon.icns"},
        {iconFileEntry("Icon.png"), "Icon.png"},
        {"", std::nullopt},
        {"<key>CFBundleIconFile</key><integer>3</integer>", std::nullopt},
        {iconFileEntry(""), std::nullopt},
        {iconFileEntry(".."), std::nullopt},
        {iconFileEntry("../../../etc/passwd"), std::nullopt},
        {iconFileEntry("Sub/Icon"), std::nullopt},
    };
    int index = 0;
    for (const Case& c : cases) {
        const fs::path app = bundle("App" + std::to_string(index++) + ".app", infoPlist(c.entry));
        const auto found = Workspace::bundleIconFile(app);
        if (c.file) {
            EXPECT_EQ(found, app / "Contents" / "Resources" / *c.file) << c.entry;
        } else {
            EXPECT_FALSE(found) << c.entry;
        }
    }
    EXPECT_FALSE(Workspace::bundleIconFile(temporary / "Missing.app"));
    EXPECT_FALSE(Workspace::bundleIconFile(bundle("Garbage.app", "\x01\x02 not a plist")));
    EXPECT_FALSE(Workspace::bundleIconFile(bundle("Array.app", "<plist version=\"1.0\"><array/></plist>")));
}

TEST_F(WorkspaceTest, ABinaryInfoPlistIsReadToo) {
    plist_t root = plist_new_dict();
    // The dictionary takes over the string node, so freeing the root frees both.
    plist_dict_set_item(root, "CFBundleIconFile", plist_new_string("Binary"));
    char* bytes = nullptr;
    std::uint32_t length = 0;
    plist_to_bin(root, &bytes, &length);
    plist_free(root);
    // The length is passed along because binary data may contain zero bytes, at which a plain C
    // string would end.
    const fs::path app = bundle("Binary.app", std::string(bytes, length));
    std::free(bytes);
    EXPECT_EQ(Workspace::bundleIconFile(app), app / "Contents" / "Resources" / "Binary.icns");
}

namespace {

// A binary plist whose dictionary holds the icon's name "AppIcon" beside arrays nested `depth`
// deep.
std::string nestedBinaryPlist(std::uint32_t depth) {
    // References and offsets take three bytes each. Two would end at 65535, and the deep case has
    // more than 140000 objects.
    const auto reference = [](std::string& out, std::uint32_t value) {
        for (int shift = 16; shift >= 0; shift -= 8) out += static_cast<char>((value >> shift) & 0xFF);
    };
    std::vector<std::string> objects;
    std::string dictionary = "\xD2";
    // Objects are numbered by their position in the list: the dictionary is 0, its keys are 1 and
    // 2, and the values are 3, the icon's name, and 4, the outermost array.
    for (std::uint32_t ref : {1u, 2u, 3u, 4u}) reference(dictionary, ref);
    objects.push_back(dictionary);
    objects.push_back(std::string("\x5F\x10\x10") + "CFBundleIconFile");
    objects.push_back("\x51X");
    // The literal is split because "A" is a hexadecimal digit and would otherwise be read as part
    // of the escape.
    objects.push_back(
        "\x57"
        "AppIcon");
    // Array i is object 4 + i and refers to object 5 + i. With depth 2, object 4 holds 5 and 5
    // holds 6, which is the empty array added after the loop.
    for (std::uint32_t i = 0; i < depth; ++i) {
        std::string array = "\xA1";
        reference(array, 5 + i);
        objects.push_back(array);
    }
    objects.push_back("\xA0");
    std::string file = "bplist00";
    std::string offsets;
    for (const auto& object : objects) {
        reference(offsets, static_cast<std::uint32_t>(file.size()));
        file += object;
    }
    // Taken before the offsets are appended, since the trailer has to say where their table
    // starts.
    const auto tableOffset = file.size();
    file += offsets;
    std::string trailer(32, '\0');
    // These two bytes announce the width of offsets and references, so they must agree with the
    // three bytes that the helper writes.
    trailer[6] = 3;
    trailer[7] = 3;
    // Both numbers are stored in eight bytes, highest first: k = 0 shifts by 56 and k = 7 by 0.
    // The bytes from 16 to 23 stay zero, which makes object 0, the dictionary, the root.
    for (int k = 0; k < 8; ++k) {
        trailer[static_cast<std::size_t>(8 + k)] = static_cast<char>((objects.size() >> (56 - 8 * k)) & 0xFF);
        trailer[static_cast<std::size_t>(24 + k)] = static_cast<char>((tableOffset >> (56 - 8 * k)) & 0xFF);
    }
    file += trailer;
    return file;
}

}  // namespace

TEST_F(WorkspaceTest, DeeplyNestedInfoPlistIsRefusedAtOnce) {
    // The shallow file shows that the hand-made format is readable, so the refusal of the deep one
    // comes from its depth.
    const fs::path shallow = bundle("Shallow.app", nestedBinaryPlist(20));
    EXPECT_EQ(Workspace::bundleIconFile(shallow), shallow / "Contents" / "Resources" / "AppIcon.icns");

    // Deeper than a thread's stack lets the parser go, and slow to check for cycles.
    const fs::path deep = bundle("Deep.app", nestedBinaryPlist(140000));
    // The file stays within the size limit; otherwise it could be refused for its size and the
    // test would say nothing about depth.
    EXPECT_LE(fs::file_size(deep / "Contents" / "Info.plist"), PropertyList::maximumFileSize);
    EXPECT_FALSE(Workspace::bundleIconFile(deep));

    // Deep XML is refused too, before the recursive parser sees it.
    std::string nested;
    for (int i = 0; i < 60000; ++i) nested += "<array>";
    for (int i = 0; i < 60000; ++i) nested += "</array>";
    // 60000 pairs of tags at 15 bytes make 900000 bytes. The icon key is valid and comes first,
    // and the file is refused all the same.
    const fs::path xml = bundle("DeepXML.app", infoPlist(iconFileEntry("AppIcon") + "<key>X</key>" + nested));
    EXPECT_LE(fs::file_size(xml / "Contents" / "Info.plist"), PropertyList::maximumFileSize);
    EXPECT_FALSE(Workspace::bundleIconFile(xml));
}

TEST_F(WorkspaceTest, TheBundleIconIsReadThroughTheImagePlugin) {
    const fs::path app = bundle("Red.app", infoPlist(iconFileEntry("AppIcon")));
    test::writeFile(app / "Contents" / "Resources" / "AppIcon.icns", encode(solid(Qt::red, 256), "icns"));
    const FileIcon icon = Workspace::iconForFile(app);
    EXPECT_FALSE(icon.isGeneric());
    const auto image = icon.bestImage(128);
    ASSERT_TRUE(image);
    // 128 was asked for and the file holds only 256, so the image comes back at its own size
    // without scaling.
    EXPECT_EQ(image->size(), QSize(256, 256));
    EXPECT_EQ(image->format(), QImage::Format_ARGB32_Premultiplied);
    EXPECT_EQ(colourAt(image), QColor(Qt::red).rgba());
    EXPECT_EQ(colourAt(Workspace::iconImage(app, 64)), QColor(Qt::red).rgba());
}

TEST_F(WorkspaceTest, TheBestImageIsTheSmallestThatCoversTheSquareElseTheLargest) {
    // The entries are deliberately out of size order, so the choice cannot rest on their position
    // in the file.
    const std::string file = icns({
        {"icp4", encode(solid(Qt::yellow, 16), "png")},
        {"ic07", encode(solid(Qt::red, 128), "png")},
        {"ic09", encode(solid(Qt::blue, 512), "png")},
        {"ic08", encode(solid(Qt::green, 256), "png")},
    });
    const FileIcon icon = FileIcon::fromBytes(QByteArray::fromStdString(file));
    struct Case {
        int pixelSize;
        int side;
        Qt::GlobalColor colour;
    };
    // For example, 100 takes the 128 image and 200 the 256 one. 2000 is larger than what the file
    // holds and gets the largest, 512.
    for (const Case& c :
         {Case{8, 16, Qt::yellow}, Case{16, 16, Qt::yellow}, Case{100, 128, Qt::red}, Case{128, 128, Qt::red},
          Case{200, 256, Qt::green}, Case{300, 512, Qt::blue}, Case{2000, 512, Qt::blue}}) {
        const auto image = icon.bestImage(c.pixelSize);
        ASSERT_TRUE(image) << c.pixelSize;
        EXPECT_EQ(image->width(), c.side) << c.pixelSize;
        EXPECT_EQ(colourAt(image), QColor(c.colour).rgba()) << c.pixelSize;
    }

    // An entry that does not decode gives way to the next best.
    const FileIcon broken = FileIcon::fromBytes(QByteArray::fromStdString(icns({
        {"ic07", encode(solid(Qt::red, 128), "png")},
        {"ic08", std::string("\x89PNG\r\n\x1a\n broken", 16)},
        {"ic09", encode(solid(Qt::blue, 512), "png")},
    })));
    // For 200 the 256 entry would fit best but is broken. The next that still covers the square is
    // 512, so blue is expected and not the red 128.
    EXPECT_EQ(colourAt(broken.bestImage(200)), QColor(Qt::blue).rgba());
}

TEST_F(WorkspaceTest, AppsWithoutAReadableIconGetTheGenericOne) {
    const auto generic = FileIcon::generic().bestImage(256);
    // colourAt gives 0 when there is no image, so if there were no generic icon, two missing
    // images could compare as equal.
    ASSERT_TRUE(generic);
    EXPECT_GE(generic->width(), 256);
    EXPECT_EQ(generic->width(), generic->height());

    const auto expectGeneric = [&](const fs::path& path, const char* why) {
        EXPECT_EQ(colourAt(Workspace::iconImage(path, 64)), genericColour()) << why;
    };
    expectGeneric(temporary / "Missing.app", "no bundle");
    expectGeneric(bundle("NoKey.app", infoPlist("")), "no icon named");
    expectGeneric(bundle("NoFile.app", infoPlist(iconFileEntry("AppIcon"))), "icon file missing");

    // Makes a bundle whose plist names an icon but leaves the file out, so each block below can
    // put its own kind of bad file there.
    const auto withIconFile = [&](const std::string& name) {
        const fs::path app = bundle(name, infoPlist(iconFileEntry("AppIcon")));
        return std::pair(app, app / "Contents" / "Resources" / "AppIcon.icns");
    };
    {
        auto [app, file] = withIconFile("Text.app");
        test::writeFile(file, "just some text, not an image");
        expectGeneric(app, "not an image");
    }
    {
        auto [app, file] = withIconFile("Truncated.app");
        const std::string whole = encode(solid(Qt::red, 256), "icns");
        test::writeFile(file, whole.substr(0, whole.size() / 2));
        expectGeneric(app, "truncated");
    }
    {
        auto [app, file] = withIconFile("Lying.app");
        // The container claims more than it holds.
        std::string lying = icns({{"ic08", encode(solid(Qt::red, 256), "png")}});
        // Byte 12 is where the first entry's length starts, after the file's 8-byte header and the
        // 4-byte type. The new value claims 2147483647 bytes.
        lying.replace(12, 4, "\x7f\xff\xff\xff");
        test::writeFile(file, lying);
        expectGeneric(app, "entry longer than the file");
    }
    {
        auto [app, file] = withIconFile("Fifo.app");
        // Opening a FIFO for reading normally blocks until a writer appears, so a careless read
        // would hang the test here.
        ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
        expectGeneric(app, "FIFO");
    }
    {
        auto [app, file] = withIconFile("Device.app");
        // /dev/zero never ends, so reading until the end of the file would not return. The link
        // also shows that the kind of its target counts.
        fs::create_symlink("/dev/zero", file);
        expectGeneric(app, "device");
    }
    {
        auto [app, file] = withIconFile("Huge.app");
        { std::ofstream(file, std::ios::binary).put('x'); }
        // Growing the file this way writes no data, so the test stays quick. The size is one byte
        // over the limit.
        fs::resize_file(file, Workspace::maximumIconFileSize + 1);
        expectGeneric(app, "huge");
    }
}

TEST_F(WorkspaceTest, AnEntryNamesItsIconByPathOrByThemeName) {
    const fs::path absolute = temporary / "own.png";
    test::writeFile(absolute, encode(solid(Qt::red, 8), "png"));
    // A plain name is looked up in the theme, while an absolute path is used directly and must
    // lead to an existing file.
    const std::vector<std::pair<std::string, std::optional<fs::path>>> cases{
        {"Icon=raster\n", icons / "hicolor/48x48/apps/raster.png"},
        {"Icon=vector\n", icons / "hicolor/scalable/apps/vector.svg"},
        {"Icon=" + absolute.string() + "\n", absolute},
        {"Icon=" + (temporary / "absent.png").string() + "\n", std::nullopt},
        {"Icon=" + temporary.path().string() + "\n", std::nullopt},  // a folder is no icon
        {"Icon=missing\n", std::nullopt},
        {"Icon=\n", std::nullopt},
        {"", std::nullopt},
    };
    int n = 0;
    for (const auto& [line, expected] : cases) {
        EXPECT_EQ(Workspace::desktopEntryIconFile(entry("App" + std::to_string(n++), line), 48, theme), expected)
            << line;
    }
    // An entry that does not exist gives no icon file, just like one without an Icon line.
    EXPECT_EQ(Workspace::desktopEntryIconFile(temporary / "absent.desktop", 48, theme), std::nullopt);
}

TEST_F(WorkspaceTest, PngSvgAndXpmIconsAreDrawnAtTheSizeAsked) {
    const auto raster = Workspace::iconOfImageFile(icons / "hicolor/48x48/apps/raster.png").bestImage(48);
    EXPECT_EQ(colourAt(raster), QColor(Qt::red).rgba());

    const auto vector = Workspace::iconOfImageFile(icons / "hicolor/scalable/apps/vector.svg").bestImage(200);
    ASSERT_TRUE(vector);
    EXPECT_EQ(vector->size(), QSize(200, 200));  // drawn at the size asked, not scaled up from 16
    // The far corner is checked because it is green only if the drawing fills the whole image.
    EXPECT_EQ(vector->pixel(199, 199), QColor(Qt::green).rgba());

    const auto pixmap = Workspace::iconOfImageFile(icons / "hicolor/48x48/apps/pixmap.xpm").bestImage(48);
    EXPECT_EQ(colourAt(pixmap), QColor(Qt::blue).rgba());

    // Broken files give the generic icon, never nothing.
    test::writeFile(temporary / "broken.svg", "<svg");
    test::writeFile(temporary / "broken.png", "not a png");
    EXPECT_EQ(colourAt(Workspace::iconOfImageFile(temporary / "broken.svg").bestImage(48)), genericColour());
    EXPECT_EQ(colourAt(Workspace::iconOfImageFile(temporary / "broken.png").bestImage(48)), genericColour());
}

TEST_F(WorkspaceTest, TheIconSourceChangesWithTheFileTheIconResolvesTo) {
    const fs::path app = entry("Changing", "Icon=changing\n");
    // The theme has no icon of this name yet, so the source is the word for the generic icon. The
    // file added next must be found by the same theme object.
    EXPECT_EQ(Workspace::iconSource(app, 48, theme), "generic");
    test::writeFile(icons / "hicolor" / "48x48/apps/changing.png", encode(solid(Qt::red, 48), "png"));
    const std::string first = Workspace::iconSource(app, 48, theme);
    EXPECT_TRUE(first.starts_with((icons / "hicolor/48x48/apps/changing.png").string() + "@")) << first;

    // UTIME_OMIT leaves the access time alone. Only the modification time changes, to a fixed
    // second, while path and content stay the same, so the source must reflect that time.
    const timespec later[2] = {{0, UTIME_OMIT}, {2000000000, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, (icons / "hicolor/48x48/apps/changing.png").c_str(), later, 0), 0);
    const std::string updated = Workspace::iconSource(app, 48, theme);
    EXPECT_NE(updated, first);

    test::writeFile(icons / "hicolor" / "scalable/apps/changing.svg", greenSquareSvg);
    // At 200 the scalable folder, which covers 8 to 512, fits better than the fixed 48-pixel one,
    // so the new SVG wins over the PNG of the same name.
    const std::string scalable = Workspace::iconSource(app, 200, theme);
    EXPECT_TRUE(scalable.starts_with((icons / "hicolor/scalable/apps/changing.svg").string() + "@")) << scalable;

    EXPECT_EQ(Workspace::iconSource(temporary / "Some.app", 48, theme), "");  // bundles have none
}
