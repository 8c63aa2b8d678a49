#pragma once

// Internals of the import that its tests reach for; not for other callers.

#include "KestraneCore/launchpad/LaunchpadImporter.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>

namespace kestrane::LaunchpadImporterDetail {

// How many steps of SQLite's virtual machine reading one database may take. A real
// arrangement takes well under a million; the most rows the import accepts, in every table,
// take about twenty million.
inline constexpr std::uint64_t stepBudget = 100'000'000;

// Parses the "launchpad_root" value: an optional sign, then decimal digits only.
std::optional<std::int64_t> parseRoot(std::string_view text);

// The import with another step budget.
Expected<LayoutDocument, LaunchpadImporter::Failure> importLayout(const std::filesystem::path& from,
                                                                  std::uint64_t stepBudget);

}  // namespace kestrane::LaunchpadImporterDetail
