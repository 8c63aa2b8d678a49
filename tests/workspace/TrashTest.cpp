/*
 * Runs the Trash functions on real files in a temporary folder and checks both the returned result
 * and what is left on disk. The fixture builds an environment with its own home Trash, user and
 * fixed clock, and tests then set its hooks, mount list or journal path to stage races, mounts and
 * kills. A typical test takes an identity with identify, may change the entry behind that
 * identity, then calls move. Interrupted moves go one step further: the journal left by the first
 * call is handed to finishInterrupted. The tests that change user or mount a file system need root
 * and are skipped without it.
 */
#include "support/TemporaryDirectory.h"
#include "workspace/Trash.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>

using namespace kestrane;
namespace fs = std::filesystem;

namespace {

// gtest builds a fresh fixture for each test, so hooks and paths set on the environment in one
// test do not reach another.
class TrashTest : public ::testing::Test {
protected:
    // homeTrash is only a path here and nothing is created. Tests rely on this to tell whether a
    // refused move made a Trash folder.
    TrashTest() {
        environment.homeTrash = temp / "home" / ".local" / "share" / "Trash";
        environment.user = ::getuid();
        // The clock stands still so that the DeletionDate written into an information file can be
        // compared as exact text.
        environment.now = [] { return std::chrono::system_clock::from_time_t(1800000000); };
    }

    // Takes the identity of each path just before the move, so an item passes the identity check
    // unless a hook interferes. A path with nothing there still becomes an item, which is how the
    // ENOENT failure is reached. Tests that need an outdated identity call Trash::move directly
    // instead.
    Trash::Result move(const std::vector<fs::path>& paths) {
        std::vector<Trash::Item> items;
        for (const auto& path : paths) items.push_back({path, Trash::identify(path)});
        return Trash::move(items, environment);
    }

    // The name is the one the item got in the Trash, which after a collision differs from its
    // original name.
    std::string info(const std::string& name) {
        return test::readFile(environment.homeTrash / "info" / (name + ".trashinfo"));
    }

    test::TemporaryDirectory temp;
    Trash::Environment environment;
};

}  // namespace

// A trashed name must also fit with ".trashinfo" behind it, and that suffix takes 10 of the 255
// bytes, so a candidate may have 245. The 246 n's with ".txt" make 250 bytes: attempt 1 keeps 241
// n's plus 4 bytes, attempt 12 keeps 238 plus the 7 bytes of ".12.txt". The number goes before the
// last extension only, and the leading dot of ".bashrc" does not start an extension.
TEST(TrashNamesTest, CandidatesAreNumberedAsGIONumbersThemAndFit255Bytes) {
    struct Case {
        std::string name;
        int attempt;
        std::string expected;
    };
    const std::string long246(246, 'n');
    const std::vector<Case> cases = {
        {"notes.txt", 1, "notes.txt"},
        {"notes.txt", 2, "notes.2.txt"},
        {"archive.tar.gz", 3, "archive.tar.3.gz"},
        {"Folder", 2, "Folder.2"},
        {".bashrc", 2, ".bashrc.2"},
        {long246 + ".txt", 1, std::string(241, 'n') + ".txt"},
        {long246 + ".txt", 12, std::string(238, 'n') + ".12.txt"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name.substr(0, 20));
        EXPECT_EQ(Trash::candidateName(c.name, c.attempt), c.expected);
    }
    // Shortening never cuts a character in two: "ä" is two bytes.
    std::string umlauts;
    // 127 characters of two bytes make 254 bytes, too long by 9. The limit of 245 is odd, so a cut
    // exactly there would split a character; an even size shows that the cut fell between two.
    for (int i = 0; i < 127; ++i) umlauts += "\xC3\xA4";
    const std::string shortened = Trash::candidateName(umlauts, 1);
    EXPECT_LE(shortened.size() + 10, 255u);
    EXPECT_EQ(shortened.size() % 2, 0u);
}

TEST(TrashNamesTest, PathsArePercentEncodedSoNoLineCanBeInjected) {
    // Slashes stay as they are because they separate the folders of the path, while a literal
    // percent sign has to be encoded or decoding would misread it.
    EXPECT_EQ(Trash::percentEncoded("/home/u/a b%c"), "/home/u/a%20b%25c");
    EXPECT_EQ(Trash::percentEncoded("/x/\xC3\xA4-_.~"), "/x/%C3%A4-_.~");
    // A raw newline would end the Path line of the information file, and the rest of the name
    // would then read as a second Path key.
    EXPECT_EQ(Trash::percentEncoded("/x/line\nPath=/etc/passwd"), "/x/line%0APath%3D/etc/passwd");
    // File names are bytes and need not be valid UTF-8, so a lone 0xFF is encoded like other bytes
    // instead of being rejected.
    EXPECT_EQ(Trash::percentEncoded("/x/\xFF"), "/x/%FF");
}

TEST_F(TrashTest, InfoFirstThenTheMoveIntoPrivateFolders) {
    test::writeFile(temp / "home" / "a b.txt", "a");
    const auto result = move({temp / "home" / "a b.txt"});
    // The message indexes the first failure, which is fine because gtest evaluates it only when
    // the assertion fails.
    ASSERT_TRUE(result.failures.empty()) << result.failures[0].reason;
    ASSERT_EQ(result.moved.size(), 1u);
    EXPECT_EQ(result.moved[0].trashed, environment.homeTrash / "files" / "a b.txt");
    EXPECT_FALSE(fs::exists(temp / "home" / "a b.txt"));
    char date[32] = {};
    const std::time_t when = 1800000000;
    // The expected date is worked out in local time, as the information file records it, so the
    // test holds in whatever time zone it runs.
    std::tm local{};
    ::localtime_r(&when, &local);
    std::strftime(date, sizeof date, "%Y-%m-%dT%H:%M:%S", &local);
    // The whole text is compared, so the order of the keys and the final newline count too. The
    // path is encoded here ("a%20b.txt"), while the item in the files folder keeps its plain name.
    EXPECT_EQ(info("a b.txt"), "[Trash Info]\nPath=" + Trash::percentEncoded((temp / "home" / "a b.txt").string()) +
                                   "\nDeletionDate=" + date + "\n");
    for (const auto& folder :
         {environment.homeTrash, environment.homeTrash / "files", environment.homeTrash / "info"}) {
        // lstat looks at the entry itself, so a link in place of a folder would not pass with its
        // target's mode. The mask 07777 includes the setuid, setgid and sticky bits, so these must
        // be clear as well.
        struct stat status {};
        ASSERT_EQ(::lstat(folder.c_str(), &status), 0);
        EXPECT_EQ(status.st_mode & 07777, 0700u) << folder;
    }
}

TEST_F(TrashTest, CollisionsTakeTheNextNameAndNeverOverwrite) {
    // An orphaned item without its information file, and an information file without its item.
    test::writeFile(environment.homeTrash / "files" / "x.txt", "old item");
    test::writeFile(environment.homeTrash / "info" / "x.2.txt.trashinfo", "old info");
    test::writeFile(temp / "home" / "x.txt", "new");
    // The first attempt fails on the files side, which is why the test also looks for an
    // information file left behind under x.txt.
    const auto result = move({temp / "home" / "x.txt"});
    ASSERT_TRUE(result.failures.empty()) << result.failures[0].reason;
    EXPECT_EQ(result.moved[0].trashed.filename(), "x.3.txt");
    EXPECT_EQ(test::readFile(environment.homeTrash / "files" / "x.txt"), "old item");
    EXPECT_EQ(test::readFile(environment.homeTrash / "info" / "x.2.txt.trashinfo"), "old info");
    EXPECT_EQ(test::readFile(environment.homeTrash / "files" / "x.3.txt"), "new");
    // No information file was left behind for the name that was taken.
    EXPECT_FALSE(fs::exists(environment.homeTrash / "info" / "x.txt.trashinfo"));
}

TEST_F(TrashTest, AnEntrySwappedSinceItWasListedStaysWhereItIs) {
    test::writeFile(temp / "home" / "app" / "file", "mine");
    // Taken while "app" is still the real folder. The swap below leaves this identity describing
    // an entry that now lives under another name.
    const auto identity = Trash::identify(temp / "home" / "app");
    // Replaced by a link to something else after the listing.
    fs::rename(temp / "home" / "app", temp / "home" / "moved");
    fs::create_directory_symlink(temp / "home" / "moved", temp / "home" / "app");
    // The fixture's move would identify the link afresh and accept it, so the outdated identity is
    // passed by hand.
    const auto result = Trash::move({{temp / "home" / "app", identity}}, environment);
    ASSERT_EQ(result.failures.size(), 1u);
    EXPECT_EQ(result.failures[0].reason, "it changed since it was listed");
    EXPECT_TRUE(fs::is_symlink(temp / "home" / "app"));
    EXPECT_TRUE(fs::exists(temp / "home" / "moved" / "file"));
    // Both outcomes are accepted: the refusal may come before the info folder is made, or after
    // it, as long as no information file remains.
    EXPECT_TRUE(!fs::exists(environment.homeTrash / "info") || fs::is_empty(environment.homeTrash / "info"));
    // A link moves as itself, never what it leads to.
    const auto link = move({temp / "home" / "app"});
    ASSERT_TRUE(link.failures.empty());
    EXPECT_TRUE(fs::is_symlink(environment.homeTrash / "files" / "app"));
    // The target still holds its file, so the link was moved without being followed.
    EXPECT_TRUE(fs::exists(temp / "home" / "moved" / "file"));
}

// Five paths go in and five are accounted for: two moved, two reported as inside and one failed.
// The inner folder is listed before the outer one, so finding it inside cannot depend on the order
// of the list. The second "last" is a duplicate and is reported the same way as a nested path.
TEST_F(TrashTest, NestedPathsMoveOnceAndFailuresStopNoOther) {
    test::writeFile(temp / "home" / "outer" / "inner" / "f", "f");
    test::writeFile(temp / "home" / "last", "l");
    const auto result = move({temp / "home" / "outer" / "inner", temp / "home" / "gone", temp / "home" / "outer",
                              temp / "home" / "last", temp / "home" / "last"});
    ASSERT_EQ(result.moved.size(), 2u);
    EXPECT_EQ(result.moved[0].path, temp / "home" / "outer");
    EXPECT_EQ(result.moved[1].path, temp / "home" / "last");
    EXPECT_EQ(result.inside, (std::vector<fs::path>{temp / "home" / "outer" / "inner", temp / "home" / "last"}));
    ASSERT_EQ(result.failures.size(), 1u);
    // The missing path sits in the middle of the list, and "outer" and "last" after it still move.
    EXPECT_EQ(result.failures[0].path, temp / "home" / "gone");
    EXPECT_EQ(result.failures[0].error, ENOENT);
    EXPECT_EQ(fs::directory_iterator(environment.homeTrash / "info")->path().extension(), ".trashinfo");
}

TEST_F(TrashTest, AHomeTrashThatIsALinkOrAFileIsRefused) {
    test::writeFile(temp / "home" / "x", "x");
    fs::create_directories(environment.homeTrash.parent_path());
    fs::create_directories(temp / "elsewhere");
    // The link leads to a real, empty folder, so if the move followed it, the item would turn up
    // in "elsewhere".
    fs::create_directory_symlink(temp / "elsewhere", environment.homeTrash);
    auto result = move({temp / "home" / "x"});
    ASSERT_EQ(result.failures.size(), 1u);
    EXPECT_TRUE(fs::exists(temp / "home" / "x"));
    EXPECT_TRUE(fs::is_empty(temp / "elsewhere"));

    // fs::remove deletes the link itself and leaves its target, which clears the path for a plain
    // file of the same name.
    fs::remove(environment.homeTrash);
    test::writeFile(environment.homeTrash, "a file");
    result = move({temp / "home" / "x"});
    ASSERT_EQ(result.failures.size(), 1u);
    EXPECT_TRUE(fs::exists(temp / "home" / "x"));
    // What is in the Trash already is never trashed again.
    fs::remove(environment.homeTrash);
    test::writeFile(environment.homeTrash / "files" / "y", "y");
    // One item already lies in the Trash and the other is a relative path; both come back as
    // failures.
    result = move({environment.homeTrash / "files" / "y", "relative/path"});
    EXPECT_EQ(result.failures.size(), 2u);
}

TEST_F(TrashTest, OneRequestRunsOnTheWorker) {
    // Runs a job inside post, so the answer is there as soon as request returns and the test needs
    // no waiting. The counter shows how many jobs the request made.
    struct Inline final : Executor {
        int posted = 0;
        void post(Job job) override {
            ++posted;
            job();
        }
        // The delay is ignored and the job goes through post, so it would be counted as well.
        std::shared_ptr<Cancellable> postAfter(Duration, Job job) override {
            post(std::move(job));
            // The job has already run by now, so the handle has nothing left to cancel.
            return std::make_shared<Cancellable>();
        }
    } worker;
    test::writeFile(temp / "home" / "a", "a");
    test::writeFile(temp / "home" / "b", "b");
    // Empty until the callback runs, which tells a request that never answered from one that
    // answered with an empty result.
    std::optional<Trash::Result> answer;
    // Items without an identity are moved without a comparison against an earlier listing. Two
    // items in one request still make a single job.
    Trash::request({{temp / "home" / "a", std::nullopt}, {temp / "home" / "b", std::nullopt}}, environment, worker,
                   [&](Trash::Result result) { answer = std::move(result); });
    EXPECT_EQ(worker.posted, 1);
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->moved.size(), 2u);
}

// ---- As an unprivileged user, with real folders ----

namespace {

// The setpriv commands below repeat this number in their text, as user and as group, so a change
// here has to be made there too.
constexpr uid_t nobody = 65534;

// The verdict of the app at `path` as `nobody` sees it, asked of the probe through setpriv.
std::string verdictAsNobody(const fs::path& probe, const fs::path& path) {
    const std::string command =
        "setpriv --reuid=65534 --regid=65534 --clear-groups '" + probe.string() + "' verdict '" + path.string() + "'";
    // Only what the probe prints is used and its exit status is dropped. A probe that fails
    // therefore shows up as text that matches no expected verdict.
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr) return "no probe";
    // Longer output is collected piece by piece, at most 127 characters a time, so the buffer size
    // sets no limit on the verdict.
    char line[128] = {};
    std::string out;
    while (std::fgets(line, sizeof line, pipe) != nullptr) out += line;
    ::pclose(pipe);
    // Drops the one newline that ends the probe's output, so the verdict can be compared as it is.
    if (!out.empty() && out.back() == '\n') out.pop_back();
    return out;
}

}  // namespace

TEST(UninstallVerdictAsNobodyTest, RealFoldersJudgedForAnUnprivilegedUser) {
    if (::geteuid() != 0) GTEST_SKIP() << "becoming the user nobody (setpriv) needs root; CI runs as root";
    // A trial run with the command "true" finds out whether setpriv exists and may change the user
    // before any folder is made.
    if (std::system("setpriv --reuid=65534 --regid=65534 --clear-groups true") != 0)
        GTEST_SKIP() << "setpriv cannot drop to nobody here";
    test::TemporaryDirectory temp;
    // Without search permission here, nobody could reach neither the probe nor the folders under
    // test.
    ASSERT_EQ(::chmod(temp.path().c_str(), 0755), 0);
    // The probe where nobody can run it.
    const fs::path probe = temp / "probe";
    fs::copy_file(KESTRANE_UNINSTALL_PROBE, probe);
    ASSERT_EQ(::chmod(probe.c_str(), 0755), 0);

    // Makes a folder with the given owner and mode. The mode is set by chmod after creation
    // because the umask would otherwise take bits away, as it would from 01777.
    auto folder = [&](const std::string& name, mode_t mode, uid_t owner) {
        fs::create_directories(temp / name);
        EXPECT_EQ(::chown((temp / name).c_str(), owner, owner), 0);
        EXPECT_EQ(::chmod((temp / name).c_str(), mode), 0);
        return temp / name;
    };
    // Only the bundle folder gets the owner and mode. Contents inside it stays as root made it, so
    // the verdicts rest on the outer folder.
    auto bundle = [&](const fs::path& in, const std::string& name, uid_t owner, mode_t mode) {
        fs::create_directories(in / name / "Contents");
        EXPECT_EQ(::chown((in / name).c_str(), owner, owner), 0);
        EXPECT_EQ(::chmod((in / name).c_str(), mode), 0);
        return in / name;
    };
    // The same for a desktop entry, which is a plain file and therefore follows other rules than a
    // bundle when it is moved.
    auto entry = [&](const fs::path& in, const std::string& name, uid_t owner, mode_t mode) {
        test::writeFile(in / name, "[Desktop Entry]\nType=Application\nName=X\nExec=true\n");
        EXPECT_EQ(::chown((in / name).c_str(), owner, owner), 0);
        EXPECT_EQ(::chmod((in / name).c_str(), mode), 0);
        return in / name;
    };

    // The leading 1 in 01777 is the sticky bit: everyone may add entries, but an unprivileged user
    // may rename or remove only entries they own, unless the folder is theirs. Write permission on
    // the entry does not help, as the 0777 bundle of root shows.
    const auto sticky = folder("sticky", 01777, 0);
    const auto rootOwned = folder("root", 0755, 0);
    const auto own = folder("own", 0755, nobody);
    const auto applications = folder("own/applications", 0755, nobody);
    const auto systemEntries = folder("root/applications", 0755, 0);
    // The two links cross: one in the user's folder leads to root's bundle, the other in root's
    // folder to the user's. A link is moved as itself, so the folder that holds it decides and not
    // the owner of its target.
    fs::create_directory_symlink(bundle(rootOwned, "R.app", 0, 0755), own / "L.app");
    fs::create_directory_symlink(bundle(own, "Mine.app", nobody, 0755), rootOwned / "L.app");

    struct Case {
        const char* what;
        fs::path path;
        const char* expected;
    };
    // Renaming takes write permission on the containing folder, and a directory that gets a new
    // parent must be writable itself, because its ".." entry changes. So root's 0755 Locked.app
    // needs an administrator even in the user's folder, while root's 0444 desktop entry is
    // allowed, as the mode of a plain file plays no part.
    const std::vector<Case> cases = {
        {"the user's bundle in a sticky folder", bundle(sticky, "Mine.app", nobody, 0755), "allowed"},
        {"another user's bundle in a sticky folder, writable by all", bundle(sticky, "Theirs.app", 0, 0777),
         "needsAdministrator"},
        {"the user's bundle in root's folder", bundle(rootOwned, "Theirs.app", nobody, 0755), "needsAdministrator"},
        {"a bundle the user cannot write, in the user's folder", bundle(own, "Locked.app", 0, 0755),
         "needsAdministrator"},
        {"a link in the user's folder to root's bundle", own / "L.app", "allowed"},
        {"a link in root's folder to the user's bundle", rootOwned / "L.app", "needsAdministrator"},
        {"root's read-only desktop entry in the user's folder", entry(applications, "x.desktop", 0, 0444), "allowed"},
        {"a desktop entry in root's folder", entry(systemEntries, "x.desktop", nobody, 0644), "needsAdministrator"},
        {"nothing there", own / "Gone.app", "forbidden(missing)"},
    };
    // The bundles and entries were made while the table was built, so they are in place before the
    // first verdict is asked. Each case starts a process of its own.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(verdictAsNobody(probe, c.path), c.expected);
    }
}

TEST_F(TrashTest, WhenTheAppCannotGoItsLeftoversStay) {
    test::writeFile(temp / "home" / "Example.app" / "bin", "b");
    test::writeFile(temp / "home" / "cache", "c");
    const auto identity = Trash::identify(temp / "home" / "Example.app");
    // The app was swapped since it was listed: it stays, and so does what belongs to it.
    fs::rename(temp / "home" / "Example.app", temp / "home" / "Old.app");
    // The original was renamed and not deleted, so its inode stays in use and the new Example.app
    // cannot be given the same one.
    test::writeFile(temp / "home" / "Example.app" / "bin", "other");
    // The true marks the app as required. The cache has no identity to compare and would move on
    // its own, yet it fails because the required item before it did.
    const auto result = Trash::move(
        {{temp / "home" / "Example.app", identity, true}, {temp / "home" / "cache", std::nullopt}}, environment);
    EXPECT_TRUE(result.moved.empty());
    ASSERT_EQ(result.failures.size(), 2u);
    EXPECT_EQ(result.failures[1].path, temp / "home" / "cache");
    EXPECT_TRUE(fs::exists(temp / "home" / "cache"));
    EXPECT_TRUE(fs::exists(temp / "home" / "Example.app" / "bin"));
}

// ---- Races, mounts and moves cut short ----

TEST_F(TrashTest, AnEntrySwappedDuringTheMoveIsPutBackAndFails) {
    const fs::path home = temp / "home";
    test::writeFile(home / "leftover" / "listed", "listed");
    test::writeFile(home / "other" / "precious", "not chosen");
    const auto identity = Trash::identify(home / "leftover");
    // Another process of the user's exchanges the two folders between the last look and the
    // rename, as renameat2(RENAME_EXCHANGE) in a loop may.
    environment.beforeMove = [&](const fs::path&) {
        // ASSERT_EQ returns from the function it stands in, so the lambda must return void. A
        // failure here leaves the hook only, and the move goes on.
        ASSERT_EQ(
            ::renameat2(AT_FDCWD, (home / "leftover").c_str(), AT_FDCWD, (home / "other").c_str(), RENAME_EXCHANGE), 0);
    };
    const auto result = Trash::move({{home / "leftover", identity}}, environment);
    EXPECT_TRUE(result.moved.empty());
    ASSERT_EQ(result.failures.size(), 1u);
    // The exchange happens after the last look, so the mismatch can show only once the rename is
    // done. That is why this case has its own error and wording, apart from a change noticed
    // beforehand.
    EXPECT_EQ(result.failures[0].error, ESTALE);
    EXPECT_NE(result.failures[0].reason.find("put back"), std::string::npos) << result.failures[0].reason;
    // Each where the exchange left it; nothing in the Trash.
    EXPECT_EQ(test::readFile(home / "leftover" / "precious"), "not chosen");
    // Putting the entry back undoes the move but not the exchange made by the other process.
    EXPECT_EQ(test::readFile(home / "other" / "listed"), "listed");
    EXPECT_TRUE(fs::is_empty(environment.homeTrash / "files"));
    // The information file written ahead of the rename has to go too, or it would describe an item
    // the Trash does not hold.
    EXPECT_TRUE(fs::is_empty(environment.homeTrash / "info"));
}

TEST_F(TrashTest, ANewFileOnTheInodeOfTheListedOneIsNotIt) {
    const fs::path file = temp / "home" / "cache";
    test::writeFile(file, "listed");
    const auto identity = Trash::identify(file);
    ASSERT_TRUE(identity);
    // Removed, and a new file of the same name made until it takes over the freed inode (at
    // once on ext4); where it never does, the same inode with another birth stands for it.
    fs::remove(file);
    std::optional<Trash::Identity> listed = identity;
    for (int attempt = 0; attempt < 200; ++attempt) {
        test::writeFile(file, "new");
        if (Trash::identify(file)->inode == identity->inode) break;
        // Moving the file aside keeps its inode in use, so the next attempt has to get a different
        // one. Deleting it instead could hand out the same wrong inode again and again.
        fs::rename(file, temp / ("keep-" + std::to_string(attempt)));
    }
    if (Trash::identify(file)->inode != identity->inode) {
        listed = Trash::identify(file);
        listed->born = listed->born ? std::optional(*listed->born - 1) : std::nullopt;
        listed->changed -= 1;
    }
    const auto result = Trash::move({{file, listed}}, environment);
    // Path and inode number both match the listed file here, so the inode alone would not tell the
    // two apart.
    ASSERT_EQ(result.failures.size(), 1u);
    EXPECT_EQ(result.failures[0].reason, "it changed since it was listed");
    EXPECT_EQ(test::readFile(file), "new");
}

TEST_F(TrashTest, AMountPointOrAMountInsideIsRefusedAndNothingIsMade) {
    const fs::path home = temp / "home";
    test::writeFile(home / "App" / "bin", "app");
    test::writeFile(home / "Data" / "remote" / "file", "on another file system");
    // The mounts as the kernel would list them.
    environment.mountPoints =
        std::vector<std::string>{"/", (home / "App").string(), (home / "Data" / "remote").string()};
    // App is itself in the mount list, while Data only has a mount further down, hence the two
    // different reasons. The root "/" contains both and must not count against either.
    const auto result = move({home / "App", home / "Data"});
    EXPECT_TRUE(result.moved.empty());
    ASSERT_EQ(result.failures.size(), 2u);
    EXPECT_EQ(result.failures[0].reason, "it is a mount point: another file system is attached there");
    EXPECT_EQ(result.failures[1].reason,
              "a file system is mounted inside it (" + (home / "Data" / "remote").string() + ")");
    EXPECT_TRUE(fs::exists(home / "App" / "bin"));
    EXPECT_TRUE(fs::exists(home / "Data" / "remote" / "file"));
    // No Trash was made for items that could not go.
    EXPECT_FALSE(fs::exists(home / ".local"));
    EXPECT_EQ(test::fileNames(home), (std::vector<std::string>{"App", "Data"}));
}

TEST_F(TrashTest, InformationFilesWithoutTheirItemAreSweptOnceAMinuteOld) {
    const fs::path info = environment.homeTrash / "info";
    // This one is empty, so nothing in its text can say what it belonged to; its name and age have
    // to be enough.
    test::writeFile(info / "cut short.trashinfo", "");
    test::writeFile(info / "orphan.trashinfo", "[Trash Info]\nPath=/x/orphan\nDeletionDate=2026-01-01T00:00:00\n");
    test::writeFile(info / "young.trashinfo", "[Trash Info]\nPath=/x/young\n");
    test::writeFile(info / "kept.trashinfo", "[Trash Info]\nPath=/x/kept\n");
    test::writeFile(environment.homeTrash / "files" / "kept", "kept");
    // The ages are set against the real clock and not the fixture's fixed one. 120 seconds is well
    // past the minute.
    const struct timespec old[2] = {{std::time(nullptr) - 120, 0}, {std::time(nullptr) - 120, 0}};
    // The "kept" file is made old as well, so it survives only because its item exists. The young
    // one has no item and survives only by its age.
    for (const char* name : {"cut short.trashinfo", "orphan.trashinfo", "kept.trashinfo"})
        ASSERT_EQ(::utimensat(AT_FDCWD, (info / name).c_str(), old, 0), 0);
    // The sweep runs as part of a move, so some item has to be moved to set it off.
    test::writeFile(temp / "home" / "next", "n");
    const auto result = move({temp / "home" / "next"});
    ASSERT_TRUE(result.failures.empty());
    // A younger one may belong to a move under way.
    EXPECT_EQ(test::fileNames(info), (std::vector<std::string>{"kept.trashinfo", "next.trashinfo", "young.trashinfo"}));
}

namespace {

// Stands for the program killed in the middle of a request.
struct Killed {};

}  // namespace

TEST_F(TrashTest, AMoveCutShortIsFinishedByTheNextStart) {
    const fs::path home = temp / "home";
    const fs::path app = home / "Example.app";
    std::vector<fs::path> leftovers = {home / "a", home / "b", home / "c"};
    test::writeFile(app / "bin", "app");
    for (const auto& leftover : leftovers) test::writeFile(leftover, leftover.filename().string());
    // The app comes first and is marked as required; its leftovers follow in the order in which
    // they are to move.
    std::vector<Trash::Item> items{{app, Trash::identify(app), true}};
    for (const auto& leftover : leftovers) items.push_back({leftover, Trash::identify(leftover)});
    // Naming a journal makes the move keep a record of its progress on disk. The label is stored
    // in it and comes back with the interrupted result.
    environment.journal = temp / "uninstall-in-progress";
    environment.label = "Example";
    int moves = 0;
    environment.beforeMove = [&](const fs::path&) {
        // The hook runs before each rename, so the third call stops the move at "b": the app and
        // "a" have gone, and "b" and "c" have not. Unlike a real kill, the exception unwinds the
        // stack, and the journal has to outlast that as well.
        if (++moves == 3) throw Killed{};
    };
    EXPECT_THROW(Trash::move(items, environment), Killed);
    ASSERT_TRUE(fs::exists(environment.journal));
    EXPECT_FALSE(fs::exists(app));
    EXPECT_FALSE(fs::exists(leftovers[0]));
    // Meanwhile "c" became another file: it is not what the user chose.
    fs::remove(leftovers[2]);
    // The second run compares with the identity recorded in the journal, so this file fails
    // although its path is the same.
    test::writeFile(leftovers[2], "new");

    environment.beforeMove = nullptr;
    const auto interrupted = Trash::finishInterrupted(environment.journal, environment);
    ASSERT_TRUE(interrupted);
    EXPECT_EQ(interrupted->label, "Example");
    // The app had moved before the cut, so the leftovers may still follow it.
    EXPECT_FALSE(interrupted->requiredStayed);
    // Only what the second run moved is reported; the app and "a" from the first run are not
    // listed again.
    ASSERT_EQ(interrupted->result.moved.size(), 1u);
    EXPECT_EQ(interrupted->result.moved[0].path, leftovers[1]);
    ASSERT_EQ(interrupted->result.failures.size(), 1u);
    EXPECT_EQ(interrupted->result.failures[0].path, leftovers[2]);
    EXPECT_EQ(test::readFile(leftovers[2]), "new");
    EXPECT_FALSE(fs::exists(environment.journal));
    // With the journal gone there is nothing to finish, so an interruption is reported once.
    EXPECT_FALSE(Trash::finishInterrupted(environment.journal, environment));
    // The information file the kill left without its item stays until it is a minute old, and
    // keeps its name taken meanwhile.
    EXPECT_EQ(test::fileNames(environment.homeTrash / "files"), (std::vector<std::string>{"Example.app", "a", "b.2"}));
    // The expected names are in byte order: capitals come first, and "b.2.trashinfo" precedes
    // "b.trashinfo" because "2" sorts before "t".
    EXPECT_EQ(test::fileNames(environment.homeTrash / "info"),
              (std::vector<std::string>{"Example.app.trashinfo", "a.trashinfo", "b.2.trashinfo", "b.trashinfo"}));
}

TEST_F(TrashTest, AMoveCutShortBeforeTheAppMovedMovesNothingMore) {
    const fs::path app = temp / "home" / "Example.app";
    test::writeFile(app / "bin", "app");
    test::writeFile(temp / "home" / "a", "a");
    environment.journal = temp / "uninstall-in-progress";
    environment.label = "Example";
    // Throws at the first item, which is the app, so the journal describes a move in which nothing
    // has gone yet.
    environment.beforeMove = [](const fs::path&) { throw Killed{}; };
    EXPECT_THROW(Trash::move({{app, Trash::identify(app), true}, {temp / "home" / "a", std::nullopt}}, environment),
                 Killed);
    // Cleared so that a move attempted now would really take place and show in the checks below
    // instead of throwing.
    environment.beforeMove = nullptr;
    const auto interrupted = Trash::finishInterrupted(environment.journal, environment);
    ASSERT_TRUE(interrupted);
    // Leftovers may go only after the app has. Since the app is still there, finishing means
    // moving nothing and dropping the journal.
    EXPECT_TRUE(interrupted->requiredStayed);
    EXPECT_TRUE(interrupted->result.moved.empty());
    EXPECT_TRUE(fs::exists(app / "bin"));
    EXPECT_TRUE(fs::exists(temp / "home" / "a"));
    EXPECT_FALSE(fs::exists(environment.journal));

    // A record that cannot be read is reported and goes.
    test::writeFile(environment.journal, "not a record");
    // A damaged record still gives a result, with one failure, and is deleted, so the next start
    // does not meet it again.
    const auto unreadable = Trash::finishInterrupted(environment.journal, environment);
    ASSERT_TRUE(unreadable);
    EXPECT_EQ(unreadable->result.failures.size(), 1u);
    EXPECT_FALSE(fs::exists(environment.journal));
}

// With the home on a file system of its own, an item on the system's root file system (a cache
// folder linked there, say) stays where it is: its Trash would be "/.Trash-$uid", which GIO
// refuses and no file manager shows. Listed, it is known beforehand; asked to move, it fails
// with the same reason, and nothing is made at the root.
TEST_F(TrashTest, AnItemOnTheSystemsRootFileSystemApartFromTheHomeStays) {
    if (::geteuid() != 0) GTEST_SKIP() << "mounting a file system and writing at the root need root; CI runs as root";
    struct stat root {};
    ASSERT_EQ(::stat("/", &root), 0);
    // The home Trash lies below this folder, so after the mount it shares the tmpfs with the items
    // in the home and can take them by a rename.
    const fs::path home = temp / "home";
    fs::create_directories(home);
    // The mount comes before anything is written to the home, because it hides what the folder
    // held until then.
    if (std::system(("mount -t tmpfs kestrane-home-test '" + home.string() + "' 2>/dev/null").c_str()) != 0)
        GTEST_SKIP() << "cannot mount a tmpfs here";
    // mkdtemp replaces the X's in place, so the pattern has to be a writable array.
    char pattern[] = "/kestrane-root-test-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    const fs::path outside(pattern);
    const fs::path rootTrash = "/.Trash-" + std::to_string(::getuid());
    // symlink_status does not follow links, so even a dangling link counts as present. Cleanup
    // uses the answer to leave alone a Trash the machine already had.
    const bool rootTrashBefore = fs::exists(fs::symlink_status(rootTrash));
    // A destructor also runs when an ASSERT or a skip leaves the test early. As a local object it
    // goes before the fixture's temporary folder, so the home is unmounted before that folder is
    // removed.
    struct Cleanup {
        fs::path home, outside, rootTrash;
        bool rootTrashBefore;
        ~Cleanup() {
            (void)std::system(("umount -l '" + home.string() + "'").c_str());
            // The overloads with an error code do not throw on file system errors, which matters
            // in a destructor.
            std::error_code ignored;
            fs::remove_all(outside, ignored);
            if (!rootTrashBefore) fs::remove_all(rootTrash, ignored);
        }
    } cleanup{home, outside, rootTrash, rootTrashBefore};
    struct stat onRoot {};
    ASSERT_EQ(::stat(outside.c_str(), &onRoot), 0);
    // In some set-ups a folder made at the root lies on another device, and then the case under
    // test cannot be staged.
    if (onRoot.st_dev != root.st_dev) GTEST_SKIP() << "a folder made at the root is not on the root file system";
    // "~/.cache" is a link to a folder on the root file system.
    test::writeFile(outside / "mytool" / "data", "cached");
    fs::create_directory_symlink(outside, home / ".cache");
    // Only ".cache" is a link, and "mytool" behind it is a real folder. The path begins in the
    // home, but the item lies on another file system.
    const fs::path cache = home / ".cache" / "mytool";
    test::writeFile(home / ".config" / "mytool" / "settings", "kept apart");

    const auto result = move({cache, home / ".config" / "mytool"});
    EXPECT_TRUE(result.moved.empty() || result.moved[0].path != cache) << result.moved[0].trashed;
    ASSERT_EQ(result.failures.size(), 1u);
    EXPECT_EQ(result.failures[0].path, cache);
    EXPECT_EQ(result.failures[0].kind, Trash::Failure::Kind::mounted);
    EXPECT_EQ(result.failures[0].obstacle, Trash::Obstacle::Kind::systemRoot);
    EXPECT_EQ(result.failures[0].reason,
              "it lies on the system's root file system, whose Trash no file manager uses or shows");
    EXPECT_EQ(test::readFile(outside / "mytool" / "data"), "cached");
    ASSERT_EQ(result.moved.size(), 1u);
    EXPECT_EQ(result.moved[0].path, home / ".config" / "mytool");
    // Compared with the state before the move and not with "absent", since the machine may have
    // had such a folder already.
    EXPECT_EQ(fs::exists(fs::symlink_status(rootTrash)), rootTrashBefore);

    // The same verdict is available before a move is tried, so a listing can show it in advance.
    const auto obstacle = Trash::obstacle(cache, environment);
    ASSERT_TRUE(obstacle);
    EXPECT_EQ(obstacle->kind, Trash::Obstacle::Kind::systemRoot);
    EXPECT_FALSE(Trash::obstacle(home / ".config" / "mytool", environment));
    // Without knowing where its Trash is, nothing is said against it.
    EXPECT_FALSE(Trash::obstacle(cache));
}
