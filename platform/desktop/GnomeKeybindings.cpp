/*
 * Stores, reads and removes custom keyboard shortcuts in GNOME's GSettings, and finds which
 * existing binding already uses a key combination. A shortcut lives in two places that have to
 * agree: its path in one shared list, and its name, command and binding under that path. Writing
 * fills the path before listing it, and removing unlists it before clearing it. Objects are made
 * only when the needed schemas and the list key are found, and settings are then opened afresh for
 * each operation from the kept schema source and backend. Conflicts are judged on parsed
 * accelerators, so different spellings of one combination match.
 */
#include "desktop/GnomeKeybindings.h"

// GIO's headers name a struct member `signals`, which Qt defines as a keyword: no Qt here.
#define G_SETTINGS_ENABLE_BACKEND
#include <gio/gio.h>
#include <gio/gsettingsbackend.h>
#include <xkbcommon/xkbcommon.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <utility>

namespace kestrane {

namespace {

// Sole owner of one reference or allocation, released through `Unref`. The constructor adopts what
// it is given without adding a reference, so a borrowed pointer needs a reference of its own
// first.
template <class T, void (*Unref)(T*)>
class Owned {
public:
    Owned() = default;
    explicit Owned(T* adopted) : pointer_(adopted) {}
    Owned(const Owned&) = delete;
    Owned& operator=(const Owned&) = delete;
    Owned(Owned&& other) noexcept : pointer_(std::exchange(other.pointer_, nullptr)) {}
    // Swapping hands the old pointer to `other`, whose destructor releases it; moving an object
    // onto itself changes nothing.
    Owned& operator=(Owned&& other) noexcept {
        std::swap(pointer_, other.pointer_);
        return *this;
    }
    ~Owned() {
        if (pointer_ != nullptr) Unref(pointer_);
    }
    T* get() const { return pointer_; }
    explicit operator bool() const { return pointer_ != nullptr; }

private:
    T* pointer_ = nullptr;
};

// `g_object_unref` takes an untyped pointer and so does not fit the `Unref(T*)` parameter; the
// typed template below bridges the two.
void unrefGObject(gpointer object) { g_object_unref(object); }
template <class T>
void unrefObjectOf(T* object) {
    unrefGObject(object);
}
void freeStrv(gchar** strings) { g_strfreev(strings); }

using OwnedSchema = Owned<GSettingsSchema, g_settings_schema_unref>;
using OwnedSchemaKey = Owned<GSettingsSchemaKey, g_settings_schema_key_unref>;
using OwnedSource = Owned<GSettingsSchemaSource, g_settings_schema_source_unref>;
using OwnedBackend = Owned<GSettingsBackend, unrefObjectOf<GSettingsBackend>>;
using OwnedSettings = Owned<GSettings, unrefObjectOf<GSettings>>;
using OwnedVariant = Owned<GVariant, g_variant_unref>;
using OwnedStrv = Owned<gchar*, freeStrv>;

// The lists of the desktop's own bindings, besides the media keys.
constexpr std::array<const char*, 4> bindingSchemas{"org.gnome.desktop.wm.keybindings", "org.gnome.shell.keybindings",
                                                    "org.gnome.mutter.keybindings",
                                                    "org.gnome.mutter.wayland.keybindings"};

// Accepts a single string as well as a list, and gives an empty result for null or another type,
// so `holder` can pass the value of whatever key it meets.
std::vector<std::string> stringsOf(GVariant* value) {
    std::vector<std::string> strings;
    if (value == nullptr) return strings;
    if (g_variant_is_of_type(value, G_VARIANT_TYPE_STRING)) {
        strings.emplace_back(g_variant_get_string(value, nullptr));
    } else if (g_variant_is_of_type(value, G_VARIANT_TYPE_STRING_ARRAY)) {
        gsize count = 0;
        const gchar** items = g_variant_get_strv(value, &count);
        for (gsize i = 0; i < count; ++i) strings.emplace_back(items[i]);
        // Only the array itself is freed: its strings belong to the variant and were copied above.
        g_free(static_cast<gpointer>(items));
    }
    return strings;
}

// The sizes are compared first because `std::equal` reads as many characters from `b` as `a` has.
// Only ASCII letters are folded, whatever the locale.
bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [](char x, char y) { return g_ascii_tolower(x) == g_ascii_tolower(y); });
}

// Different spellings share a bit: "ctrl", "control" and "primary" all give 4, so they compare
// equal after parsing. "meta" has a bit apart from "alt" (0x800 against 8), so those two never
// match each other. An unknown name gives nothing, which makes `parse` reject the whole binding.
std::optional<std::uint32_t> modifierNamed(std::string_view name) {
    struct Name {
        const char* text;
        std::uint32_t bit;
    };
    static constexpr std::array names{
        Name{"shift", 1},    Name{"shft", 1},     Name{"control", 4},    Name{"ctrl", 4},
        Name{"ctl", 4},      Name{"primary", 4},  Name{"alt", 8},        Name{"mod1", 8},
        Name{"super", 64},   Name{"mod4", 64},    Name{"mod2", 0x100},   Name{"mod3", 0x200},
        Name{"mod5", 0x400}, Name{"meta", 0x800}, Name{"hyper", 0x1000}, Name{"release", 0x2000},
    };
    for (const Name& candidate : names)
        if (equalsIgnoringCase(name, candidate.text)) return candidate.bit;
    return std::nullopt;
}

class GSettingsKeybindings final : public GnomeKeybindings {
public:
    GSettingsKeybindings(OwnedSource source, OwnedBackend backend)
        : source_(std::move(source)), backend_(std::move(backend)) {}

    // The list decides whether an entry exists: values found under a path that is not listed are
    // ignored. The comparison is of whole paths, including the closing slash that `path` adds.
    std::optional<Entry> entry(std::string_view id) const override {
        const std::string where = path(id);
        OwnedSettings list = settings(listSchema);
        if (!list) return std::nullopt;
        OwnedStrv paths(g_settings_get_strv(list.get(), listKey));
        bool listed = false;
        for (gchar** item = paths.get(); item != nullptr && *item != nullptr; ++item) listed |= where == *item;
        if (!listed) return std::nullopt;
        OwnedSettings settings = entrySettings(where);
        if (!settings) return std::nullopt;
        return Entry{text(settings.get(), "name"), text(settings.get(), "command"), text(settings.get(), "binding")};
    }

    // Returns nothing on success, otherwise the problem in words. The storage and lock checks come
    // before the first write, so those failures leave the settings untouched.
    std::optional<std::string> set(std::string_view id, const Entry& entry) override {
        const std::string where = path(id);
        OwnedSettings list = settings(listSchema);
        OwnedSettings settings = entrySettings(where);
        if (!list || !settings) return std::string("the schemas of GNOME's custom keybindings cannot be opened");
        if (auto problem = storedSomewhere()) return problem;
        if (!g_settings_is_writable(list.get(), listKey)) return std::string("the custom keybindings are locked");
        // The values go in before the path is listed, so whoever follows the list finds a complete
        // entry. The chain stops at the first refused write, and values written before it stay.
        const bool written = g_settings_set_string(settings.get(), "name", entry.name.c_str()) &&
                             g_settings_set_string(settings.get(), "command", entry.command.c_str()) &&
                             g_settings_set_string(settings.get(), "binding", entry.binding.c_str());
        if (!written) return "the custom keybinding " + where + " is locked";
        std::vector<std::string> paths = listed(list.get());
        // Setting an existing entry again only updates its values; its path keeps its position and
        // is not listed twice.
        if (std::find(paths.begin(), paths.end(), where) == paths.end()) {
            paths.push_back(where);
            if (!setList(list.get(), paths))
                return std::string("the list of custom keybindings did not take the entry");
        }
        // GSettings may hand writes on asynchronously; this waits until the pending ones have been
        // passed on, which matters if the process ends soon after.
        g_settings_sync();
        return std::nullopt;
    }

    // Works in the opposite order to `set`: the path leaves the list first, so a refused list
    // change returns with the entry's values still intact. Removing an entry that is not listed
    // counts as success.
    std::optional<std::string> remove(std::string_view id) override {
        const std::string where = path(id);
        OwnedSettings list = settings(listSchema);
        OwnedSettings settings = entrySettings(where);
        if (!list || !settings) return std::string("the schemas of GNOME's custom keybindings cannot be opened");
        std::vector<std::string> paths = listed(list.get());
        // Moves the paths to keep to the front, dropping every duplicate of `where`. If nothing
        // matched, the list is not written at all.
        const auto end = std::remove(paths.begin(), paths.end(), where);
        if (end != paths.end()) {
            paths.erase(end, paths.end());
            if (!setList(list.get(), paths))
                return std::string("the list of custom keybindings did not let the entry go");
        }
        // Resetting drops the stored values, so the schema's defaults apply again at this path.
        for (const char* key : {"name", "command", "binding"}) g_settings_reset(settings.get(), key);
        g_settings_sync();
        return std::nullopt;
    }

    // Names the first binding equal to the wanted one, or gives nothing when none is found or
    // `binding` cannot be parsed. The desktop's schemas are searched first and yield "schema key";
    // custom entries follow and yield their name. `own` holds the caller's IDs, which do not count
    // as conflicts.
    std::optional<std::string> holder(std::string_view binding, const std::vector<std::string>& own) const override {
        const std::optional<Accelerator> wanted = parse(binding);
        if (!wanted) return std::nullopt;
        // `wanted` has a value here, so text that does not parse, such as an empty binding, never
        // equals it.
        auto same = [&](const std::string& other) { return parse(other) == wanted; };
        std::vector<const char*> schemas{listSchema};
        schemas.insert(schemas.end(), bindingSchemas.begin(), bindingSchemas.end());
        for (const char* id : schemas) {
            // A schema that is not installed is skipped and the search goes on with the rest.
            OwnedSchema schema(g_settings_schema_source_lookup(source_.get(), id, TRUE));
            if (!schema) continue;
            OwnedSettings settings = this->settings(id);
            if (!settings) continue;
            OwnedStrv keys(g_settings_schema_list_keys(schema.get()));
            for (gchar** key = keys.get(); key != nullptr && *key != nullptr; ++key) {
                // This key holds the paths of custom entries rather than bindings; those entries
                // are checked after this loop.
                if (std::strcmp(id, listSchema) == 0 && std::strcmp(*key, listKey) == 0) continue;
                OwnedVariant value(g_settings_get_value(settings.get(), *key));
                for (const std::string& other : stringsOf(value.get()))
                    if (same(other)) return std::string(id) + " " + *key;
            }
        }
        OwnedSettings list = settings(listSchema);
        if (!list) return std::nullopt;
        for (const std::string& where : listed(list.get())) {
            bool ours = false;
            for (const std::string& id : own) ours |= where == path(id);
            if (ours) continue;
            OwnedSettings entry = entrySettings(where);
            if (entry && same(text(entry.get(), "binding"))) {
                const std::string name = text(entry.get(), "name");
                // An entry without a name is reported by its path, so a conflict never comes back
                // as an empty string.
                return name.empty() ? where : name;
            }
        }
        return std::nullopt;
    }

private:
    // For schemas with a fixed path. The result is empty when the schema is missing or
    // relocatable, so callers have to test it before use.
    OwnedSettings settings(const char* id) const {
        OwnedSchema schema(g_settings_schema_source_lookup(source_.get(), id, TRUE));
        // A relocatable schema has no place of its own: GSettings would abort on it.
        if (!schema || g_settings_schema_get_path(schema.get()) == nullptr) return {};
        return OwnedSettings(g_settings_new_full(schema.get(), backend_.get(), nullptr));
    }

    // Opens the relocatable entry schema at `where`. GSettings treats reading an unknown key as a
    // fatal programming error, so all three keys are checked for presence and string type first;
    // callers can then use `text` on them without further checks.
    OwnedSettings entrySettings(const std::string& where) const {
        OwnedSchema schema(g_settings_schema_source_lookup(source_.get(), entrySchema, TRUE));
        if (!schema) return {};
        for (const char* key : {"name", "command", "binding"}) {
            if (!g_settings_schema_has_key(schema.get(), key)) return {};
            OwnedSchemaKey schemaKey(g_settings_schema_get_key(schema.get(), key));
            if (!g_variant_type_equal(g_settings_schema_key_get_value_type(schemaKey.get()), G_VARIANT_TYPE_STRING))
                return {};
        }
        return OwnedSettings(g_settings_new_full(schema.get(), backend_.get(), where.c_str()));
    }

    static std::string text(GSettings* settings, const char* key) {
        gchar* value = g_settings_get_string(settings, key);
        std::string copy = value != nullptr ? value : "";
        g_free(value);
        return copy;
    }

    static std::vector<std::string> listed(GSettings* list) {
        OwnedVariant value(g_settings_get_value(list, listKey));
        return stringsOf(value.get());
    }

    // GSettings expects an array ending in null, hence the extra slot. The pointers borrow from
    // `paths`, which only has to live until the call returns. False means the key is not writable.
    static bool setList(GSettings* list, const std::vector<std::string>& paths) {
        std::vector<const gchar*> strings;
        strings.reserve(paths.size() + 1);
        for (const std::string& item : paths) strings.push_back(item.c_str());
        strings.push_back(nullptr);
        return g_settings_set_strv(list, listKey, strings.data());
    }

    // A binding kept in memory only would never reach the desktop's daemon.
    std::optional<std::string> storedSomewhere() const {
        OwnedBackend fallback;
        GSettingsBackend* backend = backend_.get();
        if (backend == nullptr) {
            fallback = OwnedBackend(g_settings_backend_get_default());
            backend = fallback.get();
        }
        const char* type = backend != nullptr ? G_OBJECT_TYPE_NAME(backend) : "none";
        // A memory backend is refused only when GSettings fell back to it by itself. With `open()`
        // on a system without a store, `backend_` is null and the default is the memory one, so
        // `set` fails; a memory backend passed in explicitly is accepted.
        if (backend == nullptr || std::strcmp(type, "GNullSettingsBackend") == 0 ||
            (backend_.get() == nullptr && std::strcmp(type, "GMemorySettingsBackend") == 0)) {
            return std::string("settings are not stored on this system (GSettings has no store but memory)");
        }
        return std::nullopt;
    }

    // Kept for the object's lifetime because schemas are looked up again on each opening of
    // settings.
    OwnedSource source_;
    // Null stands for GSettings' default backend.
    OwnedBackend backend_;
};

// Checks once what the class relies on later: both schemas and the list key. The lookups come
// before `source` is moved away.
std::unique_ptr<GnomeKeybindings> withSource(OwnedSource source, OwnedBackend backend) {
    OwnedSchema list(g_settings_schema_source_lookup(source.get(), GnomeKeybindings::listSchema, TRUE));
    OwnedSchema entry(g_settings_schema_source_lookup(source.get(), GnomeKeybindings::entrySchema, TRUE));
    if (!list || !entry || !g_settings_schema_has_key(list.get(), GnomeKeybindings::listKey)) return nullptr;
    return std::make_unique<GSettingsKeybindings>(std::move(source), std::move(backend));
}

}  // namespace

// Turns text into modifier bits and a keysym that can be compared. "<Ctrl><Alt>T" adds the bits 4
// and 8 to give 12, and leaves "T", which becomes the keysym of "t"; "<primary><mod1>t" gives the
// same result. The order and repetition of modifiers make no difference.
std::optional<GnomeKeybindings::Accelerator> GnomeKeybindings::parse(std::string_view binding) {
    Accelerator accelerator;
    while (!binding.empty() && binding.front() == '<') {
        const std::size_t close = binding.find('>');
        if (close == std::string_view::npos) return std::nullopt;
        // For "<Ctrl>" `close` is 5, so this takes the 4 characters between the brackets. An empty
        // "<>" matches no name and is rejected.
        const std::optional<std::uint32_t> bit = modifierNamed(binding.substr(1, close - 1));
        if (!bit) return std::nullopt;
        accelerator.modifiers |= *bit;
        binding.remove_prefix(close + 1);
    }
    // Modifiers alone, such as "<Super>", leave no key and are not a binding here.
    if (binding.empty() || binding.size() > 64) return std::nullopt;
    // xkbcommon needs a null-terminated string, which a view does not guarantee.
    const std::string name(binding);
    xkb_keysym_t keysym = xkb_keysym_from_name(name.c_str(), XKB_KEYSYM_NO_FLAGS);
    // The exact spelling has priority; the second attempt accepts names such as "return" for
    // "Return".
    if (keysym == XKB_KEY_NoSymbol) keysym = xkb_keysym_from_name(name.c_str(), XKB_KEYSYM_CASE_INSENSITIVE);
    if (keysym == XKB_KEY_NoSymbol) return std::nullopt;
    accelerator.keysym = xkb_keysym_to_lower(keysym);
    return accelerator;
}

// GSettings requires a path to begin and end with a slash, and the list is searched for exactly
// this string.
std::string GnomeKeybindings::path(std::string_view id) { return std::string(entryFolder) + std::string(id) + "/"; }

std::unique_ptr<GnomeKeybindings> GnomeKeybindings::open() {
    GSettingsSchemaSource* source = g_settings_schema_source_get_default();  // not a new reference
    if (source == nullptr) return nullptr;
    // The default source is borrowed, so a reference is added for `OwnedSource` to release.
    return withSource(OwnedSource(g_settings_schema_source_ref(source)), OwnedBackend());
}

std::unique_ptr<GnomeKeybindings> GnomeKeybindings::open(const std::filesystem::path& schemaDirectory,
                                                         const std::optional<std::filesystem::path>& keyfile) {
    GError* error = nullptr;
    // No parent source is given, so lookups stay within this folder and do not reach the system's
    // schemas.
    OwnedSource source(g_settings_schema_source_new_from_directory(schemaDirectory.c_str(), nullptr, FALSE, &error));
    if (error != nullptr) g_error_free(error);
    if (!source) return nullptr;
    // With "/" as root the key file covers every settings path; without a file the values last
    // only as long as the memory backend.
    OwnedBackend backend(keyfile ? g_keyfile_settings_backend_new(keyfile->c_str(), "/", nullptr)
                                 : g_memory_settings_backend_new());
    return withSource(std::move(source), std::move(backend));
}

}  // namespace kestrane
