#pragma once

#include "foundation/Expected.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kestrane {

// The favourite apps of the desktop's dock, where a desktop keeps them in a documented place:
// GNOME Shell's "favorite-apps" of the schema "org.gnome.shell" (its dash and Dash to Dock show
// them), a list of desktop-file IDs read and written through GSettings. GNOME Shell follows
// the setting by itself: nothing needs restarting after a write. Main thread only.
class DockFavorites {
public:
    struct Failure {
        enum class Kind {
            unusable,   // the schema's key is missing, of another type or has no place
            notStored,  // settings are kept in memory only on this system
            locked,     // the key may not be written
            notKept,    // the store did not take or keep the list
        };
        Kind kind = Kind::unusable;
        // For the log, in English.
        std::string reason;
        friend bool operator==(const Failure&, const Failure&) = default;
    };

    static constexpr const char* schema = "org.gnome.shell";
    static constexpr const char* key = "favorite-apps";

    // GNOME Shell's favourites through the default GSettings (dconf on a GNOME desktop); null
    // when the schema is not installed, so this desktop keeps no such list.
    static std::shared_ptr<DockFavorites> gnome();
    // The same over the compiled schemas of one folder, with the values in a key file, or, with
    // no file, in memory only (which counts as not stored); null without the schema. For tests.
    static std::shared_ptr<DockFavorites> gnome(const std::filesystem::path& schemaDirectory,
                                                const std::optional<std::filesystem::path>& keyfile);

    virtual ~DockFavorites() = default;

    // How the log and alerts name the list: "GNOME Shell's favourites".
    virtual std::string name() const = 0;
    // The desktop-file IDs in the dock's order. Fails when the key is missing or of another
    // type, or when settings are not stored anywhere (GSettings fell back to memory): a list
    // read there would be a default, not the user's.
    virtual Expected<std::vector<std::string>, Failure> read() const = 0;
    // Replaces the list and waits until it has been handed to the settings store. Fails for the
    // reasons of `read`, or when the key is locked.
    virtual std::optional<Failure> write(const std::vector<std::string>& favorites) const = 0;
};

}  // namespace kestrane
