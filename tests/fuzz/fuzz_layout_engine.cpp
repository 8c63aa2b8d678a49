// Documents read from files keep none of the engine's rules (duplicates, empty folders, hidden
// apps on pages, places naming anything). Every operation must cope, and a reconciliation must
// still hold each installed app exactly once in a normalized document.

#include "KestraneCore/layout/LayoutEngine.h"
#include "KestraneCore/layout/LayoutJSON.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <unordered_map>

using namespace kestrane;

namespace {

// Traps instead of using assert, so the checks also work in builds that define NDEBUG.
void check(bool condition) {
    if (!condition) __builtin_trap();
}

// Checks the form a reconciled document must have; a document without pages passes.
void checkNormalized(const LayoutDocument& document, std::int64_t capacity) {
    const auto c = static_cast<std::size_t>(capacity);
    for (std::size_t p = 0; p < document.pages.size(); ++p) {
        const auto size = document.pages[p].items.size();
        // No page is empty or overfull, and only the last may be short. With a capacity of 3,
        // pages of 3, 3 and 1 items pass, while 3, 2 and 3 fail at the second.
        check(size >= 1 && size <= c && (p + 1 == document.pages.size() || size == c));
        for (const auto& item : document.pages[p].items) {
            if (const auto* folder = item.asFolder()) check(folder->apps().size() >= 2);
        }
    }
}

// Built once and shared by all inputs. The fixed locale keeps the ordering independent of the
// machine's settings.
const LocalizedComparator& names() {
    static const LocalizedComparator comparator("en_US");
    return comparator;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider in(data, size);
    const LayoutEngine::Capacity capacity(in.ConsumeIntegralInRange<std::int64_t>(1, 40),
                                          in.ConsumeIntegralInRange<std::int64_t>(1, 20));
    // Up to 24 bytes, which make at most 12 edits; a short input gives fewer. They are taken
    // before the document, which gets all the remaining bytes.
    const auto steps = in.ConsumeBytes<std::uint8_t>(24);
    auto decoded = LayoutJSON::decode(in.ConsumeRemainingBytesAsString());
    if (!decoded) return 0;
    LayoutDocument document = std::move(*decoded);

    // A scan of every app the document names, one of them re-identified.
    std::vector<AppRecord> records;
    // An app that is both on a page and hidden or renamed is listed more than once here, so the
    // scan can hold several records for the same app.
    auto known = document.allApps();
    known.insert(known.end(), document.hidden.begin(), document.hidden.end());
    for (const auto& entry : document.renamed) known.push_back(entry.app);
    for (std::size_t i = 0; i < known.size(); ++i) {
        AppRecord record;
        record.identity = known[i];
        // The second record loses its bundle identifier, which leaves the path to recognise the
        // app by.
        if (i == 1) record.identity.bundleID.reset();
        record.displayName = known[i].path;
        records.push_back(std::move(record));
    }

    // Edits on the document as read, then on its reconciliation.
    auto raw = document;
    auto reconciled = LayoutEngine::reconcile(document, records, capacity.page, names());
    // The same edits run on both documents: the raw one may break the engine's rules, the
    // reconciled one starts out in order.
    for (auto* target : {&raw, &reconciled}) {
        auto apps = target->allApps();
        apps.insert(apps.end(), target->hidden.begin(), target->hidden.end());
        // The list must not be empty, since its size is the divisor when the steps pick an app.
        if (apps.empty()) apps.emplace_back(std::nullopt, "/nowhere");
        // The default identifier keeps this list from being empty too, for the same reason.
        std::vector<Uuid> folders{Uuid()};
        for (const auto& page : target->pages) {
            for (const auto& item : page.items) {
                if (const auto* folder = item.asFolder()) folders.push_back(folder->id);
            }
        }
        // The first byte of a pair picks the operation, the second its operands. With 4 apps, an
        // operand byte of 15 gives a = apps[3] and b = apps[15 / 7] = apps[2]; a byte of 0 makes
        // both the same app. The lists were collected before the edits, so later steps may name
        // folders that earlier ones dissolved.
        for (std::size_t i = 0; i + 1 < steps.size(); i += 2) {
            const auto& a = apps[steps[i + 1] % apps.size()];
            const auto& b = apps[(steps[i + 1] / 7u) % apps.size()];
            const auto& folder = folders[steps[i + 1] % folders.size()];
            // The signed byte times 7e16 reaches from about -8.96e18 to 8.89e18, close to the
            // 64-bit limits without overflowing here, so the engine's own position arithmetic
            // meets extreme values.
            const LayoutPosition to(static_cast<std::int8_t>(steps[i + 1]) * 70'000'000'000'000'000LL,
                                    static_cast<std::int8_t>(steps[i]));
            switch (steps[i] % 12) {
            case 0:
                LayoutEngine::move({ItemID::app(a), ItemID::folder(folder)}, to, *target, capacity);
                break;
            case 1:
                LayoutEngine::makeFolder(a, b, "F", *target, capacity);
                break;
            case 2:
                LayoutEngine::makeFolder({a, b}, "F", *target, capacity);
                break;
            case 3:
                LayoutEngine::add({a, b}, folder, *target, capacity);
                break;
            case 4:
                LayoutEngine::moveOutOfFolder({a, b}, to, *target, capacity);
                break;
            case 5:
                LayoutEngine::moveWithinFolder({a, b}, to, *target, capacity);
                break;
            case 6:
                LayoutEngine::dissolve(folder, *target, capacity);
                break;
            case 7:
                LayoutEngine::renameFolder(folder, " x ", *target);
                break;
            case 8:
                LayoutEngine::rename(a, std::string("y"), *target);
                break;
            case 9:
                LayoutEngine::hide({a, b}, *target, capacity);
                break;
            // Remainders 10 and 11 both end up here.
            default:
                LayoutEngine::unhide({a, b}, *target, capacity);
                break;
            }
        }
    }

    // The reconciliation itself: every record once, normalized, and stable.
    auto again = LayoutEngine::reconcile(document, records, capacity.page, names());
    checkNormalized(again, capacity.page);
    // Visible and hidden apps share one tally, so an app that is on a page and also hidden counts
    // 2 and fails below.
    std::unordered_map<AppIdentity, int> counts;
    for (const auto& app : again.allApps()) ++counts[app];
    for (const auto& app : again.hidden) ++counts[app];
    for (const auto& record : records) {
        const auto found = counts.find(record.identity);
        check(found != counts.end() && found->second == 1);
    }
    // Reconciling the result with the same records must change nothing, or the layout would shift
    // with every scan.
    check(LayoutEngine::reconcile(again, records, capacity.page, names()) == again);
    return 0;
}
