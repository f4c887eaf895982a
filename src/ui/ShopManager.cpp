/*
 * Runs the shop panel: switches its two tabs, fills each list on demand and empties both on
 * closing. isLoadBuild and isLoadOther tell whether a list is filled, and the tab callbacks skip
 * the fill while their flag is up. SetBuildList lowers both, so opening on a tab draws fresh rows.
 * The unit list is also refilled when the discount differs from the one it was drawn with.
 */
#include "ui/ShopManager.h"

#include "game/DataManager.h"
#include "platform/engine/GameObject.h"
#include "services/SoundManager.h"
#include "ui/CanvasManager.h"
#include "ui/WindowLayer.h"

namespace {

void SetLook(const engine::Handle<engine::Button>& tab, bool selected) {
    engine::Button* button = tab.Get();
    if (!button) {
        return;
    }
    engine::GameObject& object = button->gameObject();
    if (engine::GameObject* normal = object.GetChild(0)) {
        normal->SetActive(!selected);
    }
    if (engine::GameObject* chosen = object.GetChild(1)) {
        chosen->SetActive(selected);
    }
}

void SetListShown(const engine::Handle<UIScrollRect>& list, bool shown) {
    if (UIScrollRect* rect = list.Get()) {
        if (rect->gameObject().activeSelf() != shown) {
            rect->gameObject().SetActive(shown);
        }
    }
}

}  // namespace

void ShopManager::OnEnable() {
    if (CanvasManager* canvas = canvasManager()) {
        canvas->isOnShop = true;
        window_layer::Open(canvas);
    }
}

void ShopManager::OnDisable() {
    if (CanvasManager* canvas = canvasManager()) {
        canvas->isOnShop = false;
        window_layer::Close(canvas);
    }
}

void ShopManager::SelectTab(bool units) {
    SetLook(buildBtn, units);
    SetLook(OtherBtn, !units);
}

void ShopManager::ShowList(bool units) {
    SetListShown(buildScrollView, units);
    SetListShown(otherScrollView, !units);
}

// The discount is noted before the tab callback runs, so BuildBtnCallBack sees no change and goes
// straight to the fill. A loadType other than 0 or 1 resets the flags and selects no tab.
void ShopManager::SetBuildList(int loadType) {
    discount = DataManager::buffCutPrice;
    isLoadOther = false;
    isLoadBuild = false;
    if (loadType == 0) {
        SelectTab(true);
        BuildBtnCallBack();
    } else if (loadType == 1) {
        SelectTab(false);
        OtherBtnCallBack();
    }
}

void ShopManager::BuildBtnCallBack() {
    if (SoundManager* sound = soundManager()) {
        sound->SoundUIClick();
    }
    SelectTab(true);
    UIScrollRect* list = buildScrollView.Get();
    if (DataManager::buffCutPrice != discount) {
        // The prices were drawn with another discount.
        if (list) {
            list->CleanAllItem();
        }
        // Lowering the flag sends this same press past the early return below and into the refill.
        isLoadBuild = false;
        discount = DataManager::buffCutPrice;
    }
    if (isLoadBuild) {
        ShowList(true);
        return;
    }
    isLoadBuild = true;
    ShowList(true);
    if (list) {
        // A list marked unfilled may still hold the entries of an earlier fill.
        list->CleanAllItem();
        // The vector is copied but its pointers lead to the same records: a changed purchase count
        // is visible to the entries, while a record added to buildInfoList later needs a refill.
        list->dataList = DataManager::buildInfoList;
        list->SetData();
    }
}

void ShopManager::OtherBtnCallBack() {
    if (SoundManager* sound = soundManager()) {
        sound->SoundUIClick();
    }
    SelectTab(false);
    if (isLoadOther) {
        ShowList(false);
        return;
    }
    isLoadOther = true;
    ShowList(false);
    // The boost list shows the upgrade records, in the order their states were sorted in.
    if (UIScrollRect* list = otherScrollView.Get()) {
        list->CleanAllItem();
        list->dataList = DataManager::buffInfoList;
        if (list->itemCell.Get()) {
            list->SetData();
        }
    }
}

void ShopManager::CloseCallBack() {
    CanvasManager* canvas = canvasManager();
    // While a video is loading the panel stays as it is, lists included; without a canvas the
    // close goes ahead.
    if (canvas && canvas->isAdLoading) {
        return;
    }
    CleanView();
    if (canvas) {
        if (engine::GameObject* left = canvas->coinTextLeft.Get()) {
            left->SetActive(false);
        }
    }
    gameObject().SetActive(false);
}

void ShopManager::CleanView() {
    if (UIScrollRect* list = buildScrollView.Get()) {
        list->CleanAllItem();
    }
    if (UIScrollRect* list = otherScrollView.Get()) {
        list->CleanAllItem();
    }
    // The flags must fall together with the lists, or the next press on a tab would show an
    // emptied list as if it were filled.
    isLoadBuild = false;
    isLoadOther = false;
}
