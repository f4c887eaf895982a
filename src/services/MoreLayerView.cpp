/*
 * Shows the More window on the second window layer, greys the tabs still locked and keeps one page
 * visible at a time. The promoted games are read from the scene's MoreGame both when the window
 * opens and when a slot is tapped, with the slot number as index into its arrays. Tints and lock
 * pictures are set only on opening, while a tap on a tab tests the level again.
 */
#include "services/MoreLayerView.h"

#include <string>

#include "core/ConfigFileMgr.h"
#include "game/DataManager.h"
#include "platform/services/IMiscServices.h"
#include "platform/services/Services.h"
#include "services/AsyncImageDownload.h"
#include "services/MoreGame.h"
#include "ui/CanvasManager.h"
#include "ui/WindowLayer.h"

namespace {
constexpr engine::Color TabWhite{0.93f, 0.86f, 0.72f, 1};
constexpr engine::Color TabGrey{0.55f, 0.55f, 0.55f, 1};
}  // namespace

// The index must be 0 to 2, as it is not checked here. At highest level 8, tabs 0 and 2 are open
// and tab 1 still waits for 10.
bool MoreLayerView::IsUnlocked(int index) const {
    return DataManager::getMaxBuildLv >= UnlockLevels[index];
}

void MoreLayerView::OnEnable() {
    // The window holds the screen like every other: no box falls and the board hand hides.
    window_layer::Open(canvasManager(), window_layer::Level::Second);
    for (int i = 0; i < TabCount; ++i) {
        const bool open = IsUnlocked(i);
        // The lists may be shorter than TabCount and their handles empty, so both are tested
        // before use.
        if (i < static_cast<int>(TabIcon.size()) && TabIcon[i]) {
            TabIcon[i]->SetColor(open ? TabWhite : TabGrey);
        }
        if (i < static_cast<int>(objLock.size()) && objLock[i]) {
            objLock[i]->SetActive(!open);
        }
    }
    FillGames();
    SetMenuActive(2);
}

void MoreLayerView::OnDisable() {
    if (CanvasManager* canvas = canvasManager()) {
        window_layer::Close(canvas, window_layer::Level::Second);
        // Hidden along with the window, or a loading picture still showing would stay on the
        // screen.
        if (engine::GameObject* loading = canvas->Loading.Get()) {
            loading->SetActive(false);
        }
    }
}

void MoreLayerView::SetMenuActive(int index) {
    currentTab = index;
    for (int i = 0; i < TabCount; ++i) {
        if (i < static_cast<int>(Menus.size()) && Menus[i]) {
            Menus[i]->SetActive(i == index);
        }
        if (i < static_cast<int>(TabButtons.size()) && TabButtons[i]) {
            // The marker of the chosen tab has to be the first child of its button.
            if (engine::GameObject* marker = TabButtons[i]->gameObject().GetChild(0)) {
                marker->SetActive(i == index);
            }
        }
    }
}

void MoreLayerView::ShowLockWarning(int lv) {
    // Without a configured text the warning is the bare level number. Only the first "{0}" is
    // replaced, and 3 is its length.
    std::string text = ConfigFileMgr::GetContentByKey("LockWarning").value_or("{0}");
    if (const auto at = text.find("{0}"); at != std::string::npos) {
        text.replace(at, 3, std::to_string(lv));
    }
    if (CanvasManager* canvas = canvasManager()) {
        canvas->ShowWarning(text);
    }
}

void MoreLayerView::OnTab(int index) {
    if (IsUnlocked(index)) {
        SetMenuActive(index);
    } else {
        ShowLockWarning(UnlockLevels[index]);
    }
}

void MoreLayerView::FillGames() {
    const MoreGame* games = scene().FindObjectOfType<MoreGame>();
    if (engine::GameObject* empty = noGames.Get()) {
        empty->SetActive(!games || games->adsUrlArr.empty() || gameButtons.empty());
    }
    for (std::size_t slot = 0; slot < gameButtons.size(); ++slot) {
        // Slots beyond the list are hidden and games beyond the slots are not shown: 6 slots and 4
        // games leave slots 4 and 5 hidden.
        const bool has = games && slot < games->adsUrlArr.size();
        if (gameButtons[slot]) {
            gameButtons[slot]->gameObject().SetActive(has);
        }
        if (has && slot < gamePictures.size()) {
            AsyncImageDownload::Instance(scene()).SetAsyncImage(games->spriteUrlArr[slot],
                                                                gamePictures[slot]);
        }
    }
}

void MoreLayerView::OpenGame(int slot) {
    const MoreGame* games = scene().FindObjectOfType<MoreGame>();
    // A game sent without an address still has a visible slot, but tapping it does nothing.
    if (!games || slot < 0 || slot >= static_cast<int>(games->adsUrlArr.size()) ||
        games->adsUrlArr[slot].empty()) {
        return;
    }
    if (platform::Services::Has<platform::IUrlOpener>()) {
        platform::Services::Get<platform::IUrlOpener>().Open(games->adsUrlArr[slot]);
    }
}
