// Daily tasks: merges and watched videos counted from dog level 8, the reset on the first start
// of a new local calendar day, and the daily diamond gift.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "core/GlobalKeyValue.h"
#include "core/ManagerTask.h"
#include "game/DailyTasks.h"
#include "game/DataManager.h"
#include "game/ManagerUserInfo.h"
#include "platform/services/IClock.h"
#include "ui/SpeedUpWindowView.h"
#include "units/BoardWorld.h"

namespace {

using units_support::BoardWorld;

double Diamonds() {
    return DataManager::diamond.number * std::pow(1000.0, DataManager::diamond.units - 1);
}

std::shared_ptr<ModelTask> Task(std::string_view id) {
    for (const auto& task : DataManager::taskInfoList) {
        if (task && task->TaskId == id) {
            return task;
        }
    }
    return nullptr;
}

/// The task as stored in the record file, read back from disk.
ModelTask StoredTask(std::string_view id) {
    ManagerTask::Reset();
    ManagerTask::LoadTaskInfoXml(GlobalKeyValue::GetXmlData("TaskInfo"));
    for (const auto& task : ManagerTask::GetTaskXmlData()) {
        if (task->TaskId == id) {
            return *task;
        }
    }
    return {};
}

class TaskWorld : public BoardWorld {
public:
    TaskWorld(int dogLevel, int highest) {
        SeedBlocks({{dogLevel}, {dogLevel}, {0}, {0}, {0}, {0}});
        SetInt("GetMaxBuildLv", highest);
        SetInt("Level", 5);
        SetInt("NewPlayer", 1);
        storeReview->canRequest = false;
    }
};

struct CountCase {
    const char* name;
    int highest;
    int counted;
};

const CountCase CountCases[] = {{"DogLevel7DoesNotCount", 7, 0}, {"DogLevel9Counts", 9, 1}};

class MergeCounting : public ::testing::TestWithParam<CountCase> {};

TEST_P(MergeCounting, AMergeAdvancesTheDailyMergeTaskFromDogLevel8) {
    TaskWorld world(2, GetParam().highest);
    world.Start();
    world.Drag(0, "1");
    ASSERT_EQ(world.LevelOn(1), 3);
    EXPECT_EQ(Task("1900")->CurAchieveNum, GetParam().counted);
    EXPECT_EQ(Task("1901")->CurAchieveNum, 0);
    EXPECT_EQ(StoredTask("1900").CurAchieveNum, GetParam().counted);
}

INSTANTIATE_TEST_SUITE_P(DailyTask, MergeCounting, ::testing::ValuesIn(CountCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DailyTask, AWatchedVideoCountsOnceAndAFinishedTaskShowsTheMarkers) {
    TaskWorld world(2, 9);
    world.Start();
    Task("1901")->CurAchieveNum = 4;
    world.driver->TapButton("Canvas/SpeedBtn");
    world.driver->Frames(1);
    auto& speed = *world.scene->FindObjectOfType<SpeedUpWindowView>();
    speed.BtnFreeCallBack();
    ASSERT_TRUE(world.ads->Finish(platform::AdOutcome::Completed));
    EXPECT_EQ(Task("1901")->CurAchieveNum, 5);
    EXPECT_TRUE(world.hud().newTipObj->activeSelf());
    EXPECT_TRUE(world.hud().questsNewObj->activeSelf());
    // A skipped video counts nothing.
    speed.BtnFreeCallBack();
    ASSERT_TRUE(world.ads->Finish(platform::AdOutcome::Skipped));
    EXPECT_EQ(Task("1901")->CurAchieveNum, 5);
}

/// The offset of the player's time zone, and the last login in UTC, against a clock at
/// 2026-01-01 10:00 UTC (12:00 local).
struct ResetCase {
    const char* name;
    long long loginUtc;
    bool resets;
};

constexpr int Offset = 2 * 3600;
constexpr long long Now = 1767261600;

const ResetCase ResetCases[] = {
    // 23:30 local on the last day of the year: a new day has begun since.
    {"LastLoginYesterdayLocal", Now - 45000, true},
    // 00:30 local today, though still yesterday in UTC: the same local day.
    {"LastLoginAfterLocalMidnight", Now - 41400, false},
    {"NeverLoggedIn", 0, true},
};

class DailyReset : public ::testing::TestWithParam<ResetCase> {};

TEST_P(DailyReset, TheFirstStartOfALocalDayResetsTheDailyTasksAndPaysTheGiftOnce) {
    const ResetCase& c = GetParam();
    TaskWorld world(2, 9);
    world.clock->SetUtcOffset(Offset);
    world.Start();
    CanvasManager& hud = world.hud();
    // Yesterday's tasks: the merges claimed, the videos finished but not claimed.
    Task("1900")->CurAchieveNum = 31;
    Task("1900")->IsGet = 1;
    Task("1901")->CurAchieveNum = 6;
    ManagerTask::SetTaskXmlData(*Task("1900"));
    ManagerTask::SetTaskXmlData(*Task("1901"));
    ManagerUserInfo::SetDataByKey("IsGetDailyVipReward", 1);
    ManagerUserInfo::SetDataByKey("offlineTimes4", 2);
    ManagerUserInfo::SetLongDataByKey("LoginTime", c.loginUtc);
    DataManager::diamond = BigNumber(5, 1);

    DailyTasks::InitDailyTask(&hud, nullptr);

    EXPECT_EQ(Task("1900")->CurAchieveNum, c.resets ? 0 : 31);
    EXPECT_EQ(Task("1900")->IsGet, c.resets ? 0 : 1);
    EXPECT_EQ(StoredTask("1901").CurAchieveNum, c.resets ? 0 : 6);
    EXPECT_EQ(ManagerUserInfo::GetIntDataByKey("offlineTimes4"), c.resets ? 0 : 2);
    EXPECT_DOUBLE_EQ(Diamonds(), c.resets ? 15 : 5);
    EXPECT_EQ(ManagerUserInfo::GetIntDataByKey("IsGetDailyVipReward"), 1);
    // Unreset, the finished video task still waits to be claimed.
    EXPECT_EQ(hud.questsNewObj->activeSelf(), !c.resets);

    // A second start on the same day pays nothing more.
    ManagerUserInfo::SetLongDataByKey("LoginTime", Now);
    DailyTasks::InitDailyTask(&hud, nullptr);
    EXPECT_DOUBLE_EQ(Diamonds(), c.resets ? 15 : 5);
}

INSTANTIATE_TEST_SUITE_P(DailyTask, DailyReset, ::testing::ValuesIn(ResetCases),
                         [](const auto& info) { return std::string(info.param.name); });

/// A game started at `startLocal` (the same local day as the last login, so the start resets
/// nothing) and sent to the background for `awaySeconds`.
struct ReturnCase {
    const char* name;
    platform::DateTime startLocal;
    double awaySeconds;
    bool resets;
};

const ReturnCase ReturnCases[] = {
    // Left open before midnight, back ten minutes into the new day.
    {"ReturnJustAfterMidnight", {2026, 1, 1, 23, 55, 0}, 15 * 60, true},
    // Left open overnight and back in the morning.
    {"ReturnNextMorning", {2026, 1, 1, 22, 0, 0}, 10 * 3600, true},
    {"ReturnLaterTheSameDay", {2026, 1, 1, 12, 30, 0}, 4 * 3600, false},
};

class DailyResetOnReturn : public ::testing::TestWithParam<ReturnCase> {};

TEST_P(DailyResetOnReturn, TheFirstReturnOfANewDayResetsLikeAStartAndOnlyOnce) {
    const ReturnCase& c = GetParam();
    TaskWorld world(2, 9);
    world.clock->SetUtcOffset(Offset);
    world.clock->SetLocal(c.startLocal);
    world.Start();
    Task("1900")->CurAchieveNum = 31;
    Task("1900")->IsGet = 1;
    Task("1901")->CurAchieveNum = 6;
    ManagerTask::SetTaskXmlData(*Task("1900"));
    ManagerTask::SetTaskXmlData(*Task("1901"));
    ManagerUserInfo::SetDataByKey("IsGetDailyVipReward", 1);
    ManagerUserInfo::SetDataByKey("offlineTimes4", 2);
    DataManager::diamond = BigNumber(0, 1);
    world.hud().UpdateDiamond("+", BigNumber(5, 1));

    world.driver->Background(c.awaySeconds);

    EXPECT_EQ(Task("1900")->CurAchieveNum, c.resets ? 0 : 31);
    EXPECT_EQ(Task("1900")->IsGet, c.resets ? 0 : 1);
    EXPECT_EQ(StoredTask("1901").CurAchieveNum, c.resets ? 0 : 6);
    EXPECT_EQ(ManagerUserInfo::GetIntDataByKey("offlineTimes4"), c.resets ? 0 : 2);
    EXPECT_DOUBLE_EQ(Diamonds(), c.resets ? 15 : 5);
    EXPECT_EQ(ManagerUserInfo::GetIntDataByKey("IsGetDailyVipReward"), 1);

    // Another return and then a fresh start on the same day pay nothing more.
    Task("1900")->CurAchieveNum = 3;
    world.driver->Background(600);
    EXPECT_EQ(Task("1900")->CurAchieveNum, 3);
    EXPECT_DOUBLE_EQ(Diamonds(), c.resets ? 15 : 5);
    world.Start();
    EXPECT_DOUBLE_EQ(Diamonds(), c.resets ? 15 : 5);
}

INSTANTIATE_TEST_SUITE_P(DailyTask, DailyResetOnReturn, ::testing::ValuesIn(ReturnCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DailyTask, APlayerWhoseClockWasFoundChangedGetsTheGiftOnceADayLikeAnyOther) {
    TaskWorld world(2, 9);
    world.SetInt("ChangeDeviceTime", 1);
    world.clock->SetUtcOffset(Offset);
    // The first start of the day after the last login: the day's gift.
    world.clock->SetLocal({2026, 1, 2, 9, 0, 0});
    DataManager::diamond = BigNumber(0, 1);
    world.Start();
    EXPECT_DOUBLE_EQ(Diamonds(), DailyTasks::DailyGiftDiamonds);
    Task("1900")->CurAchieveNum = 3;
    ManagerTask::SetTaskXmlData(*Task("1900"));

    // Later the same day: a return and a fresh start keep the day's gift and progress.
    world.clock->SetLocal({2026, 1, 2, 15, 0, 0});
    world.driver->Background(600);
    world.Start();
    EXPECT_DOUBLE_EQ(Diamonds(), DailyTasks::DailyGiftDiamonds);
    EXPECT_EQ(Task("1900")->CurAchieveNum, 3);

    // The next morning the day starts again.
    world.clock->SetLocal({2026, 1, 3, 9, 0, 0});
    world.Start();
    EXPECT_DOUBLE_EQ(Diamonds(), 2 * DailyTasks::DailyGiftDiamonds);
    EXPECT_EQ(Task("1900")->CurAchieveNum, 0);
}

TEST(DailyTask, ANewPlayersFirstStartPaysTheDailyGift) {
    TaskWorld world(2, 2);
    world.store->DeleteKey("LoginTime");
    world.Start();
    EXPECT_EQ(world.store->GetInt("IsGetDailyVipReward"), 1);
    EXPECT_GE(Diamonds(), DailyTasks::DailyGiftDiamonds);
}

}  // namespace
