/*
 * Turns a recorded event log into the axes and events that EvdevFrameAssembler takes, along with
 * the gesture names a test expects. readEvemu opens the file and hands the stream to parseEvemu,
 * which picks a branch by the start of each line and passes over lines it does not know. An
 * unreadable file, a time without a point and text that is no number end in an exception.
 */
#pragma once

// Reads the text that evemu-record writes: "A:" lines give a device's axes (code, minimum,
// maximum, fuzz, flat, resolution), "E:" lines its events (seconds.microseconds, type and code
// in hex, value in decimal), "# gestures:" the gestures the recording holds, in order.

#include "MultitouchBridge/EvdevFrameAssembler.h"

#include <linux/input.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace kestrane::testing {

struct EvemuRecording {
    EvdevFrameAssembler::Axes axes;
    std::vector<InputEvent> events;
    std::vector<std::string> gestures;
};

inline EvemuRecording parseEvemu(std::istream& in) {
    EvemuRecording recording;
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("# gestures:", 0) == 0) {
            // 11 is the length of "# gestures:", so the words after it are read whatever the
            // spacing.
            std::istringstream words(line.substr(11));
            for (std::string word; words >> word;) recording.gestures.push_back(word);
        } else if (line.rfind("A:", 0) == 0) {
            std::istringstream fields(line.substr(2));
            std::string code;
            long minimum = 0, maximum = 0, fuzz = 0, flat = 0, resolution = 0;
            fields >> code >> minimum >> maximum >> fuzz >> flat >> resolution;
            const EvdevFrameAssembler::AxisRange range{static_cast<std::int32_t>(minimum),
                                                       static_cast<std::int32_t>(maximum),
                                                       static_cast<std::int32_t>(resolution)};
            // The code is read as hexadecimal: "35" is 0x35, ABS_MT_POSITION_X.
            switch (std::stoul(code, nullptr, 16)) {
            case ABS_MT_POSITION_X:
                recording.axes.x = range;
                break;
            case ABS_MT_POSITION_Y:
                recording.axes.y = range;
                break;
            case ABS_MT_SLOT:
                // The axis maximum is the highest slot number, so a maximum of 4 means five slots.
                recording.axes.slotCount = static_cast<std::size_t>(maximum + 1);
                break;
            default:
                break;
            }
        } else if (line.rfind("E:", 0) == 0) {
            std::istringstream fields(line.substr(2));
            std::string time, type, code, value;
            fields >> time >> type >> code >> value;
            const auto point = time.find('.');
            if (point == std::string::npos) throw std::runtime_error("bad time: " + line);
            // The digits after the point are taken as a whole number of microseconds, so six are
            // needed: "1.010000" gives 1.01, while "1.01" would give 1.000001.
            const double seconds = std::stod(time.substr(0, point)) + std::stod(time.substr(point + 1)) / 1e6;
            recording.events.push_back(InputEvent{seconds, static_cast<std::uint16_t>(std::stoul(type, nullptr, 16)),
                                                  static_cast<std::uint16_t>(std::stoul(code, nullptr, 16)),
                                                  static_cast<std::int32_t>(std::stol(value, nullptr, 10))});
        }
    }
    return recording;
}

inline EvemuRecording readEvemu(const std::string& path) {
    std::ifstream in(path);
    if (!in) throw std::runtime_error("cannot read " + path);
    return parseEvemu(in);
}

}  // namespace kestrane::testing
