/*
 * Checks how mountinfo text becomes a list of mount points, and how that list decides which volume
 * holds a path. Parser and lookup take their input as arguments, so text and fixtures make those
 * checks the same on every machine. Only isMounted and current are given no table, and they are
 * tested against places a running Linux system has mounted.
 */
#include "filesystem/MountTable.h"
#include "support/TemporaryDirectory.h"

#include <gtest/gtest.h>

using namespace kestrane;

namespace {

// A mountinfo fixture with its volumes placed below `root` ("" for the real places).
std::string mountinfo(const std::string& name, const std::string& root = "") {
    std::string text = test::readFile(std::string(KESTRANE_TEST_FIXTURES) + "/mountinfo/" + name);
    // The search goes on behind the inserted root, so a root that contained the marker itself
    // would not be replaced again without end. With an empty root it goes on at the same index,
    // where the text after the marker now stands.
    for (auto at = text.find("@ROOT@"); at != std::string::npos; at = text.find("@ROOT@", at + root.size())) {
        // 6 is the length of "@ROOT@".
        text.replace(at, 6, root);
    }
    return text;
}

}  // namespace

TEST(MountTable, ListsMountPointsWithTheirEscapesUndone) {
    // The parser sees \040, the octal escape for a space. The exfat line has no optional field
    // before the dash, so the fields cannot be counted from the left throughout, and the last line
    // must be passed over without losing the others.
    const std::string text =
        "22 1 8:1 / / rw,relatime shared:1 - ext4 /dev/sda1 rw\n"
        "40 22 8:17 / /media/ann/My\\040Disk rw,nosuid shared:20 - vfat /dev/sdb1 rw\n"
        "41 22 0:35 / /run/media/ann/USB rw - exfat /dev/sdc1 rw\n"
        "garbage\n";
    EXPECT_EQ(MountTable::mountPoints(text),
              (std::vector<std::string>{"/", "/media/ann/My Disk", "/run/media/ann/USB"}));
    EXPECT_TRUE(MountTable::isMounted("/"));
    EXPECT_TRUE(MountTable::isMounted("/proc"));
    EXPECT_FALSE(MountTable::isMounted("/Volumes/Surely Not Mounted Here"));
    // An assertion, because the next check dereferences the result.
    ASSERT_TRUE(MountTable::current());
    EXPECT_NE(std::find(MountTable::current()->begin(), MountTable::current()->end(), "/"),
              MountTable::current()->end());
}

TEST(MountTable, AVolumeIsTheLongestRemovableMountThatHoldsThePath) {
    const auto points = MountTable::mountPoints(mountinfo("attached.txt"));
    const std::vector<std::pair<std::string, std::optional<std::string>>> cases = {
        {"/media/usb0/Apps/X.app", "/media/usb0"},  // no user folder between
        {"/media/usb0", "/media/usb0"},
        {"/media/usb0/", "/media/usb0"},
        {"/media/ann/My Disk/X.app", "/media/ann/My Disk"},
        {"/media/ann/Disk/Apps/X.app", "/media/ann/Disk"},
        {"/media/ann/Disk/inner/Apps/X.app", "/media/ann/Disk/inner"},  // a mount inside a mount
        {"/media/ann/Diskette/X.app", std::nullopt},                    // whole names only
        {"/run/media/ann/USB/Apps/X.app", "/run/media/ann/USB"},
        {"/Volumes/Backup/X.app", "/Volumes/Backup"},
        {"/Volumes/Folder/X.app", std::nullopt},  // a plain folder, no mount
        {"/run/user/1000/X.app", std::nullopt},   // a mount, but not of a volume
        {"/media", std::nullopt},
        {"/Applications/X.app", std::nullopt},
    };
    for (const auto& [path, volume] : cases) EXPECT_EQ(MountTable::volumeHolding(path, points), volume) << path;

    // Once ejected, nothing holds its paths any more.
    const auto ejected = MountTable::mountPoints(mountinfo("ejected.txt"));
    EXPECT_EQ(MountTable::volumeHolding("/media/usb0/Apps/X.app", ejected), std::nullopt);
    // With the inner mount gone, the same path falls to the outer one, which is still mounted.
    EXPECT_EQ(MountTable::volumeHolding("/media/ann/Disk/inner/Apps/X.app", ejected), "/media/ann/Disk");
}

TEST(MountTable, TheFoldersOfVolumesCanBeGiven) {
    const auto points = MountTable::mountPoints(mountinfo("attached.txt", "/tmp/root"));
    EXPECT_EQ(MountTable::volumeHolding("/media/usb0/X.app", points), std::nullopt);
    // The third argument takes the place of the usual volume folders: the mount is found below
    // /tmp/root/media, while the one below /tmp/root/Volumes is not, as that folder was not given.
    EXPECT_EQ(MountTable::volumeHolding("/tmp/root/media/usb0/X.app", points, {"/tmp/root/media"}),
              "/tmp/root/media/usb0");
    EXPECT_EQ(MountTable::volumeHolding("/tmp/root/Volumes/Backup/X.app", points, {"/tmp/root/media"}), std::nullopt);
}
