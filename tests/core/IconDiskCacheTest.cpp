/*
 * Checks a folder of rendered icons in which the file name alone ties an image to its key. Storing
 * writes the image under that name and sweeps renderings of the same path, size and variant that
 * carry another stamp; loading rebuilds the name and treats whatever it cannot decode as a miss.
 * Pruning and the cleaning of temporary files work on the names found in the folder. The tests
 * compare the folder's listing before and after such calls, so a file too many shows up as well as
 * one too few.
 */
#include "KestraneCore/icons/IconDiskCache.h"

#include "IconTestSupport.h"
#include "foundation/AtomicFile.h"
#include "support/TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>

using namespace kestrane;
using namespace std::chrono;
namespace fs = std::filesystem;

namespace {

Date at(seconds sinceEpoch) { return Date(sinceEpoch); }

// The digests at the start of the names give no obvious order, so expected lists are sorted here
// rather than by hand.
std::vector<std::string> sorted(std::vector<std::string> list) {
    std::sort(list.begin(), list.end());
    return list;
}

// GoogleTest builds a new fixture for every test, so no test sees files left by another.
class IconDiskCacheTest : public ::testing::Test {
protected:
    // Must stay declared before disk, whose initializer uses it; members are initialized in the
    // order of declaration.
    test::TemporaryDirectory temporary;
    IconDiskCache disk{temporary / "Icons" / "r1"};
    QImage red = test::solidImage(Qt::red, 32);
    QImage blue = test::solidImage(Qt::blue, 32);
};

}  // namespace

TEST_F(IconDiskCacheTest, StoredImageLoadsBackDecodedAndNothingIsCreatedBefore) {
    // Neither constructing the cache nor a failed load may create the folder; the first store
    // does.
    EXPECT_FALSE(fs::exists(disk.directory));
    const IconKey key("/Applications/A.app", at(100s), 32, "-Light");
    EXPECT_FALSE(disk.load(key));
    EXPECT_FALSE(fs::exists(disk.directory));

    disk.store(red, key);
    EXPECT_EQ(test::fileNames(disk.directory), std::vector<std::string>{key.fileName()});
    const auto loaded = disk.load(key);
    // ASSERT stops the test here, because the lines below dereference the result.
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->format(), QImage::Format_ARGB32_Premultiplied);
    EXPECT_EQ(loaded->size(), QSize(32, 32));
    EXPECT_EQ(loaded->pixel(5, 5), QColor(Qt::red).rgba());
    // A hit needs all four parts of the name.
    EXPECT_FALSE(disk.load(IconKey("/Applications/A.app", at(101s), 32, "-Light")));
    EXPECT_FALSE(disk.load(IconKey("/Applications/A.app", at(100s), 64, "-Light")));
    EXPECT_FALSE(disk.load(IconKey("/Applications/A.app", at(100s), 32, "-Dark")));
    EXPECT_FALSE(disk.load(IconKey("/Applications/B.app", at(100s), 32, "-Light")));
}

TEST_F(IconDiskCacheTest, NewStampSweepsOnlyTheSameSizeAndVariant) {
    const std::string app = "/Applications/A.app";
    const IconKey old128(app, at(100s), 128, "");
    const IconKey old256(app, at(100s), 256, "");
    const IconKey old128Light(app, at(100s), 128, "-Light");
    const IconKey other(std::string("/Applications/B.app"), at(100s), 128, "");
    // Only old128 shares path, size and variant with the key stored later; each of the other three
    // differs from it in one of these.
    for (const auto& key : {old128, old256, old128Light, other}) disk.store(red, key);
    // A stamp with a leading "-" is not numeric and stays; so do foreign names.
    const std::string negative = old128.filePrefix() + "-5" + old128.fileSuffix();
    test::writeFile(disk.directory / negative, "x");
    test::writeFile(disk.directory / "notes.txt", "x");
    ASSERT_EQ(test::fileNames(disk.directory).size(), 6u);

    const IconKey new128(app, at(200s), 128, "");
    // The sweep swaps one name for another, so the folder holds six files again.
    disk.store(blue, new128);
    EXPECT_EQ(test::fileNames(disk.directory), sorted({new128.fileName(), old256.fileName(), old128Light.fileName(),
                                                       other.fileName(), negative, "notes.txt"}));
    EXPECT_FALSE(disk.load(old128));
    EXPECT_EQ(disk.load(new128)->pixel(0, 0), QColor(Qt::blue).rgba());

    // The variant's sweep leaves the plain rendering alone, and the other way round.
    const IconKey new128Light(app, at(300s), 128, "-Light");
    disk.store(blue, new128Light);
    EXPECT_TRUE(disk.load(new128));
    EXPECT_FALSE(disk.load(old128Light));
    EXPECT_TRUE(disk.load(new128Light));
}

TEST_F(IconDiskCacheTest, UnicodeDigitsCountAsAStampAndAnEmptyStampToo) {
    const IconKey key("/Applications/A.app", at(7s), 16, "");
    const std::string arabicIndic = key.filePrefix() + "\xD9\xA3" + key.fileSuffix();  // U+0663
    // The prefix is 20 digest characters and a dash, and the suffix starts with a dash. Here one
    // dash serves both: the name starts with the prefix and ends with the suffix, yet is one byte
    // shorter than the two together. Code that cuts out the stamp by subtracting lengths has to
    // allow for this.
    const std::string empty = key.filePrefix().substr(0, 20) + key.fileSuffix();       // they overlap on "-"
    const std::string letters = key.filePrefix() + "12a" + key.fileSuffix();
    for (const auto& name : {arabicIndic, empty, letters}) test::writeFile(disk.directory / name, "x");
    disk.store(red, key);
    // The first two names count as old stamps and are swept; "12a" holds a letter, so that file
    // stays.
    EXPECT_EQ(test::fileNames(disk.directory), sorted({key.fileName(), letters}));
}

TEST_F(IconDiskCacheTest, UndecodableOrUnreadableFilesAreMissesAndTheNextStoreReplacesThem) {
    const IconKey key("/Applications/A.app", at(100s), 32, "");
    const fs::path file = disk.directory / key.fileName();

    test::writeFile(file, "not an image at all");
    EXPECT_FALSE(disk.load(key));
    disk.store(red, key);
    EXPECT_TRUE(disk.load(key));

    // Truncated PNG.
    const std::string whole = test::readFile(file);
    // Half a file still begins like a PNG, so the miss has to come from the missing image data and
    // not from the header.
    test::writeFile(file, whole.substr(0, whole.size() / 2));
    EXPECT_FALSE(disk.load(key));

    // Larger than any icon: refused without being read.
    fs::remove(file);
    { std::ofstream(file, std::ios::binary).put('x'); }
    // resize_file needs an existing file, which is why one byte is written first.
    fs::resize_file(file, IconDiskCache::maximumFileSize + 1);
    EXPECT_FALSE(disk.load(key));

    // A FIFO without a writer would block an ordinary open.
    fs::remove(file);
    ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
    EXPECT_FALSE(disk.load(key));

    // A device, and a folder.
    fs::remove(file);
    // Reading /dev/zero never reaches an end, so a loader that read the whole file first would not
    // return.
    fs::create_symlink("/dev/zero", file);
    EXPECT_FALSE(disk.load(key));
    fs::remove(file);
    fs::create_directory(file);
    EXPECT_FALSE(disk.load(key));
}

TEST_F(IconDiskCacheTest, AVariantWithPathSeparatorsStaysInTheFolder) {
    // Used as it stands, this variant would climb out of the folder. The three listings below
    // check one level each: r1 holds just the icon, Icons just r1, and the temporary folder just
    // Icons.
    const IconKey key("/Applications/A.app", at(100s), 32, "/../../../escaped");
    disk.store(red, key);
    EXPECT_EQ(test::fileNames(disk.directory), std::vector<std::string>{key.fileName()});
    EXPECT_EQ(test::fileNames(temporary / "Icons"), std::vector<std::string>{"r1"});
    EXPECT_EQ(test::fileNames(temporary.path()), std::vector<std::string>{"Icons"});
    EXPECT_TRUE(disk.load(key));
}

TEST_F(IconDiskCacheTest, AFailedStoreLeavesNoTemporaryFile) {
    const IconKey key("/Applications/A.app", at(100s), 32, "");
    // A non-empty folder under the final name makes the replacement fail, even for root.
    test::writeFile(disk.directory / key.fileName() / "inside", "x");
    // A file cannot be renamed over a folder, so the new image never gets its final name. The
    // folder must then be the sole entry left.
    disk.store(red, key);
    EXPECT_EQ(test::fileNames(disk.directory), std::vector<std::string>{key.fileName()});
}

TEST_F(IconDiskCacheTest, PruneDeletesRenderingsOfAppsNotKept) {
    const IconKey keptOld("/Applications/Kept.app", at(1s), 128, "");
    const IconKey keptNew("/Applications/Kept.app", at(2s), 256, "-Dark");
    const IconKey gone("/Applications/Gone.app", at(1s), 128, "");
    const IconKey goneToo("/Applications/GoneToo.app", at(1s), 64, "-Light");
    for (const auto& key : {keptOld, keptNew, gone, goneToo}) disk.store(red, key);
    for (const char* untouched : {"nodash.png", "notes-1.txt", ".kestrane-tmp-x-1.png-AbCdEf"}) {
        test::writeFile(disk.directory / untouched, "x");
    }

    // Only the path decides: both renderings of the kept app stay, although their stamps, sizes
    // and variants differ. The three other files stay because they are not named like renderings:
    // one has no dash and two do not end in ".png".
    EXPECT_EQ(disk.prune({"/Applications/Kept.app"}), 2u);
    EXPECT_EQ(test::fileNames(disk.directory), sorted({keptOld.fileName(), keptNew.fileName(), "nodash.png",
                                                       "notes-1.txt", ".kestrane-tmp-x-1.png-AbCdEf"}));

    // An empty list deletes every rendering, and counts only what really went: a folder in
    // the way cannot be removed.
    test::writeFile(disk.directory / "ffff-1-1.png" / "inside", "x");
    // The two renderings kept before go now. The folder "ffff-1-1.png" is named like a rendering
    // but is not empty, so it stays and is not counted.
    EXPECT_EQ(disk.prune({}), 2u);
    EXPECT_EQ(test::fileNames(disk.directory),
              sorted({"ffff-1-1.png", "nodash.png", "notes-1.txt", ".kestrane-tmp-x-1.png-AbCdEf"}));

    // A folder that does not exist counts as empty, not as an error.
    EXPECT_EQ(IconDiskCache(temporary / "missing").prune({}), 0u);
}

TEST_F(IconDiskCacheTest, PruneKeepsByTheExactBytesOfThePath) {
    // Both paths show the same é, once as a single code point and once as e with a combining
    // accent. The digest is taken over the bytes, so they give two files, and keeping one path
    // does not keep the other.
    const IconKey composed("/Applications/Caf\xC3\xA9.app", at(1s), 32, "");
    const IconKey decomposed("/Applications/Cafe\xCC\x81.app", at(1s), 32, "");
    disk.store(red, composed);
    disk.store(blue, decomposed);
    EXPECT_EQ(test::fileNames(disk.directory).size(), 2u);
    EXPECT_EQ(disk.prune({composed.path}), 1u);
    EXPECT_EQ(test::fileNames(disk.directory), std::vector<std::string>{composed.fileName()});
}

TEST_F(IconDiskCacheTest, StaleTemporaryFilesGoAndThoseOfRunningWritesStay) {
    const std::string prefix(AtomicFile::temporaryPrefix);
    const fs::path stale = disk.directory / (prefix + "a-1-32.png-AAAAAA");
    const fs::path running = disk.directory / (prefix + "b-1-32.png-BBBBBB");
    const fs::path other = disk.directory / ".something-else";
    test::writeFile(stale, "partial");
    test::writeFile(other, "partial");
    // The result must stay in a named variable: it holds the lock that marks the file as still
    // being written, and a temporary would release it before the sweep runs.
    const auto held = test::writeLockedFile(running, "partial");

    // Only the unlocked file with the prefix goes; the other hidden file lacks the prefix and is
    // left alone.
    EXPECT_EQ(disk.removeStaleTemporaryFiles(), 1u);
    EXPECT_EQ(test::fileNames(disk.directory), sorted({running.filename().string(), other.filename().string()}));
    EXPECT_EQ(IconDiskCache(temporary / "missing").removeStaleTemporaryFiles(), 0u);
}

TEST_F(IconDiskCacheTest, RemoveAllDeletesTheFolder) {
    disk.store(red, IconKey("/A.app", at(1s), 32, ""));
    // Unlike the sweep for stale files, removing everything takes temporary files along, but it
    // stops at the cache's own folder and leaves the parent.
    test::writeFile(disk.directory / (std::string(AtomicFile::temporaryPrefix) + "x"), "x");
    disk.removeAll();
    EXPECT_FALSE(fs::exists(disk.directory));
    EXPECT_TRUE(fs::exists(temporary / "Icons"));
}
