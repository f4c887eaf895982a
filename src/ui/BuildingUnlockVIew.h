#pragma once

#include "core/ConfigRow.h"
#include "game/NorvaneHelper.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Label.h"
#include "platform/engine/UiImage.h"

/// The unit-unlock window, shown when a merge makes a dog of a level never reached before: two
/// icons of the merged level slide into one of the new level, with the new dog's name and its
/// speed and earnings bars. A level-up reached by the same merge waits here and is shown when
/// the window is dismissed; closing may also bring a feature notice or the rating prompt.
/// Object references are set by the scene builder.
class BuildingUnlockVIew : public NorvaneHelper {
public:
    engine::Handle<engine::Label> name;
    engine::Handle<engine::UiImage> progressSpeed;
    engine::Handle<engine::UiImage> progressIncome;
    engine::Handle<engine::GameObject> left;
    engine::Handle<engine::GameObject> right;
    engine::Handle<engine::GameObject> center;
    /// The parent the three icons are created under.
    engine::Handle<engine::GameObject> iconHolder;
    ConfigRow buildConfigInfo;
    int uplv = 1;
    /// The queued level-up brings a new block / a new track place.
    bool upNb = false;
    bool upNp = false;
    bool isShowLvUp = false;
    /// Quests (unit level 8) or boosts (10) were unlocked: a notice is due.
    bool isShowCon = false;

    void OnEnable() override;
    void OnDisable() override;

    /// Fills the window for the new highest unit level.
    void InitView(int level);
    /// Queues a level-up reached while this window is up.
    void InitLvUp(int lv, bool newB, bool newP);
    /// Shows the queued level-up window, if any.
    void ShowLvUp();
    /// The window's OK and close buttons: the queued level-up, then the window closes.
    void Dismiss();

private:
    void DestroyIcons();
};
