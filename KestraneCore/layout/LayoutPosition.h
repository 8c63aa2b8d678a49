#pragma once

#include "foundation/Text.h"

#include <cstddef>
#include <cstdint>
#include <functional>

namespace kestrane {

// A slot on the top level of a layout (page, then item on that page), or a page and slot
// among a folder's pages.
struct LayoutPosition {
    std::int64_t page = 0;
    std::int64_t index = 0;

    LayoutPosition() = default;
    LayoutPosition(std::int64_t page, std::int64_t index) : page(page), index(index) {}

    std::size_t hash() const {
        std::size_t seed = std::hash<std::int64_t>{}(page);
        Text::combine(seed, std::hash<std::int64_t>{}(index));
        return seed;
    }

    friend bool operator==(const LayoutPosition&, const LayoutPosition&) = default;
};

}  // namespace kestrane

template <>
struct std::hash<kestrane::LayoutPosition> {
    std::size_t operator()(const kestrane::LayoutPosition& position) const noexcept { return position.hash(); }
};
