#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "game/NorvaneHelper.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"
#include "services/SaveCode.h"

/// The save-code rows of the profile's settings page: the whole save copied as a code, or a
/// pasted code that replaces the game. A pasted code that reads well is asked about first (the
/// question panel); one that does not is refused with its reason on the warning line, and the
/// game stays as it is. After a replacement the game starts again from the new save.
class SaveCodeView : public NorvaneHelper {
public:
    /// "Replace this game with the pasted one?" with its two answers; hidden until a paste.
    engine::Handle<engine::GameObject> Question;

    void CopyCode();
    void PasteCode();
    /// The answers to the question.
    void ReplaceGame();
    void KeepGame();

private:
    void Tell(std::string_view key);
    /// What the player pasted has come.
    void Pasted(std::optional<std::string> text);

    std::optional<SaveCode::Save> pasted_;
};
