#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/BigNumber.h"
#include "core/ConfigRow.h"
#include "core/IModel.h"
#include "core/ModelTask.h"
#include "platform/services/IClock.h"

/// The single holder of the player's state for the whole process. Every part of the game reads
/// and changes these fields directly; InitXmlData() loads them at each start of the main scene,
/// and every change of a persistent value is written through at once by its changer.
class DataManager {
public:
    static inline BigNumber coins;
    /// Coins earned over the game's lifetime (profile, leaderboard score).
    static inline BigNumber incomeAll;
    /// The second currency, bought with coins in the exchange and spent on buffs.
    static inline BigNumber pathCoins;
    static inline BigNumber diamond;
    /// Diamonds gained so far, counted up to the last attribution milestone.
    static inline int accumulativeDiamond = 0;
    /// Experience inside the current player level.
    static inline int exp = 0;
    static inline int allExp = 0;
    /// Player level, 1 … ManagerUserInfo::MaxLevel once loaded.
    static inline int lv = 0;
    /// Income multiplier: the equipped income buff (1 when none); ×5 during the income boost.
    static inline float buffIncome = 1;
    /// Speed multiplier: the base 1.5 after loading; 6 during the speed boost.
    static inline float buffSpeed = 1;
    /// Fraction taken off unit prices by the equipped discount buff.
    static inline float buffCutPrice = 0;
    /// Base income per second of the runners on the track, before multipliers.
    static inline BigNumber incomeSec;
    /// Seconds left of the timed speed boost.
    static inline float buffSpeedTime = 0;
    /// Seconds left of the timed income boost.
    static inline float buffIncomeTime = 0;
    /// Highest unit level the player has reached.
    static inline int getMaxBuildLv = 1;
    /// Highest unit level that can be bought with coins.
    static inline int maxBuildByCoinLv = 1;
    /// Pending gift boxes, each the unit level inside; the front is placed first.
    static inline std::vector<int> boxLevel;
    /// 1 while a free unit purchase is on offer.
    static inline int isFree = 0;
    /// Seconds counted towards the next free offer.
    static inline float freeTime = 0;
    /// Foreground seconds since the last login stamp.
    static inline float curOnLineTime = 0;
    /// Runners on the track now.
    static inline int roleNum = 0;
    /// Runners allowed on the track: the level's MaxBuildPlay, plus 2 added by the main loop.
    static inline int roleMaxNum = 1;
    /// Level - 1 of the equipped income buff; -1 when none.
    static inline int equipmentId1 = 0;
    /// Level - 1 of the equipped discount buff; -1 when none.
    static inline int equipmentId2 = 0;
    /// The current level's row of UserInfo, and the next level's (the same at the top level).
    static inline ConfigRow userConfigDic;
    static inline ConfigRow nextUserConfigDic;
    static inline std::vector<ConfigRow> buildConfigList;
    /// ModelBuild records, one per unit level, sorted by level (level L at index L - 1).
    static inline std::vector<std::shared_ptr<IModel>> buildInfoList;
    static inline std::vector<ConfigRow> buffConfigList;
    /// ModelBuff records with the states derived at load, sorted by state, type, id.
    static inline std::vector<std::shared_ptr<IModel>> buffInfoList;
    static inline std::vector<ConfigRow> taskConfigList;
    static inline std::vector<std::shared_ptr<ModelTask>> taskInfoList;
    /// Diamond packs (table GemInfo), loaded on first need.
    static inline std::vector<ConfigRow> GemConfigList;
    /// Big-number suffixes, row i for exponent i + 1 (table UnitInfo).
    static inline std::vector<ConfigRow> UnitConfigList;
    /// Lucky-wheel slots (table DialInfo), filled by the wheel on first opening.
    static inline std::vector<ConfigRow> DialConfigList;
    /// Gift-box level draws by highest unit level and by player level.
    static inline std::vector<ConfigRow> HighRandomConfigList;
    static inline std::vector<ConfigRow> RandomConfigList;
    /// Cap of the speed boost, in seconds.
    static inline float speedUpTimeLimit = 1800;
    /// Seconds between balloon appearances.
    static inline float ballonShowInterval = 15;
    /// Leaderboard rank; 0 or less shows as "--".
    static inline int rank = 999;
    /// Seconds away, as found by the last offline check.
    static inline long long offLineTimeSec = 0;
    /// Unit levels whose first reaching is reported as an attribution event.
    static inline int catLvMin = 5;
    static inline int catLvMax = 40;
    /// Player levels whose reaching is reported as an attribution event.
    static inline int playerLvMin = 5;
    static inline int playerLvMax = 30;
    static inline std::array<int, 10> diamondStaticArr = {50,  100, 150, 200, 250,
                                                          300, 350, 400, 450, 500};

    /// Where the attribution service gets its events (name, value "1"). Empty: none are sent.
    static inline std::function<void(std::string_view eventName, std::string_view value)>
        attributionEvent;
    /// The install-time bookkeeping, given the player level when the state is loaded. Empty:
    /// nothing is done.
    static inline std::function<void(int playerLevel)> saveInstallTime;

    /// Loads everything at scene start: the block store, the scalars, the tables and records.
    static void InitXmlData();
    /// Loads the scalar state from the settings store.
    static void InitData();
    /// Loads the level rows, the whole tables and the record lists (opening their stores).
    static void InitListData();
    /// Recomputes maxBuildByCoinLv from the unit row of getMaxBuildLv.
    static void InitBuildInfo();
    /// Raises getMaxBuildLv (and its key) to the highest unit on the board when it is below.
    static void RaiseMaxBuildLvToTheBoard();
    /// Derives the buff states from the equipped levels and re-sorts buffInfoList.
    static void InitBuffInfo();
    /// Loads GemConfigList once.
    static void InitGemInfo();
    /// Reads the box queue from "BoxLevel" (",3,5" is the queue 3, 5).
    static void GetBoxList();
    /// Writes the box queue to "BoxLevel".
    static void SetBoxList();
    /// Counts gained diamonds and reports each milestone of diamondStaticArr passed.
    static void AddAccumulativeDiamond(int v);
    static void SaveAccumulativeDiamond();
    /// Draws the unit level inside a gift box: randomType 0 by player level lv, 1 by highest
    /// unit level lv.
    static int GetBuildBoxLv(int randomType, int lv);
    /// Whole seconds from the local-time image of 1970-01-01 00:00 UTC to `time` (a local date
    /// and time); for the local time now, the seconds since the epoch.
    static long long ConvertDateTimeToLong(const platform::DateTime& time);
    /// The offline check at start and at each return: renews the login stamp and answers
    /// whether the offline window is to open (counting it against today's allowance of the
    /// bracket of the time away). Sets offLineTimeSec. Defined with the offline earnings.
    static bool GetOffLineTime();
    /// Stores the present local time as the login stamp and returns it. The offline check does
    /// it at every run; a player whose clock was found changed gets no offline check, but the
    /// stamp still moves on, or every start would look like a new day's first.
    static long long RenewLoginStamp();
    /// Short reward label of the wheel: "1" "h", "3" "s", "4" "coins", else "".
    static std::string GetRewardNameByType(std::string_view type);

    /// Puts every field back to its value before loading and drops the hooks (tests, a fresh
    /// start; the app installs the hooks again).
    static void Reset();
};
