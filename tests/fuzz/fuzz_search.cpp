// App names come from bundles and queries from the keyboard or a paste: neither may crash or
// hang the search. The input is a name, a newline, then a query.
#include "KestraneCore/search/SearchIndex.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace kestrane;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::size_t newline = bytes.find('\n');
    const std::string_view name = bytes.substr(0, std::min(newline, std::size_t{2048}));
    const std::string_view query = newline == std::string_view::npos ? name : bytes.substr(newline + 1, 2048);

    const SearchName searchName(name);
    const SearchName::Characters q = SearchName::normalizeQuery(query);
    SearchName::Memo memo = searchName.memo(q.size());
    bool any = false;
    for (std::size_t t = 0; t < searchName.tokens().size(); ++t) any = searchName.matches(q, 0, t, memo) || any;
    // Spelling a name out is one way of matching it from its first token.
    memo = searchName.memo(q.size());
    if (searchName.isSpelledOut(q) && !q.empty() && !searchName.matches(q, 0, 0, memo)) __builtin_trap();

    AppRecord record;
    record.displayName = std::string(name);
    record.fileName = std::string(name);
    record.identity = AppIdentity(std::string(query.substr(0, 64)), "/Applications/Fuzz.app");
    const SearchIndex index({record}, LocalizedComparator("en_US"), true);
    const auto matches = index.search(query, [](const AppIdentity&) -> std::optional<Date> { return std::nullopt; });
    if (matches.size() > 1) __builtin_trap();
    (void)any;
    return 0;
}
