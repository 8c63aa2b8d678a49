/*
 * Turns the stored layout into the pages a grid can draw, by joining each placed app with its
 * record and its custom name. The main grid takes either the document's pages as they are or pages
 * sorted on the fly, and both go through the same item conversion. A folder's grid is built page
 * by page from the folder alone. Nothing is kept between calls, and the document is only read.
 */
#include "Kestrane/layout/GridPages.h"

#include "KestraneCore/layout/LayoutSorting.h"

#include <utility>

namespace kestrane::GridPages {

namespace {

// Empty when the app has no record, which is how callers leave it out. A custom name wins over the
// record's display name. The last argument is true only when the app is both available and
// uninstallable.
std::optional<GridView::Item> appItem(const AppIdentity& app, const Records& records, const Names& custom) {
    const AppRecord* found = records.record(app);
    if (!found) return std::nullopt;
    const auto name = custom.find(app);
    return GridView::Item::app(*found, QString::fromStdString(name != custom.end() ? name->second : found->displayName),
                               found->isAvailable && records.isUninstallable(app));
}

// The folder's pages are joined into one list in their order, skipping apps without a record. A
// folder whose apps are all skipped still gives an item.
GridView::Item folderItem(const LayoutFolder& folder, const Records& records) {
    std::vector<AppRecord> apps;
    for (const auto& page : folder.pages) {
        for (const auto& member : page) {
            if (const AppRecord* found = records.record(member)) apps.push_back(*found);
        }
    }
    return GridView::Item::folder(folder.id, std::move(apps), QString::fromStdString(folder.name));
}

}  // namespace

Names customNames(const LayoutDocument& document) {
    Names names;
    names.reserve(document.renamed.size());
    for (const auto& entry : document.renamed) names.try_emplace(entry.app, entry.name);
    return names;
}

// In the custom order a page whose apps all lack records stays as an empty page, so page numbers
// on screen equal those of the document. In a sorted order the capacity decides the pages.
GridView::Pages main(const LayoutDocument& document, const Records& records, LayoutOrder order,
                     std::int64_t pageCapacity, const Usage& usage) {
    const Names custom = customNames(document);
    const auto itemsOf = [&](const std::vector<LayoutItem>& page) {
        GridView::Page items;
        items.reserve(page.size());
        for (const auto& item : page) {
            if (const auto* app = item.asApp()) {
                if (auto shown = appItem(*app, records, custom)) items.push_back(std::move(*shown));
            } else if (const auto* folder = item.asFolder()) {
                items.push_back(folderItem(*folder, records));
            }
        }
        return items;
    };

    GridView::Pages result;
    if (order.isCustom()) {
        result.reserve(document.pages.size());
        for (const auto& page : document.pages) result.push_back(itemsOf(page.items));
        return result;
    }
    // The keys answer in the order name, date added, last opened, use count. The name falls back
    // from the custom name to the display name and then to the path, so an app without a record
    // still has a name to sort by.
    const LayoutSorting::Keys keys(
        [&](const AppIdentity& app) {
            if (const auto found = custom.find(app); found != custom.end()) return found->second;
            const AppRecord* known = records.record(app);
            return known ? known->displayName : app.path;
        },
        [&](const AppIdentity& app) -> std::optional<Date> {
            const AppRecord* known = records.record(app);
            return known ? known->dateAdded : std::nullopt;
        },
        [&](const AppIdentity& app) -> std::optional<Date> {
            return usage.lastOpened ? usage.lastOpened(app) : std::nullopt;
        },
        [&](const AppIdentity& app) -> std::optional<std::int64_t> {
            return usage.useCount ? usage.useCount(app) : std::nullopt;
        });
    const auto pages = LayoutSorting::pages(document, order, pageCapacity, keys);
    result.reserve(pages.size());
    for (const auto& page : pages) result.push_back(itemsOf(page));
    return result;
}

GridView::Pages folder(const LayoutFolder& folder, const LayoutDocument& document, const Records& records) {
    const Names custom = customNames(document);
    GridView::Pages pages;
    pages.reserve(folder.pages.size());
    for (const auto& page : folder.pages) {
        GridView::Page items;
        for (const auto& app : page) {
            if (auto item = appItem(app, records, custom)) items.push_back(std::move(*item));
        }
        // Empty pages are kept here too, so the page numbers match the folder's own.
        pages.push_back(std::move(items));
    }
    return pages;
}

}  // namespace kestrane::GridPages
