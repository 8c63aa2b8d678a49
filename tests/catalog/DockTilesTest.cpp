/*
 * Checks how dock tiles and favourites are looked up, added and stored. contains recognises an app
 * by its identifier or by the folder its URL leads to, and adding returns no list when the app is
 * already there. read and write move the tiles from and to the com.apple.dock preference file.
 * Favourites are a plain list of desktop file IDs, which favoriteID derives from an app's
 * identity.
 */
#include "KestraneCore/catalog/DockTiles.h"

#include "Bundles.h"
#include "foundation/PreferenceDomain.h"

#include <gtest/gtest.h>

using namespace kestrane;
namespace fs = std::filesystem;

namespace {

// Builds the least a tile needs to be found: the URL and, if given, the identifier. It has no
// label or tile-type, so it is not the full form that adding produces.
PropertyList tileFor(const std::string& url, std::optional<std::string> bundleID = std::nullopt) {
    PropertyList::Dictionary file;
    file.emplace("_CFURLString", PropertyList(url));
    file.emplace("_CFURLStringType", PropertyList(std::int64_t{15}));
    PropertyList::Dictionary data;
    data.emplace("file-data", PropertyList(std::move(file)));
    if (bundleID) data.emplace("bundle-identifier", PropertyList(*bundleID));
    PropertyList::Dictionary tile;
    tile.emplace("tile-data", PropertyList(std::move(data)));
    return PropertyList(std::move(tile));
}

}  // namespace

TEST(DockTiles, AddsATileInTheDocksFormat) {
    // The path has to come out as a file URL with the space escaped as %20 and a slash at the end.
    const auto tiles = DockTiles::adding("/Applications/My App.app", "My App", "com.example.my", {});
    ASSERT_TRUE(tiles);
    ASSERT_EQ(tiles->size(), 1u);
    PropertyList::Dictionary file;
    file.emplace("_CFURLString", PropertyList("file:///Applications/My%20App.app/"));
    file.emplace("_CFURLStringType", PropertyList(std::int64_t{15}));
    PropertyList::Dictionary data;
    data.emplace("file-data", PropertyList(file));
    data.emplace("file-label", PropertyList("My App"));
    data.emplace("bundle-identifier", PropertyList("com.example.my"));
    PropertyList::Dictionary tile;
    tile.emplace("tile-type", PropertyList("file-tile"));
    tile.emplace("tile-data", PropertyList(data));
    EXPECT_EQ((*tiles)[0], PropertyList(tile));

    // Without an identifier the key is left out; tiles of other shapes stay as they were.
    const DockTiles::TileList odd = {PropertyList("not a tile"), PropertyList(PropertyList::Dictionary{{"x", 1}})};
    // This path already ends in a slash, and the URL must not get a second one.
    const auto more = DockTiles::adding("/Applications/Tool.app/", "Tool", std::nullopt, odd);
    ASSERT_TRUE(more);
    ASSERT_EQ(more->size(), 3u);
    EXPECT_EQ((*more)[0], odd[0]);
    EXPECT_EQ((*more)[1], odd[1]);
    const auto& added = *(*more)[2].dictionary()->at("tile-data").dictionary();
    EXPECT_EQ(added.count("bundle-identifier"), 0u);
    EXPECT_EQ(*added.at("file-data").dictionary()->at("_CFURLString").string(), "file:///Applications/Tool.app/");
}

TEST(DockTiles, FindsTheAppByIdentifierOrByFolder) {
    test::TemporaryDirectory temp;
    const auto app = temp / "Applications" / "Mail.app";
    fs::create_directories(app);
    // Two paths now lead to the same folder, so comparing text alone could not match the URL
    // below.
    fs::create_directory_symlink(temp / "Applications", temp / "Link");
    const std::string url = "file://" + (temp / "Link" / "Mail.app").string() + "/";

    // An equal identifier suffices even when the URL leads elsewhere. Otherwise the URL must be a
    // file URL, with no host or localhost, and decode properly, which %zz does not. Tiles of
    // another shape are passed over and do not end the search, as the last row shows.
    const std::vector<std::pair<DockTiles::TileList, bool>> withIdentifier = {
        {{tileFor("file:///Elsewhere/Other.app/", "com.example.mail")}, true},  // same identifier
        {{tileFor(url)}, true},                                                 // through a link, trailing "/"
        {{tileFor("file://" + app.string())}, true},                            // no trailing "/"
        {{tileFor("file://localhost" + app.string() + "/")}, true},
        {{tileFor("file:///Elsewhere/Other.app/", "com.example.other")}, false},
        {{tileFor("http://host" + app.string() + "/")}, false},
        {{tileFor("file://" + app.string() + "%zz")}, false},
        {{PropertyList(PropertyList::Dictionary{{"tile-data", "not a dictionary"}})}, false},
        {{PropertyList(PropertyList::Dictionary{{"tile-type", "file-tile"}})}, false},
        {{PropertyList("junk"), tileFor(url)}, true},
    };
    for (std::size_t i = 0; i < withIdentifier.size(); ++i) {
        const auto& [tiles, expected] = withIdentifier[i];
        EXPECT_EQ(DockTiles::contains(app, "com.example.mail", tiles), expected) << i;
    }
    // Without an identifier only the folder counts.
    EXPECT_FALSE(DockTiles::contains(app, std::nullopt, {tileFor("file:///Elsewhere/Other.app/", "com.example.mail")}));
    // The tile is found through the link, so there is nothing to add and no list comes back.
    EXPECT_FALSE(DockTiles::adding(app, "Mail", std::nullopt, {tileFor(url)}));
}

TEST(DockTiles, ReadsAndWritesTheDomainFileKeepingItsOtherValues) {
    test::TemporaryDirectory temp;
    const auto directory = temp / "config" / "kestrane";
    // No file yet means an empty list, whereas the damaged file below gives no value at all.
    EXPECT_TRUE(DockTiles::read(directory)->empty());

    ASSERT_FALSE(PreferenceDomain::write(directory, "com.apple.dock",
                                         {{"orientation", "left"}, {"persistent-apps", PropertyList::Array{}}}));
    auto tiles = DockTiles::adding("/Applications/Mail.app", "Mail", "com.example.mail", *DockTiles::read(directory));
    ASSERT_TRUE(tiles);
    // write replaces the tiles alone; orientation, stored beforehand, has to survive it.
    ASSERT_FALSE(DockTiles::write(directory, *tiles));
    EXPECT_EQ(*DockTiles::read(directory), *tiles);
    const auto values = PreferenceDomain::read(directory, "com.apple.dock");
    ASSERT_TRUE(values);
    EXPECT_EQ(values->at("orientation"), PropertyList("left"));
    EXPECT_NE(test::readFile(directory / "com.apple.dock.plist").find("<?xml"), std::string::npos);

    // A damaged file is reported, not replaced.
    test::writeFile(directory / "com.apple.dock.plist", "garbage");
    EXPECT_FALSE(DockTiles::read(directory));
    // write has to keep the other values, and those cannot be read from a damaged file, so it
    // fails and leaves the bytes as they are.
    EXPECT_TRUE(DockTiles::write(directory, *tiles));
    EXPECT_EQ(test::readFile(directory / "com.apple.dock.plist"), "garbage");
}

TEST(DockTiles, FavouritesNameDesktopEntriesByTheirDesktopFileID) {
    // The result is the identity's bundle ID plus .desktop; the path serves to tell that the app
    // is a desktop entry.
    EXPECT_EQ(
        DockTiles::favoriteID(AppIdentity("org.gnome.Nautilus", "/usr/share/applications/org.gnome.Nautilus.desktop")),
        "org.gnome.Nautilus.desktop");
    // A desktop entry in a subfolder has the folder in its ID, which the catalog gave it.
    EXPECT_EQ(DockTiles::favoriteID(AppIdentity("kde-kate", "/usr/share/applications/kde/kate.desktop")),
              "kde-kate.desktop");
    // An app bundle, or an entry without an ID, cannot be a favourite.
    EXPECT_FALSE(DockTiles::favoriteID(AppIdentity("com.example.mail", "/Applications/Mail.app")));
    EXPECT_FALSE(DockTiles::favoriteID(AppIdentity(std::nullopt, "/usr/share/applications/a.desktop")));
    EXPECT_FALSE(DockTiles::favoriteID(AppIdentity("", "/usr/share/applications/a.desktop")));
    // The file name is nothing but the extension, so it names no entry.
    EXPECT_FALSE(DockTiles::favoriteID(AppIdentity("a", ".desktop")));
}

TEST(DockTiles, AddsAFavouriteAtTheEndOnlyOnce) {
    const DockTiles::Favorites list = {"firefox-esr.desktop", "org.gnome.Nautilus.desktop"};
    const auto added = DockTiles::adding("kestrane.desktop", list);
    ASSERT_TRUE(added);
    EXPECT_EQ(*added, (DockTiles::Favorites{"firefox-esr.desktop", "org.gnome.Nautilus.desktop", "kestrane.desktop"}));
    EXPECT_TRUE(DockTiles::contains("kestrane.desktop", *added));
    // No list comes back when the ID is already there, so a caller can tell that nothing needs
    // writing.
    EXPECT_FALSE(DockTiles::adding("org.gnome.Nautilus.desktop", list));
    // IDs are compared whole: a name that only starts alike is another app.
    EXPECT_FALSE(DockTiles::contains("firefox.desktop", list));
    EXPECT_EQ(DockTiles::adding("a.desktop", {}), (DockTiles::Favorites{"a.desktop"}));
}
