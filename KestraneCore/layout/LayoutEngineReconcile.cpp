#include "KestraneCore/layout/LayoutEngine.h"

#include "KestraneCore/layout/DisplayOrder.h"
#include "foundation/Text.h"

#include <algorithm>
#include <string_view>
#include <unordered_map>

namespace kestrane::LayoutEngine {

namespace {

constexpr std::size_t none = static_cast<std::size_t>(-1);

// Numbers the distinct identities of one call, so that each is hashed once and the passes
// work on plain vectors. Refers to identities owned by the caller's arguments.
class Identities {
public:
    explicit Identities(std::size_t expected) { index_.reserve(expected); }

    std::size_t intern(const AppIdentity& identity) {
        const auto [at, inserted] = index_.try_emplace(&identity, all_.size());
        if (inserted) all_.push_back(&identity);
        return at->second;
    }

    std::size_t find(const AppIdentity& identity) const {
        const auto at = index_.find(&identity);
        return at == index_.end() ? none : at->second;
    }

    const AppIdentity& operator[](std::size_t number) const { return *all_[number]; }
    std::size_t size() const { return all_.size(); }

private:
    struct Hash {
        std::size_t operator()(const AppIdentity* identity) const { return identity->hash(); }
    };
    struct Equal {
        bool operator()(const AppIdentity* a, const AppIdentity* b) const { return *a == *b; }
    };
    std::unordered_map<const AppIdentity*, std::size_t, Hash, Equal> index_;
    std::vector<const AppIdentity*> all_;
};

// One identity of the document, where it was met.
struct Known {
    std::size_t number;
    const AppIdentity* identity;
};

// One call of reconcile: the document's identities claim the scanned ones (same identity,
// then same bundle identifier, then same path), and the result is built from what they
// claimed. Works on numbers of distinct identities; refers to identities owned by the
// caller's arguments.
class Reconciliation {
public:
    Reconciliation(const LayoutDocument& document, const std::vector<AppRecord>& records)
        : document_(document),
          records_(records),
          ids_(records.size() + document.hidden.size() + document.renamed.size()) {
        listIdentities();
    }

    LayoutDocument run(std::int64_t capacity, const LocalizedComparator& names) {
        claimByIdentity();
        claimByBundleIdentifier();
        claimByPath();

        LayoutDocument result;
        result.schemaVersion = LayoutDocument::currentSchemaVersion;
        rebuildPages(result);
        keepHiddenApps(result);
        remapHiddenPlaces(result);
        keepNames(result);
        appendNewApps(result, names);
        normalize(result, capacity, std::nullopt);
        return result;
    }

private:
    // The records, then the identities the document knows in order: placed apps in reading
    // order, hidden apps, renamed apps.
    void listIdentities() {
        recordNumbers_.reserve(records_.size());
        for (const auto& record : records_) recordNumbers_.push_back(ids_.intern(record.identity));
        const auto know = [&](const AppIdentity& identity) {
            known_.push_back(Known{ids_.intern(identity), &identity});
        };
        for (const auto& page : document_.pages) {
            for (const auto& item : page.items) {
                if (const auto* app = item.asApp()) {
                    know(*app);
                    continue;
                }
                for (const auto& folderPage : item.asFolder()->pages) {
                    for (const auto& app : folderPage) know(app);
                }
            }
        }
        firstHidden_ = known_.size();
        for (const auto& app : document_.hidden) know(app);
        firstRenamed_ = known_.size();
        for (const auto& entry : document_.renamed) know(entry.app);

        const std::size_t count = ids_.size();
        unclaimed_.assign(count, 0);
        for (const auto number : recordNumbers_) unclaimed_[number] = 1;
        mapped_.assign(count, none);
        mappedIdentity_.assign(count, nullptr);
        placed_.assign(count, 0);
    }

    void claim(std::size_t k, std::size_t n, const AppIdentity* identity) {
        unclaimed_[n] = 0;
        mapped_[k] = n;
        mappedIdentity_[k] = identity;
    }

    void claimByIdentity() {
        for (const auto& k : known_) {
            if (mapped_[k.number] == none && unclaimed_[k.number] != 0) claim(k.number, k.number, k.identity);
        }
    }

    // Within a bundle identifier, the smallest path goes to the first identity that asks.
    void claimByBundleIdentifier() {
        struct Group {
            std::vector<std::size_t> members;
            std::size_t next = 0;
        };
        std::unordered_map<std::string_view, Group, Text::Hash, Text::Equal> groups;
        std::vector<char> grouped(ids_.size(), 0);
        for (const auto number : recordNumbers_) {
            const auto& identity = ids_[number];
            if (!identity.bundleID || unclaimed_[number] == 0 || grouped[number] != 0) continue;
            grouped[number] = 1;
            groups[*identity.bundleID].members.push_back(number);
        }
        for (auto& [bundleID, group] : groups) {
            std::stable_sort(group.members.begin(), group.members.end(),
                             [&](std::size_t a, std::size_t b) { return ids_[a].path < ids_[b].path; });
        }
        for (const auto& k : known_) {
            if (mapped_[k.number] != none || !k.identity->bundleID) continue;
            const auto found = groups.find(*k.identity->bundleID);
            if (found == groups.end() || found->second.next >= found->second.members.size()) continue;
            const std::size_t n = found->second.members[found->second.next++];
            claim(k.number, n, &ids_[n]);
        }
    }

    // Whatever the bundle identifier: an app that gained, changed or lost one keeps its place.
    void claimByPath() {
        std::unordered_map<std::string_view, std::size_t, Text::Hash, Text::Equal> byPath;
        for (const auto number : recordNumbers_) {
            if (unclaimed_[number] != 0) byPath.try_emplace(ids_[number].path, number);
        }
        for (const auto& k : known_) {
            if (mapped_[k.number] != none) continue;
            const auto found = byPath.find(k.identity->path);
            if (found == byPath.end()) continue;
            claim(k.number, found->second, &ids_[found->second]);
            byPath.erase(found);
        }
    }

    // The identity that the known identity at `index` claimed, when it claimed one that is
    // not placed yet (it is then placed).
    const AppIdentity* place(std::size_t index) {
        const std::size_t k = known_[index].number;
        const std::size_t n = mapped_[k];
        if (n == none || placed_[n] != 0) return nullptr;
        placed_[n] = 1;
        return mappedIdentity_[k];
    }

    // Every page and folder stays, each app at its first place only. The walk meets the known
    // identities in the order they were listed.
    void rebuildPages(LayoutDocument& result) {
        std::size_t index = 0;
        result.pages.reserve(document_.pages.size());
        for (const auto& page : document_.pages) {
            LayoutPage rebuilt{page.id, {}};
            rebuilt.items.reserve(page.items.size());
            for (const auto& item : page.items) {
                if (item.isApp()) {
                    if (const auto* n = place(index++)) rebuilt.items.push_back(LayoutItem::app(*n));
                    continue;
                }
                const auto& folder = *item.asFolder();
                LayoutFolder copy{folder.id, folder.name, folder.nameIsCustom, {}};
                copy.pages.reserve(folder.pages.size());
                for (const auto& folderPage : folder.pages) {
                    std::vector<AppIdentity> apps;
                    apps.reserve(folderPage.size());
                    for (std::size_t i = 0; i < folderPage.size(); ++i) {
                        if (const auto* n = place(index++)) apps.push_back(*n);
                    }
                    copy.pages.push_back(std::move(apps));
                }
                rebuilt.items.push_back(LayoutItem::folder(std::move(copy)));
            }
            result.pages.push_back(std::move(rebuilt));
        }
    }

    // Hidden apps that stand on no page.
    void keepHiddenApps(LayoutDocument& result) {
        hidden_.assign(ids_.size(), 0);
        for (std::size_t index = firstHidden_; index < firstRenamed_; ++index) {
            if (const auto* n = place(index)) {
                result.hidden.push_back(*n);
                hidden_[mapped_[known_[index].number]] = 1;
            }
        }
    }

    // The claimed identity of an identity the document knows; absent when it vanished or the
    // document does not know it.
    std::optional<AppIdentity> remapped(const std::optional<AppIdentity>& identity) const {
        if (!identity) return std::nullopt;
        const std::size_t k = ids_.find(*identity);
        if (k == none || mapped_[k] == none) return std::nullopt;
        return *mappedIdentity_[k];
    }

    // The places of the apps still hidden, with the apps they name remapped.
    void remapHiddenPlaces(LayoutDocument& result) const {
        for (const auto& entry : document_.hiddenPlaces) {
            const std::size_t k = ids_.find(entry.app);
            if (k == none || mapped_[k] == none || hidden_[mapped_[k]] == 0) continue;
            HiddenPlace place = entry;
            place.app = *mappedIdentity_[k];
            for (auto* neighbour : {&place.previous, &place.next}) {
                if (!*neighbour || (*neighbour)->isFolder()) continue;
                const auto app = remapped(std::get<AppIdentity>((*neighbour)->value));
                *neighbour = app ? std::optional<ItemID>(ItemID::app(*app)) : std::nullopt;
            }
            place.previousInFolder = remapped(entry.previousInFolder);
            place.nextInFolder = remapped(entry.nextInFolder);
            result.hiddenPlaces.push_back(std::move(place));
        }
    }

    // Custom names: the first entry of an app wins.
    void keepNames(LayoutDocument& result) const {
        std::vector<char> named(ids_.size(), 0);
        for (std::size_t i = 0; i < document_.renamed.size(); ++i) {
            const std::size_t k = known_[firstRenamed_ + i].number;
            const std::size_t n = mapped_[k];
            if (n == none || named[n] != 0) continue;
            named[n] = 1;
            result.renamed.push_back(RenamedApp{*mappedIdentity_[k], document_.renamed[i].name});
        }
    }

    // Every installed app that stands nowhere yet joins the end of the last page in display
    // order. This includes an app known only by its custom name, which keeps that name.
    void appendNewApps(LayoutDocument& result, const LocalizedComparator& names) {
        std::vector<AppRecord> joining;
        for (std::size_t i = 0; i < records_.size(); ++i) {
            const std::size_t number = recordNumbers_[i];
            if (placed_[number] != 0) continue;
            placed_[number] = 1;
            joining.push_back(records_[i]);
        }
        if (joining.empty()) return;
        if (result.pages.empty()) result.pages.push_back(LayoutPage{Uuid::random(), {}});
        auto& last = result.pages.back().items;
        for (auto& record : DisplayOrder::sorted(std::move(joining), names)) {
            last.push_back(LayoutItem::app(std::move(record.identity)));
        }
    }

    const LayoutDocument& document_;
    const std::vector<AppRecord>& records_;
    Identities ids_;
    std::vector<std::size_t> recordNumbers_;  // of each record, in order
    std::vector<Known> known_;
    std::size_t firstHidden_ = 0;   // where the hidden apps begin in known_
    std::size_t firstRenamed_ = 0;  // where the renamed apps begin
    // By identity number: not yet claimed (scanned ones only); the scanned identity a known
    // one claimed (its number, and the value that goes into the result; none when it has
    // vanished); already placed on a page or in the hidden list; in the new hidden list.
    std::vector<char> unclaimed_;
    std::vector<std::size_t> mapped_;
    std::vector<const AppIdentity*> mappedIdentity_;
    std::vector<char> placed_;
    std::vector<char> hidden_;
};

}  // namespace

std::vector<AppRecord> sortedForDisplay(std::vector<AppRecord> records, const LocalizedComparator& names) {
    return DisplayOrder::sorted(std::move(records), names);
}

LayoutDocument alphabetical(const std::vector<AppRecord>& records, std::int64_t capacity,
                            const LocalizedComparator& names) {
    LayoutPage page{Uuid::random(), {}};
    page.items.reserve(records.size());
    for (auto& record : sortedForDisplay(records, names))
        page.items.push_back(LayoutItem::app(std::move(record.identity)));
    LayoutDocument document;
    document.schemaVersion = LayoutDocument::currentSchemaVersion;
    document.pages.push_back(std::move(page));
    normalize(document, capacity, std::nullopt);
    return document;
}

LayoutDocument reconcile(const LayoutDocument& document, const std::vector<AppRecord>& records, std::int64_t capacity,
                         const LocalizedComparator& names) {
    return Reconciliation(document, records).run(capacity, names);
}

}  // namespace kestrane::LayoutEngine
