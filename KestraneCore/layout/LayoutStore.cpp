#include "KestraneCore/layout/LayoutStore.h"
#include "KestraneCore/layout/LayoutStore_p.h"

#include "KestraneCore/layout/LayoutJSON.h"
#include "foundation/AtomicFile.h"
#include "foundation/BoundedJSON.h"
#include "foundation/FileReader.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <ctime>

namespace kestrane {

namespace fs = std::filesystem;

namespace {

std::mutex counterLock;
int backupCounter = 0;  // one per process, shared by every store

int nextBackupCounter() {
    std::lock_guard lock(counterLock);
    backupCounter = (backupCounter + 1) % 10000;
    return backupCounter;
}

// A "schemaVersion" newer than ours is refused before the document is read at all.
std::optional<std::int64_t> newerSchema(const nlohmann::json& parsed) {
    if (!parsed.is_object()) return std::nullopt;
    const auto found = parsed.find("schemaVersion");
    if (found == parsed.end() || !found->is_number_integer()) return std::nullopt;
    if (found->is_number_unsigned() && found->get<std::uint64_t>() > static_cast<std::uint64_t>(INT64_MAX)) {
        return INT64_MAX;  // certainly newer, though not representable
    }
    const auto version = found->get<std::int64_t>();
    if (version > LayoutDocument::currentSchemaVersion) return version;
    return std::nullopt;
}

// The bytes are parsed once; the probe and the document read the same tree.
LayoutStore::ReadResult decodeBytes(std::string_view bytes) {
    auto parsed = BoundedJSON::parse(bytes);
    if (!parsed) return Unexpected{LayoutStore::LoadError::unreadable(parsed.error())};
    if (const auto newer = newerSchema(*parsed)) return Unexpected{LayoutStore::LoadError::newerSchema(*newer)};
    auto document = LayoutJSON::fromJSON(*parsed);
    if (!document) return Unexpected{LayoutStore::LoadError::unreadable(document.error())};
    return std::move(document).value();
}

// A layout file of Kestrane's, one this version reads or a newer one.
bool isLayout(std::string_view bytes) {
    auto parsed = BoundedJSON::parse(bytes);
    return parsed && parsed->is_object() && (newerSchema(*parsed) || LayoutJSON::fromJSON(*parsed));
}

}  // namespace

LayoutStore::ReadResult LayoutStoreDetail::decodeFile(const fs::path& file) {
    auto bytes = FileReader::read(file, LayoutStore::maximumFileSize);
    if (!bytes) {
        return Unexpected{LayoutStore::LoadError::unreadable("The file \"" + file.filename().string() +
                                                             "\" couldn't be read: " + bytes.error().message())};
    }
    return decodeBytes(*bytes);
}

LayoutStore::LayoutStore(fs::path directory, std::shared_ptr<Executor> executor, MainQueue& main, const Clock& clock)
    : directory_(std::move(directory)), clock_(clock), background_(std::move(executor), main) {}

LayoutStore::~LayoutStore() { background_.end(); }

std::vector<fs::path> LayoutStore::backups() const {
    std::vector<std::string> names;
    std::error_code error;
    for (fs::directory_iterator it(backupsDirectory(), error), end; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        if (name.size() >= 10 && name.starts_with("layout-") && name.ends_with(".json")) names.push_back(name);
    }
    std::sort(names.begin(), names.end());  // UTF-8 byte order is code-point order
    std::vector<fs::path> paths;
    paths.reserve(names.size());
    for (const auto& name : names) paths.push_back(backupsDirectory() / name);
    return paths;
}

std::string LayoutStoreDetail::backupName(Clock::WallTime time, int counter) {
    const auto sinceEpoch = time.time_since_epoch();
    auto seconds = std::chrono::duration_cast<std::chrono::seconds>(sinceEpoch);
    auto millis = std::chrono::duration_cast<std::chrono::milliseconds>(sinceEpoch - seconds).count();
    if (millis < 0) {  // before 1970: borrow a second so the milliseconds stay positive
        seconds -= std::chrono::seconds(1);
        millis += 1000;
    }
    const std::time_t raw = static_cast<std::time_t>(seconds.count());
    std::tm utc{};
    gmtime_r(&raw, &utc);
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "layout-%04d%02d%02d-%02d%02d%02d-%03d-%04d.json", utc.tm_year + 1900,
                  utc.tm_mon + 1, utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, static_cast<int>(millis), counter);
    return buffer;
}

LayoutStore::LoadResult LayoutStore::loadSync() const {
    std::error_code error;
    if (!fs::exists(fs::symlink_status(fileURL(), error)) && !fs::exists(fileURL(), error)) {
        return std::optional<LayoutDocument>{};
    }
    auto result = LayoutStoreDetail::decodeFile(fileURL());
    if (!result) {
        auto failure = result.error();
        if (failure.kind == LoadError::Case::unreadable) {
            // The first save moves the file into the rotating backups, which lose it ten saves
            // later: the user's only record of the arrangement is kept aside for good.
            if (const auto kept = AtomicFile::copyReplacing(fileURL(), damagedFile())) {
                failure.keepFailure = kept.message();
            } else {
                failure.keptAs = damagedFile();
            }
        }
        return Unexpected{std::move(failure)};
    }
    return std::optional<LayoutDocument>(std::move(result).value());
}

std::optional<LayoutDocument> LayoutStore::newestUsableBackupSync() const {
    const auto files = backups();
    for (auto it = files.rbegin(); it != files.rend(); ++it) {
        auto result = LayoutStoreDetail::decodeFile(*it);
        if (result) return std::move(result).value();
    }
    return std::nullopt;
}

std::error_code LayoutStore::backUpCurrentFile() {
    std::error_code error;
    fs::create_directories(backupsDirectory(), error);
    if (error) return error;

    // Room first, so that there are never more than ten, even when the copy is cut short.
    const auto files = backups();
    if (files.size() >= backupLimit) {
        for (std::size_t i = 0; i + backupLimit <= files.size(); ++i) {
            std::error_code ignored;  // a surplus backup that cannot go simply stays
            fs::remove(files[i], ignored);
        }
    }
    const auto target = backupsDirectory() / LayoutStoreDetail::backupName(clock_.wallNow(), nextBackupCounter());
    return AtomicFile::copy(fileURL(), target);
}

std::error_code LayoutStore::write(const LayoutDocument& document, std::uint64_t sequence) {
    std::lock_guard lock(writeLock_);
    if (sequence < writtenSequence_) return {};  // a newer document is already on disk

    std::error_code error;
    fs::create_directories(directory_, error);
    if (error) return error;
    // A layout file that links to the user's own layout stays a link, and that file is the one
    // replaced; any other link is replaced itself. Something that is no file at all fails
    // below, once the backup has been tried.
    const auto resolved = AtomicFile::throughLinks(fileURL(), isLayout, maximumFileSize);
    const auto file = resolved ? std::optional(*resolved) : std::optional(fileURL());
    // What saves cut short by a crash left behind; writes still running hold theirs.
    AtomicFile::removeStaleTemporaries(file->parent_path(), file->filename().string() + "-");
    AtomicFile::removeStaleTemporaries(backupsDirectory(), "layout-");

    const std::string bytes = LayoutJSON::encode(document);
    if (fs::exists(*file, error)) {
        auto current = FileReader::read(*file, maximumFileSize);
        if (current && *current == bytes) {
            writtenSequence_ = sequence;
            return {};
        }
        if (auto backupError = backUpCurrentFile()) return backupError;
    }
    if (auto writeError = AtomicFile::write(*file, bytes)) return writeError;
    writtenSequence_ = sequence;
    return {};
}

void LayoutStore::load(std::function<void(LoadResult)> done) {
    background_.run([this] { return loadSync(); }, std::move(done));
}

void LayoutStore::newestUsableBackup(std::function<void(std::optional<LayoutDocument>)> done) {
    background_.run([this] { return newestUsableBackupSync(); }, std::move(done));
}

void LayoutStore::save(LayoutDocument document, Completion done) {
    const auto sequence = nextSequence_.fetch_add(1);
    background_.run([this, document = std::move(document), sequence] { return write(document, sequence); },
                    std::move(done));
}

std::error_code LayoutStore::saveNow(const LayoutDocument& document) {
    return write(document, nextSequence_.fetch_add(1));
}

void LayoutStore::exportDocument(LayoutDocument document, fs::path to, Completion done) {
    background_.run(
        [document = std::move(document), to = std::move(to)]() -> std::error_code {
            // A chosen file that links to another layout of the user's is written through.
            const auto file = AtomicFile::throughLinks(to, isLayout, maximumFileSize);
            if (!file) return file.error();
            return AtomicFile::write(*file, LayoutJSON::encode(document));
        },
        std::move(done));
}

void LayoutStore::read(fs::path from, std::function<void(ReadResult)> done) {
    background_.run([from = std::move(from)] { return LayoutStoreDetail::decodeFile(from); }, std::move(done));
}

}  // namespace kestrane
