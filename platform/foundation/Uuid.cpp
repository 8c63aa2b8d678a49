/*
 * Makes, reads and writes 16-byte identifiers, with parse accepting what string writes and
 * checking only the layout and the digits, not the version or variant bits.
 */
#include "foundation/Uuid.h"

#include "foundation/Text.h"

#include <sys/random.h>

#include <cerrno>
#include <cstring>
#include <random>

namespace kestrane {

namespace {

void fillRandom(std::uint8_t* out, std::size_t count) {
    std::size_t done = 0;
    while (done < count) {
        const ssize_t got = getrandom(out + done, count - done, 0);
        if (got < 0) {
            // A signal can interrupt the call before it yields a byte, so that case tries again;
            // other errors leave the rest to the fallback below, which keeps the bytes already
            // filled.
            if (errno == EINTR) continue;
            break;
        }
        done += static_cast<std::size_t>(got);
    }
    if (done < count) {
        // getrandom is missing only on very old kernels; random_device still reads the kernel pool.
        std::random_device device;
        for (; done < count; ++done) out[done] = static_cast<std::uint8_t>(device());
    }
}

bool isHyphenPosition(std::size_t i) { return i == 8 || i == 13 || i == 18 || i == 23; }

}  // namespace

Uuid Uuid::random() {
    std::array<std::uint8_t, 16> bytes{};
    fillRandom(bytes.data(), bytes.size());
    // The masks keep the other 122 bits random: 0xFF becomes 0x4F here and 0xBF in byte 8.
    bytes[6] = static_cast<std::uint8_t>((bytes[6] & 0x0F) | 0x40);  // version 4
    bytes[8] = static_cast<std::uint8_t>((bytes[8] & 0x3F) | 0x80);  // RFC 4122 variant
    return Uuid(bytes);
}

std::optional<Uuid> Uuid::parse(std::string_view text) {
    if (text.size() != 36) return std::nullopt;
    std::array<std::uint8_t, 16> bytes{};
    std::size_t out = 0;
    for (std::size_t i = 0; i < 36;) {
        if (isHyphenPosition(i)) {
            if (text[i] != '-') return std::nullopt;
            ++i;
            continue;
        }
        // Hyphen-free groups have even lengths, so the last pair starts at 34 and i + 1 stays
        // inside the text.
        const int high = Text::hexDigitValue(text[i]);
        const int low = Text::hexDigitValue(text[i + 1]);
        if (high < 0 || low < 0 || isHyphenPosition(i + 1)) return std::nullopt;
        bytes[out++] = static_cast<std::uint8_t>(high * 16 + low);
        i += 2;
    }
    return Uuid(bytes);
}

std::string Uuid::string() const {
    static constexpr char digits[] = "0123456789ABCDEF";
    std::string text;
    text.reserve(36);
    for (std::size_t i = 0; i < bytes_.size(); ++i) {
        // Bytes 4, 6, 8 and 10 start at characters 8, 13, 18 and 23 without their hyphen, matching
        // isHyphenPosition.
        if (i == 4 || i == 6 || i == 8 || i == 10) text.push_back('-');
        text.push_back(digits[bytes_[i] >> 4]);
        text.push_back(digits[bytes_[i] & 0x0F]);
    }
    return text;
}

std::size_t Uuid::hash() const {
    std::uint64_t high = 0;
    std::uint64_t low = 0;
    std::memcpy(&high, bytes_.data(), 8);
    std::memcpy(&low, bytes_.data() + 8, 8);
    // The multiplication keeps equal halves from cancelling to 0 in the XOR. The halves are loaded
    // in the machine's byte order, so the result can differ between platforms.
    return std::hash<std::uint64_t>{}(high ^ (low * 0x9E3779B97F4A7C15ULL));
}

}  // namespace kestrane
