/*
 * Orders texts by ICU collation and settles ties by their canonical form, either pair by pair or
 * through precomputed byte keys. Both ways use the same collator and the same tie-break, so a
 * change to one needs the same change in the other. Without a collator, both fall back to the
 * canonical bytes alone.
 */
#include "KestraneCore/text/LocalizedComparator.h"

#include "foundation/Text.h"

#include <unicode/coll.h>
#include <unicode/locid.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace kestrane {

namespace {

std::unique_ptr<icu::Collator> makeCollator(const std::string& locale) {
    UErrorCode status = U_ZERO_ERROR;
    const icu::Locale where = locale.empty() ? icu::Locale::getDefault() : icu::Locale::createFromName(locale.c_str());
    std::unique_ptr<icu::Collator> collator(icu::Collator::createInstance(where, status));
    if (U_FAILURE(status) || !collator) {
        // A failed status makes later ICU calls return at once, so it is cleared before the root
        // collator is tried and again before each attribute. An attribute that cannot be set
        // therefore does not stop the next one.
        status = U_ZERO_ERROR;
        collator.reset(icu::Collator::createInstance(icu::Locale::getRoot(), status));
    }
    if (collator) {
        status = U_ZERO_ERROR;
        collator->setAttribute(UCOL_NUMERIC_COLLATION, UCOL_ON, status);
        status = U_ZERO_ERROR;
        collator->setAttribute(UCOL_STRENGTH, UCOL_TERTIARY, status);
        status = U_ZERO_ERROR;
        // Normalization makes composed and decomposed spellings of the same text collate alike.
        collator->setAttribute(UCOL_NORMALIZATION_MODE, UCOL_ON, status);
    }
    return collator;
}

// ICU replaces ill-formed UTF-8 with U+FFFD, so different broken inputs can look equal to the
// collator and reach the tie-break.
icu::UnicodeString unicode(std::string_view text) {
    return icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<std::int32_t>(text.size())));
}

}  // namespace

LocalizedComparator::LocalizedComparator(const std::string& locale)
    : locale_(locale), collator_(makeCollator(locale)) {}

LocalizedComparator::~LocalizedComparator() = default;

// A collator has a single owner, so a copy gets its own clone; a missing one stays missing.
LocalizedComparator::LocalizedComparator(const LocalizedComparator& other)
    : locale_(other.locale_), collator_(other.collator_ ? other.collator_->clone() : nullptr) {}

LocalizedComparator& LocalizedComparator::operator=(const LocalizedComparator& other) {
    if (this != &other) {
        locale_ = other.locale_;
        collator_.reset(other.collator_ ? other.collator_->clone() : nullptr);
    }
    return *this;
}

int LocalizedComparator::compare(std::string_view a, std::string_view b) const {
    if (collator_) {
        UErrorCode status = U_ZERO_ERROR;
        const UCollationResult result = collator_->compare(unicode(a), unicode(b), status);
        // An ICU error is treated like a tie, and the canonical forms decide.
        if (U_SUCCESS(status) && result != UCOL_EQUAL) return result == UCOL_LESS ? -1 : 1;
    }
    // The collator ignores some characters entirely; texts that still differ get a fixed order.
    if (Text::equal(a, b)) return 0;
    const std::string ca = Text::canonical(a);
    const std::string cb = Text::canonical(b);
    return ca < cb ? -1 : (ca > cb ? 1 : 0);
}

std::string LocalizedComparator::key(std::string_view text) const {
    std::string out;
    if (collator_) {
        const icu::UnicodeString source = unicode(text);
        std::vector<std::uint8_t> buffer(64);
        std::int32_t length = collator_->getSortKey(source, buffer.data(), static_cast<std::int32_t>(buffer.size()));
        // getSortKey returns the length it needs even when the buffer is too small. A key of 100
        // bytes does not fit the first 64, so the buffer grows to 100 and the call is repeated.
        if (length > static_cast<std::int32_t>(buffer.size())) {
            buffer.resize(static_cast<std::size_t>(length));
            length = collator_->getSortKey(source, buffer.data(), length);
        }
        // The sort key ends in its only zero byte, so what follows only breaks ties.
        out.assign(buffer.begin(), buffer.begin() + std::max(length, 0));
    }
    // With no collator or no sort key, the zero is added here, so the canonical text still starts
    // after a separator.
    if (out.empty() || out.back() != '\0') out.push_back('\0');
    out += Text::canonical(text);
    return out;
}

}  // namespace kestrane
