#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>

namespace kestrane {

// Names one app: its bundle identifier (when it has one) together with its bundle's path.
// The same identifier at another path, or the same path with another identifier, is
// another app. Texts compare by canonical equivalence.
struct AppIdentity {
    std::optional<std::string> bundleID;
    std::string path;

    AppIdentity() = default;
    AppIdentity(std::optional<std::string> bundleID, std::string path)
        : bundleID(std::move(bundleID)), path(std::move(path)) {}

    std::size_t hash() const;
    friend bool operator==(const AppIdentity& a, const AppIdentity& b);
};

}  // namespace kestrane

template <>
struct std::hash<kestrane::AppIdentity> {
    std::size_t operator()(const kestrane::AppIdentity& identity) const noexcept { return identity.hash(); }
};
