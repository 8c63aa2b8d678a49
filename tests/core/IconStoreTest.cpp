/*
 * Checks which of three places an icon comes from: the store's memory, its files on disk, or a
 * fresh rendering. FakeIcons counts the renderings, so a count that stays put means memory or disk
 * answered, and the file names under the temporary folder show what was stored. Requests pass
 * through a serial executor and a rendering executor, and answers arrive on a main queue that the
 * tests wait on. Tests that need a fixed order of events swap the thread pool for an executor they
 * run by hand.
 */
#include "KestraneCore/icons/IconStore.h"

#include "IconTestSupport.h"
#include "foundation/AtomicFile.h"
#include "foundation/SerialExecutor.h"
#include "foundation/ThreadPool.h"
#include "support/ManualExecutor.h"
#include "support/TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace kestrane;
using namespace std::chrono;
namespace fs = std::filesystem;

namespace {

// The path alone makes the identity, and the stamp has a fixed default, so two records for one
// path ask for the same image unless a test passes another stamp.
AppRecord iconApp(const std::string& path, seconds modified = seconds(1000)) {
    AppRecord record;
    record.identity = AppIdentity(std::nullopt, path);
    record.displayName = fs::path(path).stem().string();
    record.modificationDate = Date(modified);
    return record;
}

class IconStoreTest : public ::testing::Test {
protected:
    // Every store made in one test shares the same folder, fake icons and executors but starts
    // with an empty memory, which is how a test imitates a new run. Without an executor of its
    // own, the store renders on the pool.
    std::unique_ptr<IconStore> makeStore(int capacity, std::shared_ptr<Executor> renderingOn = {}) {
        return std::make_unique<IconStore>(temporary / "Icons", capacity, icons.function(), executor,
                                           renderingOn ? renderingOn : renderers, main);
    }

    // Asks for an icon and waits for the answer.
    std::optional<QImage> icon(IconStore& store, const AppRecord& record, int pixelSize,
                               const std::string& variant = "-Light") {
        // Kept apart from the result because an empty image is a valid answer, so the result can't
        // tell "no icon" from "not answered yet".
        bool answered = false;
        std::optional<QImage> result;
        store.icon(record, pixelSize, variant, [&](std::optional<QImage> image) {
            result = std::move(image);
            answered = true;
        });
        EXPECT_TRUE(main.runUntil([&] { return answered; }));
        return result;
    }

    // Runs an operation that reports a number and waits for it. The optional separates a reported
    // 0 from no report; if the wait fails, the test is marked failed and 0 is returned.
    std::size_t count(const std::function<void(IconStore::CountCompletion)>& operation) {
        std::optional<std::size_t> result;
        operation([&](std::size_t value) { result = value; });
        EXPECT_TRUE(main.runUntil([&] { return result.has_value(); }));
        return result.value_or(0);
    }

    // Whether the store answers from memory: with the disk files gone, anything else renders.
    bool inMemory(IconStore& store, const AppRecord& record, int pixelSize) {
        // Asking changes the store. A hit makes the image the most recently used, and a miss
        // renders it and puts it in memory, which can push another image out, so the order of
        // inMemory calls in a test matters.
        fs::remove_all(store.disk().directory);
        const int before = icons.totalCalls();
        const auto image = icon(store, record, pixelSize);
        // An image is required as well as an unchanged count: a request refused without rendering
        // must not pass for a hit.
        return image && icons.totalCalls() == before;
    }

    test::TemporaryDirectory temporary;
    test::FakeIcons icons;
    ManualClock clock{std::chrono::system_clock::now()};  // the files it compares with are real
    // Members are built from top to bottom, so the clock has to stay above the two executors that
    // take it.
    std::shared_ptr<SerialExecutor> executor = std::make_shared<SerialExecutor>("icons", clock);
    std::shared_ptr<ThreadPool> renderers = std::make_shared<ThreadPool>("renderers", 4, clock);
    test::WaitingMainQueue main;
};

}  // namespace

TEST_F(IconStoreTest, RendersOnceThenAnswersFromMemoryThenFromDisk) {
    auto store = makeStore(160);
    EXPECT_EQ(store->disk().directory, temporary / "Icons" / "r1");
    EXPECT_FALSE(fs::exists(temporary / "Icons"));  // nothing on disk until something is stored

    const auto record = iconApp("/Applications/A.app");
    const auto first = icon(*store, record, 128);
    ASSERT_TRUE(first);
    // The fake draws 64 by 64 whatever size it is asked for, so 128 here shows that the image was
    // scaled to the request.
    EXPECT_EQ(first->size(), QSize(128, 128));
    EXPECT_EQ(first->format(), QImage::Format_ARGB32_Premultiplied);
    EXPECT_EQ(icons.calls("/Applications/A.app"), 1);
    const IconKey key(record.identity.path, record.modificationDate, 128, "-Light");
    // The folder is listed straight after the answer, so this also relies on the file being
    // written before the answer is delivered.
    EXPECT_EQ(test::fileNames(store->disk().directory), std::vector<std::string>{key.fileName()});

    const auto again = icon(*store, record, 128);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->cacheKey(), first->cacheKey());  // the very image held in memory
    EXPECT_EQ(icons.totalCalls(), 1);

    // A new store (a new run) finds the file.
    store = makeStore(160);
    const auto fromDisk = icon(*store, record, 128);
    ASSERT_TRUE(fromDisk);
    // An image read from a file has a cache key of its own, so here the pixels are compared
    // instead.
    EXPECT_EQ(fromDisk->pixel(10, 10), first->pixel(10, 10));
    EXPECT_EQ(icons.totalCalls(), 1);
}

TEST_F(IconStoreTest, ConcurrentRequestsForOneKeyShareOneRendering) {
    // The renderings are held until the test runs them.
    auto held = std::make_shared<test::ManualExecutor>(clock);
    auto store = makeStore(160, held);
    const auto record = iconApp("/Applications/Shared.app");
    std::vector<std::optional<QImage>> answers;
    for (int i = 0; i < 5; ++i) {
        store->icon(record, 64, "-Light", [&](std::optional<QImage> image) { answers.push_back(std::move(image)); });
    }
    // Lets the store take in all five requests before any rendering can run. The later four must
    // find the first one pending and join it, which leaves a single job on the held executor.
    executor->drain();
    EXPECT_EQ(held->runUntilIdle(), 1);
    ASSERT_TRUE(main.runUntil([&] { return answers.size() == 5; }));
    EXPECT_EQ(icons.calls("/Applications/Shared.app"), 1);
    for (const auto& answer : answers) {
        ASSERT_TRUE(answer);
        // Equal cache keys mean the five answers share one image's data rather than being five
        // equal pictures.
        EXPECT_EQ(answer->cacheKey(), answers.front()->cacheKey());
    }
    EXPECT_EQ(test::fileNames(store->disk().directory).size(), 1u);
}

TEST_F(IconStoreTest, OnlyARenderingTheDiskLacksIsReportedMissingFirst) {
    std::vector<std::string> heard;
    // Records both callbacks in one list, so their relative order can be checked afterwards.
    auto ask = [&](IconStore& store, const AppRecord& record, const std::string& who) {
        store.icon(
            record, 64, "-Light",
            [&heard, who](std::optional<QImage> image) { heard.push_back(who + (image ? " icon" : " none")); },
            [&heard, who] { heard.push_back(who + " missing"); });
    };
    const auto drawn = iconApp("/Applications/Drawn.app");
    const auto fresh = iconApp("/Applications/Fresh.app");
    auto store = makeStore(160);
    ASSERT_TRUE(icon(*store, drawn, 64));  // on disk from now on

    // A new run: one icon is on disk, the other must be drawn. The renderings wait for the test.
    auto held = std::make_shared<test::ManualExecutor>(clock);
    store = makeStore(160, held);
    ask(*store, drawn, "drawn");
    ask(*store, fresh, "fresh");
    executor->drain();
    // Each request takes one job on the rendering executor, the one answered from disk included.
    // The jobs alone therefore don't tell a file read from a drawing; the "missing" callback does.
    EXPECT_EQ(held->runUntilIdle(), 2);
    // Three entries are due: "drawn icon", "fresh missing" and "fresh icon". Where "drawn icon"
    // falls among them is left open.
    ASSERT_TRUE(main.runUntil([&] { return heard.size() == 3; }));
    // Heard first; the rendering's answer comes after it.
    const auto missing = std::find(heard.begin(), heard.end(), "fresh missing");
    const auto icon = std::find(heard.begin(), heard.end(), "fresh icon");
    ASSERT_NE(missing, heard.end());
    ASSERT_NE(icon, heard.end());
    // Vector iterators compare by position, so this says that "missing" was heard before the icon.
    EXPECT_LT(missing, icon);
    EXPECT_EQ(std::count(heard.begin(), heard.end(), "drawn icon"), 1);
    EXPECT_EQ(std::count(heard.begin(), heard.end(), "drawn missing"), 0);

    // From memory now: nothing missing.
    heard.clear();
    ask(*store, fresh, "fresh");
    executor->drain();
    // A wrongly sent "missing" would be the first entry and end this wait, and the comparison
    // below would then fail on its text.
    ASSERT_TRUE(main.runUntil([&] { return heard.size() == 1; }));
    EXPECT_EQ(heard, std::vector<std::string>{"fresh icon"});
}

TEST_F(IconStoreTest, DifferentKeysRenderInParallelOffTheCallerAndTheExecutor) {
    auto store = makeStore(160);
    // The gate has to close before the first request, or a rendering could finish before the
    // others have started.
    icons.close();
    int answered = 0;
    std::thread::id executorThread;
    // The executor's thread can only be learned from inside a job. The drain further down makes
    // sure this one has run before the id is read.
    executor->post([&] { executorThread = std::this_thread::get_id(); });
    for (const char* path : {"/Applications/One.app", "/Applications/Two.app", "/Applications/Three.app"}) {
        store->icon(iconApp(path), 32, "-Light", [&](std::optional<QImage> image) { answered += image ? 1 : 0; });
    }
    // All three are held at the gate at once: they run side by side, and the store's
    // executor is free meanwhile.
    ASSERT_TRUE(icons.waitForRunning(3));
    // This returns while three renderings are still blocked, which it could not do if one of them
    // occupied the store's executor.
    executor->drain();
    icons.open();
    ASSERT_TRUE(main.runUntil([&] { return answered == 3; }));
    EXPECT_EQ(icons.mostAtOnce(), 3);
    const auto threads = icons.threads();
    EXPECT_FALSE(threads.contains(std::this_thread::get_id()));
    // Together with the check above, this rules out rendering on the thread that asked and on the
    // one that keeps the store's state.
    EXPECT_FALSE(threads.contains(executorThread));
}

TEST_F(IconStoreTest, MemoryKeepsTheMostRecentlyUsedWithinCapacity) {
    auto store = makeStore(160);
    std::vector<AppRecord> apps;
    // One app more than the capacity: 0 to 159 fill the memory exactly, and 160 is the one that
    // forces something out.
    for (int i = 0; i < 161; ++i) apps.push_back(iconApp("/Applications/App" + std::to_string(i) + ".app"));
    for (int i = 0; i < 160; ++i) ASSERT_TRUE(icon(*store, apps[static_cast<std::size_t>(i)], 16));
    // Touching the oldest saves it; the 161st image then drops the next oldest, only that one.
    ASSERT_TRUE(icon(*store, apps[0], 16));
    ASSERT_TRUE(icon(*store, apps[160], 16));
    // 160 first renderings plus one for apps[160]; the second request for apps[0] came from memory
    // and added none.
    EXPECT_EQ(icons.totalCalls(), 161);

    EXPECT_FALSE(inMemory(*store, apps[1], 16));  // rendered again, which drops apps[2] in turn
    EXPECT_TRUE(inMemory(*store, apps[0], 16));
    EXPECT_TRUE(inMemory(*store, apps[160], 16));
    // Starts at 3 because apps[1] was pushed out by apps[160], and apps[2] by the check of
    // apps[1]. The 157 images here plus apps[0], apps[1] and apps[160] make up the 160 held.
    for (int i = 3; i < 160; ++i) EXPECT_TRUE(inMemory(*store, apps[static_cast<std::size_t>(i)], 16)) << i;
}

TEST_F(IconStoreTest, ACapacityBelowOneKeepsOneImage) {
    for (const int capacity : {0, -5}) {
        auto store = makeStore(capacity);
        EXPECT_EQ(store->memoryCapacity(), 1);
        // The capacity is part of the path so that the second round can't find images or files
        // from the first, as both use the same folder.
        const auto a = iconApp("/Applications/A" + std::to_string(capacity) + ".app");
        const auto b = iconApp("/Applications/B" + std::to_string(capacity) + ".app");
        ASSERT_TRUE(icon(*store, a, 16));
        EXPECT_TRUE(inMemory(*store, a, 16));
        ASSERT_TRUE(icon(*store, b, 16));
        // b is checked before a, because the check of a renders it again and takes the single
        // place from b.
        EXPECT_TRUE(inMemory(*store, b, 16));
        EXPECT_FALSE(inMemory(*store, a, 16));
    }
}

TEST_F(IconStoreTest, PixelSizeZeroOrNoIconGivesNothingAndStoresNothing) {
    auto store = makeStore(160);
    const auto record = iconApp("/Applications/A.app");
    // Asking twice shows that a refused size leaves nothing behind that would change the next
    // answer.
    for (int i = 0; i < 2; ++i) {
        EXPECT_FALSE(icon(*store, record, 0));
        EXPECT_FALSE(icon(*store, record, -3));
    }
    // Sizes of zero and below are turned away before the icon function is called, unlike the case
    // below, where it is called and returns nothing.
    EXPECT_EQ(icons.totalCalls(), 0);
    EXPECT_FALSE(fs::exists(store->disk().directory));

    icons.giveNothing();
    EXPECT_FALSE(icon(*store, record, 32));
    EXPECT_FALSE(icon(*store, record, 32));
    EXPECT_EQ(icons.totalCalls(), 2);  // nothing remembered: every request tries again
    EXPECT_FALSE(fs::exists(store->disk().directory));
}

TEST_F(IconStoreTest, AnUpdatedAppRendersAgainAndSweepsItsOldFile) {
    auto store = makeStore(160);
    const auto before = iconApp("/Applications/A.app", seconds(1000));
    const auto after = iconApp("/Applications/A.app", seconds(2000));
    ASSERT_TRUE(icon(*store, before, 64));
    ASSERT_TRUE(icon(*store, before, 128));
    ASSERT_TRUE(icon(*store, after, 64));
    // Three renderings leave two files: storing the 64 pixel image with stamp 2000 removes the 64
    // pixel file with stamp 1000, while the 128 pixel file with the old stamp stays because no
    // newer one of that size was stored.
    EXPECT_EQ(icons.totalCalls(), 3);
    EXPECT_EQ(
        test::fileNames(store->disk().directory),
        (std::vector<std::string>{IconKey(before.identity.path, before.modificationDate, 128, "-Light").fileName(),
                                  IconKey(after.identity.path, after.modificationDate, 64, "-Light").fileName()}));
    // The old stamp's image stays in memory, and pruning with the path kept does not drop it.
    EXPECT_EQ(count([&](auto done) { store->prune({"/Applications/A.app"}, done); }), 0u);
    EXPECT_TRUE(inMemory(*store, before, 64));
}

TEST_F(IconStoreTest, AChangedIconSourceRendersAgainAndSweepsTheOldFile) {
    auto store = makeStore(160);
    std::string source = "/icons/hicolor/48x48/apps/app.png@1";
    // The text returned becomes part of the icon's key, so a change of source alone leads to
    // another file name and another rendering.
    store->setIconSource([&](const fs::path& file, int pixelSize) {
        EXPECT_EQ(file, "/usr/share/applications/app.desktop");
        EXPECT_EQ(pixelSize, 64);
        return source;  // read on the store's executor, while the test waits
    });
    const auto entry = iconApp("/usr/share/applications/app.desktop");
    ASSERT_TRUE(icon(*store, entry, 64));
    ASSERT_TRUE(icon(*store, entry, 64));
    EXPECT_EQ(icons.totalCalls(), 1);
    const IconKey first(entry.identity.path, entry.modificationDate, 64, "-Light", source);
    EXPECT_EQ(test::fileNames(store->disk().directory), std::vector<std::string>{first.fileName()});

    // The theme now gives another file, older than the first: the entry itself is unchanged.
    source = "/icons/Papirus/64x64/apps/app.svg@0";
    ASSERT_TRUE(icon(*store, entry, 64));
    EXPECT_EQ(icons.totalCalls(), 2);
    const IconKey second(entry.identity.path, entry.modificationDate, 64, "-Light", source);
    EXPECT_EQ(test::fileNames(store->disk().directory), std::vector<std::string>{second.fileName()});
}

TEST_F(IconStoreTest, AChangeOfVariantRendersAgainBesideTheOldFiles) {
    auto store = makeStore(160);
    const auto record = iconApp("/Applications/A.app");
    ASSERT_TRUE(icon(*store, record, 64, "-Light"));
    ASSERT_TRUE(icon(*store, record, 64, "Graphite-Dark"));
    EXPECT_EQ(icons.totalCalls(), 2);
    // Unlike a new stamp or a new source, a new variant does not sweep the other variant's file.
    EXPECT_EQ(test::fileNames(store->disk().directory).size(), 2u);
}

TEST_F(IconStoreTest, PruneForgetsAppsThatAreGoneInMemoryAndOnDisk) {
    auto store = makeStore(160);
    const auto kept = iconApp("/Applications/Kept.app");
    const auto gone = iconApp("/Applications/Gone.app");
    for (const auto& record : {kept, gone}) {
        ASSERT_TRUE(icon(*store, record, 32));
        ASSERT_TRUE(icon(*store, record, 64));
    }
    // The 2 are the files of Gone.app, one for each pixel size.
    EXPECT_EQ(count([&](auto done) { store->prune({"/Applications/Kept.app"}, done); }), 2u);
    // The files must be counted before the first inMemory call, which deletes the folder.
    EXPECT_EQ(test::fileNames(store->disk().directory).size(), 2u);
    EXPECT_TRUE(inMemory(*store, kept, 32));
    EXPECT_TRUE(inMemory(*store, kept, 64));
    EXPECT_FALSE(inMemory(*store, gone, 32));
}

TEST_F(IconStoreTest, ACanonicallyEqualPathKeepsAnAppsImagesInMemory) {
    auto store = makeStore(160);
    const auto decomposed = iconApp("/Applications/Cafe\xCC\x81.app");  // "e" and U+0301 COMBINING ACUTE
    ASSERT_TRUE(icon(*store, decomposed, 32));
    // The number of files deleted is ignored, since only memory is of interest here. The two
    // spellings differ in bytes, so a plain byte comparison would drop the image.
    count([&](auto done) { store->prune({"/Applications/Caf\xC3\xA9.app"}, done); });  // precomposed U+00E9
    EXPECT_TRUE(inMemory(*store, decomposed, 32));
    // Without the accent it is another path, so this time the image has to go. It also shows that
    // the check above passed because of the spelling and not because pruning did nothing.
    count([&](auto done) { store->prune({"/Applications/Cafe.app"}, done); });
    EXPECT_FALSE(inMemory(*store, decomposed, 32));
}

TEST_F(IconStoreTest, ReleasedItStartsNoRenderingAndAnswersNothing) {
    auto held = std::make_shared<test::ManualExecutor>(clock);
    auto store = makeStore(160, held);
    bool answered = false;
    store->icon(iconApp("/Applications/A.app"), 32, "-Light", [&](std::optional<QImage>) { answered = true; });
    // Both callbacks set the same flag, so an answer from either one is caught.
    store->prune({}, [&](std::size_t) { answered = true; });
    // Moves both requests past the store's executor: the rendering is now a job in held, and the
    // prune has done its work, but neither has been answered on the main queue.
    executor->drain();
    store.reset();
    EXPECT_EQ(held->runUntilIdle(), 1);  // the rendering's job, which now does nothing
    executor->drain();
    // With a limit of zero, this check that nothing arrives does not cost a full timeout.
    EXPECT_FALSE(main.runUntil([&] { return answered; }, seconds(0)));
    EXPECT_EQ(icons.totalCalls(), 0);
    EXPECT_FALSE(fs::exists(temporary / "Icons"));
}

TEST_F(IconStoreTest, RemoveAllEmptiesMemoryAndDisk) {
    auto store = makeStore(160);
    const auto record = iconApp("/Applications/A.app");
    ASSERT_TRUE(icon(*store, record, 32));
    bool removed = false;
    store->removeAll([&] { removed = true; });
    ASSERT_TRUE(main.runUntil([&] { return removed; }));
    EXPECT_FALSE(fs::exists(store->disk().directory));
    ASSERT_TRUE(icon(*store, record, 32));
    // Had either memory or disk kept the image, the count would still be 1.
    EXPECT_EQ(icons.totalCalls(), 2);
}

TEST_F(IconStoreTest, DiscardOtherVersionsDeletesOldVersionFoldersAndLoosePngFiles) {
    const fs::path root = temporary / "Icons";
    for (const char* folder : {"r0", "r2", "r10", "r", "rx", "r1", "R3"}) test::writeFile(root / folder / "a.png", "x");
    test::writeFile(root / "r\xD9\xA3" / "a.png", "x");  // "r" and U+0663 ARABIC-INDIC DIGIT THREE
    test::writeFile(root / "old.png", "x");
    test::writeFile(root / "notes.txt", "x");
    const std::string temporaryPrefix(AtomicFile::temporaryPrefix);
    // Two unfinished temporary files lie in the current version's folder. The unlocked one is
    // removed, while the locked one counts as still being written and stays.
    test::writeFile(root / "r1" / (temporaryPrefix + "stale"), "partial");
    const auto running = test::writeLockedFile(root / "r1" / (temporaryPrefix + "running"), "partial");

    auto store = makeStore(160);
    // The 5 are r0, r2, r10, the folder with the Arabic-Indic digit, and old.png. The stale
    // temporary file goes too but is not part of the number.
    EXPECT_EQ(count([&](auto done) { store->discardOtherVersions(done); }), 5u);
    // "r" has no number, "rx" has a letter in its place and "R3" starts with a capital, so none of
    // them counts as a version folder; notes.txt is not a PNG.
    EXPECT_EQ(test::fileNames(root), (std::vector<std::string>{"R3", "notes.txt", "r", "r1", "rx"}));
    EXPECT_EQ(test::fileNames(root / "r1"), (std::vector<std::string>{temporaryPrefix + "running", "a.png"}));

    EXPECT_EQ(count([&](auto done) { store->discardOtherVersions(done); }), 0u);
    // A root that does not exist is an ordinary case: the answer is 0, not an error.
    IconStore other(temporary / "missing", 1, icons.function(), executor, renderers, main);
    EXPECT_EQ(count([&](auto done) { other.discardOtherVersions(done); }), 0u);
}
