#pragma once

// Internals of the layout store that its tests and benchmarks reach for; not for other callers.

#include "KestraneCore/layout/LayoutStore.h"

#include <filesystem>
#include <string>

namespace kestrane::LayoutStoreDetail {

// A backup's file name: "layout-", the time in UTC to the millisecond, a counter of four
// digits, ".json".
std::string backupName(Clock::WallTime time, int counter);

// Reads and decodes one layout file, as `load` and `read` do.
LayoutStore::ReadResult decodeFile(const std::filesystem::path& file);

}  // namespace kestrane::LayoutStoreDetail
