#pragma once

// The board every frame benchmark measures: a returning player at level 43 with all fifteen
// blocks holding a unit (levels 1 to 15), each of them running, and two more runners on the
// track: seventeen runners in all.

#include <string>

#include "board/Role.h"
#include "core/GlobalKeyValue.h"
#include "core/ManagerBlock.h"
#include "game/ManagerUserInfo.h"
#include "platform/engine/Scene.h"

namespace bench_support {

inline constexpr int FullBoardBlocks = 15;
inline constexpr int ExtraRunners = 2;
inline constexpr int FullBoardRunners = FullBoardBlocks + ExtraRunners;

/// Writes the block records and player settings of the full board through the installed
/// services (record files and settings store), as the game would have left them. With
/// speedBoost the speed boost runs for the whole measurement.
inline void SeedFullBoard(bool speedBoost) {
    ManagerBlock::LoadBlockInfoXml();
    for (int i = 0; i < FullBoardBlocks; ++i) {
        ModelBlock record;
        record.BlockId = i;
        record.BuildId = "1";
        record.BuildLv = i + 1;
        record.BuildState = 1;
        ManagerBlock::SetBlockXmlData(record);
    }
    ManagerBlock::Reset();  // the start-up reads them back from disk
    ManagerUserInfo::SetDataByKey("Level", 43);
    ManagerUserInfo::SetDataByKey("GetMaxBuildLv", 15);
    if (speedBoost) {
        ManagerUserInfo::SetDataByKey("SpeedBuffTime", 1e9f);
    }
}

/// Two runners beyond the board's: a unit has one runner at most, so they run on their own
/// with the lap of level 15.
inline void AddExtraRunners(engine::Scene& scene) {
    ConfigRow row = GlobalKeyValue::GetXmlDataByKey("BuildInfo", "Build15");
    for (int i = 0; i < ExtraRunners; ++i) {
        engine::GameObject& runner =
            scene.Instantiate("Prefabs/Role", scene.FindWithTag("ObjectManager"));
        runner.transform().SetLocalScale({4, 4, 4});
        Role& role = *runner.GetComponent<Role>();
        role.level = 15;
        role.circleTime = GlobalKeyValue::GetFloatDataByKey(row, "CircleTime", 0);
        role.profitSec = BigNumber(GlobalKeyValue::GetDoubleDataByKey(row, "ProfitSec", 0),
                                   GlobalKeyValue::GetIntDataByKey(row, "Units", 1));
        role.value = BigNumber(role.profitSec.number * role.circleTime, role.profitSec.units);
    }
}

/// The number of runners in the scene.
inline int CountRunners(engine::Scene& scene) {
    std::vector<Role*> runners;
    scene.FindObjectsOfType(runners);
    return int(runners.size());
}

}  // namespace bench_support
