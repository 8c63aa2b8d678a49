/*
 * Pins down the JSON form of layout documents in both directions: what LayoutJSON::decode accepts,
 * refuses and fills in, and which bytes LayoutJSON::encode writes. Several tests splice a small
 * fragment into an otherwise valid document, decode it, and check the resulting value or the path
 * named in the error. One reference document exists twice, as a fixture file and as
 * workedExample(), so that reader and writer are each held to it. The last test goes below the
 * layout level, to the limit that BoundedJSON sets on the number of values.
 */
#include "KestraneCore/layout/LayoutJSON.h"
#include "foundation/BoundedJSON.h"
#include "support/TemporaryDirectory.h"

#include <gtest/gtest.h>

using namespace kestrane;

namespace {

const AppIdentity calculator("com.apple.calculator", "/System/Applications/Calculator.app");
const AppIdentity terminal("com.apple.Terminal", "/System/Applications/Utilities/Terminal.app");
const AppIdentity monitor("com.apple.ActivityMonitor", "/System/Applications/Utilities/Activity Monitor.app");
const AppIdentity console("com.apple.Console", "/System/Applications/Utilities/Console.app");

// Dereferences the parse result unchecked, so pass only well-formed UUID literals.
Uuid uuid(const char* text) { return *Uuid::parse(text); }

// Must match the fixture file value for value, list order included, because it is compared with
// the decoded document and its encoding with the fixture's bytes. A change to either one needs the
// same change in the other.
LayoutDocument workedExample() {
    const Uuid folderID = uuid("9D6E2A7F-5C3B-4A8E-9F1D-6B2C7E4A8D5F");
    LayoutFolder folder{folderID, "Utilities", false, {{terminal, monitor}}};
    // The hidden place describes a spot that fits the pages below: calculator is item 0, the
    // folder item 1, and inside the folder index 1 falls between terminal at 0 and monitor.
    HiddenPlace place;
    place.app = console;
    place.previous = ItemID::app(calculator);
    place.index = 1;
    place.folder = folderID;
    place.previousInFolder = terminal;
    place.nextInFolder = monitor;
    place.indexInFolder = 1;
    return LayoutDocument({LayoutPage{uuid("3F2B8C1E-7A4D-4E9B-B6C2-1D5E8F0A9C3B"),
                                      {LayoutItem::app(calculator), LayoutItem::folder(folder)}}},
                          {console}, {place}, {RenamedApp{calculator, "Calc"}});
}

std::string fixture() { return test::readFile(std::string(KESTRANE_TEST_FIXTURES) + "/layout/worked-example.json"); }

// A minimal valid document with `pagesJSON` spliced in.
std::string documentWithPages(const std::string& pagesJSON, const std::string& rest = "") {
    // The text in rest lands after the pages value, so it must bring its own leading comma, as in
    // ', "hidden": []'.
    return R"({"schemaVersion": 1, "pages": )" + pagesJSON + rest + "}";
}

const std::string pageUuid = "3F2B8C1E-7A4D-4E9B-B6C2-1D5E8F0A9C3B";
const std::string appItem = R"({"type": "app", "app": {"path": "/A.app"}})";

}  // namespace

TEST(LayoutJSON, WorkedExampleReadsAndWritesBackByteIdentical) {
    const std::string bytes = fixture();
    auto document = LayoutJSON::decode(bytes);
    ASSERT_TRUE(document) << document.error();
    // Comparing with a hand-built value as well as with the bytes matters: a mistake that reader
    // and writer share would survive a plain round trip.
    EXPECT_EQ(*document, workedExample());
    EXPECT_EQ(LayoutJSON::encode(*document), bytes);
    EXPECT_EQ(LayoutJSON::encode(workedExample()), bytes);

    // Apps inside folders are listed at their folder's place, and the hidden console is left out.
    EXPECT_EQ(document->allApps(), (std::vector<AppIdentity>{calculator, terminal, monitor}));
    EXPECT_EQ(document->customName(calculator), "Calc");
    EXPECT_EQ(document->customName(terminal), std::nullopt);
}

TEST(LayoutJSON, MalformedDocumentsAreRejectedNamingWhereTheyFailed) {
    struct Case {
        std::string json;
        // Text that must occur somewhere in the error, often the path to the offending value with
        // indexes counted from zero.
        std::string where;
    };
    // Some rows turn on small differences. 1e3 is a whole number yet is refused for its notation,
    // 18446744073709551615 is 2^64 - 1 and fits only an unsigned 64-bit integer, and a null under
    // a required key counts as a missing key. The widget row puts a good app first, so the
    // reported index must be 1. The last row uses an ordinary literal because a raw one would keep
    // \xFF as text.
    const std::vector<Case> cases = {
        {"[]", "document: expected an object"},
        {R"({"pages": []})", "schemaVersion"},
        {R"({"schemaVersion": 1})", "\"pages\""},
        {R"({"schemaVersion": "1", "pages": []})", "schemaVersion: expected an integer"},
        {R"({"schemaVersion": 1.5, "pages": []})", "schemaVersion: expected an integer"},
        {R"({"schemaVersion": 1e3, "pages": []})", "schemaVersion: expected an integer"},
        {R"({"schemaVersion": 99999999999999999999, "pages": []})", "schemaVersion"},
        {R"({"schemaVersion": 18446744073709551615, "pages": []})", "outside the range"},
        {R"({"schemaVersion": 1, "pages": {}})", "pages: expected an array"},
        {documentWithPages(R"([{"id": "nope", "items": []}])"), "pages[0].id: \"nope\" is not a UUID"},
        {documentWithPages(R"([{"id": "3F2B8C1E7A4D4E9BB6C21D5E8F0A9C3B", "items": []}])"), "pages[0].id"},
        {documentWithPages(R"([{"id": ")" + pageUuid + R"("}])"), "pages[0]: the required key \"items\""},
        {documentWithPages(R"([{"id": ")" + pageUuid + R"(", "items": [)" + appItem + R"(, {"type": "widget"}]}])"),
         "pages[0].items[1].type: \"widget\" is not an item type"},
        {documentWithPages(R"([{"id": ")" + pageUuid + R"(", "items": [{"type": "folder"}]}])"),
         "pages[0].items[0]: the required key \"folder\""},
        {documentWithPages(R"([{"id": ")" + pageUuid +
                           R"(", "items": [{"type": "app", "app": {"bundleID": 7, "path": "/A.app"}}]}])"),
         "pages[0].items[0].app.bundleID: expected text"},
        {documentWithPages(R"([{"id": ")" + pageUuid + R"(", "items": [{"type": "app", "app": {"path": null}}]}])"),
         "pages[0].items[0].app: the required key \"path\""},
        {documentWithPages(R"([{"id": ")" + pageUuid + R"(", "items": [{"type": "folder", "folder": {"id": ")" +
                           pageUuid + R"(", "name": "F", "nameIsCustom": 1, "pages": []}}]}])"),
         "pages[0].items[0].folder.nameIsCustom: expected true or false"},
        {documentWithPages("[]", R"(, "hidden": [{"bundleID": "x"}])"), "hidden[0]: the required key \"path\""},
        {documentWithPages("[]", R"(, "hiddenPlaces": [{"app": {"path": "/A.app"}}])"),
         "hiddenPlaces[0]: the required key \"index\""},
        {documentWithPages("[]", R"(, "hiddenPlaces": [{"app": {"path": "/A.app"}, "index": 0, "next": {}}])"),
         "hiddenPlaces[0].next: the required key \"folder\""},
        {documentWithPages("[]", R"(, "renamed": [{"app": {"path": "/A.app"}, "name": null}])"),
         "renamed[0]: the required key \"name\""},
        {"", "not valid JSON"},
        {"{\"schemaVersion\": 1, \"pages\": [", "not valid JSON"},
        {"\x01\xFF\xFE garbage", "not valid JSON"},
        {std::string(100000, '[') + std::string(100000, ']'), "nests deeper"},
        {documentWithPages("[]", ", \"renamed\": [{\"app\": {\"path\": \"/A.app\"}, \"name\": \"\xFF\"}]"),
         "not valid JSON"},
    };
    for (const auto& c : cases) {
        auto result = LayoutJSON::decode(c.json);
        // Stops here if a case decodes, since there is no error to read then. The cut to 200
        // characters keeps the nested-bracket row, 200000 characters long, out of the log.
        ASSERT_FALSE(result) << c.json.substr(0, 200);
        EXPECT_NE(result.error().find(c.where), std::string::npos) << result.error() << "\n  wanted: " << c.where;
    }
}

TEST(LayoutJSON, LenientReadingAndWhatWritingBackDrops) {
    // Missing and null optional lists, unknown keys at every level, an item's second payload,
    // an item id with both keys, null optionals and lower-case UUIDs.
    const std::string lower = "3f2b8c1e-7a4d-4e9b-b6c2-1d5e8f0a9c3b";
    // In the first hidden place the app key wins and the folder value "junk" is not refused for
    // being no UUID; in the second the app is null, so the folder key is used.
    const std::string json =
        R"({"schemaVersion": 0, "extra": true, "hidden": null, "pages": [{"id": ")" + lower +
        R"(", "colour": 3, "items": [{"type": "app", "app": {"path": "/A.app", "x": 1}, "folder": 5}]}],
        "hiddenPlaces": [{"app": {"path": "/B.app"}, "index": 0, "previous": null,
                          "next": {"app": {"path": "/A.app"}, "folder": "junk"}, "indexInFolder": null},
                         {"app": {"path": "/C.app"}, "index": 2, "next": {"app": null, "folder": ")" +
        lower + R"("}}]})";
    auto document = LayoutJSON::decode(json);
    ASSERT_TRUE(document) << document.error();
    EXPECT_EQ(document->schemaVersion, 0);
    EXPECT_TRUE(document->hidden.empty());
    EXPECT_TRUE(document->renamed.empty());
    ASSERT_EQ(document->hiddenPlaces.size(), 2u);
    EXPECT_EQ(document->hiddenPlaces[0].previous, std::nullopt);
    EXPECT_EQ(document->hiddenPlaces[0].next, ItemID::app(AppIdentity(std::nullopt, "/A.app")));
    EXPECT_EQ(document->hiddenPlaces[1].next, ItemID::folder(*Uuid::parse(lower)));

    const std::string written = LayoutJSON::encode(*document);
    // Searching for "null" shows that absent optionals are left out, not written as null. The
    // folder key is looked for with its 5 because the second place's next rightly writes a folder
    // key.
    for (const char* gone : {"extra", "colour", "\"x\"", "junk", "null", "\"folder\": 5"}) {
        EXPECT_EQ(written.find(gone), std::string::npos) << gone;
    }
    EXPECT_NE(written.find("3F2B8C1E-7A4D-4E9B-B6C2-1D5E8F0A9C3B"), std::string::npos);
    for (const char* key : {"\"hidden\": []", "\"renamed\": []", "\"schemaVersion\": 0"}) {
        EXPECT_NE(written.find(key), std::string::npos) << key;
    }
    auto again = LayoutJSON::decode(written);
    ASSERT_TRUE(again);
    EXPECT_EQ(*again, *document);

    LayoutDocument one = *document;
    one.schemaVersion = 1;
    EXPECT_NE(one, *document);
}

TEST(LayoutJSON, IdentityBundleIDAbsentNullAndEmpty) {
    // Uses EXPECT, since ASSERT returns without a value and cannot stand in a lambda that returns
    // one; the fallback identity avoids dereferencing a failed result.
    auto read = [](const std::string& identity) {
        auto document = LayoutJSON::decode(documentWithPages("[]", ", \"hidden\": [" + identity + "]"));
        EXPECT_TRUE(document) << identity;
        return document ? document->hidden.at(0) : AppIdentity();
    };
    const AppIdentity fromNull = read(R"({"bundleID": null, "path": "/A.app"})");
    const AppIdentity fromMissing = read(R"({"path": "/A.app"})");
    const AppIdentity fromEmpty = read(R"({"bundleID": "", "path": "/A.app"})");
    EXPECT_EQ(fromNull, fromMissing);
    EXPECT_NE(fromEmpty, fromMissing);
    // Written back, an absent identifier is left out and an empty one kept.
    LayoutDocument both;
    both.hidden = {fromNull, fromEmpty};
    const std::string text = LayoutJSON::encode(both);
    // The brace followed at once by the path shows that no bundleID was written; slashes are
    // written escaped.
    EXPECT_NE(text.find(R"({
      "path": "\/A.app"
    })"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find(R"({
      "bundleID": "",
      "path": "\/A.app"
    })"),
              std::string::npos)
        << text;
}

TEST(LayoutJSON, ReadingKeepsWhatItFindsWithoutRepair) {
    // Empty page, one-app and empty folders, duplicate ids, an app both placed and hidden.
    const std::string folder = R"({"type": "folder", "folder": {"id": ")" + pageUuid +
                               R"(", "name": "F", "nameIsCustom": true, "pages": [[{"path": "/A.app"}], [], []]}})";
    const std::string json = documentWithPages(R"([{"id": ")" + pageUuid + R"(", "items": []}, {"id": ")" + pageUuid +
                                                   R"(", "items": [)" + folder + "," + appItem + "," + appItem + "]}]",
                                               R"(, "hidden": [{"path": "/A.app"}])");
    auto document = LayoutJSON::decode(json);
    ASSERT_TRUE(document) << document.error();
    EXPECT_EQ(document->pages.size(), 2u);
    EXPECT_TRUE(document->pages[0].items.empty());
    // One app in the folder plus two on the page makes 3: repeats are counted and the hidden entry
    // is not.
    EXPECT_EQ(document->allApps().size(), 3u);
    EXPECT_EQ(document->pages[1].items[0].asFolder()->pages.size(), 3u);
}

TEST(LayoutJSON, WriterNeverThrowsOnTextThatIsNotUtf8) {
    LayoutDocument document;
    // \xFF occurs nowhere in UTF-8, and \xC3 opens a two-byte sequence that is not continued here.
    document.renamed = {{AppIdentity(std::nullopt, "/A\xFF.app"), "bad \xC3"}};
    std::string bytes;
    EXPECT_NO_THROW(bytes = LayoutJSON::encode(document));
    // The reader refuses text that is not UTF-8, so this also shows that the bad bytes did not
    // reach the output.
    EXPECT_TRUE(LayoutJSON::decode(bytes));
}

TEST(LayoutJSON, TextWithMoreValuesThanALayoutCanHoldIsRefusedBeforeItIsBuilt) {
    // Gives one zero more than there are commas: array(2) is [0,0,0].
    auto array = [](std::size_t commas) {
        std::string text = "[";
        for (std::size_t i = 0; i < commas; ++i) text += "0,";
        return text + "0]";
    };
    // The outermost value, the array, and one after each comma.
    EXPECT_TRUE(BoundedJSON::parse(array(BoundedJSON::maximumValues - 2)));
    // With maximumValues - 2 commas the count is exactly the maximum and passes; one comma more is
    // one value too many.
    const auto refused = BoundedJSON::parse(array(BoundedJSON::maximumValues - 1));
    ASSERT_FALSE(refused);
    EXPECT_NE(refused.error().find("more values"), std::string::npos) << refused.error();
    // Keys count as well; commas and colons inside strings do not.
    std::string object = "{";
    // Without the keys the count would be only about half the maximum, so the refusal below
    // depends on counting them.
    for (std::size_t i = 0; i < BoundedJSON::maximumValues / 2; ++i) object += "\"k" + std::to_string(i) + "\":0,";
    EXPECT_FALSE(BoundedJSON::parse(object + "\"last\":0}"));
    EXPECT_TRUE(BoundedJSON::parse("[\"" + std::string(BoundedJSON::maximumValues * 2, ',') + "\"]"));
}
