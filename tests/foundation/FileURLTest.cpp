/*
 * Runs URL strings through the conversion to a local path in its two modes. The strict mode, which
 * is the default, refuses raw spaces; the lenient one takes them and raw UTF-8 too. Both refuse
 * broken escapes and text that is no file URL.
 */
#include "foundation/FileURL.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>

using namespace kestrane;
namespace fs = std::filesystem;

TEST(FileURL, StrictLikeTheWallpaperStoresURLs) {
    // Escapes are decoded to bytes, so %C3%A9 becomes the two bytes of é. The scheme matches in
    // either letter case, localhost counts as no host, and a query or fragment is dropped.
    const std::pair<std::string, std::optional<fs::path>> cases[] = {
        {"file:///a/b.jpg", fs::path("/a/b.jpg")},
        {"FILE:///a", fs::path("/a")},
        {"file://localhost/a%20b/%C3%A9.png", fs::path("/a b/\xc3\xa9.png")},
        {"file:/short/form.png", fs::path("/short/form.png")},
        {"file:///a.png?x=1#frag", fs::path("/a.png")},
        {"file:///dir/", fs::path("/dir/")},
        {"file://server/share/a.png", std::nullopt},
        {"file://", std::nullopt},
        {"file:relative.png", std::nullopt},
        {"file:///a%00b", std::nullopt},
        {"file:///a%2", std::nullopt},
        {"file:///a%zz", std::nullopt},
        {"file:///a b.png", std::nullopt},
        {"https://example.com/a.png", std::nullopt},
        {"/plain/path.png", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& [url, path] : cases) {
        SCOPED_TRACE(url);
        EXPECT_EQ(FileURL::localPath(url), path);
    }
}

// Desktop settings keep spaces and letters unescaped ("file:///home/ana/My Pictures/é.jpg").
TEST(FileURL, LenientLikeDesktopSettings) {
    using P = FileURL::Parsing;
    EXPECT_EQ(FileURL::localPath("file:///home/ana/My Pictures/\xc3\xa9.jpg", P::lenient),
              fs::path("/home/ana/My Pictures/\xc3\xa9.jpg"));
    EXPECT_EQ(FileURL::localPath("file:///a%20b", P::lenient), fs::path("/a b"));
    // Lenient still stops at control characters such as a line feed.
    EXPECT_EQ(FileURL::localPath("file:///a\nb", P::lenient), std::nullopt);
    EXPECT_EQ(FileURL::localPath("file:///a%zz", P::lenient), std::nullopt);
    EXPECT_EQ(FileURL::localPath("/plain", P::lenient), std::nullopt);
    // Without the mode argument, the raw space is refused.
    EXPECT_EQ(FileURL::localPath("file:///My Pictures/a.jpg"), std::nullopt);
}
