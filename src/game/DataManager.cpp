/*
 * Holds the player's running state and the configuration tables in memory and fills both at start.
 * InitXmlData drives the load: the board first, then the saved values through InitData, then
 * through InitListData the tables and record lists that depend on the level and the equipment just
 * read. Saved levels are checked against their tables on the way, since later lookups build row
 * names from them. The other methods work on this shared state, so they expect the load to have
 * run, and Reset returns it to its starting values.
 */
#include "game/DataManager.h"

#include <algorithm>
#include <tuple>

#include "core/GlobalKeyValue.h"
#include "core/ManagerBlock.h"
#include "core/ManagerBuff.h"
#include "core/ManagerBuild.h"
#include "core/ManagerTask.h"
#include "core/ModelBuff.h"
#include "core/ModelBuild.h"
#include "game/ManagerUserInfo.h"
#include "platform/services/IRandom.h"
#include "platform/services/Services.h"

namespace {

/// The speed factor the runners always have; the speed boost multiplies it by 4.
constexpr float BaseSpeedFactor = 1.5f;
// The two values also serve as sort keys in InitBuffInfo: 0 comes before 1, so items on sale are
// listed ahead of owned ones.
constexpr int OwnedState = 1;
constexpr int OnSaleState = 0;

int IntOrZero(std::string_view text) {
    int value = 0;
    return ParseInt(text, value) ? value : 0;
}

/// A stored level that its table has no row for (a save edited by hand or written by a broken
/// build) would stop every start; it reads as level 1 instead, and the log names the key.
int StoredLevel(std::string_view key, std::string_view table) {
    // Only the returned value is corrected; the stored setting stays as it is. With a table of 30
    // rows, 30 is kept, while 0 and 31 both read as 1.
    const int value = ManagerUserInfo::GetIntDataByKey(key);
    const int top = GlobalKeyValue::RowCount(table);
    if (value >= 1 && value <= top) {
        return value;
    }
    platform::Services::Log().Error("settings.db: " + std::string(key) + " holds \"" +
                                    std::to_string(value) + "\", which is out of range; using 1");
    return 1;
}

// Takes the list by value and moves the pointers over, so the result shares the very same records
// under their base type.
template <typename Record>
std::vector<std::shared_ptr<IModel>> AsModels(std::vector<std::shared_ptr<Record>> records) {
    return {std::make_move_iterator(records.begin()), std::make_move_iterator(records.end())};
}

/// The highest unit level standing on the board's records (a gift box counts as its unit).
int HighestOnBoard() {
    int highest = 0;
    for (const ModelBlock& block : ManagerBlock::GetBlockXmlData()) {
        // Records with BuildId "0" are left out. If no others remain the result is 0, which is
        // below any level StoredLevel returns and so raises nothing.
        if (block.BuildId != "0") {
            highest = std::max(highest, block.BuildLv);
        }
    }
    return highest;
}

}  // namespace

void DataManager::RaiseMaxBuildLvToTheBoard() {
    // The highest level reached is never below a dog the player has: a save whose key was lost
    // or broken would otherwise lock the shop and the unlocks below the dogs on the board.
    const int onBoard = HighestOnBoard();
    const int top = GlobalKeyValue::RowCount(ManagerBuild::_root);
    // A board level beyond the table is ignored, because InitBuildInfo would find no row for it.
    // With 5 stored, a level-12 dog and 40 rows, the level becomes 12 and is written back; a
    // level-41 record changes nothing.
    if (onBoard > getMaxBuildLv && onBoard <= top) {
        platform::Services::Log().Error(
            "settings.db: GetMaxBuildLv " + std::to_string(getMaxBuildLv) + " is below the level-" +
            std::to_string(onBoard) + " dog on the board; using " + std::to_string(onBoard));
        getMaxBuildLv = onBoard;
        ManagerUserInfo::SetDataByKey("GetMaxBuildLv", onBoard);
    }
}

void DataManager::InitXmlData() {
    // Reading the level table is how the game learns its highest level.
    GlobalKeyValue::CountRowsOf(ManagerUserInfo::_root, &ManagerUserInfo::MaxLevel);
    // The board has to be loaded before InitData, which compares the highest level reached with
    // the dogs on it.
    ManagerBlock::LoadBlockInfoXml();
    InitData();
    InitListData();
    // Read last, because userConfigDic is filled by InitListData.
    roleMaxNum = GlobalKeyValue::GetIntDataByKey(userConfigDic, "MaxBuildPlay", 0);
}

void DataManager::InitData() {
    coins = ManagerUserInfo::GetBigNumberByKey("Coins");
    incomeAll = ManagerUserInfo::GetBigNumberByKey("IncomeAll");
    pathCoins = ManagerUserInfo::GetBigNumberByKey("PathCoins");
    diamond = ManagerUserInfo::GetBigNumberByKey("Diamond");
    accumulativeDiamond = ManagerUserInfo::GetIntDataByKey("AccumulativeDiamond");
    exp = ManagerUserInfo::GetIntDataByKey("Exp");
    allExp = ManagerUserInfo::GetIntDataByKey("AllExp");
    lv = StoredLevel("Level", ManagerUserInfo::_root);
    buffIncome = ManagerUserInfo::GetFloatDataByKey("IncomeBuffNum");
    buffCutPrice = ManagerUserInfo::GetFloatDataByKey("CutPriceBuffNum");
    incomeSec = ManagerUserInfo::GetBigNumberByKey("IncomeSecond");
    buffSpeedTime = ManagerUserInfo::GetFloatDataByKey("SpeedBuffTime");
    buffIncomeTime = ManagerUserInfo::GetFloatDataByKey("BuffIncomeTime");
    isFree = ManagerUserInfo::GetIntDataByKey("IsExitFree");
    getMaxBuildLv = StoredLevel("GetMaxBuildLv", ManagerBuild::_root);
    // Has to follow the read of getMaxBuildLv and precede InitBuildInfo, which looks up its row by
    // the corrected level.
    RaiseMaxBuildLvToTheBoard();
    equipmentId1 = ManagerUserInfo::GetIntDataByKey("equipmentId1");
    equipmentId2 = ManagerUserInfo::GetIntDataByKey("equipmentId2");
    InitBuildInfo();
    GetBoxList();
    rank = ManagerUserInfo::GetIntDataByKey("UserRank");
    buffSpeed = BaseSpeedFactor;
    // The callback is optional, and it gets the level after StoredLevel has checked it.
    if (saveInstallTime) {
        saveInstallTime(lv);
    }
}

void DataManager::InitListData() {
    const std::string userTable = ManagerUserInfo::_root;
    // Reading the level row also tells the game its highest level (MaxLevel).
    userConfigDic = GlobalKeyValue::GetXmlDataByKey(userTable, "User" + std::to_string(lv));
    // At the highest level there is no next row, so the minimum picks the current one: with
    // MaxLevel 30 and level 30, both entries hold "User30".
    nextUserConfigDic = GlobalKeyValue::GetXmlDataByKey(
        userTable, "User" + std::to_string(std::min(ManagerUserInfo::MaxLevel, lv + 1)));

    // A store reports no records until it is opened, so the first load of a process opens it
    // (and on the very first run creates its file from the table).
    buildConfigList = GlobalKeyValue::GetXmlData("BuildInfo");
    buildInfoList = AsModels(ManagerBuild::GetBuildXmlData());
    // The list is read a second time after the load, since the first read came back empty. The
    // buffs and tasks below follow the same pattern.
    if (buildInfoList.empty()) {
        ManagerBuild::LoadBuildInfoXml(buildConfigList);
        buildInfoList = AsModels(ManagerBuild::GetBuildXmlData());
    }

    buffConfigList = GlobalKeyValue::GetXmlData("BuffInfo");
    buffInfoList = AsModels(ManagerBuff::GetBuffXmlData());
    if (buffInfoList.empty()) {
        ManagerBuff::LoadBuffInfoXml(buffConfigList);
        buffInfoList = AsModels(ManagerBuff::GetBuffXmlData());
    }
    // Needs both the records just read and the equipment ids that InitData has set.
    InitBuffInfo();

    taskConfigList = GlobalKeyValue::GetXmlData("TaskInfo");
    taskInfoList = ManagerTask::GetTaskXmlData();
    if (taskInfoList.empty()) {
        ManagerTask::LoadTaskInfoXml(taskConfigList);
        taskInfoList = ManagerTask::GetTaskXmlData();
    }

    UnitConfigList = GlobalKeyValue::GetXmlData("UnitInfo");
    BigNumber::UseUnitSuffixes(&UnitConfigList);
    HighRandomConfigList = GlobalKeyValue::GetXmlData("HighRandomInfo");
    RandomConfigList = GlobalKeyValue::GetXmlData("RandomInfo");
}

void DataManager::InitBuildInfo() {
    const ConfigRow row =
        GlobalKeyValue::GetXmlDataByKey("BuildInfo", "Build" + std::to_string(getMaxBuildLv));
    int unlock = 0;
    // If UnlockLv is not a number, maxBuildByCoinLv keeps its earlier value.
    if (ParseInt(row.At("UnlockLv"), unlock)) {
        maxBuildByCoinLv = unlock;
    }
}

// Derives what is owned and what is on sale from the equipped ids, then sorts the list for
// display. With an equipped id of 2, levels up to 3 are owned and level 4 is on sale; higher
// levels keep the state they were loaded with. Only these models in memory change, nothing is
// saved here.
void DataManager::InitBuffInfo() {
    for (const std::shared_ptr<IModel>& model : buffInfoList) {
        auto* buff = dynamic_cast<ModelBuff*>(model.get());
        if (buff == nullptr) {
            continue;
        }
        const int equipped = buff->BuffType == 2 ? equipmentId2 : equipmentId1;
        if (buff->BuffLv <= equipped + 1) {
            buff->BuffState = OwnedState;
        } else if (buff->BuffLv == equipped + 2) {
            buff->BuffState = OnSaleState;
        }
    }
    std::stable_sort(buffInfoList.begin(), buffInfoList.end(),
                     [](const std::shared_ptr<IModel>& a, const std::shared_ptr<IModel>& b) {
                         const auto* x = dynamic_cast<const ModelBuff*>(a.get());
                         const auto* y = dynamic_cast<const ModelBuff*>(b.get());
                         // Entries that are no ModelBuff go behind those that are. Two such
                         // entries count as equal, and the stable sort keeps their order.
                         if (x == nullptr || y == nullptr) {
                             return x != nullptr && y == nullptr;
                         }
                         return std::tie(x->BuffState, x->BuffType, x->BuffId) <
                                std::tie(y->BuffState, y->BuffType, y->BuffId);
                     });
}

void DataManager::InitGemInfo() {
    // Loaded on first need rather than with the other tables; once filled, the list is kept until
    // Reset empties it.
    if (GemConfigList.empty()) {
        GemConfigList = GlobalKeyValue::GetXmlData("GemInfo");
    }
}

void DataManager::GetBoxList() {
    boxLevel.clear();
    const std::string stored = ManagerUserInfo::GetStringValueByKey("BoxLevel");
    std::size_t start = 0;
    // Splits at the commas and skips empty parts, so the leading comma that SetBoxList writes does
    // no harm: ",3,12" gives 3 and 12. A part that is not a number is kept as 0. After the last
    // part start lies one past the size, which ends the loop.
    while (start <= stored.size()) {
        std::size_t comma = stored.find(',', start);
        if (comma == std::string::npos) {
            comma = stored.size();
        }
        const std::string_view part = std::string_view(stored).substr(start, comma - start);
        if (!part.empty()) {
            boxLevel.push_back(IntOrZero(part));
        }
        start = comma + 1;
    }
}

void DataManager::SetBoxList() {
    std::string text;
    for (int level : boxLevel) {
        text += ',';
        text += std::to_string(level);
    }
    ManagerUserInfo::SetDataByKey("BoxLevel", std::string_view(text));
}

// Counts in memory only; SaveAccumulativeDiamond stores the total. An event is sent for each
// milestone crossed by this step: going from 40 to 110 reports 50 and 100. Once the last milestone
// is reached, counting stops.
void DataManager::AddAccumulativeDiamond(int v) {
    if (accumulativeDiamond >= diamondStaticArr.back()) {
        return;
    }
    const int old = accumulativeDiamond;
    accumulativeDiamond = old + v;
    for (int milestone : diamondStaticArr) {
        if (old < milestone && milestone <= accumulativeDiamond && attributionEvent) {
            attributionEvent("diamond_" + std::to_string(milestone), "1");
        }
    }
}

void DataManager::SaveAccumulativeDiamond() {
    ManagerUserInfo::SetDataByKey("AccumulativeDiamond", accumulativeDiamond);
}

int DataManager::GetBuildBoxLv(int randomType, int lv) {
    const std::vector<ConfigRow>& table = randomType == 1 ? HighRandomConfigList : RandomConfigList;
    const std::size_t index = static_cast<std::size_t>(lv - 1);
    // Row 0 belongs to level 1. For level 0 the unsigned index wraps to a huge number, so both
    // tests lead to the error instead of a read outside the table.
    if (lv < 1 || index >= table.size()) {
        throw ConfigError(
            std::string(randomType == 1 ? "table HighRandomInfo" : "table RandomInfo") +
            ": no row for level " + std::to_string(lv));
    }
    const ConfigRow& row = table[index];
    const std::string& levels = row.At("RandomLv");
    const std::size_t hash = levels.find('#');
    // Without a '#' there is a single level and no draw is made.
    if (hash == std::string::npos) {
        return IntOrZero(levels);
    }
    const int first = IntOrZero(std::string_view(levels).substr(0, hash));
    const int second = IntOrZero(std::string_view(levels).substr(hash + 1));
    // Stands when the weights hold no '#', so that a draw of up to 100 gives the first level.
    int weight = 100;
    const std::string& weights = row.At("RandomWeight");
    if (const std::size_t weightHash = weights.find('#'); weightHash != std::string::npos) {
        weight = IntOrZero(std::string_view(weights).substr(0, weightHash));
    }
    const int draw = platform::Services::Get<platform::IRandom>().Range(1, 100);
    // Only the first weight is used, and the second level gets the rest: with levels "4#6" and
    // weights "70#30", a draw of 70 gives 4 and 71 gives 6.
    return draw <= weight ? first : second;
}

// Any other type gives an empty string, which the caller has to allow for.
std::string DataManager::GetRewardNameByType(std::string_view type) {
    if (type == "1") {
        return "h";
    }
    if (type == "3") {
        return "s";
    }
    if (type == "4") {
        return "coins";
    }
    return std::string();
}

// The level becomes 0, which is no table row, so InitXmlData has to run again before anything
// looks up the level. Both callbacks are dropped as well and must be set anew, saveInstallTime
// before that load if it is to be called.
void DataManager::Reset() {
    coins = incomeAll = pathCoins = diamond = incomeSec = BigNumber();
    accumulativeDiamond = exp = allExp = lv = 0;
    buffIncome = buffSpeed = 1;
    buffCutPrice = buffSpeedTime = buffIncomeTime = 0;
    getMaxBuildLv = maxBuildByCoinLv = 1;
    boxLevel.clear();
    isFree = 0;
    freeTime = curOnLineTime = 0;
    roleNum = 0;
    roleMaxNum = 1;
    equipmentId1 = equipmentId2 = 0;
    userConfigDic = nextUserConfigDic = ConfigRow();
    buildConfigList.clear();
    buildInfoList.clear();
    buffConfigList.clear();
    buffInfoList.clear();
    taskConfigList.clear();
    taskInfoList.clear();
    GemConfigList.clear();
    UnitConfigList.clear();
    BigNumber::UseUnitSuffixes(&UnitConfigList);
    DialConfigList.clear();
    HighRandomConfigList.clear();
    RandomConfigList.clear();
    speedUpTimeLimit = 1800;
    ballonShowInterval = 15;
    rank = 999;
    offLineTimeSec = 0;
    catLvMin = 5;
    catLvMax = 40;
    playerLvMin = 5;
    playerLvMax = 30;
    diamondStaticArr = {50, 100, 150, 200, 250, 300, 350, 400, 450, 500};
    attributionEvent = nullptr;
    saveInstallTime = nullptr;
}
