/*
 * Keeps a per-app tally of launches in a JSON file that is loaded whole and rewritten whole.
 * Recording a use loads the table through the same tolerant reader callers use, changes one entry
 * and writes everything back. Entries the reader drops are therefore gone from the file after the
 * next recorded use.
 */
#include "KestraneCore/catalog/AppUsage.h"

#include "foundation/AtomicFile.h"
#include "foundation/BoundedJSON.h"
#include "foundation/FileReader.h"
#include "foundation/StandardFolders.h"
#include "foundation/Text.h"

#include <cmath>
#include <cstdlib>
#include <mutex>

namespace kestrane::AppUsage {

namespace {

// Held across the whole load, change and write, so two threads can't lose each other's count.
// `read` runs under it and must not take it, as the mutex isn't recursive.
std::mutex fileLock;

// Ten thousand years either way is far inside the range of a Date.
constexpr double maximumSeconds = 3.2e11;

}  // namespace

std::filesystem::path defaultFile() {
    const auto data = StandardFolders::dataHome();
    return data ? *data / "Kestrane" / "usage.json" : std::filesystem::path();
}

Table read(const std::filesystem::path& file) {
    Table table;
    auto bytes = FileReader::read(file, maximumFileSize);
    if (!bytes) return table;
    auto json = BoundedJSON::parse(*bytes);
    if (!json || !json->is_object()) return table;
    const auto apps = json->find("apps");
    if (apps == json->end() || !apps->is_object()) return table;
    for (const auto& [path, value] : apps->items()) {
        if (!value.is_object()) continue;
        const auto lastUsed = value.find("lastUsed");
        const auto useCount = value.find("useCount");
        if (lastUsed == value.end() || !lastUsed->is_number()) continue;
        // A count written as 3.0 parses as floating point, so its entry is skipped.
        if (useCount == value.end() || !useCount->is_number_integer()) continue;
        const double seconds = lastUsed->get<double>();
        // NaN compares false with everything and would pass the range test alone, hence the
        // separate finiteness test.
        if (!std::isfinite(seconds) || std::fabs(seconds) > maximumSeconds) continue;
        Entry entry;
        entry.lastUsed = Date(std::chrono::duration_cast<Date::duration>(std::chrono::duration<double>(seconds)));
        entry.useCount = useCount->get<std::int64_t>();
        table[path] = entry;
    }
    return table;
}

std::error_code recordUse(const std::filesystem::path& file, const std::string& appPath, Date when) {
    if (appPath.empty() || appPath.front() != '/' || !Text::isValidUtf8(appPath)) {
        return std::make_error_code(std::errc::invalid_argument);
    }
    if (file.empty()) return std::make_error_code(std::errc::no_such_file_or_directory);  // no data folder
    std::lock_guard lock(fileLock);
    Table table = read(file);
    // An app not seen before gets a zeroed entry here, so its first use is stored as 1.
    Entry& entry = table[appPath];
    entry.lastUsed = when;
    // A negative count read from the file restarts: -5 becomes 0, then 1. At INT64_MAX the count
    // stays put, since signed overflow is undefined.
    if (entry.useCount < 0) entry.useCount = 0;
    if (entry.useCount < INT64_MAX) ++entry.useCount;

    nlohmann::json apps = nlohmann::json::object();
    for (const auto& [path, value] : table) {
        if (!Text::isValidUtf8(path)) continue;
        const double seconds = std::chrono::duration<double>(value.lastUsed.time_since_epoch()).count();
        apps[path] = nlohmann::json{{"lastUsed", seconds}, {"useCount", value.useCount}};
    }
    std::error_code error;
    // A bare file name has no parent folder to create.
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), error);
    if (error) return error;
    const std::string text =
        nlohmann::json{{"apps", std::move(apps)}}.dump(2, ' ', false, nlohmann::json::error_handler_t::replace);
    return AtomicFile::write(file, text + "\n");
}

}  // namespace kestrane::AppUsage
