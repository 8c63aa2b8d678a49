#pragma once

#include "foundation/Executor.h"

#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// The desktop's Trash, laid out as GIO and the file managers keep it: items are moved, never copied,
// into the home Trash when they lie on its file system, else into the Trash of their own
// volume. Every item's information file is written before the item moves, so nothing in a
// Trash lacks the path it came from, and no move ever replaces an item trashed before.
namespace kestrane::Trash {

// Who a file was when it was listed: the entry itself (a link not followed) and its folder.
// Beyond the device and inode, which a new file may take over once the old one is gone, its
// kind and when it was made (where the file system records that; else when it last changed).
struct Identity {
    dev_t device = 0;
    ino_t inode = 0;
    dev_t folderDevice = 0;
    ino_t folderInode = 0;
    mode_t type = 0;                   // the S_IFMT bits
    std::optional<std::int64_t> born;  // nanoseconds since the epoch
    std::int64_t changed = 0;          // nanoseconds since the epoch
    friend bool operator==(const Identity&, const Identity&) = default;
};

// The identity of what is at `path` now; absent when nothing is.
std::optional<Identity> identify(const std::filesystem::path& path);

// Why an entry must not go to the Trash whatever the Trash: it is a mount point, or a file
// system is mounted somewhere inside it (emptying the Trash would delete that file system's
// files), or, for a folder, the table of mounts cannot be read to know; or it lies on the
// system's root file system apart from the home Trash's, whose "/.Trash-$uid" GIO refuses and
// no file manager shows.
struct Obstacle {
    enum class Kind { mountPoint, mountInside, mountsUnknown, systemRoot };
    Kind kind = Kind::mountPoint;
    std::string mountPoint;  // the mount found
    std::string why;         // in English, for the log
};

struct Item {
    std::filesystem::path path;  // absolute, bytes as listed
    // When given, the move refuses an entry that is no longer this one (swapped for a link or
    // another file since it was listed).
    std::optional<Identity> identity;
    // The items after it belong to it: when it cannot be moved, they stay too.
    bool required = false;
};

struct Failure {
    // What stood in the way, for a text in the user's language.
    enum class Kind {
        system,            // `error` says it
        notMovable,        // not a path that can be moved
        inTrash,           // in the Trash already
        changed,           // not the entry listed any more (changed or swapped)
        mounted,           // a file system is mounted at or inside it: `obstacle`
        noTrash,           // no Trash that is safe to use for it
        otherFileSystem,   // its Trash is on another file system (it would be copied)
        informationFile,   // its information file could not be written: `error` says why
        tooManyNames,      // its Trash holds too many items of its name
        unreadableRecord,  // the record of an interrupted request cannot be read
        withFailedItem,    // it belongs to an item that could not be moved
    };
    std::filesystem::path path;
    int error = 0;       // errno, or 0 for a refusal of ours
    std::string reason;  // for the log, in English
    Kind kind = Kind::system;
    std::optional<Obstacle::Kind> obstacle;
};

struct Moved {
    std::filesystem::path path;     // where it was
    std::filesystem::path trashed;  // where it is now, in a Trash's "files"
};

struct Result {
    std::vector<Moved> moved;                   // in the order asked
    std::vector<std::filesystem::path> inside;  // asked too, but went with a folder above them
    std::vector<Failure> failures;
};

// What the moves depend on beyond the file system; tests change them.
struct Environment {
    std::filesystem::path homeTrash;  // $XDG_DATA_HOME/Trash
    uid_t user = 0;
    // The mount points of this process; read from the kernel's table when absent.
    std::optional<std::vector<std::string>> mountPoints;
    std::function<std::chrono::system_clock::time_point()> now = std::chrono::system_clock::now;
    // Lines for the log ("…: MUST NOT use it" for an unsafe volume Trash).
    std::function<void(const std::string&)> log;
    // Runs between the last look at an entry (at its real path) and its move: where tests
    // swap it.
    std::function<void(const std::filesystem::path&)> beforeMove;
    // When set, the record of the request kept there while it runs (see `finishInterrupted`),
    // under this label (the app's name).
    std::filesystem::path journal;
    std::string label;

    // This user's: the home Trash by the XDG rules; absent without a home folder.
    static std::optional<Environment> current();
};

// What stands in the way of an entry (absent when nothing does, or nothing is there). Without
// an environment the Trash it would go to is not judged.
std::optional<Obstacle> obstacle(const std::filesystem::path& path,
                                 const std::optional<Environment>& environment = std::nullopt);

// Moves each item to the Trash, the outermost of nested items once. A failed item stops no
// other. Nothing is made in a Trash before the item is known to be able to go there; an item
// that turns out, once moved, not to be the one listed (swapped meanwhile) is put back and
// fails. Information files that lost their item (a move cut short) are swept from each Trash
// used, once older than a minute. Blocks: run it on a worker.
Result move(const std::vector<Item>& items, const Environment& environment);

// A request cut short (the program killed or crashed during its moves), as the next start
// found its record.
struct Interrupted {
    std::string label;
    // The first required item (the app) was still where it was: nothing was moved for it then,
    // and nothing is now; the user can start again.
    bool requiredStayed = false;
    // What finishing did: the items still there and still who they were listed as moved now;
    // those gone went before the interruption.
    Result result;
};

// Finishes the request whose record lies at `journal`, if there is one, and removes the
// record. A record that cannot be read is removed and reported as a failure.
std::optional<Interrupted> finishInterrupted(const std::filesystem::path& journal, const Environment& environment);

// One request: moves the items on `worker` and hands the result to `done` there.
void request(std::vector<Item> items, Environment environment, Executor& worker, std::function<void(Result)> done);

// The "Path" value of an information file: every byte but letters, digits, "-_.~/" as "%XX".
std::string percentEncoded(std::string_view bytes);

// The names tried in a Trash for an item named `name`, the `attempt`-th one (from 1): the name
// itself, then "name.2.ext", "name.3.ext", … as GIO numbers them, each shortened at a
// character boundary, keeping its extension, so that its information file's name fits 255
// bytes.
std::string candidateName(const std::string& name, int attempt);

}  // namespace kestrane::Trash
