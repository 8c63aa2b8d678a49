#pragma once

// Views and controllers belong to the main thread; a call from elsewhere is a programming
// fault that would corrupt Qt's state later and far away, so it ends the program at once,
// naming the caller.
void requireMainThread(const char* who);
