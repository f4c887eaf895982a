#pragma once

#include <string>

#include "platform/services/IAssets.h"

namespace platform {

/// Text resources read from a folder: "config/BuildInfo" is <folder>/config/BuildInfo.xml, or
/// <folder>/config/BuildInfo.json, or <folder>/config/BuildInfo as it stands.
class DirectoryAssets final : public IAssets {
public:
    explicit DirectoryAssets(std::string folder);
    std::optional<std::string> LoadText(std::string_view resourcePath) const override;

private:
    std::string folder_;
};

}  // namespace platform
