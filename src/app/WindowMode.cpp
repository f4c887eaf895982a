#include <iostream>

#include "app/AppOptions.h"

int RunWindow(const AppOptions& options) {
    std::cerr << "lapdogs: the window is not built yet\n";
    return 1;
}
