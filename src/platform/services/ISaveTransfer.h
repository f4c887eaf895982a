#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform {

/// What moving a save to another device needs from the platform: a place the player copies a
/// save code to and pastes one from (the clipboard, or the page's own text box), and a fresh
/// start of the game once its save was replaced.
class ISaveTransfer {
public:
    static constexpr std::string_view ServiceName = "save transfer";
    virtual ~ISaveTransfer() = default;

    /// Hands the code to the player to copy; false when it could not be offered.
    virtual bool Copy(std::string_view code) = 0;
    /// The text the player pasted, or nothing (nothing there, or the player gave up).
    virtual std::optional<std::string> Paste() = 0;
    /// Starts the game again from what is saved now (everything is committed before).
    virtual void Restart() = 0;
};

}  // namespace platform
