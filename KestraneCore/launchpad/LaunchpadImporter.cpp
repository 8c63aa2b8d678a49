/*
 * Turns an old launcher database into a LayoutDocument without opening the original through
 * SQLite. importLayout copies the database and its side files to a scratch folder, opens the copy,
 * has lockDown refuse anything that would compute data while being read, and only then lets
 * readTree collect the rows. The resulting Tree links its tables by item id, and document() walks
 * it from the root through pages and folders. All statements share the connection's step budget,
 * and the first failure ends the import with no partial result.
 */
#include "KestraneCore/launchpad/LaunchpadImporter.h"
#include "KestraneCore/launchpad/LaunchpadImporter_p.h"

#include "KestraneCore/launchpad/BookmarkData.h"
#include "foundation/AtomicFile.h"
#include "foundation/ScratchFolder.h"
#include "foundation/StandardFolders.h"
#include "foundation/Text.h"
#include "foundation/Uuid.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <string_view>
#include <system_error>

namespace kestrane {

namespace fs = std::filesystem;

namespace {

using Failure = LaunchpadImporter::Failure;
using Item = LaunchpadImporter::Item;
using Tree = LaunchpadImporter::Tree;

// Fixed statement texts: nothing read from the database ever becomes part of a statement.
constexpr const char* rootStatement = "SELECT value FROM dbinfo WHERE key = 'launchpad_root'";
// The row readers fetch columns by position, so the order here must match the indexes used in
// readTree. The rowid is the id that parent_id and item_id refer to.
constexpr const char* itemsStatement = "SELECT rowid, uuid, type, parent_id, ordering FROM items";
constexpr const char* appsStatement = "SELECT item_id, title, bundleid, bookmark FROM apps";
constexpr const char* groupsStatement = "SELECT item_id, title FROM groups";
// Views standing in for the tables above, and columns of them that SQLite would compute
// while reading them. Views are looked for first, so that no view is ever compiled.
constexpr const char* viewsStatement =
    "SELECT name FROM sqlite_schema WHERE type = 'view' AND name COLLATE NOCASE IN ('dbinfo', 'items', 'apps', "
    "'groups')";
// In table_xinfo, hidden = 2 marks a generated column evaluated on read; a stored one has 3 and
// passes, since its value already lies in the file. NOCASE is needed because SQLite matches table
// names without regard to case, so a table named "Items" would also answer the items statement.
constexpr const char* computedColumnsStatement =
    "SELECT m.name, c.name FROM sqlite_schema AS m JOIN pragma_table_xinfo(m.name) AS c "
    "WHERE m.type = 'table' AND m.name COLLATE NOCASE IN ('dbinfo', 'items', 'apps', 'groups') AND c.hidden = 2";

constexpr std::string_view holdingPagePrefix = "HOLDINGPAGE";
constexpr std::string_view databaseRelativePath = "com.apple.dock.launchpad/db/db";

// A real arrangement has a few thousand rows at most. A crafted database (a view that never
// ends, say) must not be able to make the import eat all memory.
constexpr std::size_t maximumRows = 1'000'000;

// ---- Copying the user's files -------------------------------------------------------------

std::string describe(const std::error_code& error) { return error.message(); }

// ---- Reading the copy ---------------------------------------------------------------------

class Connection {
public:
    // Takes ownership of `db`. The budget is counted in whole checks of 100 steps: 250 steps give
    // 2 checks, and the third call of the handler stops the statement. It covers all statements
    // run on this connection together, not each one separately.
    Connection(sqlite3* db, std::uint64_t stepBudget) : db_(db), checksLeft_(stepBudget / stepsPerCheck) {
        sqlite3_progress_handler(db_, stepsPerCheck, &Connection::progress, this);
    }
    // SQLite keeps the address of this object for the progress handler, and the destructor closes
    // the handle, so a copy would close it twice.
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    // sqlite3_close refuses while statements are still open. eachRow finalizes its own before it
    // returns, so none is left by now.
    ~Connection() { sqlite3_close(db_); }

    sqlite3* get() const { return db_; }
    std::string message() const {
        // A stop by the handler would otherwise show up as SQLite's plain "interrupted".
        if (exhausted_) return "The database takes more work to read than any arrangement could.";
        const char* text = sqlite3_errmsg(db_);
        return text != nullptr ? text : "unknown error";
    }

private:
    static constexpr int stepsPerCheck = 100;

    // The last guard against a database that keeps SQLite busy: stop after the budget.
    static int progress(void* context) {
        auto* self = static_cast<Connection*>(context);
        if (self->checksLeft_ == 0) {
            self->exhausted_ = true;
            // A nonzero result makes SQLite abort the running statement; eachRow then sees a step
            // that is neither a row nor done.
            return 1;
        }
        --self->checksLeft_;
        return 0;
    }

    sqlite3* db_;
    mutable std::uint64_t checksLeft_;  // changed by SQLite through the handler
    mutable bool exhausted_ = false;
};

class Statement {
public:
    Statement() = default;
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    // Finalizing null does nothing, so a statement whose preparation failed needs no special case.
    ~Statement() { sqlite3_finalize(statement_); }

    // For one preparation only: a second would overwrite the pointer and leave the first statement
    // open.
    sqlite3_stmt** out() { return &statement_; }
    sqlite3_stmt* get() const { return statement_; }

private:
    sqlite3_stmt* statement_ = nullptr;
};

// Text that is not UTF-8 counts as absent: it would otherwise reach the layout file.
std::optional<std::string> optionalText(sqlite3_stmt* statement, int column) {
    // The text is asked for before its length, because this call may convert the value to UTF-8
    // and the byte count must describe the converted form. Null stands for an SQL NULL.
    const auto* bytes = sqlite3_column_text(statement, column);
    if (bytes == nullptr) return std::nullopt;
    std::string value(reinterpret_cast<const char*>(bytes),
                      static_cast<std::size_t>(sqlite3_column_bytes(statement, column)));
    if (!Text::isValidUtf8(value)) return std::nullopt;
    return value;
}

// For columns where absent and empty mean the same: NULL and invalid UTF-8 both become an empty
// string.
std::string text(sqlite3_stmt* statement, int column) {
    return optionalText(statement, column).value_or(std::string());
}

// The view points into SQLite's own memory and lasts only until the next step, so it must be used
// up inside the row callback. NULL and a zero-length blob both give an empty view.
std::string_view blob(sqlite3_stmt* statement, int column) {
    const void* bytes = sqlite3_column_blob(statement, column);
    if (bytes == nullptr) return {};
    return std::string_view(static_cast<const char*>(bytes),
                            static_cast<std::size_t>(sqlite3_column_bytes(statement, column)));
}

// Prepares `sql`, hands every row to `row` and finalizes; a failure carries SQLite's message.
template <class OnRow>
std::optional<Failure> eachRow(const Connection& connection, const char* sql, OnRow row) {
    Statement statement;
    // Preparation can succeed and still give no statement, when the text holds no SQL; that counts
    // as a failure too.
    if (sqlite3_prepare_v2(connection.get(), sql, -1, statement.out(), nullptr) != SQLITE_OK ||
        statement.get() == nullptr) {
        return Failure::unreadable(connection.message());
    }
    std::size_t rows = 0;
    for (;;) {
        const int step = sqlite3_step(statement.get());
        if (step == SQLITE_DONE) return std::nullopt;
        if (step != SQLITE_ROW) return Failure::unreadable(connection.message());
        // Counted per statement and before the row is handed over: row 1,000,000 still reaches the
        // callback, the next one ends the import.
        if (++rows > maximumRows)
            return Failure::unreadable("The database holds more rows than any arrangement could.");
        row(statement.get());
    }
}

// The copy is outside input: nothing stored in it may run while it is read. Views and
// triggers are off (a view in place of a table is refused by name), the schema cannot be
// changed, functions in the schema must be harmless, and the step budget stops the rest.
std::optional<Failure> lockDown(const Connection& connection) {
    struct Option {
        int verb;
        int value;
    };
    for (const Option option : {Option{SQLITE_DBCONFIG_ENABLE_VIEW, 0}, Option{SQLITE_DBCONFIG_ENABLE_TRIGGER, 0},
                                Option{SQLITE_DBCONFIG_DEFENSIVE, 1}, Option{SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0}}) {
        // SQLite writes the setting in force here. Starting at -1, which is neither 0 nor 1, a
        // value left untouched can't pass for success.
        int now = -1;
        if (sqlite3_db_config(connection.get(), option.verb, option.value, &now) != SQLITE_OK || now != option.value) {
            return Failure::unreadable("This SQLite cannot open a database so that nothing in it runs.");
        }
    }
    // SQLite refuses a view once views are off, but with a message about whatever the view
    // reads; name the view instead.
    std::optional<std::string> view;
    // The callback can't end the walk, so it keeps the first name and ignores the rest.
    if (auto failure = eachRow(connection, viewsStatement, [&](sqlite3_stmt* row) {
            if (!view) view = text(row, 0);
        })) {
        return failure;
    }
    if (view) return Failure::unreadable("\"" + *view + "\" is a view, where an arrangement has a table.");
    // A computed column runs its expression for every row read, and that expression may
    // take seconds or gigabytes: an arrangement has none.
    std::optional<std::string> computed;
    if (auto failure = eachRow(connection, computedColumnsStatement, [&](sqlite3_stmt* row) {
            if (!computed) computed = "\"" + text(row, 1) + "\" of \"" + text(row, 0) + "\"";
        })) {
        return failure;
    }
    if (computed) return Failure::unreadable("The column " + *computed + " is computed, which no arrangement's is.");
    return std::nullopt;
}

// Runs the four statements in turn and joins nothing in SQL; the rows meet later through their
// ids. Call it only after lockDown has succeeded on the same connection.
Expected<Tree, Failure> readTree(const Connection& connection) {
    Tree tree;

    // Only the first row counts, even if its value is unusable. If it is missing or not a number,
    // the root stays at the value a new Tree has.
    bool first = true;
    if (auto failure = eachRow(connection, rootStatement, [&](sqlite3_stmt* row) {
            if (!first) return;
            first = false;
            if (const auto value = optionalText(row, 0)) {
                if (const auto root = LaunchpadImporterDetail::parseRoot(*value)) tree.root = *root;
            }
        })) {
        return Unexpected{*failure};
    }

    if (auto failure = eachRow(connection, itemsStatement, [&](sqlite3_stmt* row) {
            Item item;
            // Integer columns that are NULL read as 0.
            item.id = sqlite3_column_int64(row, 0);
            item.uuid = text(row, 1);
            item.type = sqlite3_column_int64(row, 2);
            item.parent = sqlite3_column_int64(row, 3);
            item.ordering = sqlite3_column_int64(row, 4);
            tree.children[item.parent].push_back(std::move(item));
        })) {
        return Unexpected{*failure};
    }
    // Rows arrive in no promised order, so siblings are sorted here once and pages() and
    // document() rely on it. Equal orderings fall back to the id: ids 7, 9, 5 with orderings 2, 0,
    // 2 become 9, 5, 7.
    for (auto& [parent, items] : tree.children) {
        std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
            if (a.ordering != b.ordering) return a.ordering < b.ordering;
            return a.id < b.id;
        });
    }

    if (auto failure = eachRow(connection, appsStatement, [&](sqlite3_stmt* row) {
            LaunchpadImporter::App app;
            app.title = text(row, 1);
            app.bundleID = optionalText(row, 2);
            const auto bookmark = blob(row, 3);
            // resolve also checks that something exists at the path, so an app that has since been
            // moved or deleted gets no path and must be known by its bundle id.
            if (!bookmark.empty()) app.path = BookmarkData::resolve(bookmark);
            tree.apps.insert_or_assign(sqlite3_column_int64(row, 0), std::move(app));
        })) {
        return Unexpected{*failure};
    }

    if (auto failure = eachRow(connection, groupsStatement, [&](sqlite3_stmt* row) {
            auto title = text(row, 1);
            // An empty title isn't stored, which leaves the folder without a custom name in
            // document().
            if (!title.empty()) tree.folderTitles.insert_or_assign(sqlite3_column_int64(row, 0), std::move(title));
        })) {
        return Unexpected{*failure};
    }
    return tree;
}

}  // namespace

// Accepts one optional sign and then decimal digits only; spaces, an empty text, a lone sign or a
// number outside 64 bits give nothing.
std::optional<std::int64_t> LaunchpadImporterDetail::parseRoot(std::string_view value) {
    bool negative = false;
    if (!value.empty() && (value.front() == '+' || value.front() == '-')) {
        negative = value.front() == '-';
        value.remove_prefix(1);
    }
    if (value.empty()) return std::nullopt;
    // Accumulated as a negative number, which reaches INT64_MIN without overflowing.
    std::int64_t result = 0;
    constexpr auto lowest = std::numeric_limits<std::int64_t>::min();
    for (const char c : value) {
        if (c < '0' || c > '9') return std::nullopt;
        const int digit = c - '0';
        // Division rounds toward zero, which makes this the exact limit for result * 10 - digit.
        // With result at -922337203685477580, the digit 8 still fits and gives the lowest value,
        // while 9 is refused before it can overflow.
        if (result < (lowest + digit) / 10) return std::nullopt;
        result = result * 10 - digit;
    }
    if (!negative) {
        // The lowest value has no positive counterpart, so 9223372036854775808 is refused without
        // a minus sign and accepted with one.
        if (result == lowest) return std::nullopt;
        result = -result;
    }
    return result;
}

// Serves the root and folders alike, as both hold their content in pages. The sorted order is
// kept, holding pages are left out, and an id without children gives an empty list.
std::vector<Item> LaunchpadImporter::Tree::pages(std::int64_t under) const {
    std::vector<Item> found;
    const auto children = this->children.find(under);
    if (children == this->children.end()) return found;
    for (const auto& item : children->second) {
        if (item.type == Item::pageType && !std::string_view(item.uuid).starts_with(holdingPagePrefix)) {
            found.push_back(item);
        }
    }
    return found;
}

// A bundle id is enough by itself: a missing path or one that isn't UTF-8 then becomes empty.
// Without a bundle id the path must be present and valid, or the app is dropped. The path needs
// its own check because bookmark reading doesn't test the encoding.
std::optional<AppIdentity> LaunchpadImporter::Tree::identity(const Item& item) const {
    const auto app = apps.find(item.id);
    if (app == apps.end()) return std::nullopt;
    if (app->second.bundleID && !app->second.bundleID->empty()) {
        const auto& path = app->second.path;
        return AppIdentity(app->second.bundleID, path && Text::isValidUtf8(*path) ? *path : std::string());
    }
    if (app->second.path && Text::isValidUtf8(*app->second.path)) return AppIdentity(std::nullopt, *app->second.path);
    return std::nullopt;
}

LayoutDocument LaunchpadImporter::Tree::document() const {
    // childrenOf returns a reference, so the empty list must outlive the call.
    static const std::vector<Item> none;
    const auto childrenOf = [this](std::int64_t id) -> const std::vector<Item>& {
        const auto found = children.find(id);
        return found == children.end() ? none : found->second;
    };

    std::vector<LayoutPage> result;
    for (const auto& page : pages(root)) {
        // Pages and folders get fresh random ids, so importing the same database twice gives
        // different ones. A page stays even when none of its items can be used.
        LayoutPage out{Uuid::random(), {}};
        for (const auto& child : childrenOf(page.id)) {
            if (child.type == Item::appType) {
                if (auto app = identity(child)) out.items.push_back(LayoutItem::app(std::move(*app)));
            } else if (child.type == Item::folderType) {
                LayoutFolder folder;
                folder.id = Uuid::random();
                if (const auto title = folderTitles.find(child.id); title != folderTitles.end()) {
                    folder.name = title->second;
                    folder.nameIsCustom = true;
                }
                // A folder's apps lie two levels down, under its pages. Anything there that isn't
                // an app is skipped, so folders don't nest and the walk has a fixed depth even if
                // parent ids form a loop.
                for (const auto& folderPage : pages(child.id)) {
                    std::vector<AppIdentity> apps;
                    for (const auto& member : childrenOf(folderPage.id)) {
                        if (member.type != Item::appType) continue;
                        if (auto app = identity(member)) apps.push_back(std::move(*app));
                    }
                    folder.pages.push_back(std::move(apps));
                }
                out.items.push_back(LayoutItem::folder(std::move(folder)));
            }
        }
        result.push_back(std::move(out));
    }
    return LayoutDocument(std::move(result), {}, {}, {});
}

// Only builds the path; whether a database is there is found out by importLayout, which reports
// notFound. Absent when there is no data folder.
std::optional<fs::path> LaunchpadImporter::defaultDatabaseURL() {
    const auto home = StandardFolders::dataHome();
    if (!home) return std::nullopt;
    return *home / "Kestrane" / "Darwin" / fs::path(databaseRelativePath);
}

Expected<LayoutDocument, Failure> LaunchpadImporterDetail::importLayout(const fs::path& from,
                                                                        std::uint64_t stepBudget) {
    std::error_code error;
    // A path that can't be examined also ends here, since exists then returns false.
    if (!fs::exists(from, error)) return Unexpected{Failure::notFound(from.string())};

    const fs::path temporary = fs::temp_directory_path(error);
    if (error) {
        return Unexpected{Failure::unreadable("The temporary folder couldn't be found: " + describe(error))};
    }
    const std::string folderName = "KestraneLaunchpadImport-" + Uuid::random().string();
    auto folder = ScratchFolder::create(temporary, folderName);
    if (!folder) {
        return Unexpected{
            Failure::unreadable("The folder \"" + folderName + "\" couldn't be created: " + describe(folder.error()))};
    }
    // From here on the folder goes away with `folder`, on every path out, after the
    // connection (declared later) has been closed.

    const fs::path copy = folder->path() / "db";
    // The -wal file can hold committed changes not yet in the main file, so leaving it out could
    // import an older arrangement. The copies become "db", "db-wal" and "db-shm" because SQLite
    // finds side files by the database's name. Only the main file is required.
    for (const char* suffix : {"", "-wal", "-shm"}) {
        const fs::path source = from.string() + suffix;
        if (*suffix != '\0' && !fs::exists(source, error)) continue;
        // Opened without blocking, so a FIFO planted under the database's name cannot stall the import.
        if (const auto failure = AtomicFile::copy(source, copy.string() + suffix)) {
            return Unexpected{Failure::unreadable("The file \"" + source.filename().string() +
                                                  "\" couldn't be copied: " + describe(failure))};
        }
    }

    sqlite3* handle = nullptr;
    // Writable because SQLite may have to recover the copied log; the writes touch only the copy.
    // Without the create flag, a missing file is an error rather than a new empty database.
    const int opened = sqlite3_open_v2(copy.c_str(), &handle, SQLITE_OPEN_READWRITE, nullptr);
    if (handle == nullptr) return Unexpected{Failure::unreadable("cannot open")};
    // Wrapped before `opened` is checked: SQLite usually gives a handle even when opening fails,
    // and it must be closed and holds the error message.
    const Connection connection(handle, stepBudget);
    if (opened != SQLITE_OK) return Unexpected{Failure::unreadable(connection.message())};
    if (auto failure = lockDown(connection)) return Unexpected{*failure};

    auto tree = readTree(connection);
    if (!tree) return Unexpected{tree.error()};
    auto document = tree->document();
    // A readable database whose apps all lack a usable identity, or lie outside the root's pages,
    // counts as empty instead of giving a blank layout.
    if (document.allApps().empty()) return Unexpected{Failure::empty()};
    return document;
}

Expected<LayoutDocument, Failure> LaunchpadImporter::importLayout(const fs::path& from) {
    return LaunchpadImporterDetail::importLayout(from, LaunchpadImporterDetail::stepBudget);
}

}  // namespace kestrane
