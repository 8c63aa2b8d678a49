/*
 * Carries out the user's edits on a layout: moving items, making, filling and dissolving folders,
 * and renaming. The arranging edits broadly share one course: check that there is something to do,
 * take apps or items out, put them in elsewhere, and normalize. The early returns come before the
 * first change, so an edit without effect skips normalizing too. Slots are looked up again after a
 * removal, because erasing shifts the indices behind it. The rename functions change only names
 * and leave the pages as they are.
 */
#include "KestraneCore/layout/LayoutEngine.h"

#include "KestraneCore/layout/LayoutEngine_p.h"
#include "foundation/Text.h"

#include <string_view>
#include <unordered_set>

namespace kestrane::LayoutEngine {

using detail::Slot;

namespace {

// The name without white space and line breaks at either end (tabs too, so a name of blanks
// never shows as an empty title); absent when it is not valid UTF-8, since the layout file
// cannot hold such a name.
std::optional<std::string> trimmedName(std::string_view name) {
    if (!Text::isValidUtf8(name)) return std::nullopt;
    return Text::trimmed(name);
}

LayoutFolder newFolder(const std::string& name, std::vector<AppIdentity> apps) {
    LayoutFolder folder;
    folder.id = Uuid::random();
    folder.name = name;
    folder.nameIsCustom = false;
    // All apps go on one page however many there are; the caller's normalizing cuts it to size.
    folder.pages.push_back(std::move(apps));
    return folder;
}

}  // namespace

void move(const std::vector<ItemID>& ids, const LayoutPosition& to, LayoutDocument& document,
          const Capacity& capacity) {
    std::vector<LayoutItem> taken;
    for (const auto& id : inLayoutOrder(ids, document)) {
        const auto slot = detail::topLevelSlot(id, document);
        // inLayoutOrder also lists apps inside folders; those have no top-level slot and are
        // passed over.
        if (!slot) continue;
        auto& items = document.pages[slot->page].items;
        taken.push_back(std::move(items[slot->index]));
        items.erase(items.begin() + static_cast<std::ptrdiff_t>(slot->index));
    }
    if (taken.empty()) return;
    // Counted after the removal: from A B C D, moving A to page 0, index 2 puts it into B C D as B
    // C A D.
    insert(taken, detail::flatIndex(to.page, capacity.page, to.index), document);
    detail::normalize(document, capacity);
}

void move(const ItemID& id, const LayoutPosition& to, LayoutDocument& document, const Capacity& capacity) {
    move(std::vector<ItemID>{id}, to, document, capacity);
}

std::optional<Uuid> makeFolder(const AppIdentity& dropping, const AppIdentity& onto, const std::string& name,
                               LayoutDocument& document, const Capacity& capacity) {
    if (dropping == onto) return std::nullopt;
    if (!contains(dropping, document)) return std::nullopt;
    // The last check before the first change: removing first would lose dropping if onto turned
    // out not to stand at top level.
    if (!detail::appSlot(onto, document)) return std::nullopt;
    removeApp(dropping, document);
    // The removal may have shifted the target.
    const auto slot = detail::appSlot(onto, document);
    if (!slot) return std::nullopt;  // unreachable: removing another app leaves the target
    LayoutFolder folder = newFolder(name, {onto, dropping});
    const Uuid id = folder.id;
    detail::itemAt(document, *slot) = LayoutItem::folder(std::move(folder));
    detail::normalize(document, capacity);
    return id;
}

std::optional<Uuid> makeFolder(const std::vector<AppIdentity>& apps, const std::string& name, LayoutDocument& document,
                               const Capacity& capacity) {
    const auto placed = detail::placedInReadingOrder(apps, document);
    if (placed.size() < 2) return std::nullopt;
    auto anchor = detail::appSlot(placed.front(), document);
    if (!anchor) anchor = detail::slotOfFolderContaining(placed.front(), document);
    if (!anchor) return std::nullopt;  // unreachable: the app is placed
    LayoutFolder folder = newFolder(name, {});
    const Uuid id = folder.id;
    // The folder goes in while the anchor's indices still hold, and it goes in empty so that
    // removeApp cannot find the apps inside it. From A B C D, grouping B and D into folder F gives
    // A F B C D, then A F C, and only then are B and D put into F.
    insert(LayoutItem::folder(std::move(folder)),
           LayoutPosition(detail::count(anchor->page), detail::count(anchor->index)), document);
    for (const auto& app : placed) removeApp(app, document);
    if (const auto slot = detail::folderSlot(id, document)) {
        detail::itemAt(document, *slot).asFolder()->pages = {placed};
    }
    detail::normalize(document, capacity);
    return id;
}

void add(const std::vector<AppIdentity>& apps, const Uuid& toFolder, LayoutDocument& document,
         const Capacity& capacity) {
    for (const auto& app : detail::placedInReadingOrder(apps, document)) {
        if (!contains(app, document)) continue;
        // Looked up in each round, because normalizing at the end of the previous one may have
        // given the folder another slot.
        const auto target = detail::folderSlot(toFolder, document);
        if (!target || detail::holds(*detail::itemAt(document, *target).asFolder(), app)) continue;
        removeApp(app, document);
        const auto slot = detail::folderSlot(toFolder, document);
        if (!slot) continue;  // unreachable: removing an app never removes a folder item
        auto& folder = *detail::itemAt(document, *slot).asFolder();
        // back() needs a page to exist, and a document not yet normalized may hold a folder with
        // none.
        if (folder.pages.empty()) folder.pages.emplace_back();
        folder.pages.back().push_back(app);
        detail::normalize(document, capacity);
    }
}

void add(const AppIdentity& app, const Uuid& toFolder, LayoutDocument& document, const Capacity& capacity) {
    add(std::vector<AppIdentity>{app}, toFolder, document, capacity);
}

void moveOutOfFolder(const std::vector<AppIdentity>& apps, const LayoutPosition& to, LayoutDocument& document,
                     const Capacity& capacity) {
    std::vector<AppIdentity> leaving;
    for (auto& app : detail::placedInReadingOrder(apps, document)) {
        if (detail::slotOfFolderContaining(app, document)) leaving.push_back(std::move(app));
    }
    if (leaving.empty()) return;
    std::vector<LayoutItem> items;
    items.reserve(leaving.size());
    for (const auto& app : leaving) {
        if (const auto slot = detail::slotOfFolderContaining(app, document)) {
            for (auto& folderPage : detail::itemAt(document, *slot).asFolder()->pages) {
                std::erase_if(folderPage, [&](const AppIdentity& member) { return member == app; });
            }
        }
        items.push_back(LayoutItem::app(app));
    }
    // Emptied folders stay until the normalizing, so the target index still counts them: with
    // folder F holding only A, followed by B, moving A to page 0, index 2 gives F B A and then B
    // A.
    insert(items, detail::flatIndex(to.page, capacity.page, to.index), document);
    detail::normalize(document, capacity);
}

void moveOutOfFolder(const AppIdentity& app, const LayoutPosition& to, LayoutDocument& document,
                     const Capacity& capacity) {
    moveOutOfFolder(std::vector<AppIdentity>{app}, to, document, capacity);
}

void moveWithinFolder(const std::vector<AppIdentity>& apps, const LayoutPosition& to, LayoutDocument& document,
                      const Capacity& capacity) {
    if (apps.empty()) return;
    const auto slot = detail::slotOfFolderContaining(apps.front(), document);
    if (!slot) return;
    auto& folder = *detail::itemAt(document, *slot).asFolder();
    // Only the first app picks the folder; listed apps from elsewhere match nothing in the loop
    // below and stay where they are.
    const std::unordered_set<AppIdentity> wanted(apps.begin(), apps.end());
    std::vector<AppIdentity> moving;
    std::vector<AppIdentity> others;
    for (auto& app : folder.apps()) (wanted.count(app) != 0 ? moving : others).push_back(std::move(app));
    // The index counts the apps that stay: with B leaving A B C D, index 2 on page 0 falls between
    // C and D and gives A C B D.
    const std::int64_t target = std::clamp<std::int64_t>(detail::flatIndex(to.page, capacity.folderPage, to.index), 0,
                                                         detail::count(others.size()));
    others.insert(others.begin() + static_cast<std::ptrdiff_t>(target), moving.begin(), moving.end());
    folder.pages = {std::move(others)};
    detail::normalize(document, capacity);
}

void moveWithinFolder(const AppIdentity& app, const LayoutPosition& to, LayoutDocument& document,
                      const Capacity& capacity) {
    moveWithinFolder(std::vector<AppIdentity>{app}, to, document, capacity);
}

void dissolve(const Uuid& folder, LayoutDocument& document, const Capacity& capacity) {
    const auto slot = detail::folderSlot(folder, document);
    if (!slot) return;
    auto& items = document.pages[slot->page].items;
    const auto at = items.begin() + static_cast<std::ptrdiff_t>(slot->index);
    std::vector<LayoutItem> apps;
    // The apps are taken out before the erase, which destroys the folder that holds them.
    for (auto& app : at->asFolder()->apps()) apps.push_back(LayoutItem::app(std::move(app)));
    const auto after = items.erase(at);
    // The iterator after marks the item that followed the folder, or the end, so inserting before
    // it fills the folder's place; an empty folder simply vanishes.
    items.insert(after, std::make_move_iterator(apps.begin()), std::make_move_iterator(apps.end()));
    detail::normalize(document, capacity);
}

void renameFolder(const Uuid& folder, const std::string& name, LayoutDocument& document) {
    const auto trimmed = trimmedName(name);
    if (!trimmed || trimmed->empty()) return;
    const auto slot = detail::folderSlot(folder, document);
    if (!slot) return;
    auto& target = *detail::itemAt(document, *slot).asFolder();
    target.name = *trimmed;
    target.nameIsCustom = true;
}

void rename(const AppIdentity& app, const std::optional<std::string>& name, LayoutDocument& document) {
    // Starting from an empty string makes an absent name act like a blank one. Only a name that is
    // not valid UTF-8 leaves trimmed without a value.
    std::optional<std::string> trimmed = std::string();
    if (name) trimmed = trimmedName(*name);
    if (!trimmed) return;
    // Dropping the old entries before the blank check is what resets the name, and it leaves one
    // entry at most for the app after the append.
    std::erase_if(document.renamed, [&](const RenamedApp& entry) { return entry.app == app; });
    if (trimmed->empty()) return;
    document.renamed.push_back(RenamedApp{app, std::move(*trimmed)});
}

}  // namespace kestrane::LayoutEngine
