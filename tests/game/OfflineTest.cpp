// Offline earnings: the check at start and at each return, the daily allowance of a bracket,
// the window's three rewards, and the time check that ends them for a clock set ahead.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <string>

#include "game/DataManager.h"
#include "game/ManagerUserInfo.h"
#include "game/PlaneGameManager.h"
#include "support/MainSceneWorld.h"
#include "ui/CanvasManager.h"
#include "ui/OfflineWindowView.h"

using testing_support::MainSceneWorld;

namespace {

constexpr const char* Close = "Canvas/OfflineWindow/Panel/Close";
constexpr const char* AdBtn = "Canvas/OfflineWindow/Panel/AdBtn";
constexpr const char* DiamondBtn = "Canvas/OfflineWindow/Panel/DiamondBtn";

/// The shipped game data with the offline brackets replaced (rows of MinTime, MaxTime,
/// Multiple), in a folder that lives as long as the object.
class ChangedAssets {
public:
    explicit ChangedAssets(const std::string& offlineRows) {
        std::filesystem::copy(LAPDOGS_ASSETS_DIR, folder_.File("assets"),
                              std::filesystem::copy_options::recursive);
        testing_support::WriteFile(folder_.File("assets/config/OfflineInfo.xml"),
                                   "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<OfflineInfo>" +
                                       offlineRows + "</OfflineInfo>\n");
    }
    std::string Path() const { return folder_.File("assets"); }

private:
    testing_support::TempFolder folder_;
};

std::string Row(int n, const char* min, const char* max, const char* multiple) {
    const std::string name = "Offline" + std::to_string(n);
    return "<" + name + "><MinTime>" + min + "</MinTime><MaxTime>" + max + "</MaxTime><Multiple>" +
           multiple + "</Multiple></" + name + ">";
}

/// The brackets of the example: 1 to 4 hours twice a day, 5 to 24 hours once.
std::string ExampleBrackets() {
    return Row(1, "1", "4", "2") + Row(2, "5", "24", "1");
}

double Value(const BigNumber& amount) {
    return amount.number * std::pow(1000.0, amount.units - 1);
}

/// A returning player who finished the tutorial, earning (10, 2) a second, last stamped
/// `awaySeconds` ago with no online time since.
void SeedReturningPlayer(MainSceneWorld& world, long long awaySeconds) {
    world.store->SetInt("NewPlayer", 1);
    world.store->SetString("IncomeSecond", "10");
    world.store->SetInt("IncomeSecondUnit", 2);
    world.store->SetString("LoginTime", std::to_string(world.clock->UtcSeconds() - awaySeconds));
    world.store->SetFloat("ONLINETIME", 0);
}

bool WindowOpen(MainSceneWorld& world) {
    return world.Find<CanvasManager>().OfflineWindow->activeSelf();
}

long long StoredStamp(MainSceneWorld& world) {
    return ManagerUserInfo::GetLongDataByKey("LoginTime");
}

/// Waits for every time check the HUD started, then lets the main thread take their outcome.
void FinishTimeChecks(MainSceneWorld& world) {
    for (auto& check : world.Find<CanvasManager>().timeChecks) {
        check->Wait();
    }
    world.driver->Frames(1);
}

/// What a killed game leaves in its settings: every key the offline window and its check read
/// or write, as the store holds them at the moment of the kill (nothing more is written).
using StoredKeys = std::map<std::string, std::optional<std::string>>;

StoredKeys KeysAtTheKill(MainSceneWorld& world) {
    StoredKeys keys;
    for (const char* key :
         {"NewPlayer", "IncomeSecond", "IncomeSecondUnit", "LoginTime", "ONLINETIME", "Coins",
          "CoinsUnit", "Diamond", "DiamondUnit", "offlineTimes0", "offlineTimes1", "offlineTimes2",
          "offlineTimes3", "offlineTimes4", "OfflineReward", "OfflineRewardUnit",
          "OfflineAwaySec"}) {
        if (world.store->HasKey(key)) {
            std::optional<std::string> text = world.store->GetString(key);
            if (!text) {
                if (auto number = world.store->GetInt(key)) {
                    text = std::to_string(*number);
                } else if (auto real = world.store->GetFloat(key)) {
                    text = std::to_string(*real);
                }
            }
            keys[key] = text;
        }
    }
    return keys;
}

/// A new game on what a killed one left, started `later` seconds after the kill.
std::unique_ptr<MainSceneWorld> RestartAfterAKill(const std::string& assets, const StoredKeys& keys,
                                                  double later, long long killedAt) {
    auto world = std::make_unique<MainSceneWorld>(assets);
    for (const auto& [key, text] : keys) {
        if (!text) {
            continue;
        }
        if (key == "ONLINETIME") {
            world->store->SetFloat(key, std::stof(*text));
        } else if (key.starts_with("offlineTimes") || key.ends_with("Unit") || key == "NewPlayer") {
            world->store->SetInt(key, std::stoi(*text));
        } else {
            world->store->SetString(key, *text);
        }
    }
    world->clock->SetUtc(killedAt);
    world->clock->Advance(later);
    world->Start();
    return world;
}

int WindowsOpenedToday(MainSceneWorld& world) {
    int opened = 0;
    for (int multiple = 0; multiple <= 4; ++multiple) {
        opened += world.store->GetInt("offlineTimes" + std::to_string(multiple)).value_or(0);
    }
    return opened;
}

OfflineWindowView& View(MainSceneWorld& world) {
    return *world.Find<CanvasManager>().OfflineWindow->GetComponent<OfflineWindowView>();
}

struct KillCase {
    const char* name;
    double backAfter;      // seconds between the kill and the next start
    double extraReward;    // what the new absence adds (10 000 a second × 0.15 × seconds away)
    const char* awayText;  // the time away the window shows
};

void PrintTo(const KillCase& c, std::ostream* out) {
    *out << c.name;
}

class OfflineKilled : public ::testing::TestWithParam<KillCase> {};

TEST_P(OfflineKilled, TheWindowComesBackWithItsUnpaidRewardAndPaysOnce) {
    const KillCase& c = GetParam();
    ChangedAssets assets(ExampleBrackets());
    StoredKeys atTheKill;
    long long killedAt = 0;
    double offered = 0;
    {
        MainSceneWorld world(assets.Path());
        SeedReturningPlayer(world, 3 * 3600);
        world.Start();
        ASSERT_TRUE(WindowOpen(world));
        offered = Value(View(world).income);
        ASSERT_DOUBLE_EQ(offered, 10e3 * 0.15 * 3 * 3600);
        // The window stands for a while, long enough for the opening to be saved, and the game
        // is killed: no claim, nothing written on the way out.
        world.driver->WaitSeconds(5);
        ASSERT_TRUE(WindowOpen(world));
        ASSERT_EQ(WindowsOpenedToday(world), 1);
        atTheKill = KeysAtTheKill(world);
        killedAt = world.clock->UtcSeconds();
    }

    auto world = RestartAfterAKill(assets.Path(), atTheKill, c.backAfter, killedAt);
    ASSERT_TRUE(WindowOpen(*world));
    EXPECT_DOUBLE_EQ(Value(DataManager::coins), 0) << "nothing was paid before the claim";
    // The new absence is measured to the second (the online time is a float).
    const double reward = offered + c.extraReward;
    const double slack = c.extraReward > 0 ? 10e3 * 0.15 * 2 : reward * 1e-9;
    EXPECT_NEAR(Value(View(*world).income), reward, slack);
    EXPECT_EQ(View(*world).incomeText->text(), View(*world).income.ToString());
    EXPECT_EQ(View(*world).awayText->text(), c.awayText);
    world->driver->TapButton(Close);
    EXPECT_FALSE(WindowOpen(*world));
    EXPECT_DOUBLE_EQ(Value(DataManager::coins), Value(View(*world).income));
    EXPECT_FALSE(OfflineWindowView::HasUnclaimedReward());

    // Paid once: a start after the claim (killed again, at once) offers nothing more.
    const StoredKeys afterTheClaim = KeysAtTheKill(*world);
    const long long claimedAt = world->clock->UtcSeconds();
    world.reset();
    auto again = RestartAfterAKill(assets.Path(), afterTheClaim, 10, claimedAt);
    EXPECT_FALSE(WindowOpen(*again));
    EXPECT_NEAR(Value(DataManager::coins), reward, slack);
}

INSTANTIATE_TEST_SUITE_P(
    Restarts, OfflineKilled,
    ::testing::Values(KillCase{"BackAtOnceGetsTheSameReward", 10, 0, "3 h"},
                      // A new absence long enough for a window of its own adds its reward.
                      KillCase{"BackTwoHoursLaterGetsBothAbsences", 2 * 3600, 10e3 * 0.15 * 7200,
                               "5 h"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Offline, AnUnpaidRewardWaitsWhileTheTutorialRuns) {
    MainSceneWorld world;
    SeedReturningPlayer(world, 0);
    world.store->SetInt("NewPlayer", 0);
    world.store->SetString("OfflineReward", "270");
    world.store->SetInt("OfflineRewardUnit", 3);
    world.store->SetString("OfflineAwaySec", "10800");
    world.Start();
    EXPECT_FALSE(WindowOpen(world));
    // Kept for the end of the tutorial, not lost.
    EXPECT_TRUE(OfflineWindowView::HasUnclaimedReward());
}

TEST(Offline, FirstStartStoresTheStampAndOpensNoWindow) {
    MainSceneWorld world;
    world.store->SetInt("NewPlayer", 1);
    world.store->SetString("IncomeSecond", "10");
    world.Start();
    EXPECT_FALSE(WindowOpen(world));
    EXPECT_EQ(StoredStamp(world), world.clock->UtcSeconds());
}

TEST(Offline, NoWindowWithoutTheTutorialOrIncomeButTheStampIsRenewed) {
    struct Case {
        const char* name;
        int newPlayer;
        const char* income;
    } cases[] = {{"tutorial running", 0, "10"}, {"no runner earning", 1, "0"}};
    for (const Case& c : cases) {
        MainSceneWorld world;
        SeedReturningPlayer(world, 3 * 3600);
        world.store->SetInt("NewPlayer", c.newPlayer);
        world.store->SetString("IncomeSecond", c.income);
        world.Start();
        EXPECT_FALSE(WindowOpen(world)) << c.name;
        EXPECT_EQ(StoredStamp(world), world.clock->UtcSeconds()) << c.name;
    }
}

TEST(Offline, TwoHoursFortyAwayOpensTheWindowTwiceADayInThatBracketAndNotAThirdTime) {
    ChangedAssets assets(ExampleBrackets());
    MainSceneWorld world(assets.Path());
    SeedReturningPlayer(world, 0);
    world.Start();
    ASSERT_FALSE(WindowOpen(world));

    const bool expected[] = {true, true, false};
    for (bool opens : expected) {
        world.driver->Background(2 * 3600 + 40 * 60);
        EXPECT_EQ(WindowOpen(world), opens);
        EXPECT_NEAR(double(DataManager::offLineTimeSec), 9600, 1);
        if (opens) {
            world.driver->TapButton(Close);
            EXPECT_FALSE(WindowOpen(world));
        }
    }
    // 9 600 seconds are 2.67 hours: bracket 1 to 4, whose value 2 is its allowance.
    EXPECT_EQ(world.store->GetInt("offlineTimes2").value_or(-1), 2);
    // Each window paid its base reward once: 10 000 × 0.15 × 9 600 seconds.
    EXPECT_NEAR(Value(DataManager::coins), 2 * 1.44e7, 2 * 1500.0);
}

struct RewardCase {
    const char* name;
    const char* button;
    double expected;
};

class OfflineReward : public ::testing::TestWithParam<RewardCase> {};

TEST_P(OfflineReward, PaysTheBaseTwiceOrThreeTimesOnceAndCloses) {
    const RewardCase& c = GetParam();
    ChangedAssets assets(ExampleBrackets());
    MainSceneWorld world(assets.Path());
    SeedReturningPlayer(world, 3600);
    world.store->SetString("Diamond", "5");
    world.ads->outcomes.push_back(platform::AdOutcome::Completed);
    world.Start();
    ASSERT_TRUE(WindowOpen(world));
    auto& view = *world.Find<CanvasManager>().OfflineWindow->GetComponent<OfflineWindowView>();
    // incomeSec (10, 2), away 3 600 seconds, income multiplier 1: (5 400, 2).
    EXPECT_DOUBLE_EQ(Value(view.income), 5.4e6);
    EXPECT_TRUE(world.Find<CanvasManager>().isUILayer);
    EXPECT_TRUE(world.Find<CanvasManager>().isShowOfflinewView);

    world.driver->TapButton(c.button);
    EXPECT_FALSE(WindowOpen(world));
    EXPECT_DOUBLE_EQ(Value(DataManager::coins), c.expected);
    EXPECT_EQ(ManagerUserInfo::GetBigNumberByKey("Coins").ToString(),
              DataManager::coins.ToString());
    EXPECT_FALSE(world.Find<CanvasManager>().isUILayer);
    EXPECT_FALSE(world.Find<CanvasManager>().isShowOfflinewView);
    EXPECT_FALSE(PlaneGameManager::isAd);
    EXPECT_EQ(RewardedAdEvents::SubscriberCount(), 0);
    // Nothing more comes from the closed window.
    world.driver->Frames(5);
    EXPECT_DOUBLE_EQ(Value(DataManager::coins), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Buttons, OfflineReward,
                         ::testing::Values(RewardCase{"Close", Close, 5.4e6},
                                           RewardCase{"WatchedVideo", AdBtn, 10.8e6},
                                           RewardCase{"FiveDiamonds", DiamondBtn, 16.2e6}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Offline, FourDiamondsOpenTheDiamondStoreAndGrantNothing) {
    MainSceneWorld world;
    SeedReturningPlayer(world, 3600);
    world.store->SetString("Diamond", "4");
    world.Start();
    ASSERT_TRUE(WindowOpen(world));
    world.driver->TapButton(DiamondBtn);
    EXPECT_TRUE(WindowOpen(world));
    EXPECT_TRUE(world.Find<CanvasManager>().diamondStore->activeSelf());
    EXPECT_DOUBLE_EQ(Value(DataManager::coins), 0);
    EXPECT_DOUBLE_EQ(Value(DataManager::diamond), 4);
}

TEST(Offline, ASkippedVideoPaysNothingAndTheWindowStays) {
    MainSceneWorld world;
    SeedReturningPlayer(world, 3600);
    world.ads->outcomes.push_back(platform::AdOutcome::Skipped);
    world.Start();
    world.driver->TapButton(AdBtn);
    EXPECT_TRUE(WindowOpen(world));
    EXPECT_FALSE(PlaneGameManager::isAd);
    EXPECT_DOUBLE_EQ(Value(DataManager::coins), 0);
}

TEST(Offline, GoingToTheBackgroundWithTheWindowOpenPaysTheBaseOnce) {
    MainSceneWorld world;
    SeedReturningPlayer(world, 3600);
    world.Start();
    ASSERT_TRUE(WindowOpen(world));
    world.driver->Background(60);
    EXPECT_FALSE(WindowOpen(world));
    EXPECT_DOUBLE_EQ(Value(DataManager::coins), 5.4e6);
    // A minute away earns no window; the next absence is counted from this return.
    world.driver->Background(60);
    EXPECT_DOUBLE_EQ(Value(DataManager::coins), 5.4e6);
}

TEST(Offline, NoCheckWhileAVideoOrAPurchaseIsInFront) {
    MainSceneWorld world;
    SeedReturningPlayer(world, 0);
    world.Start();
    const long long stamp = StoredStamp(world);
    PlaneGameManager::isAd = true;
    world.driver->Background(3 * 3600);
    EXPECT_FALSE(WindowOpen(world));
    EXPECT_EQ(StoredStamp(world), stamp);
}

struct AwayCase {
    const char* name;
    long long awaySeconds;
    bool opens;
    long long counted;
};

class OfflineAway : public ::testing::TestWithParam<AwayCase> {};

TEST_P(OfflineAway, CountsTheTimeAwayUpToADay) {
    const AwayCase& c = GetParam();
    MainSceneWorld world;
    SeedReturningPlayer(world, c.awaySeconds);
    world.Start();
    EXPECT_EQ(WindowOpen(world), c.opens);
    // The second check of the start-up comes after the window took its figure.
    if (c.opens) {
        auto& view = *world.Find<CanvasManager>().OfflineWindow->GetComponent<OfflineWindowView>();
        EXPECT_DOUBLE_EQ(Value(view.income), 10e3 * 0.15 * double(c.counted));
        EXPECT_EQ(view.awayText->text(), OfflineWindowView::AwayText(c.counted));
    }
    EXPECT_EQ(StoredStamp(world), world.clock->UtcSeconds());
}

INSTANTIATE_TEST_SUITE_P(
    Absences, OfflineAway,
    ::testing::Values(AwayCase{"ThirtyHoursCountAsADay", 30 * 3600, true, 86400},
                      AwayCase{"TwentyFourHoursTwentyAreNotCut", 24 * 3600 + 20 * 60, true, 87600},
                      AwayCase{"ClockSetBackPaysNothing", -3600, false, 0},
                      AwayCase{"TwentyMinutesIsNoBracket", 20 * 60, false, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Offline, AStampThatIsNoNumberIsLoggedAndCountsAsTheFirstCheck) {
    MainSceneWorld world;
    SeedReturningPlayer(world, 3600);
    world.store->SetString("LoginTime", "yesterday");
    world.Start();
    EXPECT_FALSE(WindowOpen(world));
    EXPECT_TRUE(world.log->HasError("yesterday"));
    EXPECT_EQ(StoredStamp(world), world.clock->UtcSeconds());
}

TEST(Offline, ABracketRowThatIsNoWholeNumberIsLoggedAndOpensNothing) {
    ChangedAssets assets(Row(1, "0", "one", "2") + Row(2, "1", "24", "1"));
    MainSceneWorld world(assets.Path());
    SeedReturningPlayer(world, 3600);
    world.Start();
    EXPECT_FALSE(WindowOpen(world));
    EXPECT_TRUE(world.log->HasError("OfflineInfo"));
    EXPECT_EQ(world.store->GetInt("offlineTimes1").value_or(0), 0);
}

TEST(Offline, AClockADayAheadFoundByTheTimeCheckStopsTheWindowForGood) {
    MainSceneWorld world;
    SeedReturningPlayer(world, 0);
    // The first server answers with a time two days before the device clock.
    const platform::DateTime server =
        platform::IClock::FromSeconds(world.clock->UtcSeconds() - 2 * 86400);
    char reply[64];
    std::snprintf(
        reply, sizeof reply, "61395 %02d-%02d-%02d %02d:%02d:%02d 00 0 0 50.0 UTC(NIST) *\n",
        server.year % 100, server.month, server.day, server.hour, server.minute, server.second);
    world.daytime->replies["time.nist.gov"] = reply;
    world.Start();
    FinishTimeChecks(world);
    EXPECT_EQ(ManagerUserInfo::GetIntDataByKey("ChangeDeviceTime"), 1);

    const long long stamp = StoredStamp(world);
    world.driver->Background(3 * 3600);
    EXPECT_FALSE(WindowOpen(world));
    // Nothing is checked any more: no window and no new time check. The stamp still moves on,
    // for the daily reset to know the day.
    EXPECT_EQ(StoredStamp(world), stamp + 3 * 3600);
    EXPECT_TRUE(world.Find<CanvasManager>().timeChecks.empty() ||
                !world.Find<CanvasManager>().timeChecks.back()->IsRunning());

    // Also after a restart.
    world.clock->Advance(5 * 3600);
    world.Start();
    EXPECT_FALSE(WindowOpen(world));
}

TEST(Offline, WithoutAnyTimeServerThePlayerStaysHonest) {
    MainSceneWorld world;
    SeedReturningPlayer(world, 3600);
    world.Start();
    FinishTimeChecks(world);
    EXPECT_EQ(ManagerUserInfo::GetIntDataByKey("ChangeDeviceTime"), 0);
    EXPECT_TRUE(WindowOpen(world));
}

}  // namespace
