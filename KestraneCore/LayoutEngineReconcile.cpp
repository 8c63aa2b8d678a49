/*
 * Builds layouts from scanned app records: alphabetical makes a fresh one, while reconcile carries
 * an existing document over to the current scan. reconcile numbers each distinct identity, then
 * matches the document's identities to scanned ones by full identity, bundle identifier and path,
 * in that order. Pages, hidden apps, their places and custom names are rebuilt from that mapping,
 * and apps that stand nowhere are appended. The steps share vectors indexed by those numbers and
 * one cursor over the known identities, so their order matters. Both functions end in normalize.
 */
#include "KestraneCore/LayoutEngine.h"

#include "KestraneCore/DisplayOrder.h"
#include "foundation/Text.h"

#include <algorithm>
#include <string_view>
#include <unordered_map>

namespace kestrane::LayoutEngine {

namespace {

// Texts keyed by canonical equivalence, as identities compare them.
struct TextHash {
    std::size_t operator()(std::string_view text) const { return Text::hash(text); }
};
struct TextEqual {
    bool operator()(std::string_view a, std::string_view b) const { return Text::equal(a, b); }
};

constexpr std::size_t none = static_cast<std::size_t>(-1);

// Numbers the distinct identities of one call, so that each is hashed once and the passes
// work on plain vectors. Refers to identities owned by the caller's arguments.
class Identities {
public:
    explicit Identities(std::size_t expected) { index_.reserve(expected); }

    // all_.size() is the next free number and is used only when the identity is new; an equal one
    // gets the number it already has. The first one met stands for the number, so with the records
    // interned first, ids[n] gives the scanned identity.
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
    // Keys are pointers hashed and compared by what they point to, so the identities must stay in
    // place as long as this object is in use.
    std::unordered_map<const AppIdentity*, std::size_t, Hash, Equal> index_;
    std::vector<const AppIdentity*> all_;
};

// One identity of the document, where it was met.
struct Known {
    std::size_t number;
    // Equal identities share a number but may be spelled differently, so the document's own one is
    // kept here.
    const AppIdentity* identity;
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
    // 1. The records, then the identities the document knows in order: placed apps in reading
    //    order, hidden apps, renamed apps.
    Identities ids(records.size() + document.hidden.size() + document.renamed.size());
    std::vector<std::size_t> recordNumbers;
    recordNumbers.reserve(records.size());
    for (const auto& record : records) recordNumbers.push_back(ids.intern(record.identity));
    std::vector<Known> known;
    const auto know = [&](const AppIdentity& identity) { known.push_back(Known{ids.intern(identity), &identity}); };
    for (const auto& page : document.pages) {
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
    for (const auto& app : document.hidden) know(app);
    for (const auto& entry : document.renamed) know(entry.app);

    // Taken after the last intern, so every number in use fits the vectors sized by it.
    const std::size_t count = ids.size();
    std::vector<char> unclaimed(count, 0);
    for (const auto number : recordNumbers) unclaimed[number] = 1;
    // The scanned identity each known one maps to (its number, and the value that goes into
    // the result); none when it has vanished.
    std::vector<std::size_t> mapped(count, none);
    std::vector<const AppIdentity*> mappedIdentity(count, nullptr);
    // k is a known number, n a scanned one. Clearing unclaimed[n] keeps a scanned identity from
    // being given to two known ones.
    const auto claim = [&](std::size_t k, std::size_t n, const AppIdentity* identity) {
        unclaimed[n] = 0;
        mapped[k] = n;
        mappedIdentity[k] = identity;
    };

    // 2. Same identity.
    for (const auto& k : known) {
        // Exact matches are settled for the whole document first, so a looser match can't take
        // their record. The document's own identity is kept as the value.
        if (mapped[k.number] == none && unclaimed[k.number] != 0) claim(k.number, k.number, k.identity);
    }

    // 3, 4. Same bundle identifier: within a group the smallest path goes to the first asker.
    struct Group {
        std::vector<std::size_t> members;
        std::size_t next = 0;
    };
    std::unordered_map<std::string_view, Group, TextHash, TextEqual> groups;
    {
        std::vector<char> grouped(count, 0);
        for (const auto number : recordNumbers) {
            const auto& identity = ids[number];
            // Without the grouped check, duplicate records would put one number in the group
            // twice, and two known apps could claim it.
            if (!identity.bundleID || unclaimed[number] == 0 || grouped[number] != 0) continue;
            grouped[number] = 1;
            groups[*identity.bundleID].members.push_back(number);
        }
        for (auto& [bundleID, group] : groups) {
            std::stable_sort(group.members.begin(), group.members.end(),
                             [&](std::size_t a, std::size_t b) { return ids[a].path < ids[b].path; });
        }
    }
    // With /A/X.app and /B/X.app free under one bundle identifier, a known /Old/X.app takes
    // /A/X.app and the next asker /B/X.app. A member is still unclaimed when its turn comes, since
    // only this loop claims here and next moves past each one handed out.
    for (const auto& k : known) {
        if (mapped[k.number] != none || !k.identity->bundleID) continue;
        const auto found = groups.find(*k.identity->bundleID);
        if (found == groups.end() || found->second.next >= found->second.members.size()) continue;
        const std::size_t n = found->second.members[found->second.next++];
        // The scanned identity goes into the result, so the app's new path replaces the old one.
        claim(k.number, n, &ids[n]);
    }

    // 5, 6. Same path, whatever the bundle identifier.
    std::unordered_map<std::string_view, std::size_t, TextHash, TextEqual> byPath;
    // Built after the bundle pass, so it offers only what is still free; of two records with one
    // path, the first is kept.
    for (const auto number : recordNumbers) {
        if (unclaimed[number] != 0) byPath.try_emplace(ids[number].path, number);
    }
    for (const auto& k : known) {
        if (mapped[k.number] != none) continue;
        const auto found = byPath.find(k.identity->path);
        if (found == byPath.end()) continue;
        claim(k.number, found->second, &ids[found->second]);
        // Without this, a second known identity with the same path would claim the same record.
        byPath.erase(found);
    }

    // 7. The pages, each app at its first place only. The walk meets the known identities in
    //    the order they were listed.
    std::vector<char> placed(count, 0);
    std::size_t cursor = 0;
    // Must be called once for each page or hidden entry, in the order known was filled; a missed
    // call would shift the later ones. It moves the cursor even when it returns null, for a
    // vanished app or one already placed. For pages with A, B, A and a hidden C, the third call
    // gives null and the fourth reads C.
    const auto take = [&]() -> const AppIdentity* {
        const std::size_t k = known[cursor++].number;
        const std::size_t n = mapped[k];
        if (n == none || placed[n] != 0) return nullptr;
        placed[n] = 1;
        return mappedIdentity[k];
    };
    LayoutDocument result;
    result.schemaVersion = LayoutDocument::currentSchemaVersion;
    result.pages.reserve(document.pages.size());
    for (const auto& page : document.pages) {
        LayoutPage rebuilt{page.id, {}};
        rebuilt.items.reserve(page.items.size());
        for (const auto& item : page.items) {
            if (item.isApp()) {
                if (const auto* n = take()) rebuilt.items.push_back(LayoutItem::app(*n));
                continue;
            }
            const auto& folder = *item.asFolder();
            LayoutFolder copy{folder.id, folder.name, folder.nameIsCustom, {}};
            copy.pages.reserve(folder.pages.size());
            for (const auto& folderPage : folder.pages) {
                std::vector<AppIdentity> apps;
                apps.reserve(folderPage.size());
                for (std::size_t i = 0; i < folderPage.size(); ++i) {
                    if (const auto* n = take()) apps.push_back(*n);
                }
                // A folder page that lost its apps is still added, and so is the folder around it;
                // normalize gets them in that state.
                copy.pages.push_back(std::move(apps));
            }
            rebuilt.items.push_back(LayoutItem::folder(std::move(copy)));
        }
        result.pages.push_back(std::move(rebuilt));
    }

    // 8. Hidden apps that stand on no page.
    std::vector<char> hidden(count, 0);
    for (std::size_t i = 0; i < document.hidden.size(); ++i) {
        // Read before take moves the cursor on.
        const std::size_t k = known[cursor].number;
        if (const auto* n = take()) {
            result.hidden.push_back(*n);
            // take has marked the app as placed too, which keeps hidden apps from joining the
            // pages in step 11.
            hidden[mapped[k]] = 1;
        }
    }

    // 9. Their places, with the apps they name remapped.
    const auto mappedNumber = [&](const AppIdentity& identity) {
        // Places aren't listed in known, so they are looked up by value, not by cursor. An
        // identity found only among the records also gives none, as mapped is filled for known
        // ones alone.
        const std::size_t k = ids.find(identity);
        return k == none ? none : mapped[k];
    };
    const auto remapped = [&](const std::optional<AppIdentity>& identity) -> std::optional<AppIdentity> {
        if (!identity) return std::nullopt;
        const std::size_t k = ids.find(*identity);
        if (k == none || mapped[k] == none) return std::nullopt;
        return *mappedIdentity[k];
    };
    for (const auto& entry : document.hiddenPlaces) {
        const std::size_t n = mappedNumber(entry.app);
        if (n == none || hidden[n] == 0) continue;
        HiddenPlace place = entry;
        place.app = *remapped(entry.app);
        for (auto* neighbour : {&place.previous, &place.next}) {
            // Folders keep their id in the rebuilt pages, so such a neighbour needs no remapping.
            if (!*neighbour || (*neighbour)->isFolder()) continue;
            const auto app = remapped(std::get<AppIdentity>((*neighbour)->value));
            *neighbour = app ? std::optional<ItemID>(ItemID::app(*app)) : std::nullopt;
        }
        place.previousInFolder = remapped(entry.previousInFolder);
        place.nextInFolder = remapped(entry.nextInFolder);
        result.hiddenPlaces.push_back(std::move(place));
    }

    // 10. Custom names: the first entry of an app wins.
    std::vector<char> named(count, 0);
    for (const auto& entry : document.renamed) {
        // Pages and hidden apps have used up their entries, so the cursor stands at the first
        // renamed one. take won't do here: it would refuse an app that is already placed.
        const std::size_t k = known[cursor++].number;
        const std::size_t n = mapped[k];
        if (n == none || named[n] != 0) continue;
        named[n] = 1;
        result.renamed.push_back(RenamedApp{*mappedIdentity[k], entry.name});
    }

    // 11, 12. Every installed app that stands nowhere yet joins the end in display order. This
    // includes an app known only by its custom name, which keeps that name.
    std::vector<AppRecord> joining;
    for (std::size_t i = 0; i < records.size(); ++i) {
        const std::size_t number = recordNumbers[i];
        if (placed[number] != 0) continue;
        // Marking the number at once drops later duplicates of the record.
        placed[number] = 1;
        joining.push_back(records[i]);
    }
    if (!joining.empty()) {
        if (result.pages.empty()) result.pages.push_back(LayoutPage{Uuid::random(), {}});
        // Taken after a page may have been added, as push_back can move the pages and leave an
        // earlier reference dangling.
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
