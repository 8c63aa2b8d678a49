#pragma once

#include <optional>
#include <string>
#include <vector>

namespace kestrane {

// The desktop's menu categories as the app-category identifiers that name a new folder.
namespace DesktopCategories {

// The identifier of the first main category among `categories` ("Categories" of an entry, in
// order); absent when none of them is a main category.
std::optional<std::string> categoryUTI(const std::vector<std::string>& categories);

}  // namespace DesktopCategories

}  // namespace kestrane
