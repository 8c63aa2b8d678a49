/*
 * Maps a domain name to one property-list file in a folder and moves whole dictionaries between
 * the two. Reading and writing both go through fileOf, so the same names and folders are refused
 * on either path. A write is encode followed by writeEncoded: the limits are checked on the
 * finished values and bytes before the disk is touched, so an oversized dictionary does not even
 * create the folder. No state is kept between calls.
 */
#include "foundation/PreferenceDomain.h"

#include "foundation/AtomicFile.h"
#include "foundation/FileReader.h"
#include "foundation/StandardFolders.h"
#include "foundation/Text.h"

#include <cerrno>

namespace kestrane::PreferenceDomain {

std::filesystem::path defaultDirectory() {
    const auto config = StandardFolders::configHome();
    return config ? *config / "kestrane" : std::filesystem::path();
}

Expected<std::filesystem::path, std::error_code> fileOf(const std::filesystem::path& directory,
                                                        std::string_view domain) {
    // An empty path is not absolute, so what defaultDirectory returns without a configuration
    // folder ends here too.
    if (!directory.is_absolute()) return Unexpected{std::make_error_code(std::errc::no_such_file_or_directory)};
    if (domain.empty() || domain.front() == '.' || domain.find('/') != std::string_view::npos ||
        domain.find('\0') != std::string_view::npos || !Text::isValidUtf8(domain)) {
        return Unexpected{std::make_error_code(std::errc::invalid_argument)};
    }
    // The suffix is joined on as text, because replace_extension would turn "com.apple.dock" into
    // "com.apple.plist".
    return directory / (std::string(domain) + ".plist");
}

Expected<PropertyList::Dictionary, std::error_code> read(const std::filesystem::path& directory,
                                                         std::string_view domain) {
    auto file = fileOf(directory, domain);
    if (!file) return Unexpected{file.error()};
    auto bytes = FileReader::read(*file, maximumFileSize);
    if (!bytes) {
        // Only a missing file counts as an empty domain; other failures are passed on, so that
        // unreadable settings are not mistaken for absent ones.
        if (bytes.error() == std::errc::no_such_file_or_directory) return PropertyList::Dictionary{};
        return Unexpected{bytes.error()};
    }
    auto list = PropertyList::parse(*bytes, maximumValues);
    if (!list || list->dictionary() == nullptr) {
        return Unexpected{std::make_error_code(std::errc::illegal_byte_sequence)};
    }
    return *list->dictionary();
}

Expected<std::string, std::error_code> encode(const PropertyList::Dictionary& values) {
    const PropertyList list(values);
    // The dictionary itself counts as one and each plain entry as two, so 49,999 plain entries
    // (99,999) pass and 50,000 (100,001) do not.
    if (list.nodeCount() > maximumValues) return Unexpected{std::make_error_code(std::errc::file_too_large)};
    std::string xml = list.xml();
    if (xml.size() > maximumFileSize) return Unexpected{std::make_error_code(std::errc::file_too_large)};
    return xml;
}

std::error_code write(const std::filesystem::path& directory, std::string_view domain,
                      const PropertyList::Dictionary& values) {
    auto xml = encode(values);
    if (!xml) return xml.error();
    return writeEncoded(directory, domain, *xml);
}

std::error_code writeEncoded(const std::filesystem::path& directory, std::string_view domain, std::string_view xml) {
    auto file = fileOf(directory, domain);
    if (!file) return file.error();
    std::error_code error;
    std::filesystem::create_directories(directory, error);
    if (error) return error;
    // A domain file that links to the user's own settings file stays a link, and that file is
    // the one replaced; any other link is replaced itself.
    const auto isDomain = [](std::string_view bytes) {
        const auto list = PropertyList::parse(bytes, maximumValues);
        return list && list->dictionary() != nullptr;
    };
    const auto target = AtomicFile::throughLinks(*file, isDomain, maximumFileSize);
    if (!target) return target.error();
    // Temporaries are looked for beside the target, which can lie outside `directory` when a link
    // was followed.
    AtomicFile::removeStaleTemporaries(target->parent_path(), target->filename().string() + "-");
    return AtomicFile::write(*target, xml);
}

}  // namespace kestrane::PreferenceDomain
