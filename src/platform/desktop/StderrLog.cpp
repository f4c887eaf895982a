/*
 * Writes log lines to standard error, dropping debug lines unless the flag given at construction
 * is set.
 */
#include "platform/desktop/StderrLog.h"

#include <cstdlib>
#include <iostream>
#include <string_view>

namespace platform {

void StderrLog::Debug(std::string_view line) {
    if (showDebug_) {
        std::cerr << line << '\n';
    }
}

void StderrLog::Error(std::string_view line) {
    std::cerr << "error: " << line << '\n';
}

bool StderrLog::VerboseFromEnvironment() {
    const char* value = std::getenv("LAPDOGS_VERBOSE");
    // An unset variable gives null, which must be ruled out before a string_view is built; "false"
    // still counts as on.
    return value && std::string_view(value) != "" && std::string_view(value) != "0";
}

}  // namespace platform
