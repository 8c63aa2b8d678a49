#pragma once

#include "KestraneCore/layout/LayoutDocument.h"
#include "foundation/Background.h"
#include "foundation/Clock.h"
#include "foundation/Executor.h"
#include "foundation/Expected.h"

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

namespace kestrane {

// Keeps the layout in "layout.json" with up to ten backups of earlier versions in "Backups".
// A serial service: its operations run one at a time on its executor and report on the main
// queue; `saveNow` alone runs on the calling thread (used while quitting). Released, it waits
// for the operation running at that moment; those not yet started never run nor answer, so a
// caller that wants an operation done keeps the store until it has answered.
class LayoutStore {
public:
    struct LoadError {
        enum class Case { newerSchema, unreadable };
        Case kind = Case::unreadable;
        std::int64_t version = 0;  // newerSchema: the file's "schemaVersion"
        std::string message;       // unreadable: why
        // unreadable, from `load`: where the file's bytes were kept for the user to mend, or
        // why they could not be kept there.
        std::filesystem::path keptAs;
        std::string keepFailure;

        static LoadError newerSchema(std::int64_t version) { return {Case::newerSchema, version, {}, {}, {}}; }
        static LoadError unreadable(std::string message) { return {Case::unreadable, 0, std::move(message), {}, {}}; }
        friend bool operator==(const LoadError&, const LoadError&) = default;
    };

    using LoadResult = Expected<std::optional<LayoutDocument>, LoadError>;
    using ReadResult = Expected<LayoutDocument, LoadError>;
    using Completion = std::function<void(std::error_code)>;

    static constexpr std::size_t backupLimit = 10;
    // A layout of 5,000 apps is about 1 MB; anything far larger is not one of ours.
    static constexpr std::size_t maximumFileSize = 8 * 1024 * 1024;

    LayoutStore(std::filesystem::path directory, std::shared_ptr<Executor> executor, MainQueue& main,
                const Clock& clock);
    ~LayoutStore();
    LayoutStore(const LayoutStore&) = delete;
    LayoutStore& operator=(const LayoutStore&) = delete;

    const std::filesystem::path& directory() const { return directory_; }
    std::filesystem::path fileURL() const { return directory_ / "layout.json"; }
    std::filesystem::path backupsDirectory() const { return directory_ / "Backups"; }
    // A copy of the last layout file found unreadable. The backups rotate; this copy stays
    // until another unreadable file takes its place, so the user can always mend it by hand.
    std::filesystem::path damagedFile() const { return directory_ / "layout.json.damaged"; }
    // The backup files, oldest first.
    std::vector<std::filesystem::path> backups() const;

    // An unreadable file is copied to `damagedFile` before anything can replace it.
    void load(std::function<void(LoadResult)> done);
    void newestUsableBackup(std::function<void(std::optional<LayoutDocument>)> done);
    void save(LayoutDocument document, Completion done = {});
    std::error_code saveNow(const LayoutDocument& document);
    void exportDocument(LayoutDocument document, std::filesystem::path to, Completion done = {});
    void read(std::filesystem::path from, std::function<void(ReadResult)> done);

private:
    // The work behind the operations above, on the executor.
    LoadResult loadSync() const;
    std::optional<LayoutDocument> newestUsableBackupSync() const;

    std::error_code write(const LayoutDocument& document, std::uint64_t sequence);
    std::error_code backUpCurrentFile();

    std::filesystem::path directory_;
    const Clock& clock_;

    // Saves on the executor and `saveNow` on the main thread take this lock, and a save
    // that was asked for before the last written one is dropped: the newest always wins.
    std::mutex writeLock_;
    std::atomic<std::uint64_t> nextSequence_{1};
    std::uint64_t writtenSequence_ = 0;

    Background background_;
};

}  // namespace kestrane
