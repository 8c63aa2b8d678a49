/*
 * Checks the drawing of an app's icon into a square image of a given pixel size. The icon lookup
 * is passed in as a function, so the tests supply their own images and record what the renderer
 * asks for. The renderer resolves links, calls the lookup and scales its image; without a usable
 * size or image it returns nothing.
 */
#include "KestraneCore/icons/IconRenderer.h"

#include "IconTestSupport.h"
#include "support/TemporaryDirectory.h"

#include <gtest/gtest.h>

using namespace kestrane;
namespace fs = std::filesystem;

TEST(IconRenderer, DrawsTheWorkspaceIconIntoASquareOfThePixelSize) {
    test::TemporaryDirectory temporary;
    fs::create_directories(temporary / "Real.app");
    fs::create_directory_symlink(temporary / "Real.app", temporary / "Link.app");

    fs::path asked;
    int askedSize = 0;
    // Left half red, right half blue, twice the asked size.
    const auto iconOfFile = [&](const fs::path& file, int pixelSize) -> std::optional<QImage> {
        asked = file;
        askedSize = pixelSize;
        // The lookup ignores the asked size of 100 and returns 200, so the renderer has to scale.
        QImage image = test::solidImage(Qt::red, 200);
        for (int y = 0; y < 200; ++y) {
            for (int x = 100; x < 200; ++x) image.setPixel(x, y, QColor(Qt::blue).rgba());
        }
        return image;
    };
    const auto image = IconRenderer::render((temporary / "Link.app").string(), 100, iconOfFile);
    ASSERT_TRUE(image);
    EXPECT_EQ(asked, fs::canonical(temporary / "Real.app"));  // links resolved first
    EXPECT_EQ(askedSize, 100);
    EXPECT_EQ(image->size(), QSize(100, 100));
    EXPECT_EQ(image->format(), QImage::Format_ARGB32_Premultiplied);
    // Both samples lie far from the colour border at x = 50, where scaling may blend red and blue.
    EXPECT_EQ(image->pixel(10, 50), QColor(Qt::red).rgba());
    EXPECT_EQ(image->pixel(90, 50), QColor(Qt::blue).rgba());

    // Smooth scaling: a fine red and blue checkerboard becomes purple, not red or blue.
    const auto checkerboard = [](const fs::path&, int) -> std::optional<QImage> {
        QImage image(64, 64, QImage::Format_ARGB32_Premultiplied);
        for (int y = 0; y < 64; ++y) {
            for (int x = 0; x < 64; ++x) image.setPixel(x, y, QColor((x + y) % 2 ? Qt::red : Qt::blue).rgba());
        }
        return image;
    };
    // Going from 64 to 16 pixels, one result pixel covers a 4 by 4 block with 8 red and 8 blue
    // pixels, so both channels average about 127. Picking a single source pixel would leave one of
    // them at 0.
    const auto mixed = IconRenderer::render("/A.app", 16, checkerboard);
    ASSERT_TRUE(mixed);
    const QColor middle = QColor::fromRgba(mixed->pixel(8, 8));
    EXPECT_GT(middle.red(), 80);
    EXPECT_GT(middle.blue(), 80);

    // The file need not exist.
    EXPECT_TRUE(IconRenderer::render((temporary / "Missing.app").string(), 16, iconOfFile));
}

TEST(IconRenderer, GivesNothingForSizesBelowOneOrWithoutAnIcon) {
    int calls = 0;
    const auto some = [&](const fs::path&, int) -> std::optional<QImage> {
        ++calls;
        return test::solidImage(Qt::red, 8);
    };
    EXPECT_FALSE(IconRenderer::render("/A.app", 0, some));
    EXPECT_FALSE(IconRenderer::render("/A.app", -1, some));
    // Sizes below one are turned down before the lookup is called.
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(IconRenderer::render("/A.app", 16, [](const fs::path&, int) { return std::optional<QImage>(); }));
    EXPECT_FALSE(
        IconRenderer::render("/A.app", 16, [](const fs::path&, int) { return std::optional<QImage>(QImage()); }));
    // An empty function is accepted and treated like a lookup that finds no icon.
    EXPECT_FALSE(IconRenderer::render("/A.app", 16, IconRenderer::IconOfFile()));
}
