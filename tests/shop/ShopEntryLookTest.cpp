/*
 * Checks how a shop entry looks: the text of its discount badge in the player's language, and the
 * marking of a price that the coins no longer cover. Both parts open the real shop in a test world
 * and read the entry's widgets. Language and discount are set before the shop opens, because the
 * entries take their texts then.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/DataManager.h"
#include "shop/ShopWorld.h"
#include "ui/AffordabilityMark.h"

using shop_test::ShopWorld;

namespace {

struct BadgeCase {
    const char* name;
    const char* language;
    float discount;
    const char* badge;
};

const BadgeCase BadgeCases[] = {
    {"Fifteen", "en", 0.15f, "15%\noff"},
    {"TwentySeven", "en", 0.27f, "27%\noff"},
    {"Thirty", "en", 0.3f, "30%\noff"},
    {"ThreeAndAHalf", "en", 0.035f, "3.5%\noff"},
    {"GermanFifteen", "de", 0.15f, "15%\nRabatt"},
};

class DiscountBadge : public ::testing::TestWithParam<BadgeCase> {};

TEST_P(DiscountBadge, ShowsTheRoundedPercentageInThePlayersLanguage) {
    ShopWorld world;
    // The shop's texts are read when it opens; the table is read again in the case's language.
    ConfigFileMgr::Reset();
    // Must come after the reset and before the texts are read again.
    ConfigFileMgr::SetDeviceLanguage(GetParam().language);
    world.Reach(3);
    DataManager::buffCutPrice = GetParam().discount;
    world.OpenShop();
    ASSERT_TRUE(world.Entry(1));
    EXPECT_TRUE(world.Entry(1)->discountIcon->activeSelf());
    EXPECT_EQ(world.Entry(1)->discountText->text(), GetParam().badge);
}

INSTANTIATE_TEST_SUITE_P(Discounts, DiscountBadge, ::testing::ValuesIn(BadgeCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ShopEntryLook, AnEnabledEntryThatCanNoLongerBePaidSaysSo) {
    ShopWorld world;
    world.Reach(3);
    world.SetCoins(1000000, 1);
    world.OpenShop();
    ShopItemView* entry = world.Entry(1);
    // The entry has to start out payable, or the change below would show nothing.
    ASSERT_TRUE(entry && entry->buyBtn->interactable);
    auto* mark = entry->buyBtn->GetComponent<AffordabilityMark>();
    ASSERT_NE(mark, nullptr);
    // The mark is read after a frame has run, both here and after the coins change.
    world.driver->Frames(1);
    EXPECT_TRUE(mark->showsAffordable());
    EXPECT_EQ(entry->buyBtnText->color(), AffordabilityMark::PayableColour);

    // Takes away the whole million, leaving no coins.
    world.canvas->UpdateCoin("-", BigNumber(1000000, 1));
    world.driver->Frames(1);
    // The button stays enabled, as the shop keeps it; its look tells the coins fall short.
    EXPECT_TRUE(entry->buyBtn->interactable);
    EXPECT_FALSE(mark->showsAffordable());
    EXPECT_TRUE(entry->buyBtn->gameObject().FindChild("Unaffordable")->activeSelf());
    EXPECT_EQ(entry->buyBtnText->color(), AffordabilityMark::ShortColour);
}

}  // namespace
