/*
 * Works out where the selection goes when an arrow key is pressed or the page changes, using only
 * the item count of each page and the column count. move() first checks that the current selection
 * is usable, then hands it to the paged or the continuous rules. Both return the position they
 * were given when there is nowhere to go.
 */
#include "KestraneCore/geometry/GridNavigator.h"

#include <algorithm>

namespace kestrane {

// At least one column is kept, since rows and columns are found by dividing by this number.
GridNavigator::GridNavigator(std::vector<int> counts, int cols, bool isContinuous)
    : pageCounts(std::move(counts)), columns(std::max(cols, 1)), continuous(isContinuous) {}

bool GridNavigator::isValid(GridPosition p) const {
    return p.index >= 0 && p.page >= 0 && p.page < pageCount() && p.index < count(p.page);
}

// Searches backwards from the page before the given one; a page number past the end starts at the
// last page.
std::optional<int> GridNavigator::earlierNonEmpty(int page) const {
    for (int q = std::min(page, pageCount()) - 1; q >= 0; --q)
        if (count(q) > 0) return q;
    return std::nullopt;
}

std::optional<int> GridNavigator::laterNonEmpty(int page) const {
    for (int q = std::max(page + 1, 0); q < pageCount(); ++q)
        if (count(q) > 0) return q;
    return std::nullopt;
}

std::optional<GridPosition> GridNavigator::move(std::optional<GridPosition> current, GridDirection d,
                                                int currentPage) const {
    // In paged mode a selection on a page other than the current one counts as lost; in continuous
    // mode it may be on any valid page.
    const bool usable = current && isValid(*current) && (continuous || current->page == currentPage);
    if (!usable) {
        // The first press after the selection was lost only picks the page's first item.
        if (currentPage >= 0 && currentPage < pageCount() && count(currentPage) > 0)
            return GridPosition{currentPage, 0};
        return std::nullopt;
    }
    return continuous ? moveContinuous(*current, d) : movePaged(*current, d);
}

// Only left and right change the page, and only to the direct neighbour; an empty neighbour stops
// the move.
GridPosition GridNavigator::movePaged(GridPosition s, GridDirection d) const {
    const int p = s.page, i = s.index, c = std::max(columns, 1), n = count(p);
    const int row = i / c, column = i % c;
    const int lastRow = (n - 1) / c;
    switch (d) {
    case GridDirection::left:
        if (column > 0) return {p, i - 1};
        // Enters the previous page at the right end of the same row, or at its last item if it is
        // shorter. With 7 columns, row 2 aims for index 20, but a page of 10 items gives 9.
        if (p > 0 && count(p - 1) > 0) return {p - 1, std::min(count(p - 1) - 1, row * c + c - 1)};
        return s;
    case GridDirection::right:
        if (column < c - 1 && i + 1 < n) return {p, i + 1};
        if (p + 1 < pageCount() && count(p + 1) > 0) return {p + 1, std::min(count(p + 1) - 1, row * c)};
        return s;
    case GridDirection::up:
        if (i >= c) return {p, i - c};
        return s;
    case GridDirection::down:
        if (i + c < n) return {p, i + c};
        // The row below exists but is too short for this column, so its last item is taken: with 7
        // columns and 10 items, down from index 5 goes to 9.
        if (row < lastRow) return {p, n - 1};
        return s;
    }
    return s;
}

// Treats the pages as one run of items: each direction can cross a page edge, and empty pages are
// skipped.
GridPosition GridNavigator::moveContinuous(GridPosition s, GridDirection d) const {
    const int p = s.page, i = s.index, c = std::max(columns, 1), n = count(p);
    const int row = i / c, column = i % c;
    const int lastRow = (n - 1) / c;
    switch (d) {
    case GridDirection::left:
        if (i > 0) return {p, i - 1};
        if (auto q = earlierNonEmpty(p)) return {*q, count(*q) - 1};
        return s;
    case GridDirection::right:
        if (i + 1 < n) return {p, i + 1};
        if (auto q = laterNonEmpty(p)) return {*q, 0};
        return s;
    case GridDirection::up:
        if (i >= c) return {p, i - c};
        if (auto q = earlierNonEmpty(p)) {
            const int qLastRow = (count(*q) - 1) / c;
            // Keeps the column in the last row of the earlier page. With 7 columns and 10 items
            // there, column 1 lands on index 8, while column 5 aims for 12 and is held to 9.
            return {*q, std::min(count(*q) - 1, qLastRow * c + column)};
        }
        return s;
    case GridDirection::down:
        if (i + c < n) return {p, i + c};
        if (row < lastRow) return {p, n - 1};
        // Enters the first row in the same column, so column 5 on a page of 3 items lands on index
        // 2.
        if (auto q = laterNonEmpty(p)) return {*q, std::min(count(*q) - 1, column)};
        return s;
    }
    return s;
}

// Carries the index over to the target page, shortened to fit: index 12 on a page of 5 items
// becomes 4. The old position itself is not validated, and an empty or nonexistent target clears
// the selection.
std::optional<GridPosition> GridNavigator::selection(std::optional<GridPosition> current, int target) const {
    if (!current || target < 0 || target >= pageCount() || count(target) <= 0) return std::nullopt;
    return GridPosition{target, std::min(current->index, count(target) - 1)};
}

}  // namespace kestrane
