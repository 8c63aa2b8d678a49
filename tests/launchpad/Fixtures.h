/*
 * Builds the input that launchpad tests read: bookmark blobs in memory and SQLite databases on
 * disk. BookmarkBuilder appends to one growing data area and returns offsets into it, so strings
 * and numbers must be written before the arrays and tables that refer to them, and the finished
 * bytes are taken last. LaunchpadDatabase makes its file and four tables on construction; its
 * helpers then add rows through short-lived prepared statements on the shared connection. SQL
 * errors surface as exceptions, so a broken fixture stops a test instead of feeding it half a
 * database.
 */
#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kestrane::test {

// Writes bookmark data the way the old system stored them: a 48-byte header, then a data
// area whose first word is the offset of the first table of contents.
class BookmarkBuilder {
public:
    static constexpr std::uint32_t stringType = 0x0101;
    static constexpr std::uint32_t arrayType = 0x0601;
    static constexpr std::uint32_t numberType = 0x0304;
    static constexpr std::uint32_t pathKey = 0x1004;
    static constexpr std::uint32_t fileIDsKey = 0x1005;

    // Reserves the first word, which finish fills in later. The first item therefore starts at
    // offset 4, and offset 0 never names an item or a table.
    BookmarkBuilder() { word(0); }

    // Writes the payload length, the type, then the payload, and returns the offset of the length
    // word. The length leaves out the padding: "abc" is recorded as 3 but takes 4 + 4 + 3 + 1 = 12
    // bytes, so the next item starts on a multiple of four again.
    std::uint32_t item(std::uint32_t type, std::string_view payload) {
        const auto offset = size();
        word(static_cast<std::uint32_t>(payload.size()));
        word(type);
        data_.append(payload);
        while (data_.size() % 4 != 0) data_.push_back('\0');
        return offset;
    }
    std::uint32_t string(std::string_view text) { return item(stringType, text); }
    // The payload is the offsets themselves, four bytes each, so three elements give a length of
    // 12.
    std::uint32_t array(const std::vector<std::uint32_t>& offsets, std::uint32_t type = arrayType) {
        std::string packed;
        for (const auto offset : offsets) append(packed, offset);
        return item(type, packed);
    }
    // The first word counts what follows the first three words: next, count and 12 bytes per
    // entry, so two entries give 8 + 24 = 32. A given count replaces the real number of entries,
    // which lets a caller write a table whose count disagrees with its size.
    std::uint32_t table(const std::vector<std::pair<std::uint32_t, std::uint32_t>>& entries, std::uint32_t next = 0,
                        std::optional<std::uint32_t> count = std::nullopt) {
        const auto offset = size();
        word(static_cast<std::uint32_t>(8 + entries.size() * 12));
        word(0xFFFFFFFE);
        word(1);
        word(next);
        word(count.value_or(static_cast<std::uint32_t>(entries.size())));
        for (const auto& [key, value] : entries) {
            word(key);
            word(value);
            word(0);
        }
        return offset;
    }
    // Offsets are relative to the data area and leave out the 48-byte header. The current size is
    // where the next item will start.
    std::uint32_t size() const { return static_cast<std::uint32_t>(data_.size()); }
    // Rewrites a word of the data area (for links that point back, say).
    void patch(std::uint32_t offset, std::uint32_t value) {
        // The four bytes must already exist, since indexing neither grows the string nor checks
        // the range.
        for (int i = 0; i < 4; ++i)
            data_[offset + static_cast<std::uint32_t>(i)] = static_cast<char>((value >> (8 * i)) & 0xFF);
    }

    // Needs the offset that table returned. The total length in the second word includes the
    // header: a data area of 100 bytes gives 148.
    std::string finish(std::uint32_t firstTable) {
        patch(0, firstTable);
        std::string bytes = "book";
        append(bytes, static_cast<std::uint32_t>(48 + data_.size()));
        append(bytes, 0x10040000);
        append(bytes, 48);
        // Four words, 16 bytes, are written so far. Zeros fill the rest so that the data area
        // starts exactly at 48.
        bytes.resize(48, '\0');
        return bytes + data_;
    }

    // A complete bookmark for an absolute path, with file ids before the path as real ones have.
    static std::string forPath(const std::filesystem::path& path) {
        BookmarkBuilder builder;
        std::vector<std::uint32_t> components;
        // relative_path drops the leading slash, so "/a/b" gives the components "a" and "b".
        for (const auto& part : path.relative_path()) components.push_back(builder.string(part.string()));
        const auto ids = builder.array({builder.item(numberType, std::string(8, '\x01'))});
        const auto list = builder.array(components);
        return builder.finish(builder.table({{fileIDsKey, ids}, {pathKey, list}}));
    }

    static void append(std::string& out, std::uint32_t value) {
        // Low byte first on every host: 0x01020304 becomes 04 03 02 01.
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
    }

private:
    void word(std::uint32_t value) { append(data_, value); }

    std::string data_;
};

// A database laid out like the old launcher's: dbinfo, items, apps and groups.
class LaunchpadDatabase {
public:
    // The tables are created unconditionally, so the path must not already hold a database with
    // them.
    explicit LaunchpadDatabase(const std::filesystem::path& path, bool writeAheadLog = false) {
        std::filesystem::create_directories(path.parent_path());
        if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
            throw std::runtime_error("cannot create fixture database");
        }
        exec("PRAGMA synchronous=OFF");  // fixtures need no durability, only speed
        if (writeAheadLog) {
            // No automatic checkpoints: new rows stay in the log until the connection closes.
            exec("PRAGMA journal_mode=WAL");
            exec("PRAGMA wal_autocheckpoint=0");
        }
        // VARCHAR gives the column text affinity: a number 7 inserted as the value is stored as
        // the text '7'.
        exec("CREATE TABLE dbinfo (key VARCHAR, value VARCHAR)");
        exec(
            "CREATE TABLE items (rowid INTEGER PRIMARY KEY ASC, uuid VARCHAR, flags INTEGER, type INTEGER, "
            "parent_id INTEGER NOT NULL, ordering INTEGER)");
        // Nothing ties item_id to items or makes it unique, so an item can have no app row or
        // several.
        exec("CREATE TABLE apps (item_id INTEGER, title VARCHAR, bundleid VARCHAR, storeid VARCHAR, bookmark BLOB)");
        exec("CREATE TABLE groups (item_id INTEGER, category_id INTEGER, title VARCHAR)");
    }
    ~LaunchpadDatabase() { close(); }
    LaunchpadDatabase(const LaunchpadDatabase&) = delete;
    LaunchpadDatabase& operator=(const LaunchpadDatabase&) = delete;

    // Can be called twice, because the pointer is cleared. In write-ahead mode, closing the last
    // connection also moves the log into the main file.
    void close() {
        if (db_ != nullptr) sqlite3_close(db_);
        db_ = nullptr;
    }

    void exec(const std::string& sql) {
        char* message = nullptr;
        if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
            // The text is copied first because SQLite owns the message, which has to be freed
            // before the throw.
            const std::string text = message != nullptr ? message : "?";
            sqlite3_free(message);
            throw std::runtime_error("fixture SQL failed: " + text);
        }
    }

    void root(const std::optional<std::string>& value) {
        Insert insert(db_, "INSERT INTO dbinfo (key, value) VALUES ('launchpad_root', ?1)");
        insert.text(1, value);
        insert.run();
    }
    // Writes only the items row, so a type that normally has a row in apps or groups can be left
    // without one. An empty uuid becomes "ITEM-" and the id, such as ITEM-12.
    void item(std::int64_t id, std::int64_t type, std::int64_t parent, std::int64_t ordering, std::string uuid = {}) {
        Insert insert(
            db_, "INSERT INTO items (rowid, uuid, flags, type, parent_id, ordering) VALUES (?1, ?2, 0, ?3, ?4, ?5)");
        sqlite3_bind_int64(insert.get(), 1, id);
        insert.text(2, uuid.empty() ? "ITEM-" + std::to_string(id) : uuid);
        sqlite3_bind_int64(insert.get(), 3, type);
        sqlite3_bind_int64(insert.get(), 4, parent);
        sqlite3_bind_int64(insert.get(), 5, ordering);
        insert.run();
    }
    void page(std::int64_t id, std::int64_t parent, std::int64_t ordering, std::string uuid = {}) {
        item(id, 3, parent, ordering, std::move(uuid));
    }
    // A missing title is stored as NULL, which differs from an empty title.
    void folder(std::int64_t id, std::int64_t parent, std::int64_t ordering, const std::optional<std::string>& title) {
        item(id, 2, parent, ordering);
        Insert insert(db_, "INSERT INTO groups (item_id, category_id, title) VALUES (?1, 0, ?2)");
        sqlite3_bind_int64(insert.get(), 1, id);
        insert.text(2, title);
        insert.run();
    }
    // An app item with its app row.
    void app(std::int64_t id, std::int64_t parent, std::int64_t ordering, const std::optional<std::string>& bundleID,
             const std::optional<std::string>& bookmark = std::nullopt) {
        item(id, 4, parent, ordering);
        appRow(id, bundleID, bookmark);
    }
    // Separate from app so that a second row can be added for an item that already has one.
    void appRow(std::int64_t id, const std::optional<std::string>& bundleID,
                const std::optional<std::string>& bookmark = std::nullopt) {
        Insert insert(db_,
                      "INSERT INTO apps (item_id, title, bundleid, storeid, bookmark) VALUES (?1, ?2, ?3, NULL, ?4)");
        sqlite3_bind_int64(insert.get(), 1, id);
        insert.text(2, "App " + std::to_string(id));
        insert.text(3, bundleID);
        // A present but empty bookmark is stored as a zero-length blob; a missing one stays NULL.
        if (bookmark) {
            sqlite3_bind_blob(insert.get(), 4, bookmark->data(), static_cast<int>(bookmark->size()), SQLITE_TRANSIENT);
        }
        insert.run();
    }

private:
    // Owns one prepared statement and finalizes it when the helper returns or throws. That has to
    // happen before close, since sqlite3_close refuses to close while statements are outstanding.
    class Insert {
    public:
        Insert(sqlite3* db, const char* sql) {
            if (sqlite3_prepare_v2(db, sql, -1, &statement_, nullptr) != SQLITE_OK) {
                throw std::runtime_error(sqlite3_errmsg(db));
            }
        }
        ~Insert() { sqlite3_finalize(statement_); }
        Insert(const Insert&) = delete;
        Insert& operator=(const Insert&) = delete;
        sqlite3_stmt* get() const { return statement_; }
        // A parameter left unbound is NULL, which is how a missing value gets stored.
        // SQLITE_TRANSIENT makes SQLite copy the bytes, needed because callers pass temporaries
        // that are gone before run. The bytes go in unchecked, so text that is not UTF-8 can be
        // stored too.
        void text(int index, const std::optional<std::string>& value) {
            if (value)
                sqlite3_bind_text(statement_, index, value->data(), static_cast<int>(value->size()), SQLITE_TRANSIENT);
        }
        void run() {
            if (sqlite3_step(statement_) != SQLITE_DONE) throw std::runtime_error("fixture insert failed");
        }

    private:
        sqlite3_stmt* statement_ = nullptr;
    };

    sqlite3* db_ = nullptr;
};

}  // namespace kestrane::test
