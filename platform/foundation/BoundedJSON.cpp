/*
 * Parses JSON in two passes: a cheap scan bounds nesting and value count without allocating, and
 * only text that passes reaches the real parser. The scan does not check syntax; malformed text is
 * left for the parser to reject. Both kinds of failure come back as a message, not an exception.
 */
#include "foundation/BoundedJSON.h"

namespace kestrane::BoundedJSON {

namespace {

// What the text would cost to parse, counted outside strings before the parser builds anything.
enum class Shape { fits, tooDeep, tooManyValues };

// `{"a":[1,2]}` counts 1 at the start, then one each for the brace, colon, bracket and comma: 5.
// An empty container counts one too many, so the limit errs on the strict side.
Shape measure(std::string_view bytes) {
    int depth = 0;
    std::size_t values = 1;  // every further value or key follows a bracket, a comma or a colon
    bool inString = false;
    bool escaped = false;
    for (const char c : bytes) {
        if (inString) {
            // The character after a backslash is skipped, so `\"` does not end the string.
            if (escaped) {
                escaped = false;
            } else if (c == '\\') {
                escaped = true;
            } else if (c == '"') {
                inString = false;
            }
            continue;
        }
        switch (c) {
        case '"':
            inString = true;
            break;
        case '[':
        case '{':
            // The 64th open bracket still passes; the 65th stops the scan.
            if (++depth > maximumDepth) return Shape::tooDeep;
            if (++values > maximumValues) return Shape::tooManyValues;
            break;
        case ']':
        case '}':
            --depth;
            break;
        case ',':
        case ':':
            if (++values > maximumValues) return Shape::tooManyValues;
            break;
        default:
            break;
        }
    }
    return Shape::fits;
}

}  // namespace

Expected<nlohmann::json, std::string> parse(std::string_view bytes) {
    switch (measure(bytes)) {
    case Shape::tooDeep:
        return Unexpected{std::string("the JSON nests deeper than a layout file can")};
    case Shape::tooManyValues:
        return Unexpected{std::string("the JSON holds more values than a layout file can")};
    case Shape::fits:
        break;
    }
    try {
        return nlohmann::json::parse(bytes.begin(), bytes.end());
    } catch (const nlohmann::json::exception& error) {
        return Unexpected{std::string("not valid JSON: ") + error.what()};
    }
}

}  // namespace kestrane::BoundedJSON
