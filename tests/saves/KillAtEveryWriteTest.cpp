// A player action killed at any moment is saved whole or not at all: the game is stopped at
// every durable write of each action in turn, started again on what it left, and must show
// the board and balances from before the action or from after it, never a mix.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "board/Box.h"
#include "board/Guide.h"
#include "core/GlobalKeyValue.h"
#include "core/ManagerBuild.h"
#include "core/ManagerTask.h"
#include "core/SaveAction.h"
#include "game/DataManager.h"
#include "platform/headless/FakeServices.h"
#include "platform/services/CachedSettingsStore.h"
#include "platform/services/Services.h"
#include "saves/StoppingServices.h"
#include "scene/dump/StateDump.h"
#include "scene/script/BoxPointer.h"
#include "ui/CanvasManager.h"
#include "ui/OfflineWindowView.h"
#include "units/BoardWorld.h"

using saves_support::KilledProcess;
using saves_support::Stopper;
using units_support::Stored;

namespace {

/// What a player would find saved: the board, the balances and the shop's counts.
struct Saved {
    std::vector<int> levels;  // the unit (or gift box) on each block as the game builds it
    std::vector<int> states;  // the stored working flag of each block
    std::vector<int> stored;  // the unit each block's record holds (a gift box holds its unit)
    std::string coins, diamond, incomeSecond;
    std::vector<int> pendingBoxes;  // gift boxes still to drop
    int maxLevel = 0, level = 0, exp = 0, bought = 0, everHad = 0;
    double coinsValue = 0, diamondValue = 0;
    bool offlineWindow = false;   // the offline window opened at the start
    std::string offlineReward;    // the base reward it offers, when it opened
    int offlineWindowsToday = 0;  // the bracket counters as stored, before the start's check
    int videosToday = 0;          // the day's video task ("1901") as its record holds it
    int wheelAdSpins = 0;         // ad spins of the wheel left
    float speedBoost = 0;         // seconds of speed boost stored

    bool operator==(const Saved&) const = default;
};

void PrintTo(const Saved& s, std::ostream* out) {
    *out << "levels";
    for (int l : s.levels)
        *out << ' ' << l;
    *out << " | stored";
    for (int l : s.stored)
        *out << ' ' << l;
    *out << " | states";
    for (int w : s.states)
        *out << ' ' << w;
    *out << " | coins " << s.coins << " diamond " << s.diamond << " income/s " << s.incomeSecond
         << " | pending boxes " << s.pendingBoxes.size() << " | highest " << s.maxLevel << " level "
         << s.level << " exp " << s.exp << " | bought " << s.bought << " ever had " << s.everHad
         << " | offline window " << (s.offlineWindow ? "open" : "shut") << " " << s.offlineReward
         << ", " << s.offlineWindowsToday << " today | videos today " << s.videosToday
         << " | wheel ad spins " << s.wheelAdSpins << " | speed boost " << s.speedBoost;
}

std::string Big(std::string_view key) {
    return ManagerUserInfo::GetStringValueByKey(key) + "e" +
           std::to_string(ManagerUserInfo::GetIntDataByKey(std::string(key) + "Unit"));
}

double Value(const BigNumber& amount) {
    return amount.number * std::pow(1000.0, amount.units - 1);
}

/// The real main scene on a data folder with the desktop's settings database and record
/// files, both counted by one stopper.
class SavesWorld : public units_support::BoardWorld {
public:
    explicit SavesWorld(const std::string& folder) {
        using platform::Services;
        Services::Set<platform::IFiles>(
            std::make_unique<saves_support::StoppingFiles>(folder, stopper));
        // Behind the read cache, as the game installs its database.
        Services::Set<platform::ISettingsStore>(std::make_unique<platform::CachedSettingsStore>(
            std::make_unique<saves_support::StoppingStore>(folder + "/settings.db", stopper)));
        store = nullptr;
    }

    Saved Read() {
        Saved s;
        for (int i = 0; i < int(board().Blocks.size()); ++i) {
            // A gift box not yet open counts as the unit it turns into.
            const Box* box = box_pointer::BoxOnBlock(*scene, i);
            s.levels.push_back(box ? box->info.BuildLv : LevelOn(i));
        }
        for (const ModelBlock& record : ManagerBlock::GetBlockXmlData()) {
            s.states.push_back(record.BuildState);
            s.stored.push_back(record.BuildId == "0" ? 0 : record.BuildLv);
        }
        s.coins = Big("Coins");
        s.diamond = Big("Diamond");
        s.incomeSecond = Big("IncomeSecond");
        s.coinsValue = Value(ManagerUserInfo::GetBigNumberByKey("Coins"));
        s.diamondValue = Value(ManagerUserInfo::GetBigNumberByKey("Diamond"));
        s.pendingBoxes = DataManager::boxLevel;
        s.offlineWindow = hud().OfflineWindow->activeSelf();
        if (s.offlineWindow) {
            s.offlineReward =
                hud().OfflineWindow->GetComponent<OfflineWindowView>()->income.ToString();
        }
        s.maxLevel = ManagerUserInfo::GetIntDataByKey("GetMaxBuildLv");
        s.level = ManagerUserInfo::GetIntDataByKey("Level");
        s.exp = ManagerUserInfo::GetIntDataByKey("Exp");
        for (const auto& build : ManagerBuild::GetBuildXmlData()) {
            s.bought += build->BuyNum;
            s.everHad += build->HistoryHaveNum;
        }
        for (const auto& task : ManagerTask::GetTaskXmlData()) {
            if (task->TaskId == "1901") {
                s.videosToday = task->CurAchieveNum;
            }
        }
        s.wheelAdSpins = ManagerUserInfo::GetIntDataByKey("DialAdsCount");
        s.speedBoost = ManagerUserInfo::GetFloatDataByKey("SpeedBuffTime");
        return s;
    }

    /// The windows opened today over every offline bracket, as the settings store holds them.
    static int OfflineWindowsToday() {
        int opened = 0;
        for (const ConfigRow& bracket : GlobalKeyValue::GetXmlData("OfflineInfo")) {
            const int multiple = GlobalKeyValue::GetIntDataByKey(bracket, "Multiple", 0);
            if (multiple > 0) {
                opened +=
                    ManagerUserInfo::GetIntDataByKey("offlineTimes" + std::to_string(multiple));
            }
        }
        return opened;
    }

    Stopper stopper;
};

/// Starts the game on folder as a returning player and reads what it finds. Reading writes
/// nothing back: the game is killed before it could (an offline window would pay on its way
/// out, and the next read of the same folder would find it claimed).
Saved Reopen(const std::string& folder) {
    SavesWorld world(folder);
    const int windowsToday = SavesWorld::OfflineWindowsToday();
    world.Start();
    Saved s = world.Read();
    s.offlineWindowsToday = windowsToday;
    world.stopper.Kill();
    return s;
}

struct ActionCase {
    const char* name;
    std::vector<Stored> blocks;
    std::function<void(SavesWorld&)> act;
    /// The seeded player was away and the offline window opens at the start; the action claims
    /// this many times the base reward from it (0: not away).
    int offlineClaim = 0;
    /// The seeded player was away, and the action is the offline window standing open until
    /// the once-a-second commit saves its opening, with no claim.
    bool offlineLeftOpen = false;

    /// The highest unit level reached; above 7 a watched video counts toward the day's task.
    int highest = 3;

    bool Away() const { return offlineClaim > 0 || offlineLeftOpen; }
};

/// The next video the player asks for is watched to the end.
void VideoWillComplete(SavesWorld& w) {
    w.ads->outcomes.push_back(platform::AdOutcome::Completed);
}

constexpr const char* OfflinePanel = "Canvas/OfflineWindow/Panel/";

void PrintTo(const ActionCase& c, std::ostream* out) {
    *out << c.name;
}

const ActionCase Cases[] = {
    {"Move", {{1, 0}, {0, 0}, {0, 0}}, [](SavesWorld& w) { w.Drag(0, "2"); }},
    {"Swap", {{1, 0}, {2, 0}, {0, 0}}, [](SavesWorld& w) { w.Drag(0, "1"); }},
    {"MergeToANewHighestLevel", {{2, 0}, {2, 0}, {0, 0}}, [](SavesWorld& w) { w.Drag(0, "1"); }},
    {"Sell", {{1, 0}, {3, 0}, {0, 0}}, [](SavesWorld& w) { w.Drag(1, "trash"); }},
    {"Buy",
     {{1, 0}, {0, 0}, {0, 0}},
     [](SavesWorld& w) { w.driver->TapButton("Canvas/ShowBuild"); }},
    {"SendToTheTrack", {{2, 0}, {0, 0}, {0, 0}}, [](SavesWorld& w) { w.Drag(0, "start"); }},
    {"CallBackFromTheTrack",
     {{2, 1}, {0, 0}, {0, 0}},
     [](SavesWorld& w) {
         w.Press(0);
         w.Release(0);
         w.driver->Frames(3);
     }},
    {"DiamondReward",
     {{1, 0}, {0, 0}, {0, 0}},
     [](SavesWorld& w) { w.hud().UpdateDiamond("+", BigNumber(25, 1)); }},
    // A reward's gift box waits in the pending list and drops onto the first free block.
    {"RewardBoxDrops",
     {{1, 0}, {0, 0}, {0, 0}},
     [](SavesWorld& w) {
         {
             SaveAction reward;
             DataManager::boxLevel.push_back(3);
             DataManager::SetBoxList();
         }
         w.driver->Frames(3);
     }},
    {"DiamondPackPurchase",
     {{1, 0}, {0, 0}, {0, 0}},
     [](SavesWorld& w) {
         auto& purchases = dynamic_cast<platform::FakePurchases&>(
             platform::Services::Get<platform::IPurchases>());
         purchases.results = {platform::PurchaseOutcome::Bought};
         w.driver->TapButton("Canvas/TopBar/DiamondPanel");
         w.driver->Frames(2);
         w.driver->TapButton("Canvas/DiamondStore/Panel/Items/0/BuyBtn");
         w.driver->Frames(2);
     }},
    // The offline window's three claims: the base reward, twice it for a video, three times
    // it for 5 diamonds. Before the claim the window opens again at the next start.
    {"OfflineClaimBase",
     {{1, 0}, {0, 0}, {0, 0}},
     [](SavesWorld& w) { w.driver->TapButton(std::string(OfflinePanel) + "Claim"); },
     1},
    {"OfflineClaimDoubleForAVideo",
     {{1, 0}, {0, 0}, {0, 0}},
     [](SavesWorld& w) {
         VideoWillComplete(w);
         w.driver->TapButton(std::string(OfflinePanel) + "AdBtn");
     },
     2,
     false,
     8},
    {"OfflineClaimTripleForDiamonds",
     {{1, 0}, {0, 0}, {0, 0}},
     [](SavesWorld& w) { w.driver->TapButton(std::string(OfflinePanel) + "DiamondBtn"); },
     3},
    // The window stands open past the once-a-second commit (the harness's clock stands still,
    // so the commit is made here): its opening is saved, the bracket's window used, and the
    // next start offers the same reward again.
    {"OfflineWindowLeftOpen",
     {{1, 0}, {0, 0}, {0, 0}},
     [](SavesWorld&) { platform::Services::Get<platform::ISettingsStore>().Commit(); },
     0,
     true},
    // A watched video counts toward the day's video task together with what it pays.
    {"WheelSpinForAVideo",
     {{1, 0}, {0, 0}, {0, 0}},
     [](SavesWorld& w) {
         w.driver->TapButton("Canvas/Spin");
         w.driver->Frames(1);
         VideoWillComplete(w);
         w.driver->TapButton("Canvas/DialView/Panel/AdsBtn");
     },
     0,
     false,
     8},
    {"SpeedUpForAVideo",
     {{1, 0}, {0, 0}, {0, 0}},
     [](SavesWorld& w) {
         w.driver->TapButton("Canvas/SpeedBtn");
         w.driver->Frames(1);
         VideoWillComplete(w);
         w.driver->TapButton("Canvas/SpeedUpWindow/Panel/FreeBtn");
     },
     0,
     false,
     8},
};

class KillAtEveryDurableWrite : public ::testing::TestWithParam<ActionCase> {
protected:
    /// A player with the case's board, 1,000,000 coins and 40 diamonds, saved and quit.
    void Seed() {
        SavesWorld world(seed.Path());
        world.SeedBlocks(GetParam().blocks);
        world.SetInt("NewPlayer", 1);
        world.SetInt("GetMaxBuildLv", GetParam().name == std::string("MergeToANewHighestLevel")
                                          ? 2
                                          : GetParam().highest);
        ManagerUserInfo::SetBigNumberByKey("Coins", BigNumber(1000, 2));
        ManagerUserInfo::SetBigNumberByKey("Diamond", BigNumber(40, 1));
        world.Start();
        if (GetParam().Away()) {
            // Earning (10, 2) a second, last seen three hours ago, with no online time since.
            ManagerUserInfo::SetBigNumberByKey("IncomeSecond", BigNumber(10, 2));
            ManagerUserInfo::SetLongDataByKey("LoginTime", world.clock->UtcSeconds() - 3 * 3600);
            ManagerUserInfo::SetDataByKey("ONLINETIME", 0.0f);
        }
        ManagerUserInfo::SaveData();
        // Quit at once, as a player leaving for three hours would; nothing written after this.
        world.stopper.Kill();
    }

    /// Plays the action on a copy of the starting save, killed after `writes` durable writes (never
    /// when writes is negative). Returns whether it ran to its end, and how many writes it made.
    bool Play(const std::string& folder, int writes, int& made) {
        std::filesystem::copy(seed.Path(), folder, std::filesystem::copy_options::recursive);
        SavesWorld world(folder);
        world.Start();
        const int before = world.stopper.Done();
        if (writes >= 0) {
            world.stopper.AllowMore(writes);
        }
        bool finished = true;
        try {
            GetParam().act(world);
            world.driver->Frames(3);
        } catch (const KilledProcess&) {
            finished = false;
        }
        made = world.stopper.Done() - before;
        // Killed at once, even when the action ran to its end: nothing is saved on the way out.
        world.stopper.Kill();
        return finished;
    }

    testing_support::TempFolder seed;
    testing_support::TempFolder runs;
};

}  // namespace

TEST_P(KillAtEveryDurableWrite, LeavesTheSaveFromBeforeOrFromAfterTheAction) {
    Seed();
    const Saved before = Reopen(seed.Path());
    const int claim = GetParam().offlineClaim;
    ASSERT_EQ(before.offlineWindow, GetParam().Away()) << "the offline window at the start";

    int total = 0;
    ASSERT_TRUE(Play(runs.File("whole"), -1, total));
    const Saved after = Reopen(runs.File("whole"));
    ASSERT_NE(before, after) << "the action changed nothing";
    ASSERT_GT(total, 0);
    // How many kill points the action has, for the report (--gtest_output=xml).
    RecordProperty("durableWrites", total);
    if (claim > 0) {
        // Claimed: paid once, the bracket's window used, no window at the next start.
        // 10,000 a second × 0.15 × 10,800 seconds away is the base reward.
        EXPECT_NEAR(after.coinsValue - before.coinsValue, claim * 1.62e7, 1) << "coins paid";
        EXPECT_DOUBLE_EQ(before.diamondValue - after.diamondValue, claim == 3 ? 5 : 0)
            << "diamonds taken";
        EXPECT_EQ(after.offlineWindowsToday, before.offlineWindowsToday + 1);
        EXPECT_FALSE(after.offlineWindow);
    }
    if (GetParam().highest > 7) {
        EXPECT_EQ(after.videosToday, before.videosToday + 1) << "the video counted";
    }
    if (GetParam().offlineLeftOpen) {
        // Used and not paid: the window is back with the same reward, nothing paid or taken.
        EXPECT_EQ(after.offlineWindowsToday, before.offlineWindowsToday + 1);
        EXPECT_TRUE(after.offlineWindow);
        EXPECT_EQ(after.offlineReward, before.offlineReward);
        EXPECT_EQ(after.coins, before.coins);
        EXPECT_EQ(after.diamond, before.diamond);
    }

    for (int n = 0; n <= total; ++n) {
        const std::string folder = runs.File("killed-after-" + std::to_string(n));
        int made = 0;
        const bool finished = Play(folder, n, made);
        EXPECT_EQ(finished, n == total) << "killed after " << n << " of " << total << " writes";
        const Saved found = Reopen(folder);
        if (n == 0) {
            EXPECT_EQ(found, before) << "killed before its first write";
        } else if (n == total) {
            EXPECT_EQ(found, after) << "killed right after its last write";
        } else {
            EXPECT_TRUE(found == before || found == after)
                << "killed after " << n << " of " << total << " writes\n  found  "
                << testing::PrintToString(found) << "\n  before " << testing::PrintToString(before)
                << "\n  after  " << testing::PrintToString(after);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Actions, KillAtEveryDurableWrite, ::testing::ValuesIn(Cases),
                         [](const auto& info) { return std::string(info.param.name); });

namespace {

/// A new player's first start on folder, killed after `writes` durable writes (never when
/// negative); true when it ran to its end. The tutorial's first panel is then on screen.
bool FirstStart(const std::string& folder, int writes) {
    std::filesystem::create_directories(folder);
    SavesWorld world(folder);
    if (writes >= 0) {
        world.stopper.AllowMore(writes);
    }
    bool finished = true;
    try {
        world.Start();
        world.driver->Frames(3);
    } catch (const KilledProcess&) {
        finished = false;
    }
    world.stopper.Kill();
    return finished;
}

}  // namespace

TEST(KillOnTheFirstPanel, PaysTheStartingCoinsOnceHoweverOftenTheGameStartsAgain) {
    testing_support::TempFolder runs;
    bool finished = false;
    for (int n = 0; !finished; ++n) {
        ASSERT_LT(n, 200) << "the first start never ended";
        const std::string folder = runs.File("killed-after-" + std::to_string(n));
        finished = FirstStart(folder, n);
        // The player gives up on the first panel and starts again, twice (a reload of the
        // page, a kill of the game), each start killed once it stands.
        FirstStart(folder, -1);
        FirstStart(folder, -1);
        SavesWorld world(folder);
        world.Start();
        EXPECT_DOUBLE_EQ(Value(ManagerUserInfo::GetBigNumberByKey("Coins")), Guide::StartCoins)
            << "killed after " << n << " writes of the first start";
        EXPECT_EQ(DumpMainScene(*world.scene)["tutorial"]["panel"].get<int>(), 0);
        world.stopper.Kill();
    }
}
