#pragma once

#include "KestraneCore/apps/AppRecord.h"

#include <ctime>

namespace kestrane {

// A file's time (stat's st_mtim and the like) as the catalog keeps dates.
inline Date dateOf(const struct timespec& time) {
    return Date(std::chrono::duration_cast<Date::duration>(std::chrono::seconds(time.tv_sec) +
                                                           std::chrono::nanoseconds(time.tv_nsec)));
}

}  // namespace kestrane
