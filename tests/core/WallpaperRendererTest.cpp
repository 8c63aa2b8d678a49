#include "KestraneCore/wallpaper/WallpaperRenderer.h"

#include "core/WallpaperFixtures.h"
#include "support/ManualExecutor.h"
#include "support/ManualMainQueue.h"
#include "support/TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/time.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>

using namespace kestrane;
using namespace kestrane::test;
namespace fs = std::filesystem;

namespace {

void setModificationTime(const fs::path& path, long seconds) {
    const struct timeval times[2] = {{seconds, 0}, {seconds, 0}};
    ASSERT_EQ(::utimes(path.c_str(), times), 0);
}

struct WallpaperRendererTest : testing::Test {
    TemporaryDirectory dir;
    fs::path store = dir / "store";
    ManualClock clock;
    std::shared_ptr<ManualExecutor> executor = std::make_shared<ManualExecutor>(clock);
    ManualMainQueue main;
    std::optional<fs::path> reported;
    int reportedCalls = 0;
    std::unique_ptr<WallpaperRenderer> renderer = std::make_unique<WallpaperRenderer>(
        executor, main,
        [this] {
            ++reportedCalls;
            return reported;
        },
        store);

    std::vector<WallpaperRenderer::Result> answers;
    void request(double strength, int screenPixels) {
        renderer->image(strength, screenPixels,
                        [this](WallpaperRenderer::Result r) { answers.push_back(std::move(r)); });
    }
    void settle() {
        executor->runUntilIdle();
        main.drain();
    }
    // One request, with `picture` as the desktop's own, and its answer.
    WallpaperRenderer::Result render(std::optional<fs::path> picture, double strength, int screenPixels) {
        reported = std::move(picture);
        const auto before = answers.size();
        request(strength, screenPixels);
        settle();
        if (answers.size() != before + 1) {
            ADD_FAILURE() << "not answered once";
            return {};
        }
        return answers.back();
    }
};

}  // namespace

TEST_F(WallpaperRendererTest, KeyFormat) {
    struct Case {
        std::optional<fs::path> url;
        std::optional<double> modified;
        double strength;
        int px;
        const char* key;
    };
    const Case cases[] = {
        {std::nullopt, 1.0, 1.0, 480, "none"},
        {fs::path("/p/a b.jpg"), 1700000000.25, 1.0, 480, "/p/a b.jpg|1700000000.25|100.0|480"},
        {fs::path("/p/a.jpg"), std::nullopt, 0.6, 480, "/p/a.jpg|0.0|60.0|480"},
        {fs::path("/p/a.jpg"), 12.0, 0.555, 1752, "/p/a.jpg|12.0|56.0|1752"},  // 55.5 rounds away from zero
        {fs::path("/p/a.jpg"), 12.0, 0.0, 3024, "/p/a.jpg|12.0|0.0|3024"},
        {fs::path("/p/a.jpg"), 12.0, std::numeric_limits<double>::quiet_NaN(), 480, "/p/a.jpg|12.0|100.0|480"},
        {fs::path("/p/a.jpg"), 12.0, 1.7, 480, "/p/a.jpg|12.0|170.0|480"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(WallpaperRenderer::cacheKey(c.url, c.modified, c.strength, c.px), c.key);
    }
}

TEST_F(WallpaperRendererTest, RendersOnceForTheSamePictureStrengthAndSize) {
    const fs::path picture = dir / "desk.png";
    writePicture(picture, 1920, 1080);
    setModificationTime(picture, 1000);

    auto first = render(picture, 1.0, 2560);
    ASSERT_TRUE(first.image);
    EXPECT_TRUE(first.changed);
    EXPECT_EQ(first.image->size(), QSize(480, 270));

    auto again = render(picture, 1.0, 2560);
    EXPECT_FALSE(again.changed);
    ASSERT_TRUE(again.image);
    EXPECT_EQ(again.image->cacheKey(), first.image->cacheKey());  // the kept image, not a new one

    // Another strength is another key, still read at 480 pixels.
    auto weaker = render(picture, 0.6, 2560);
    EXPECT_TRUE(weaker.changed);
    ASSERT_TRUE(weaker.image);
    EXPECT_EQ(weaker.image->size(), QSize(480, 270));

    // Strength 0 reads the picture at the screen's size (never enlarged beyond the file).
    auto sharp = render(picture, 0.0, 1600);
    ASSERT_TRUE(sharp.image);
    EXPECT_EQ(sharp.image->size(), QSize(1600, 900));

    // A newer file with the same name is rendered again.
    render(picture, 1.0, 2560);
    setModificationTime(picture, 2000);
    EXPECT_TRUE(render(picture, 1.0, 2560).changed);
    EXPECT_FALSE(render(picture, 1.0, 2560).changed);
}

TEST_F(WallpaperRendererTest, NoPictureAndUndecodablePicturesAreRememberedToo) {
    auto none = render(std::nullopt, 1.0, 2560);
    EXPECT_FALSE(none.image);
    EXPECT_TRUE(none.changed);
    EXPECT_FALSE(render(std::nullopt, 1.0, 2560).changed);

    // The store lists a FIFO: it exists, so it is chosen, and refused at once when read.
    ASSERT_EQ(::mkfifo((dir / "fifo.jpg").c_str(), 0600), 0);
    writeFile(Wallpaper::indexURL(store),
              wallpaperIndex({wallpaperChoice("com.apple.wallpaper.choice.image", nullptr,
                                              {PropertyList("file://" + (dir / "fifo.jpg").string())})}));
    auto fifo = render(std::nullopt, 1.0, 2560);
    EXPECT_FALSE(fifo.image);
    EXPECT_TRUE(fifo.changed);
    EXPECT_FALSE(render(std::nullopt, 1.0, 2560).changed);
}

TEST_F(WallpaperRendererTest, TheStoreComesBeforeTheDesktopsOwnPicture) {
    const fs::path reportedPicture = dir / "reported.png";
    const fs::path aerial = store / "aerials/thumbnails/Tahoe-Day.png";
    writePicture(reportedPicture, 200, 100);
    writePicture(aerial, 100, 100);
    const std::string id = "Tahoe-Day";
    writeFile(Wallpaper::indexURL(store), wallpaperIndex({wallpaperChoice("com.apple.wallpaper.choice.aerials", &id)}));
    auto result = render(reportedPicture, 1.0, 2560);
    ASSERT_TRUE(result.image);
    EXPECT_EQ(result.image->size(), QSize(100, 100));
}

TEST_F(WallpaperRendererTest, AnswersOnTheMainQueueWithTheDesktopsPicture) {
    writePicture(dir / "desk.png", 960, 540);
    reported = dir / "desk.png";

    request(1.0, 2560);
    EXPECT_EQ(reportedCalls, 0);  // read on the executor, not by the caller
    executor->runUntilIdle();
    EXPECT_EQ(reportedCalls, 1);
    EXPECT_TRUE(answers.empty());
    main.drain();
    ASSERT_EQ(answers.size(), 1u);
    ASSERT_TRUE(answers[0].image);
    EXPECT_TRUE(answers[0].changed);
    EXPECT_EQ(answers[0].image->size(), QSize(480, 270));

    request(1.0, 2560);
    settle();
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_FALSE(answers[1].changed);
    EXPECT_TRUE(answers[1].image);

    reported.reset();
    request(1.0, 2560);
    settle();
    ASSERT_EQ(answers.size(), 3u);
    EXPECT_TRUE(answers[2].changed);
    EXPECT_FALSE(answers[2].image);
}

TEST_F(WallpaperRendererTest, OnlyTheNewestRequestIsAnswered) {
    writePicture(dir / "one.png", 400, 200);
    writePicture(dir / "two.png", 300, 300);
    reported = dir / "one.png";
    request(1.0, 2560);
    executor->runUntilIdle();  // one.png rendered; its answer waits on the main queue
    reported = dir / "two.png";
    request(1.0, 2560);
    settle();
    ASSERT_EQ(answers.size(), 1u);
    ASSERT_TRUE(answers[0].image);
    EXPECT_EQ(answers[0].image->size(), QSize(300, 300));
}

// The older answer is dropped and the newer request finds the older one's rendering in the
// cache: the newer answer must still count as changed, or the picture would never be shown.
TEST_F(WallpaperRendererTest, ADroppedAnswerDoesNotHideItsPicture) {
    writePicture(dir / "one.png", 400, 200);
    reported = dir / "one.png";
    request(1.0, 2560);
    request(1.0, 2560);
    settle();
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_TRUE(answers[0].changed);
    ASSERT_TRUE(answers[0].image);
    EXPECT_EQ(answers[0].image->size(), QSize(400, 200));

    request(1.0, 2560);
    settle();
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_FALSE(answers[1].changed);
}

TEST_F(WallpaperRendererTest, NoAnswerOnceTheRendererIsGone) {
    writePicture(dir / "one.png", 400, 200);
    reported = dir / "one.png";
    request(1.0, 2560);
    renderer.reset();
    settle();
    EXPECT_TRUE(answers.empty());
}

// Keeping the rendering never writes through a link left in the cache folder, under the kept
// file's name or any other: the file a link points at stays as it was.
TEST_F(WallpaperRendererTest, KeepingTheRenderingWritesThroughNoLink) {
    const fs::path picture = dir / "desk.png";
    writePicture(picture, 1920, 1080);
    const fs::path cache = dir / "cache";
    fs::create_directories(cache);
    const fs::path precious = dir / "precious.txt";
    std::ofstream(precious) << "keep";
    for (const char* name : {"backdrop.png", "backdrop.png.new"}) fs::create_symlink(precious, cache / name);
    renderer = std::make_unique<WallpaperRenderer>(
        executor, main, [this] { return reported; }, store, cache);
    ASSERT_TRUE(render(picture, 1.0, 2560).image);
    std::ifstream in(precious);
    const std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_TRUE(content == "keep") << "the linked file was written over";
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(cache / "backdrop.png")));
}

// A small rendering is kept in the cache folder: the next renderer (the next start) answers the
// same picture from it without decoding the desktop picture again, but only for the same file,
// time, strength and size; without a folder nothing is kept anywhere.
TEST_F(WallpaperRendererTest, TheNextStartAnswersFromTheKeptRenderingOfTheSamePicture) {
    const fs::path picture = dir / "desk.png";
    writePicture(picture, 1920, 1080);
    setModificationTime(picture, 1000);
    const fs::path cache = dir / "cache";
    const auto renderer = [&] {
        return std::make_unique<WallpaperRenderer>(
            executor, main, [this] { return reported; }, store, cache);
    };
    this->renderer = renderer();
    const auto first = render(picture, 1.0, 2560);
    ASSERT_TRUE(first.image);
    EXPECT_EQ(first.image->size(), QSize(480, 270));

    // The file's pixels change but its name and time do not: only the kept rendering can answer
    // with the old ones.
    writePicture(picture, 1920, 1080, Qt::yellow, Qt::yellow);
    setModificationTime(picture, 1000);
    this->renderer = renderer();
    const auto kept = render(picture, 1.0, 2560);
    ASSERT_TRUE(kept.image);
    EXPECT_EQ(kept.image->format(), first.image->format());
    EXPECT_EQ(*kept.image, *first.image);

    // Another strength, or a newer file, is rendered from the picture.
    this->renderer = renderer();
    const auto weaker = render(picture, 0.9, 2560);
    ASSERT_TRUE(weaker.image);
    EXPECT_EQ(qRed(weaker.image->pixel(10, 10)), qGreen(weaker.image->pixel(10, 10)));  // yellow
    setModificationTime(picture, 2000);
    this->renderer = renderer();
    const auto newer = render(picture, 1.0, 2560);
    ASSERT_TRUE(newer.image);
    EXPECT_NE(*newer.image, *first.image);

    // A folder is needed for any of it.
    this->renderer = std::make_unique<WallpaperRenderer>(
        executor, main, [this] { return reported; }, store);
    fs::remove_all(cache);
    ASSERT_TRUE(render(picture, 1.0, 2560).image);
    EXPECT_FALSE(fs::exists(cache));
}
