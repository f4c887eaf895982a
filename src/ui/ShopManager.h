#pragma once

#include "game/NorvaneHelper.h"
#include "platform/engine/Button.h"
#include "ui/UIScrollRect.h"

/// The unit shop: a panel with two tabs, the units (one entry per unit level) and the boosts.
/// Each tab's list is filled the first time the tab is chosen after the panel opened and is
/// emptied when the panel closes. Object references are set by the scene builder.
class ShopManager : public NorvaneHelper {
public:
    engine::Handle<UIScrollRect> buildScrollView;
    engine::Handle<UIScrollRect> otherScrollView;
    /// Tab buttons; each has two children, the normal look and the selected look.
    engine::Handle<engine::Button> buildBtn;
    engine::Handle<engine::Button> OtherBtn;
    bool isLoadOther = false;
    bool isLoadBuild = false;
    /// The price discount the unit list was filled with.
    float discount = 0;

    /// The open shop holds the screen and pauses the gift-box air drops.
    void OnEnable() override;
    void OnDisable() override;

    /// Opens on a tab: 0 units, 1 boosts.
    void SetBuildList(int loadType);
    /// The unit tab; refills the list when the discount changed since it was filled.
    void BuildBtnCallBack();
    /// The boost tab.
    void OtherBtnCallBack();
    /// The close button (ignored while a rewarded video is being waited for).
    void CloseCallBack();
    /// Empties both lists.
    void CleanView();

private:
    void SelectTab(bool units);
    void ShowList(bool units);
};
