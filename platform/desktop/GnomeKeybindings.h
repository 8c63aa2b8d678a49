#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kestrane {

// GNOME's custom keybindings, the desktop's own way for an app to have a key of its own in a
// Wayland session: gsd-media-keys runs an entry's command when its binding is pressed. The
// entries are places of the relocatable schema "…media-keys.custom-keybinding" (name, command,
// binding such as "<Control><Alt>l") listed by path in "custom-keybindings" of
// "org.gnome.settings-daemon.plugins.media-keys". An owner keeps its entries under paths of
// its own and never touches the others. Main thread only.
class GnomeKeybindings {
public:
    static constexpr const char* listSchema = "org.gnome.settings-daemon.plugins.media-keys";
    static constexpr const char* entrySchema = "org.gnome.settings-daemon.plugins.media-keys.custom-keybinding";
    static constexpr const char* listKey = "custom-keybindings";
    static constexpr const char* entryFolder = "/org/gnome/settings-daemon/plugins/media-keys/custom-keybindings/";

    struct Entry {
        std::string name;
        std::string command;
        std::string binding;
        bool operator==(const Entry&) const = default;
    };

    // A binding as the desktop compares them: its modifiers (X's bits: Shift 1, Control 4,
    // Alt 8, Super 64, other modifiers above 0xff) and its key symbol, lower case.
    struct Accelerator {
        std::uint32_t modifiers = 0;
        std::uint32_t keysym = 0;
        bool operator==(const Accelerator&) const = default;
    };
    // Parses "<Primary><Alt>L" the way GTK does; none for an empty or unreadable binding.
    static std::optional<Accelerator> parse(std::string_view binding);

    // Through the default GSettings (dconf on a GNOME desktop); null when the schemas are not
    // installed.
    static std::unique_ptr<GnomeKeybindings> open();
    // The same over the compiled schemas of one folder, with the values in a key file (or in
    // memory without one). For tests.
    static std::unique_ptr<GnomeKeybindings> open(const std::filesystem::path& schemaDirectory,
                                                  const std::optional<std::filesystem::path>& keyfile);

    virtual ~GnomeKeybindings() = default;

    // The full path of the entry `id` ("kestrane" → "…/custom-keybindings/kestrane/").
    static std::string path(std::string_view id);
    // The entry at `id`, when the list names it.
    virtual std::optional<Entry> entry(std::string_view id) const = 0;
    // Writes the entry and lists it once (after its values, so that the desktop never sees it
    // half made). An error text when it could not be stored.
    virtual std::optional<std::string> set(std::string_view id, const Entry& entry) = 0;
    // Takes the entry off the list and clears its values; nothing when it is not there.
    virtual std::optional<std::string> remove(std::string_view id) = 0;
    // What of the desktop's bindings already uses `binding` ("org.gnome.desktop.wm.keybindings
    // close", or a custom entry's name): the key lists of media keys, window manager, shell and
    // mutter, and the custom entries but the ids in `own`. None when it is free.
    virtual std::optional<std::string> holder(std::string_view binding, const std::vector<std::string>& own) const = 0;
};

}  // namespace kestrane
