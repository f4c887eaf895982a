#include <iostream>

#include "app/AppOptions.h"

int RunHeadless(const AppOptions& options) {
    std::cerr << "lapdogs: headless mode is not built yet\n";
    return 1;
}
