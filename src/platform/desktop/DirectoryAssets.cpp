#include "platform/desktop/DirectoryAssets.h"

#include <fstream>
#include <sstream>

namespace platform {

DirectoryAssets::DirectoryAssets(std::string folder) : folder_(std::move(folder)) {}

std::optional<std::string> DirectoryAssets::LoadText(std::string_view resourcePath) const {
    // Resource paths come from the game's own code, never from outside input; still, refuse
    // anything that would climb out of the assets folder.
    if (resourcePath.empty() || resourcePath.front() == '/' ||
        resourcePath.find("..") != std::string_view::npos) {
        return std::nullopt;
    }
    const std::string base = folder_ + "/" + std::string(resourcePath);
    for (const char* extension : {".xml", ".json", ""}) {
        std::ifstream in(base + extension, std::ios::binary);
        if (in) {
            std::ostringstream text;
            text << in.rdbuf();
            return text.str();
        }
    }
    return std::nullopt;
}

}  // namespace platform
