#include "KestraneCore/LayoutEngine.h"

#include "KestraneCore/DisplayOrder.h"
#include "foundation/Text.h"

#include <algorithm>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

namespace kestrane::LayoutEngine {

namespace {

// Texts keyed by canonical equivalence, as identities compare them.
struct TextHash {
    std::size_t operator()(std::string_view text) const { return Text::hash(text); }
};
struct TextEqual {
    bool operator()(std::string_view a, std::string_view b) const { return Text::equal(a, b); }
};

using IdentitySet = std::unordered_set<AppIdentity>;
using IdentityMap = std::unordered_map<AppIdentity, AppIdentity>;

// One call's worth of the mapping from the document's identities to the scanned ones.
struct Rebuild {
    const IdentityMap& map;
    IdentitySet placed;

    // The scanned identity that takes the place of `known`, unless it already stands somewhere.
    const AppIdentity* take(const AppIdentity& known) {
        const auto found = map.find(known);
        if (found == map.end()) return nullptr;
        return placed.insert(found->second).second ? &found->second : nullptr;
    }

    std::optional<AppIdentity> mapped(const std::optional<AppIdentity>& known) const {
        if (!known) return std::nullopt;
        const auto found = map.find(*known);
        if (found == map.end()) return std::nullopt;
        return found->second;
    }

    std::optional<ItemID> mapped(const std::optional<ItemID>& known) const {
        if (!known || known->isFolder()) return known;
        const auto app = mapped(std::optional<AppIdentity>(std::get<AppIdentity>(known->value)));
        if (!app) return std::nullopt;
        return ItemID::app(*app);
    }
};

}  // namespace

std::vector<AppRecord> sortedForDisplay(std::vector<AppRecord> records, const LocalizedComparator& names) {
    return DisplayOrder::sorted(std::move(records), names);
}

LayoutDocument alphabetical(const std::vector<AppRecord>& records, std::int64_t capacity,
                            const LocalizedComparator& names) {
    LayoutPage page{Uuid::random(), {}};
    page.items.reserve(records.size());
    for (auto& record : sortedForDisplay(records, names)) page.items.push_back(LayoutItem::app(std::move(record.identity)));
    LayoutDocument document;
    document.schemaVersion = LayoutDocument::currentSchemaVersion;
    document.pages.push_back(std::move(page));
    normalize(document, capacity, std::nullopt);
    return document;
}

LayoutDocument reconcile(const LayoutDocument& document, const std::vector<AppRecord>& records,
                         std::int64_t capacity, const LocalizedComparator& names) {
    // 1. Records not yet claimed, and the identities the document knows, in order.
    IdentitySet unclaimed;
    unclaimed.reserve(records.size());
    for (const auto& record : records) unclaimed.insert(record.identity);
    IdentityMap map;
    std::vector<AppIdentity> known = document.allApps();
    known.insert(known.end(), document.hidden.begin(), document.hidden.end());
    for (const auto& entry : document.renamed) known.push_back(entry.app);

    // 2. Same identity.
    for (const auto& k : known) {
        if (map.count(k) != 0) continue;
        if (unclaimed.erase(k) != 0) map.emplace(k, k);
    }

    // 3, 4. Same bundle identifier: within a group the smallest path goes to the first asker.
    struct Group {
        std::vector<AppIdentity> members;
        std::size_t next = 0;
    };
    std::unordered_map<std::string, Group, TextHash, TextEqual> groups;
    {
        IdentitySet grouped;
        for (const auto& record : records) {
            const auto& identity = record.identity;
            if (!identity.bundleID || unclaimed.count(identity) == 0 || !grouped.insert(identity).second) continue;
            groups[*identity.bundleID].members.push_back(identity);
        }
        for (auto& [bundleID, group] : groups) {
            std::stable_sort(group.members.begin(), group.members.end(),
                             [](const AppIdentity& a, const AppIdentity& b) { return a.path < b.path; });
        }
    }
    for (const auto& k : known) {
        if (!k.bundleID || map.count(k) != 0) continue;
        const auto found = groups.find(*k.bundleID);
        if (found == groups.end() || found->second.next >= found->second.members.size()) continue;
        const AppIdentity& n = found->second.members[found->second.next++];
        unclaimed.erase(n);
        map.emplace(k, n);
    }

    // 5, 6. Same path, whatever the bundle identifier.
    std::unordered_map<std::string, AppIdentity, TextHash, TextEqual> byPath;
    for (const auto& record : records) {
        if (unclaimed.count(record.identity) != 0) byPath.try_emplace(record.identity.path, record.identity);
    }
    for (const auto& k : known) {
        if (map.count(k) != 0) continue;
        const auto found = byPath.find(k.path);
        if (found == byPath.end()) continue;
        unclaimed.erase(found->second);
        map.emplace(k, std::move(found->second));
        byPath.erase(found);
    }

    // 7. The pages, each app at its first place only.
    Rebuild rebuild{map, {}};
    LayoutDocument result;
    result.schemaVersion = LayoutDocument::currentSchemaVersion;
    result.pages.reserve(document.pages.size());
    for (const auto& page : document.pages) {
        LayoutPage rebuilt{page.id, {}};
        rebuilt.items.reserve(page.items.size());
        for (const auto& item : page.items) {
            if (const auto* app = item.asApp()) {
                if (const auto* n = rebuild.take(*app)) rebuilt.items.push_back(LayoutItem::app(*n));
                continue;
            }
            const auto& folder = *item.asFolder();
            LayoutFolder copy{folder.id, folder.name, folder.nameIsCustom, {}};
            copy.pages.reserve(folder.pages.size());
            for (const auto& folderPage : folder.pages) {
                std::vector<AppIdentity> apps;
                apps.reserve(folderPage.size());
                for (const auto& app : folderPage) {
                    if (const auto* n = rebuild.take(app)) apps.push_back(*n);
                }
                copy.pages.push_back(std::move(apps));
            }
            rebuilt.items.push_back(LayoutItem::folder(std::move(copy)));
        }
        result.pages.push_back(std::move(rebuilt));
    }

    // 8. Hidden apps that stand on no page.
    IdentitySet hidden;
    for (const auto& k : document.hidden) {
        if (const auto* n = rebuild.take(k)) {
            result.hidden.push_back(*n);
            hidden.insert(*n);
        }
    }

    // 9. Their places, with the apps they name remapped.
    for (const auto& entry : document.hiddenPlaces) {
        const auto n = rebuild.mapped(std::optional<AppIdentity>(entry.app));
        if (!n || hidden.count(*n) == 0) continue;
        HiddenPlace place = entry;
        place.app = *n;
        place.previous = rebuild.mapped(entry.previous);
        place.next = rebuild.mapped(entry.next);
        place.previousInFolder = rebuild.mapped(entry.previousInFolder);
        place.nextInFolder = rebuild.mapped(entry.nextInFolder);
        result.hiddenPlaces.push_back(std::move(place));
    }

    // 10. Custom names: the first entry of an app wins.
    IdentitySet named;
    for (const auto& entry : document.renamed) {
        const auto n = rebuild.mapped(std::optional<AppIdentity>(entry.app));
        if (n && named.insert(*n).second) result.renamed.push_back(RenamedApp{*n, entry.name});
    }

    // 11, 12. Every installed app that stands nowhere yet joins the end in display order. This
    // includes an app known only by its custom name, which keeps that name.
    std::vector<AppRecord> joining;
    for (const auto& record : records) {
        if (rebuild.placed.insert(record.identity).second) joining.push_back(record);
    }
    if (!joining.empty()) {
        if (result.pages.empty()) result.pages.push_back(LayoutPage{Uuid::random(), {}});
        auto& last = result.pages.back().items;
        for (auto& record : DisplayOrder::sorted(std::move(joining), names)) {
            last.push_back(LayoutItem::app(std::move(record.identity)));
        }
    }

    // 13.
    normalize(result, capacity, std::nullopt);
    return result;
}

}  // namespace kestrane::LayoutEngine
