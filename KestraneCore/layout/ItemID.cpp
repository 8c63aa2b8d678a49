/*
 * Reads an id's variant as one kind or the other, giving an absent result on a mismatch, and
 * hashes it.
 */
#include "KestraneCore/layout/ItemID.h"

#include "foundation/Text.h"

namespace kestrane {

std::optional<AppIdentity> ItemID::appIdentity() const {
    if (const auto* identity = std::get_if<AppIdentity>(&value)) return *identity;
    return std::nullopt;
}

std::optional<Uuid> ItemID::folderID() const {
    if (const auto* id = std::get_if<Uuid>(&value)) return *id;
    return std::nullopt;
}

std::size_t ItemID::hash() const {
    // The kind's index, 0 or 1, gives an app and a folder different seeds even where their own
    // hashes agree.
    std::size_t seed = value.index();
    if (const auto* identity = std::get_if<AppIdentity>(&value)) {
        Text::combine(seed, identity->hash());
    } else {
        Text::combine(seed, std::get<Uuid>(value).hash());
    }
    return seed;
}

}  // namespace kestrane
