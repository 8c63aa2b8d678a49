#pragma once

#include "KestraneCore/apps/AppIdentity.h"
#include "KestraneCore/apps/AppRecord.h"
#include "KestraneCore/layout/LayoutDocument.h"
#include "KestraneCore/layout/LayoutItem.h"
#include "KestraneCore/layout/LayoutOrder.h"
#include "KestraneCore/text/LocalizedComparator.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// The pages the grid shows for a sort order. Display only: the document is never changed.
namespace kestrane::LayoutSorting {

// What the orders need to know about an app. Each function must give the same answer every
// time it is asked during one sort.
struct Keys {
    std::function<std::string(const AppIdentity&)> name;
    std::function<std::optional<Date>(const AppIdentity&)> added;
    std::function<std::optional<Date>(const AppIdentity&)> opened;
    std::function<std::optional<std::int64_t>(const AppIdentity&)> uses;

    Keys(std::function<std::string(const AppIdentity&)> name,
         std::function<std::optional<Date>(const AppIdentity&)> added,
         std::function<std::optional<Date>(const AppIdentity&)> opened,
         std::function<std::optional<std::int64_t>(const AppIdentity&)> uses)
        : name(std::move(name)), added(std::move(added)), opened(std::move(opened)), uses(std::move(uses)) {}
};

// `custom`: the stored pages as they stand, empty ones included. Any other order: all
// top-level items (a folder as one item, its apps untouched) stable-sorted, then cut into
// pages of max(capacity, 1) items.
std::vector<std::vector<LayoutItem>> pages(const LayoutDocument& document, LayoutOrder order, std::int64_t capacity,
                                           const Keys& keys, const LocalizedComparator& names = LocalizedComparator());

}  // namespace kestrane::LayoutSorting
