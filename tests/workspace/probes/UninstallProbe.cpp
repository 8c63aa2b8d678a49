// Runs the uninstaller's file operations from outside, as another user or over a mounted
// volume, for the checkers that cannot run them in the test process:
//   verdict <path>          the verdict of an app at that path: allowed, needsAdministrator,
//                           forbidden(systemApp), forbidden(missing)
//   size <path>             its size on disk in bytes
//   trash <path>...         one request moving them to the Trash; a record per item, ended
//                           by a NUL byte (paths may hold line breaks): "moved\t<path>\t<now>",
//                           "inside\t<path>", "failed\t<path>\t<why>", and "log\t<line>"
//   trash-listed <journal> <path>...
//                           the same, as an uninstall does it: who each item is is taken first,
//                           then "listed" is printed and a line awaited on standard input (the
//                           user confirming), then one request, the first item required,
//                           recorded in <journal> while it runs
//   finish <journal>        finishes the request recorded there: "interrupted\t<label>\t<0|1
//                           the first item stayed>" and the records of `trash`, or nothing
#include "KestraneCore/uninstall/UninstallPlanner.h"
#include "workspace/Trash.h"

#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

using namespace kestrane;

namespace {

std::string verdictText(const UninstallPlanner::Verdict& verdict) {
    switch (verdict.kind()) {
    case UninstallPlanner::Verdict::Case::allowed:
        return "allowed";
    case UninstallPlanner::Verdict::Case::needsAdministrator:
        return "needsAdministrator";
    case UninstallPlanner::Verdict::Case::forbidden:
        return verdict.reason() == UninstallPlanner::Reason::systemApp ? "forbidden(systemApp)" : "forbidden(missing)";
    }
    return "?";
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::cerr << "usage: " << argv[0] << " verdict|size|trash <path>...\n";
        return 2;
    }
    const std::string command = argv[1];
    if (command == "verdict") {
        AppRecord record;
        record.identity = AppIdentity(std::nullopt, argv[2]);
        std::cout << verdictText(UninstallPlanner::verdict(record, UninstallPlanner::FileManager::system())) << "\n";
        return 0;
    }
    if (command == "size") {
        std::cout << UninstallPlanner::size(argv[2]) << "\n";
        return 0;
    }
    auto print = [](const Trash::Result& result) {
        for (const auto& moved : result.moved)
            std::cout << "moved\t" << moved.path.string() << "\t" << moved.trashed.string() << '\0';
        for (const auto& inside : result.inside) std::cout << "inside\t" << inside.string() << '\0';
        for (const auto& failure : result.failures)
            std::cout << "failed\t" << failure.path.string() << "\t" << failure.reason << '\0';
    };
    if (command == "trash-listed" || command == "finish") {
        auto environment = Trash::Environment::current();
        if (!environment || argc < 3) {
            std::cerr << "no home folder\n";
            return 1;
        }
        environment->log = [](const std::string& line) { std::cout << "log\t" << line << '\0'; };
        if (command == "finish") {
            if (const auto interrupted = Trash::finishInterrupted(argv[2], *environment)) {
                std::cout << "interrupted\t" << interrupted->label << "\t" << (interrupted->requiredStayed ? 1 : 0)
                          << '\0';
                print(interrupted->result);
            }
            return 0;
        }
        std::vector<Trash::Item> items;
        for (int i = 3; i < argc; ++i) items.push_back({argv[i], Trash::identify(argv[i]), i == 3});
        std::cout << "listed" << std::endl;
        std::string confirmed;
        std::getline(std::cin, confirmed);
        environment->journal = argv[2];
        environment->label = "Example";
        print(Trash::move(items, *environment));
        return 0;
    }
    if (command == "trash") {
        auto environment = Trash::Environment::current();
        if (!environment) {
            std::cerr << "no home folder\n";
            return 1;
        }
        environment->log = [](const std::string& line) { std::cout << "log\t" << line << '\0'; };
        std::vector<Trash::Item> items;
        for (int i = 2; i < argc; ++i) items.push_back({argv[i], Trash::identify(argv[i])});
        const Trash::Result result = Trash::move(items, *environment);
        for (const auto& moved : result.moved)
            std::cout << "moved\t" << moved.path.string() << "\t" << moved.trashed.string() << '\0';
        for (const auto& inside : result.inside) std::cout << "inside\t" << inside.string() << '\0';
        for (const auto& failure : result.failures)
            std::cout << "failed\t" << failure.path.string() << "\t" << failure.reason << '\0';
        return 0;
    }
    std::cerr << "unknown command " << command << "\n";
    return 2;
}
