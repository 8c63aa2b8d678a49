/*
 * Checks how an icon key turns into a file name and when two keys are equal. The name joins a
 * digest of the path, the stamp in whole seconds, the pixel size and an escaped variant; an icon
 * source, if given, adds digits to the stamp. Prefix and suffix are tested on their own because
 * the disk cache finds older renderings by them. Equality is looser than the name in one respect:
 * paths that differ only in Unicode composition are one key but two files.
 */
#include "KestraneCore/icons/IconKey.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <unordered_set>

using namespace kestrane;
using namespace std::chrono;

namespace {

Date at(duration<double> sinceEpoch) { return Date(duration_cast<Date::duration>(sinceEpoch)); }

}  // namespace

TEST(IconKey, NamesFileFromPathDigestStampSizeAndVariant) {
    const IconKey plain("/Applications/Safari.app", at(999.9s), 128, "");
    EXPECT_EQ(plain.filePrefix(), "c148a31a5278fa2be3e4-");
    EXPECT_EQ(plain.filePrefix().size(), 21u);
    EXPECT_EQ(plain.fileSuffix(), "-128.png");
    EXPECT_EQ(plain.fileName(), "c148a31a5278fa2be3e4-999-128.png");

    const IconKey light("/Applications/Safari.app", at(1700000000s), 256, "-Light");
    // The double dash is right: one separates the size, the other belongs to the variant.
    EXPECT_EQ(light.fileSuffix(), "-256--Light.png");
    EXPECT_EQ(light.fileName(), "c148a31a5278fa2be3e4-1700000000-256--Light.png");

    const IconKey graphite("/Applications/Safari.app", at(5s), 64, "Graphite-Dark");
    EXPECT_EQ(graphite.fileName(), "c148a31a5278fa2be3e4-5-64-Graphite-Dark.png");
}

TEST(IconKey, TheIconSourceJoinsTheStampAsDigits) {
    const IconKey entry("/usr/share/applications/org.example.App.desktop", at(1700000000s), 128, "",
                        "/usr/share/icons/hicolor/128x128/apps/org.example.App.png@1700000000.5");
    const IconKey otherFile("/usr/share/applications/org.example.App.desktop", at(1700000000s), 128, "",
                            "/usr/share/icons/Papirus/128x128/apps/org.example.App.svg@1690000000.0");
    const std::string name = entry.fileName();
    ASSERT_TRUE(name.starts_with(entry.filePrefix() + "1700000000")) << name;
    ASSERT_TRUE(name.ends_with("-128.png")) << name;
    // The 8 is the length of "-128.png", so what remains is the part between prefix and suffix.
    const std::string stamp = name.substr(entry.filePrefix().size(), name.size() - entry.filePrefix().size() - 8);
    EXPECT_EQ(stamp.size(), 30u);  // the seconds and 20 digits: still a stamp the store's sweep replaces
    EXPECT_TRUE(std::all_of(stamp.begin(), stamp.end(), [](char c) { return c >= '0' && c <= '9'; })) << stamp;
    // Another icon file changes the stamp digits alone. Prefix and suffix stay equal, so storing
    // the new rendering can sweep the old one.
    EXPECT_NE(otherFile.fileName(), name);
    EXPECT_EQ(otherFile.filePrefix(), entry.filePrefix());
    EXPECT_EQ(otherFile.fileSuffix(), entry.fileSuffix());
    EXPECT_EQ(IconKey(entry).fileName(), name);
}

TEST(IconKey, TruncatesTheStampTowardZero) {
    struct Case {
        double seconds;
        const char* stamp;
    };
    // Rounding down would turn -0.5 into -1 and -1.5 into -2; the expected stamps are 0 and -1.
    for (const Case& c : {Case{999.9, "999"}, Case{-0.5, "0"}, Case{-1.5, "-1"}, Case{0, "0"}, Case{-2, "-2"}}) {
        const IconKey key("/A.app", at(duration<double>(c.seconds)), 32, "");
        EXPECT_EQ(key.fileName(), key.filePrefix() + c.stamp + "-32.png") << c.seconds;
    }
}

TEST(IconKey, CanonicallyEqualPathsAreOneKeyButTwoFiles) {
    const IconKey composed("/Applications/Caf\xC3\xA9.app", at(1s), 128, "-Light");
    const IconKey decomposed("/Applications/Cafe\xCC\x81.app", at(1s), 128, "-Light");
    EXPECT_EQ(composed, decomposed);
    // Equal keys must hash alike, or unordered containers would miss them.
    EXPECT_EQ(composed.hash(), decomposed.hash());
    // The files are named by the bytes, as the app record holds them.
    EXPECT_EQ(composed.filePrefix(), "533e681c3379dbd5b4b1-");
    EXPECT_EQ(decomposed.filePrefix(), "ca3be5adbca5961e631b-");
}

TEST(IconKey, EveryFieldTellsKeysApart) {
    const IconKey base("/A.app", at(10s), 128, "-Light");
    std::unordered_set<IconKey> keys{base};
    for (const IconKey& other : {IconKey("/B.app", at(10s), 128, "-Light"), IconKey("/A.app", at(11s), 128, "-Light"),
                                 IconKey("/A.app", at(10s), 256, "-Light"), IconKey("/A.app", at(10s), 128, "-Dark"),
                                 IconKey("/A.app", at(10s), 128, "-Light", "/icons/a.png@1")}) {
        EXPECT_NE(base, other);
        // The set grows with the loop, so each key must differ from those inserted before it as
        // well as from base.
        EXPECT_TRUE(keys.insert(other).second);
    }
    EXPECT_FALSE(keys.insert(IconKey("/A.app", at(10s), 128, "-Light")).second);
}

TEST(IconKey, VariantFromOutsideNeverLeavesTheFolder) {
    struct Case {
        const char* variant;
        const char* inName;
    };
    // A lone dot stays, but a pair is escaped, so ".." cannot appear in a name. The percent sign
    // is escaped too; otherwise "a/b" and "a%2Fb" would share a file. Other bytes are escaped
    // singly, which makes é two escapes.
    const Case cases[] = {
        {"-Light", "-Light"},
        {"Graphite-Dark", "Graphite-Dark"},
        {"Clear Dark", "Clear Dark"},
        {"../../etc/x", "%2E%2E%2F%2E%2E%2Fetc%2Fx"},
        {"..", "%2E%2E"},
        {"a.b", "a.b"},
        {"a/b", "a%2Fb"},
        {"a\\b", "a%5Cb"},
        {"100%", "100%25"},
        {"tab\there", "tab%09here"},
        {"\xC3\xA9", "%C3%A9"},
    };
    for (const Case& c : cases) {
        const IconKey key("/A.app", at(1s), 16, c.variant);
        EXPECT_EQ(key.fileSuffix(), std::string("-16-") + c.inName + ".png") << c.variant;
        const std::string name = key.fileName();
        EXPECT_EQ(name.find('/'), std::string::npos) << c.variant;
        EXPECT_EQ(name.find(".."), std::string::npos) << c.variant;
        // This holds only if the whole name is a single path component.
        EXPECT_EQ(std::filesystem::path(name).filename().string(), name) << c.variant;
    }
    // Escaping keeps distinct variants apart.
    EXPECT_NE(IconKey("/A.app", at(1s), 16, "a/b").fileName(), IconKey("/A.app", at(1s), 16, "a%2Fb").fileName());
}
