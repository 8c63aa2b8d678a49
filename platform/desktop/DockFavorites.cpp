#include "desktop/DockFavorites.h"

// GIO's headers name a struct member `signals`, which Qt defines as a keyword: no Qt here.
#define G_SETTINGS_ENABLE_BACKEND
#include <gio/gio.h>
#include <gio/gsettingsbackend.h>

#include <cstring>
#include <utility>

namespace kestrane {

namespace {

// Owns one reference of a GObject (or of a schema, which counts its own).
template <class T, void (*Unref)(T*)>
class Ref {
public:
    Ref() = default;
    explicit Ref(T* adopted) : pointer_(adopted) {}
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    Ref(Ref&& other) noexcept : pointer_(std::exchange(other.pointer_, nullptr)) {}
    Ref& operator=(Ref&& other) noexcept {
        std::swap(pointer_, other.pointer_);
        return *this;
    }
    ~Ref() {
        if (pointer_ != nullptr) Unref(pointer_);
    }
    T* get() const { return pointer_; }
    explicit operator bool() const { return pointer_ != nullptr; }

private:
    T* pointer_ = nullptr;
};

void unrefObject(GObject* object) { g_object_unref(object); }
template <class T>
void unrefAs(T* object) {
    unrefObject(G_OBJECT(object));
}

using SchemaRef = Ref<GSettingsSchema, g_settings_schema_unref>;
using SchemaKeyRef = Ref<GSettingsSchemaKey, g_settings_schema_key_unref>;
using SourceRef = Ref<GSettingsSchemaSource, g_settings_schema_source_unref>;
using BackendRef = Ref<GSettingsBackend, unrefAs<GSettingsBackend>>;
using SettingsRef = Ref<GSettings, unrefAs<GSettings>>;
using VariantRef = Ref<GVariant, g_variant_unref>;

class GnomeFavorites final : public DockFavorites {
public:
    // `backend` null: GSettings' default, as the desktop's own apps use it.
    // `keyfile`: the file of a key-file backend, read afresh to check a write.
    GnomeFavorites(SchemaRef schema, BackendRef backend, std::optional<std::filesystem::path> keyfile = std::nullopt)
        : schema_(std::move(schema)), backend_(std::move(backend)), keyfile_(std::move(keyfile)) {}

    std::string name() const override { return "GNOME Shell's favourites"; }

    Expected<std::vector<std::string>, Failure> read() const override {
        SettingsRef settings;
        if (auto failure = open(settings)) return Unexpected{std::move(*failure)};
        VariantRef value(g_settings_get_value(settings.get(), key));
        std::vector<std::string> favorites;
        gsize count = 0;
        const gchar** strings = g_variant_get_strv(value.get(), &count);
        for (gsize i = 0; i < count; ++i) favorites.emplace_back(strings[i]);
        g_free(static_cast<gpointer>(strings));
        return favorites;
    }

    std::optional<Failure> write(const std::vector<std::string>& favorites) const override {
        SettingsRef settings;
        if (auto failure = open(settings)) return failure;
        if (!g_settings_is_writable(settings.get(), key)) {
            return Failure{Failure::Kind::locked, std::string(schema) + " " + key + " is locked"};
        }
        std::vector<const gchar*> strings;
        strings.reserve(favorites.size() + 1);
        for (const auto& id : favorites) strings.push_back(id.c_str());
        strings.push_back(nullptr);
        if (!g_settings_set_strv(settings.get(), key, strings.data())) {
            return Failure{Failure::Kind::notKept, std::string(schema) + " " + key + " did not take the list"};
        }
        // dconf writes through its service; wait until the write has left.
        g_settings_sync();
        // GSettings takes a list it then fails to store without a word (dconf's service could
        // not write, the key file's folder is not there): only what reads back was kept.
        if (stored() != favorites) {
            return Failure{Failure::Kind::notKept, std::string(schema) + " " + key +
                                                       " did not keep the list (the settings could not be stored)"};
        }
        return std::nullopt;
    }

private:
    // The list as the store now has it, read through a backend of its own, so that nothing
    // held in memory since the write answers for the store.
    std::optional<std::vector<std::string>> stored() const {
        GSettingsBackend* fresh = nullptr;
        if (keyfile_) {
            fresh = g_keyfile_settings_backend_new(keyfile_->c_str(), "/", nullptr);
        } else if (backend_) {
            fresh = G_SETTINGS_BACKEND(g_object_ref(backend_.get()));
        } else {
            fresh = g_settings_backend_get_default();  // a new reference
        }
        BackendRef backend(fresh);
        if (!backend) return std::nullopt;
        SettingsRef settings(g_settings_new_full(schema_.get(), backend.get(), nullptr));
        if (!settings) return std::nullopt;
        VariantRef value(g_settings_get_value(settings.get(), key));
        std::vector<std::string> favorites;
        gsize count = 0;
        const gchar** strings = g_variant_get_strv(value.get(), &count);
        for (gsize i = 0; i < count; ++i) favorites.emplace_back(strings[i]);
        g_free(static_cast<gpointer>(strings));
        return favorites;
    }

    // The settings object once the key is there with the type GNOME gives it, and values are
    // stored somewhere.
    std::optional<Failure> open(SettingsRef& settings) const {
        const std::string where = std::string(schema) + " " + key;
        if (!g_settings_schema_has_key(schema_.get(), key))
            return Failure{Failure::Kind::unusable, "the schema " + std::string(schema) + " has no key " + key};
        SchemaKeyRef schemaKey(g_settings_schema_get_key(schema_.get(), key));
        if (!g_variant_type_equal(g_settings_schema_key_get_value_type(schemaKey.get()), G_VARIANT_TYPE_STRING_ARRAY)) {
            return Failure{Failure::Kind::unusable, where + " is not a list of desktop-file IDs"};
        }
        // A relocatable schema has no place of its own; GSettings would abort on it.
        if (g_settings_schema_get_path(schema_.get()) == nullptr)
            return Failure{Failure::Kind::unusable, where + " has no fixed path"};
        BackendRef fallback;
        GSettingsBackend* backend = backend_.get();
        if (backend == nullptr) {
            fallback = BackendRef(g_settings_backend_get_default());
            backend = fallback.get();
        }
        const char* type = backend != nullptr ? G_OBJECT_TYPE_NAME(backend) : "none";
        if (backend == nullptr || std::strcmp(type, "GMemorySettingsBackend") == 0 ||
            std::strcmp(type, "GNullSettingsBackend") == 0) {
            return Failure{Failure::Kind::notStored,
                           "settings are not stored on this system (GSettings has no store but memory)"};
        }
        settings = SettingsRef(g_settings_new_full(schema_.get(), backend_.get(), nullptr));
        if (!settings) return Failure{Failure::Kind::unusable, where + " cannot be opened"};
        return std::nullopt;
    }

    SchemaRef schema_;
    BackendRef backend_;
    std::optional<std::filesystem::path> keyfile_;
};

}  // namespace

std::shared_ptr<DockFavorites> DockFavorites::gnome() {
    GSettingsSchemaSource* source = g_settings_schema_source_get_default();  // not a new reference
    if (source == nullptr) return nullptr;
    SchemaRef found(g_settings_schema_source_lookup(source, schema, TRUE));
    if (!found) return nullptr;
    return std::make_shared<GnomeFavorites>(std::move(found), BackendRef());
}

std::shared_ptr<DockFavorites> DockFavorites::gnome(const std::filesystem::path& schemaDirectory,
                                                    const std::optional<std::filesystem::path>& keyfile) {
    GError* error = nullptr;
    SourceRef source(g_settings_schema_source_new_from_directory(schemaDirectory.c_str(), nullptr, FALSE, &error));
    if (error != nullptr) g_error_free(error);
    if (!source) return nullptr;
    SchemaRef found(g_settings_schema_source_lookup(source.get(), schema, FALSE));
    if (!found) return nullptr;
    BackendRef backend(keyfile ? g_keyfile_settings_backend_new(keyfile->c_str(), "/", nullptr)
                               : g_memory_settings_backend_new());
    return std::make_shared<GnomeFavorites>(std::move(found), std::move(backend), keyfile);
}

}  // namespace kestrane
