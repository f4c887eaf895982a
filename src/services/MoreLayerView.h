#pragma once

#include <vector>

#include "game/NorvaneHelper.h"
#include "platform/engine/Button.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/UiImage.h"

/// "Canvas/MoreLayer": the More window with three tabs. Tab 0 (the maker's tasks) unlocks at
/// highest unit level 8, tab 1 (this game's news: its version and the newest one) at level 10;
/// tab 2, the maker's other games with their pictures, is open from the start and shown first.
/// A locked tab's button shows when it unlocks instead. References are set by the builder.
class MoreLayerView : public NorvaneHelper {
public:
    static constexpr int TabCount = 3;
    static constexpr int UnlockLevels[TabCount] = {8, 10, 0};

    std::vector<engine::Handle<engine::GameObject>> Menus;
    std::vector<engine::Handle<engine::Button>> TabButtons;
    std::vector<engine::Handle<engine::UiImage>> TabIcon;
    std::vector<engine::Handle<engine::GameObject>> objLock;
    /// Page 2: one slot per promoted game (picture and button), filled when the window opens.
    std::vector<engine::Handle<engine::UiImage>> gamePictures;
    std::vector<engine::Handle<engine::Button>> gameButtons;
    /// Page 2's line for when no game is promoted.
    engine::Handle<engine::GameObject> noGames;
    int currentTab = 2;

    void OnEnable() override;
    void OnDisable() override;
    void SetMenuActive(int index);
    void ShowLockWarning(int lv);
    /// Tapping a tab: opens it, or tells at which level it opens.
    void OnTab(int index);
    /// Opens the store page of promoted game `slot`.
    void OpenGame(int slot);
    bool IsUnlocked(int index) const;

private:
    void FillGames();
};
