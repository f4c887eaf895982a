// Levels and experience: the experience of a merge, and the level-up it may bring.
#include <algorithm>
#include <limits>
#include <string>

#include "board/BlocksManager.h"
#include "board/Role.h"
#include "core/GlobalKeyValue.h"
#include "game/DataManager.h"
#include "game/ManagerUserInfo.h"
#include "game/PlaneGameManager.h"
#include "platform/engine/Scene.h"
#include "platform/services/Services.h"
#include "services/CheckCheatScript.h"
#include "ui/BuildingUnlockVIew.h"
#include "ui/CanvasManager.h"
#include "ui/LevelUpView.h"

namespace {

/// The in-level experience as a share of what the level asks; a level asking nothing is
/// always complete.
float Progress(int exp, int need) {
    // Avoids a division by zero: infinity passes the level-up test and is later clamped to a full
    // bar.
    if (need == 0) {
        return std::numeric_limits<float>::infinity();
    }
    // A share of 1 or more completes the level: 13 of 10 gives 1.3, 5 of 10 gives 0.5.
    return float(exp) / float(need);
}

/// The level-up news: queued on the open unlock notice when `queue`, else its own window.
void ShowLevelUp(CanvasManager* canvas, int lv, bool newBlock, bool newPath, bool queue) {
    if (!canvas) {
        return;
    }
    // A queued call ends here even when the notice has no view, so it never opens the separate
    // window.
    if (queue) {
        engine::GameObject* unlock = canvas->buildingUnlock.Get();
        if (auto* view = unlock ? unlock->GetComponent<BuildingUnlockVIew>() : nullptr) {
            view->InitLvUp(lv, newBlock, newPath);
        }
        return;
    }
    engine::GameObject* window = canvas->lvUpView.Get();
    if (!window) {
        return;
    }
    window->SetActive(true);
    if (auto* view = window->GetComponent<LevelUpView>()) {
        view->InitView(lv, newBlock, newPath, false);
    }
}

}  // namespace

// Books the experience, then raises the level by at most one step, working from the old level's
// row until the rows are swapped. The bar is drawn last from whichever progress applies. For
// example, 8 stored plus 5 against a need of 10 raises the level and keeps 3; if the next level
// asks 20, the bar shows 0.15.
void PlaneGameManager::RefreshLevelData(int exp, bool queue) {
    const int oldCapacity = DataManager::roleMaxNum;
    DataManager::exp += exp;
    ManagerUserInfo::SetDataByKey("Exp", DataManager::exp);
    // Read before the rows are swapped, because this same amount is subtracted on a level-up.
    const int need = GlobalKeyValue::GetIntDataByKey(DataManager::userConfigDic, "Exp", 0);
    DataManager::allExp += exp;
    ManagerUserInfo::SetDataByKey("AllExp", DataManager::allExp);
    float progress = Progress(DataManager::exp, need);
    CanvasManager* canvas = canvasManager();

    // One level at most per merge; whatever is left over waits for the next merge.
    if (progress >= 1 && DataManager::lv < ManagerUserInfo::MaxLevel) {
        DataManager::lv += 1;
        const int lv = DataManager::lv;
        if (lv >= DataManager::playerLvMin && lv <= DataManager::playerLvMax &&
            DataManager::attributionEvent) {
            DataManager::attributionEvent("userlevel_" + std::to_string(lv), "1");
        }
        CheckCheatScript::SendEvent(lv);
        if (engine::Label* label = canvas ? canvas->playerLvText.Get() : nullptr) {
            label->SetText(std::to_string(lv));
        }
        ManagerUserInfo::SetDataByKey("Level", lv);
        // Only the in-level count pays for the level; allExp keeps the full total.
        DataManager::exp -= need;
        ManagerUserInfo::SetDataByKey("Exp", DataManager::exp);

        int oldBlocks = 0;
        int newBlocks = 0;
        // The level is already raised but the rows are not yet swapped: userConfigDic still
        // describes the level just left, nextUserConfigDic the one just reached. Swapping first
        // would hide the new blocks.
        if (!ParseInt(DataManager::userConfigDic.At("MaxBuild"), oldBlocks) ||
            !ParseInt(DataManager::nextUserConfigDic.At("MaxBuild"), newBlocks)) {
            platform::Services::Log().Debug("RefreshLevelData: MaxBuild is not a number");
            return;
        }
        bool newBlock = false;
        if (newBlocks > oldBlocks) {
            if (BlocksManager* board = blocksManager()) {
                // One new block per step of difference: going from 8 to 10 creates two.
                for (int i = oldBlocks; i < newBlocks; ++i) {
                    board->CreateBlock(std::nullopt);
                }
            }
            newBlock = true;
        }

        DataManager::userConfigDic =
            GlobalKeyValue::GetXmlDataByKey(ManagerUserInfo::_root, "User" + std::to_string(lv));
        // At the top level the minimum keeps the next row equal to the current one instead of
        // asking for a row past the table's end.
        DataManager::nextUserConfigDic = GlobalKeyValue::GetXmlDataByKey(
            ManagerUserInfo::_root,
            "User" + std::to_string(std::min(lv + 1, ManagerUserInfo::MaxLevel)));
        // The leftover is measured against the new level's need. It may still be 1 or more; the
        // bar then stays full until another call raises the level again.
        progress = Progress(DataManager::exp,
                            GlobalKeyValue::GetIntDataByKey(DataManager::userConfigDic, "Exp", 0));

        // The track always has two places beyond the level's own.
        DataManager::roleMaxNum =
            GlobalKeyValue::GetIntDataByKey(DataManager::userConfigDic, "MaxBuildPlay", 0) + 2;
        const bool newPath = DataManager::roleMaxNum > oldCapacity;
        // The level-up news: through the unlock notice the same merge opened, else its own window.
        ShowLevelUp(canvas, lv, newBlock, newPath, queue);

        if (newPath) {
            engine::GameObject* holder = canvas ? canvas->pathCapacity.Get() : nullptr;
            if (holder) {
                engine::GameObject& marker = scene().Instantiate("Prefabs/PathMarker", holder);
                // Continues the 0.4 spacing of InitPathView, whose indices start at 0: with a
                // capacity of 7 the last marker sits at 2.4.
                marker.transform().SetLocalPosition(
                    {0, 1, 0.4f * float(DataManager::roleMaxNum - 1)});
                marker.transform().SetLocalScale({0.3f, 0.3f, 0.3f});
                marker.transform().SetLocalEulerAngles({90, 180, 0});
                paths.emplace_back(&marker);
                // The holder moves back 0.2 per place, half the marker spacing, so the row stays
                // centred as it grows.
                holder->transform().SetLocalPosition(
                    {-3.75f, -0.8f, -0.2f * float(DataManager::roleMaxNum)});
            }
            Role::ShowCapacityLabel(canvas);
        }
    }

    // Clamping matters at the top level, where experience keeps growing without being spent.
    if (engine::UiImage* bar = canvas ? canvas->expImg.Get() : nullptr) {
        bar->SetFillAmount(std::clamp(progress, 0.0f, 1.0f));
    }
}
