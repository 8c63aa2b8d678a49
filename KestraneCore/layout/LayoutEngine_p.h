#pragma once

// Helpers shared by the engine's source files; not for callers outside the engine.

#include "KestraneCore/layout/LayoutDocument.h"
#include "KestraneCore/layout/LayoutEngine.h"

#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

namespace kestrane::LayoutEngine::detail {

// A top-level position as indexes into the document's vectors.
struct Slot {
    std::size_t page = 0;
    std::size_t index = 0;
};

inline std::int64_t count(std::size_t size) { return static_cast<std::int64_t>(size); }

// page × perPage + index, saturating: positions come from callers and files and may be huge.
inline std::int64_t flatIndex(std::int64_t page, std::int64_t perPage, std::int64_t index) {
    constexpr auto highest = std::numeric_limits<std::int64_t>::max();
    constexpr auto lowest = std::numeric_limits<std::int64_t>::min();
    perPage = std::max<std::int64_t>(perPage, 1);
    std::int64_t product = 0;
    if (__builtin_mul_overflow(page, perPage, &product)) product = page < 0 ? lowest : highest;
    std::int64_t sum = 0;
    if (__builtin_add_overflow(product, index, &sum)) sum = index < 0 ? lowest : highest;
    return sum;
}

inline bool matches(const LayoutItem& item, const ItemID& id) {
    if (const auto* app = item.asApp()) {
        const auto* wanted = std::get_if<AppIdentity>(&id.value);
        return wanted != nullptr && *app == *wanted;
    }
    const auto* wanted = std::get_if<Uuid>(&id.value);
    return wanted != nullptr && item.asFolder()->id == *wanted;
}

inline bool holds(const LayoutFolder& folder, const AppIdentity& app) {
    for (const auto& page : folder.pages) {
        for (const auto& member : page) {
            if (member == app) return true;
        }
    }
    return false;
}

std::optional<Slot> topLevelSlot(const ItemID& id, const LayoutDocument& document);
std::optional<Slot> appSlot(const AppIdentity& app, const LayoutDocument& document);
std::optional<Slot> folderSlot(const Uuid& id, const LayoutDocument& document);
std::optional<Slot> slotOfFolderContaining(const AppIdentity& app, const LayoutDocument& document);

inline LayoutItem& itemAt(LayoutDocument& document, Slot slot) { return document.pages[slot.page].items[slot.index]; }

// The placed apps among `apps`, in reading order, each once.
std::vector<AppIdentity> placedInReadingOrder(const std::vector<AppIdentity>& apps, const LayoutDocument& document);

void normalize(LayoutDocument& document, const Capacity& capacity);

}  // namespace kestrane::LayoutEngine::detail
