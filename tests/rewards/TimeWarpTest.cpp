/*
 * Checks the time warp offers, which sell some hours of income for diamonds. The first tests call
 * the offer's label and payout code directly; the rest buy through the speed-up window in the main
 * scene. Income, diamonds and dog level are saved before Open(), since the offers are built from
 * them.
 */
#include <gtest/gtest.h>

#include "rewards/RewardWorld.h"
#include "support/RecordWorld.h"
#include "ui/BoostsItemView.h"
#include "ui/CongratulationWindowView.h"

namespace {

using rewards_test::Amount;
using rewards_test::RewardWorld;

struct DurationCase {
    int hours;
    const char* english;
    const char* german;
};

// Below 24 the label counts hours; from 24 on it counts whole days and drops the rest, so 36 / 24
// gives 1 day. The values also cover singular and plural in both languages.
const DurationCase Durations[] = {
    {1, "1 hour", "1 Stunde"}, {4, "4 hours", "4 Stunden"}, {24, "1 day", "1 Tag"},
    {36, "1 day", "1 Tag"},    {48, "2 days", "2 Tage"},    {72, "3 days", "3 Tage"},
};

class TimeWarpDuration : public ::testing::TestWithParam<DurationCase> {};

TEST_P(TimeWarpDuration, CountsHoursUpToADayThenWholeDays) {
    testing_support::RecordWorld records;
    ConfigFileMgr::SetDeviceLanguage("en");
    records.assets->Put(
        "Config/LocalizeXML",
        testing_support::ReadFile(std::string(LAPDOGS_ASSETS_DIR) + "/Config/LocalizeXML.xml"));
    BoostsItemView offer;
    offer.time = GetParam().hours;
    EXPECT_EQ(offer.Hours2Day(), GetParam().english);
    ConfigFileMgr::SetDeviceLanguage("de");
    // Empties the loaded texts along with the language switch, so the second lookup cannot return
    // English entries left from the first.
    ConfigFileMgr::dictionary.clear();
    EXPECT_EQ(offer.Hours2Day(), GetParam().german);
}

INSTANTIATE_TEST_SUITE_P(Hours, TimeWarpDuration, ::testing::ValuesIn(Durations),
                         [](const auto& info) {
                             return "Hours" + std::to_string(info.param.hours);
                         });

TEST(TimeWarp, FourHoursOf250ASecondPay3600000Coins) {
    // 250 a second × 3600 seconds × 4 hours = 3,600,000. The last argument multiplies that, so 5
    // gives 18,000,000.
    const BigNumber paid = BoostsItemView::WarpIncome(BigNumber(250, 1), 4, 1);
    EXPECT_DOUBLE_EQ(Amount(paid), 3600000);
    EXPECT_DOUBLE_EQ(Amount(BoostsItemView::WarpIncome(BigNumber(250, 1), 4, 5)), 18000000);
}

TEST(TimeWarp, BuyingPaysTheAmountShownForItsDiamonds) {
    RewardWorld world;
    world.store->SetString("IncomeSecond", "250");
    world.store->SetString("Diamond", "25");
    world.Open();
    world.Tap("Canvas/SpeedBtn");
    auto* offer =
        world.scene->Find("Canvas/SpeedUpWindow/Panel/Offers/0")->GetComponent<BoostsItemView>();
    EXPECT_EQ(offer->TitleText->text(), "4 hours Time Warp");
    EXPECT_EQ(offer->GetText->text(), "3,600K");
    EXPECT_EQ(offer->DiamondNeedText->text(), "20");
    EXPECT_EQ(offer->DescriptionTexts->text(), "Get 4 hours of income right away");
    // Read just before the purchase, so only what the warp pays is measured.
    const double before = Amount(DataManager::coins);
    world.Tap("Canvas/SpeedUpWindow/Panel/Offers/0/BuyBtn");
    EXPECT_DOUBLE_EQ(Amount(DataManager::coins), before + 3600000);
    // 25 saved diamonds less the price of 20.
    EXPECT_DOUBLE_EQ(Amount(DataManager::diamond), 5);
    // The congratulation window says what the warp paid, with the warp's picture.
    engine::GameObject* notice = world.canvas->congratulationView.Get();
    ASSERT_TRUE(world.IsOpen(notice));
    auto* view = notice->GetComponent<CongratulationWindowView>();
    EXPECT_EQ(view->des->text(), "Get 4 hours of income right away");
    EXPECT_EQ(view->icon->sprite()->path, "Sprites/tp1");
    EXPECT_FALSE(view->frameIcon->activeSelf());
    world.Tap("Canvas/CongratulationView/Panel/Close");
    // Five diamonds do not buy another: the store opens and nothing is paid.
    world.Tap("Canvas/SpeedUpWindow/Panel/Offers/0/BuyBtn");
    EXPECT_DOUBLE_EQ(Amount(DataManager::diamond), 5);
    EXPECT_TRUE(world.IsOpen(world.diamondStore));
}

// IncomeSecond is left unsaved, so a warp would pay nothing. The purchase has to be refused before
// any diamonds are taken.
TEST(TimeWarp, WithoutIncomeThePlayerIsToldAndNothingIsCharged) {
    RewardWorld world;
    world.store->SetString("Diamond", "25");
    world.Open();
    world.Tap("Canvas/SpeedBtn");
    world.Tap("Canvas/SpeedUpWindow/Panel/Offers/1/BuyBtn");
    EXPECT_EQ(world.WarningText(), "No income to collect yet!");
    EXPECT_DOUBLE_EQ(Amount(DataManager::diamond), 25);
}

TEST(TimeWarp, OffersWaitForALevelTenDog) {
    RewardWorld world;
    // Replaces the level 12 saved by the RewardWorld constructor with 9, one below the unlock
    // level. It has to happen before Open().
    world.store->SetInt("GetMaxBuildLv", 9);
    world.Open();
    world.Tap("Canvas/SpeedBtn");
    EXPECT_FALSE(world.scene->Find("Canvas/SpeedUpWindow/Panel/Offers"));
    EXPECT_EQ(world.speedUp->offersLock->text(), "Time warps unlock with a level-10 dog");
}

}  // namespace
