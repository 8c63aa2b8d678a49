#pragma once

#include <QString>

#include <optional>
#include <string>
#include <string_view>

namespace kestrane {

// The few uniform type identifiers Kestrane meets: the app categories that apps declare
// ("public.app-category.games"; a desktop entry's main category maps to one). Each has the
// localized name the user knows it by, which names a new folder.
class UniformType {
public:
    // The type with this identifier (letter case ignored, as for every type identifier); absent
    // for an identifier that names no known type.
    static std::optional<UniformType> fromIdentifier(std::string_view identifier);

    // The identifier as the type spells it.
    std::string_view identifier() const { return identifier_; }
    // Its name in the interface language ("Games", "Graphics & Design").
    QString localizedDescription() const;

    friend bool operator==(const UniformType&, const UniformType&) = default;

private:
    explicit UniformType(std::string_view identifier) : identifier_(identifier) {}
    std::string_view identifier_;  // one of the table's own strings
};

}  // namespace kestrane
