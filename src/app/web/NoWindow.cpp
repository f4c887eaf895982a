#include <iostream>

#include "app/AppOptions.h"

// The command-line game for node has no window to open: it plays headless (and simulates).
int RunWindow(const AppOptions&) {
    std::cerr << "lapdogs: this build has no window; run it with --headless\n";
    return 1;
}
