#pragma once

#include <functional>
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
    using Pasted = std::function<void(std::optional<std::string> text)>;
    /// Asks for the text the player pasted and hands it to `done` on the main thread, at once
    /// or when the clipboard answers (a browser asks the player first): nothing when there is
    /// none, or the player gave up. `done` runs once, unless the service is destroyed first.
    virtual void Paste(Pasted done) = 0;
    /// Starts the game again from what is saved now (everything is committed before).
    virtual void Restart() = 0;
};

}  // namespace platform
