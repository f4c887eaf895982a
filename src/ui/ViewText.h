#pragma once

#include <string>
#include <string_view>

#include "core/ConfigFileMgr.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Label.h"

/// Small helpers the reward windows share for their labels and objects.
namespace view_text {

/// The text of `key` in the player's language, or the key itself when the table has none.
inline std::string Localized(std::string_view key) {
    return ConfigFileMgr::GetContentByKey(key).value_or(std::string(key));
}

/// The pattern with "{0}" replaced by the argument (the texts use one placeholder at most).
inline std::string Format(std::string_view pattern, std::string_view argument) {
    std::string out(pattern);
    if (auto at = out.find("{0}"); at != std::string::npos) {
        out.replace(at, 3, argument);
    }
    return out;
}

/// The player's name as every window shows it: the signed-in name, or without one the game's
/// placeholder in the player's language.
inline std::string PlayerName(std::string_view signedInName) {
    if (!signedInName.empty()) {
        return std::string(signedInName);
    }
    return ConfigFileMgr::GetContentByKey("DefaultName").value_or("");
}

inline void SetLabel(const engine::Handle<engine::Label>& label, std::string_view text) {
    if (auto* l = label.Get()) {
        l->SetText(text);
    }
}

/// Changes an object's active state only when it differs (the change runs its hooks).
inline void SetShown(const engine::Handle<engine::GameObject>& object, bool shown) {
    if (auto* o = object.Get(); o && o->activeSelf() != shown) {
        o->SetActive(shown);
    }
}

}  // namespace view_text

namespace view_text {

/// Moves a window just below `overlay` among its siblings (the HUD's banner, above which only
/// the overlays lie), so that a window opened over another is drawn and hit above it.
inline void RaiseBelow(engine::GameObject& window, const engine::GameObject* overlay) {
    if (!overlay || overlay->parent() != window.parent()) {
        return;
    }
    const int from = window.transform().GetSiblingIndex();
    const int to = overlay->transform().GetSiblingIndex();
    if (from < to - 1) {
        window.transform().SetSiblingIndex(to - 1);
    } else if (from > to) {
        window.transform().SetSiblingIndex(to);
    }
}

}  // namespace view_text
