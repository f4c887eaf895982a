#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform {

/// Read-only text resources shipped with the game, by resource path without extension
/// ("config/BuildInfo", "Config/LocalizeXML").
class IAssets {
public:
    static constexpr std::string_view ServiceName = "assets";
    virtual ~IAssets() = default;
    /// The resource's whole text, or nothing when the game ships no such resource.
    virtual std::optional<std::string> LoadText(std::string_view resourcePath) const = 0;
};

}  // namespace platform
