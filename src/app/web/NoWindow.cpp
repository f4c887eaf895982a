#include <iostream>

#include "app/AppOptions.h"
#include "app/Simulate.h"

// The command-line game for node plays headless only: it has no window to open, and the
// balance simulator (whose charts need Cairo's PNG writer) stays with the desktop.
int RunWindow(const AppOptions&) {
    std::cerr << "lapdogs: this build has no window; run it with --headless\n";
    return 1;
}

int RunSimulate(const SimulateOptions&, AppOptions) {
    std::cerr << "lapdogs: this build has no simulator; use the desktop build\n";
    return 1;
}
