#include "platform/desktop/DataFolder.h"

#include <cstdlib>

namespace platform {

std::string ResolveDataFolder(const std::string& override) {
    if (!override.empty()) {
        return override;
    }
    // A relative XDG_DATA_HOME is invalid by the base directory rules and is ignored.
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && xdg[0] == '/') {
        return std::string(xdg) + "/lapdogs";
    }
    const char* home = std::getenv("HOME");
    if (home && home[0] != '\0') {
        return std::string(home) + "/.local/share/lapdogs";
    }
    return "lapdogs-data";
}

}  // namespace platform
