#pragma once

#include "KestraneCore/apps/AppIdentity.h"

#include <string>

namespace kestrane {

// A name that the user gave to an app.
struct RenamedApp {
    AppIdentity app;
    std::string name;

    friend bool operator==(const RenamedApp& a, const RenamedApp& b);
};

}  // namespace kestrane
