#pragma once

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

namespace kestrane::test {

// The configuration file of a test's own session bus: the session bus's policy and limits, but
// no service folders, so that the bus never starts a program the machine happens to have (a
// file manager, the user's own apps) in place of a missing service. Kept in a folder of its
// own for as long as the object lives; header-only, for the benchmarks too.
class PrivateBusConfiguration {
public:
    // `listen`: where the bus listens (a fixed path lets a test start the bus again there).
    explicit PrivateBusConfiguration(const std::string& listen = "unix:tmpdir=/tmp") {
        std::string pattern = (std::filesystem::temp_directory_path() / "kestrane-bus-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) return;
        folder_ = pattern;
        std::ofstream(folder_ / "private-bus.conf")
            << "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\"\n"
               " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
               "<busconfig>\n"
               "  <type>session</type>\n"
               "  <keep_umask/>\n"
               "  <listen>"
            << listen
            << "</listen>\n"
               "  <auth>EXTERNAL</auth>\n"
               "  <policy context=\"default\">\n"
               "    <allow send_destination=\"*\" eavesdrop=\"true\"/>\n"
               "    <allow eavesdrop=\"true\"/>\n"
               "    <allow own=\"*\"/>\n"
               "  </policy>\n"
               "  <limit name=\"max_incoming_bytes\">1000000000</limit>\n"
               "  <limit name=\"max_outgoing_bytes\">1000000000</limit>\n"
               "  <limit name=\"max_message_size\">1000000000</limit>\n"
               "  <limit name=\"max_completed_connections\">100000</limit>\n"
               "  <limit name=\"max_connections_per_user\">100000</limit>\n"
               "  <limit name=\"max_match_rules_per_connection\">50000</limit>\n"
               "  <limit name=\"max_replies_per_connection\">50000</limit>\n"
               "</busconfig>\n";
    }
    ~PrivateBusConfiguration() {
        std::error_code ignored;
        if (!folder_.empty()) std::filesystem::remove_all(folder_, ignored);
    }
    PrivateBusConfiguration(const PrivateBusConfiguration&) = delete;
    PrivateBusConfiguration& operator=(const PrivateBusConfiguration&) = delete;

    // dbus-daemon's argument for it.
    std::string argument() const { return "--config-file=" + (folder_ / "private-bus.conf").string(); }

private:
    std::filesystem::path folder_;
};

}  // namespace kestrane::test
