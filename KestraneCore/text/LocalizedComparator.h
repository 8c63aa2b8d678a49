#pragma once

#include <memory>
#include <string>
#include <string_view>

#include <unicode/coll.h>

namespace kestrane {

// The comparison that file browsers sort names by: the locale's collation, case and width
// ignored at first, runs of digits by value ("App 2" before "App 10"), then case and width
// break ties, so that only canonically equal texts compare the same.
class LocalizedComparator {
public:
    // An empty locale means the process's default locale.
    explicit LocalizedComparator(const std::string& locale = "");
    ~LocalizedComparator();
    LocalizedComparator(const LocalizedComparator& other);
    LocalizedComparator& operator=(const LocalizedComparator& other);

    // Negative, zero or positive.
    int compare(std::string_view a, std::string_view b) const;
    bool less(std::string_view a, std::string_view b) const { return compare(a, b) < 0; }

    // Bytes whose plain order is the order of `compare`, for sorting many texts without
    // running the collator on every pair.
    std::string key(std::string_view text) const;

    const std::string& locale() const { return locale_; }

private:
    std::string locale_;
    std::unique_ptr<icu::Collator> collator_;
};

}  // namespace kestrane
