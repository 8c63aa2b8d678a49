/*
 * Declares a place in a paged grid, the rules that move a selection through it, and a hash so that
 * places can key unordered containers. The navigator carries the item count of each page, the
 * column count and a mode flag; places go in and come out as optionals, so having no selection is
 * an ordinary value.
 */
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

namespace kestrane {

// A place in the displayed pages: page and index, both from 0.
struct GridPosition {
    int page = 0;
    int index = 0;
    bool operator==(const GridPosition&) const = default;
};

enum class GridDirection { left, right, up, down };

// The arrow-key rule of the grid's keyboard selection. Holds no state between calls.
struct GridNavigator {
    std::vector<int> pageCounts;
    int columns = 1;
    bool continuous = false;

    GridNavigator(std::vector<int> pageCounts, int columns, bool continuous);

    std::optional<GridPosition> move(std::optional<GridPosition> current, GridDirection direction,
                                     int currentPage) const;
    bool isValid(GridPosition position) const;
    std::optional<GridPosition> selection(std::optional<GridPosition> current, int afterTurningTo) const;

private:
    int pageCount() const { return static_cast<int>(pageCounts.size()); }
    // The page is not range-checked: it must lie in 0 to pageCount() - 1, and a negative one would
    // turn into a huge index in the cast.
    int count(int page) const { return pageCounts[static_cast<std::size_t>(page)]; }
    std::optional<int> earlierNonEmpty(int page) const;
    std::optional<int> laterNonEmpty(int page) const;
    GridPosition movePaged(GridPosition s, GridDirection d) const;
    GridPosition moveContinuous(GridPosition s, GridDirection d) const;
};

}  // namespace kestrane

template <>
struct std::hash<kestrane::GridPosition> {
    std::size_t operator()(const kestrane::GridPosition& p) const noexcept {
        // The page takes the high 32 bits and the index the low ones. The unsigned cast keeps a
        // negative index from sign-extending over the page; page 1, index 2 gives 0x100000002.
        return std::hash<long long>()((static_cast<long long>(p.page) << 32) ^ static_cast<unsigned int>(p.index));
    }
};
