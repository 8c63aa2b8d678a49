// Screen-sized pictures in memory that large pages may back: laid out as Qt's own, usable as
// them, marked for large pages and given back when the last copy goes.
#include "imaging/LargeImage.h"

#include <QPainter>

#include <gtest/gtest.h>

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

using namespace kestrane;

namespace {

// The VmFlags line of the mapping of this process that holds `address`, if any.
std::optional<std::string> mappingFlags(const void* address) {
    const auto at = reinterpret_cast<std::uintptr_t>(address);
    std::ifstream smaps("/proc/self/smaps");
    std::string line;
    bool inside = false;
    while (std::getline(smaps, line)) {
        std::uintptr_t start = 0, end = 0;
        char dash = 0;
        std::istringstream head(line);
        if (head >> std::hex >> start >> dash >> end && dash == '-') {
            inside = start <= at && at < end;
        } else if (inside && line.rfind("VmFlags:", 0) == 0) {
            return line;
        }
    }
    return std::nullopt;
}

}  // namespace

TEST(LargeImage, AScreenSizedPictureIsMarkedForLargePagesAndWorksAsQtsOwn) {
    for (const auto& [size, format] : {std::pair{QSize(2560, 1600), QImage::Format_ARGB32_Premultiplied},
                                       {QSize(1441, 901), QImage::Format_RGB32},
                                       {QSize(1025, 700), QImage::Format_RGB888}}) {
        SCOPED_TRACE(testing::Message() << size.width() << "x" << size.height() << " format " << format);
        QImage picture = LargeImage::make(size, format);
        const QImage qts(size, format);
        ASSERT_FALSE(picture.isNull());
        EXPECT_EQ(picture.size(), size);
        EXPECT_EQ(picture.format(), format);
        EXPECT_EQ(picture.bytesPerLine(), qts.bytesPerLine());
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(picture.constBits()) % (std::uintptr_t{2} << 20), 0u);
        const auto flags = mappingFlags(picture.constBits());
        ASSERT_TRUE(flags);
        EXPECT_NE(flags->find(" hg"), std::string::npos) << *flags;

        picture.fill(Qt::red);
        {
            QPainter painter(&picture);
            painter.fillRect(QRect(10, 10, 20, 20), Qt::blue);
        }
        EXPECT_EQ(picture.pixelColor(0, 0), QColor(Qt::red));
        EXPECT_EQ(picture.pixelColor(15, 15), QColor(Qt::blue));
        EXPECT_EQ(picture.pixelColor(size.width() - 1, size.height() - 1), QColor(Qt::red));
        // A copy changed apart leaves the first as it was.
        QImage copy = picture;
        copy.fill(Qt::green);
        EXPECT_EQ(picture.pixelColor(15, 15), QColor(Qt::blue));
        EXPECT_EQ(copy.pixelColor(15, 15), QColor(Qt::green));

        // Given back once the last copy is gone.
        const uchar* bits = picture.constBits();
        QImage kept = picture;
        picture = QImage();
        EXPECT_TRUE(mappingFlags(bits));
        kept = QImage();
        EXPECT_FALSE(mappingFlags(bits));
    }
}

TEST(LargeImage, SmallOrImpossiblePicturesAreQtsOwn) {
    const QImage small = LargeImage::make(QSize(64, 64), QImage::Format_ARGB32_Premultiplied);
    EXPECT_EQ(small.size(), QSize(64, 64));
    EXPECT_EQ(small.format(), QImage::Format_ARGB32_Premultiplied);
    // Of 8 bits: with the colour table Qt gives them.
    const QImage indexed = LargeImage::make(QSize(4000, 4000), QImage::Format_Indexed8);
    EXPECT_EQ(indexed.size(), QSize(4000, 4000));
    EXPECT_EQ(indexed.format(), QImage::Format_Indexed8);
    EXPECT_TRUE(LargeImage::make(QSize(), QImage::Format_RGB32).isNull());
    EXPECT_TRUE(LargeImage::make(QSize(0, 100), QImage::Format_RGB32).isNull());
    EXPECT_TRUE(LargeImage::make(QSize(-5, 100), QImage::Format_RGB32).isNull());
    EXPECT_TRUE(LargeImage::make(QSize(100, 100), QImage::Format_Invalid).isNull());
}

// Memory shared as a window's backing store is: backed page by page where it is first used,
// unless touched ahead.
TEST(LargeImage, TouchingBacksEveryWholePageAndKeepsThePixels) {
    const auto page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
    const std::size_t pages = 64;
    const int file = ::memfd_create("store", MFD_CLOEXEC);
    ASSERT_GE(file, 0);
    ASSERT_EQ(::ftruncate(file, static_cast<off_t>(pages * page)), 0);
    auto* memory = static_cast<uchar*>(::mmap(nullptr, pages * page, PROT_READ | PROT_WRITE, MAP_SHARED, file, 0));
    ::close(file);
    ASSERT_NE(memory, MAP_FAILED);
    const auto resident = [&] {
        std::vector<unsigned char> in(pages);
        EXPECT_EQ(::mincore(memory, pages * page, in.data()), 0);
        std::vector<bool> out;
        for (unsigned char flag : in) out.push_back((flag & 1) != 0);
        return out;
    };
    std::memset(memory + 10 * page, 0x5a, page);
    std::memset(memory + 20 * page + 7, 0xa5, 100);
    ASSERT_FALSE(resident()[30]);

    // Pixels from the middle of the first page on: that page may hold other things, and stays.
    LargeImage::touch(memory + 100, pages * page - 100);
    const auto after = resident();
    EXPECT_FALSE(after[0]);
    for (std::size_t i = 1; i < pages; ++i) EXPECT_TRUE(after[i]) << "page " << i;
    EXPECT_EQ(memory[10 * page + 123], 0x5a);
    EXPECT_EQ(memory[20 * page + 7], 0xa5);
    EXPECT_EQ(memory[20 * page + 107], 0);
    EXPECT_EQ(memory[40 * page], 0);
    ::munmap(memory, pages * page);

    LargeImage::touch(nullptr, 100);  // nothing to touch
}

// The screen beneath the launcher is taken at every opening, at one size: the memory of the last
// one let go comes back, already backed, instead of fresh pages the kernel must zero.
TEST(LargeImage, APictureMadeAgainAtItsSizeReusesTheMemoryOfTheLastOneLetGo) {
    const QSize screen(1920, 1080);
    const uchar* first = nullptr;
    {
        QImage picture = LargeImage::makeReusing(screen, QImage::Format_RGB32);
        ASSERT_FALSE(picture.isNull());
        picture.fill(0xff336699u);
        first = picture.constBits();
    }
    QImage again = LargeImage::makeReusing(screen, QImage::Format_RGB32);
    EXPECT_EQ(again.constBits(), first);
    EXPECT_EQ(again.size(), screen);
    // While that one lives, another is new memory; one picture's memory is kept at most.
    QImage other = LargeImage::makeReusing(screen, QImage::Format_RGB32);
    EXPECT_NE(other.constBits(), first);
    const uchar* otherBits = other.constBits();
    again = QImage();
    other = QImage();
    QImage last = LargeImage::makeReusing(screen, QImage::Format_RGB32);
    EXPECT_EQ(last.constBits(), otherBits);
    // A larger one needs memory of its own.
    QImage larger = LargeImage::makeReusing(QSize(2560, 1600), QImage::Format_RGB32);
    ASSERT_FALSE(larger.isNull());
    larger.fill(0xff000000u);
    EXPECT_EQ(larger.pixel(2559, 1599), 0xff000000u);
}
