/*
 * Runs DockMenu::section over a table of cases and compares each result, flattened to strings,
 * with the expected list. The app names of a case become placed apps with made-up paths, and the
 * lastUsed callback cuts the name back out of such a path to look up its opening time. The path
 * format in placed() and the slicing in lastUsed therefore have to change together.
 */
#include "Kestrane/menus/DockMenu.h"

#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <string>
#include <vector>

using namespace kestrane;

namespace {

LayoutController::PlacedApp placed(const std::string& name) {
    AppRecord record;
    record.identity = AppIdentity("com.example." + name, "/Applications/" + name + ".app");
    record.displayName = name;
    return {record, QString::fromStdString(name)};
}

// An absent section gives an empty list, while a section without apps would still give its "#"
// header, so an expected {} means no section at all.
std::vector<std::string> names(const std::optional<DockMenu::Section>& section) {
    std::vector<std::string> out;
    if (!section) return out;
    out.push_back("#" + section->header.toStdString());
    for (const auto& app : section->apps) out.push_back(app.name.toStdString());
    return out;
}

}  // namespace

TEST(DockMenu, SectionsOfRecentOrAllApps) {
    // Opened at these minutes; the others never.
    std::map<std::string, int> opened{{"B", 3}, {"C", 9}, {"D", 1}};
    // R0 to R11 get minutes 100 to 111, all later than B, C and D, so in the "at most ten" case B,
    // R0 and R1 drop out.
    for (int i = 0; i < 12; ++i) opened.emplace("R" + std::to_string(i), 100 + i);
    const auto lastUsed = [&](const AppIdentity& app) -> std::optional<Date> {
        // 18 is the 14 characters of "/Applications/" plus the 4 of ".app":
        // "/Applications/R10.app" has 21, which leaves 3 from index 14, "R10".
        const auto name = app.path.substr(std::string("/Applications/").size(), app.path.size() - 18);
        const auto found = opened.find(name);
        if (found == opened.end()) return std::nullopt;
        return Date(std::chrono::minutes(found->second));
    };
    struct Case {
        const char* what;
        DockMenuApps which;
        std::vector<std::string> apps;
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases = {
        {"none lists nothing", DockMenuApps::none, {"A", "B"}, {}},
        {"recent: the opened ones, newest first",
         DockMenuApps::recent,
         {"A", "B", "C", "D"},
         {"#Recently Opened", "C", "B", "D"}},
        {"recent: nothing opened, no section", DockMenuApps::recent, {"A", "E"}, {}},
        {"recent: at most ten",
         DockMenuApps::recent,
         {"B", "R0", "R1", "R2", "R3", "R4", "R5", "R6", "R7", "R8", "R9", "R10", "R11"},
         {"#Recently Opened", "R11", "R10", "R9", "R8", "R7", "R6", "R5", "R4", "R3", "R2"}},
        {"all: by name", DockMenuApps::all, {"C", "A", "B"}, {"#Apps", "A", "B", "C"}},
        {"all: no apps, no section", DockMenuApps::all, {}, {}},
    };
    for (const auto& c : cases) {
        std::vector<LayoutController::PlacedApp> apps;
        for (const auto& name : c.apps) apps.push_back(placed(name));
        EXPECT_EQ(names(DockMenu::section(c.which, apps, lastUsed)), c.expected) << c.what;
    }
}
