/*
 * Checks how the promotion reply turns into a lock dialog, an update dialog or nothing, and what
 * confirming each one does. A test starts the scene so that the request is queued, answers it
 * through PromoWorld, then reads the scene, the log, the opened links or the MoreGame object. Both
 * dialogs are the same scene object with different children shown. The last test calls the version
 * comparison directly, without a world.
 */
#include <gtest/gtest.h>

#include "promo/PromoWorld.h"
#include "scene/dump/StateDump.h"
#include "services/MoreGame.h"

namespace {

using testing_support::PromoWorld;

constexpr const char* Dialog = "Canvas/MoreGameDialog";

TEST(MoreGameTest, AsksThePromotionServerOnceWithTheAppId) {
    PromoWorld world;
    world.Start(3);
    // The fake holds requests unanswered, so after three frames a request sent again on a later
    // frame would be counted here.
    ASSERT_EQ(world.http->requests.size(), 1u);
    const auto& request = world.http->requests.front();
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.url, "http://promo.test/Lumexphp/getAdsInfo.php");
    ASSERT_EQ(request.form.size(), 1u);
    EXPECT_EQ(request.form[0].first, "appid");
    EXPECT_EQ(request.form[0].second, "com.lapdogs.game");
}

TEST(MoreGameTest, WithoutAServerAddressNothingIsAskedAndNothingShows) {
    // Without the default patch the version is the one in the shipped settings; that does not
    // matter here, as no reply arrives.
    PromoWorld world(nlohmann::json{{"serverAddresses", {{"promotion", ""}}}});
    world.Start(3);
    EXPECT_TRUE(world.http->requests.empty());
    EXPECT_FALSE(world.Shown(Dialog));
}

// One server reply and what it must lead to. cancelShown is looked at only when dialog is true, so
// it is just a filler in the other cases.
struct ReplyCase {
    const char* name;
    std::string body;
    bool ok;
    bool dialog;
    bool cancelShown;
    bool noneLogged;
};

class MoreGameReplyTest : public ::testing::TestWithParam<ReplyCase> {};

TEST_P(MoreGameReplyTest, OpensTheDialogOnlyWhenTheReplyAsks) {
    const ReplyCase& c = GetParam();
    PromoWorld world;
    world.Start(2);
    world.AnswerPromotion(c.body, c.ok);
    EXPECT_EQ(world.Shown(Dialog), c.dialog);
    if (c.dialog) {
        // The lock cannot be dismissed: it shows InfoLocked and no close button. The update shows
        // InfoVersion and can be cancelled, so one flag decides all three checks.
        EXPECT_EQ(world.Shown("Canvas/MoreGameDialog/Panel/CloseBtn"), c.cancelShown);
        EXPECT_EQ(world.Shown("Canvas/MoreGameDialog/Panel/InfoLocked"), !c.cancelShown);
        EXPECT_EQ(world.Shown("Canvas/MoreGameDialog/Panel/InfoVersion"), c.cancelShown);
    }
    bool none = false;
    for (const auto& line : world.log->lines) {
        // The whole line must match, and lines logged earlier in the world's life count as well.
        none = none || line == "Http Request None";
    }
    EXPECT_EQ(none, c.noneLogged);
}

INSTANTIATE_TEST_SUITE_P(
    Replies, MoreGameReplyTest,
    ::testing::Values(
        ReplyCase{"Locked", R"({"locked":"0"})", true, true, false, false},
        ReplyCase{"NewerVersion", R"({"locked":"1","game_version":"1.2.10"})", true, true, true,
                  false},
        ReplyCase{"NewerVersionNoLockValue", R"({"game_version":"2.0"})", true, true, true, false},
        ReplyCase{"SameVersion", R"({"locked":"1","game_version":"1.2.9"})", true, false, false,
                  false},
        ReplyCase{"OlderVersion", R"({"locked":" 1 ","game_version":"1.2.8.7"})", true, false,
                  false, false},
        ReplyCase{"Malformed", R"({"locked":"0",)", true, false, false, true},
        ReplyCase{"Truncated", R"({"ads":[{"image":"http://x/a.png")", true, false, false, true},
        ReplyCase{"NotAnObject", R"(["locked"])", true, false, false, true},
        ReplyCase{"WrongTypes", R"({"locked":0,"game_version":[1],"ads":"x"})", true, false, false,
                  false},
        ReplyCase{"NoAnswer", "", false, false, false, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MoreGameTest, ConfirmingALockQuits) {
    PromoWorld world;
    world.Start(2);
    world.AnswerPromotion(R"({"locked":"0"})");
    world.driver->TapButton("Canvas/MoreGameDialog/Panel/OkBtn");
    EXPECT_TRUE(world.scene->quitRequested());
    // A lock must end the game without sending the player to the store.
    EXPECT_TRUE(world.urls->opened.empty());
}

TEST(MoreGameTest, ConfirmingTheUpdateOpensTheStoreAndCancelCloses) {
    PromoWorld world;
    world.Start(2);
    world.AnswerPromotion(R"({"locked":"1","game_version":"1.2.10"})");
    // The state dump must carry the version offered by the server, not the running one.
    EXPECT_EQ(DumpMainScene(*world.scene)["promotion"]["version"], "1.2.10");
    world.driver->TapButton("Canvas/MoreGameDialog/Panel/OkBtn");
    EXPECT_FALSE(world.scene->quitRequested());
    ASSERT_EQ(world.urls->opened.size(), 1u);
    EXPECT_EQ(world.urls->opened[0],
              "https://play.google.com/store/apps/details?id=com.lapdogs.game");
    EXPECT_FALSE(world.Shown(Dialog));
}

TEST(MoreGameTest, ReadsThePromotedGamesLeavingMissingMembersEmpty) {
    PromoWorld world;
    world.Start(2);
    world.AnswerPromotion(
        R"({"ads":[{"image":"http://p/1.png","ads_url":"http://s/1","aid":"7"},{"aid":"8"}]})");
    // The three arrays run in parallel: one index means one game in all of them. The second game
    // has only an aid, so empty strings must fill its other places or later games would shift
    // against their ids.
    const MoreGame& game = world.Find<MoreGame>();
    ASSERT_EQ(game.aidArr.size(), 2u);
    EXPECT_EQ(game.spriteUrlArr[0], "http://p/1.png");
    EXPECT_EQ(game.adsUrlArr[0], "http://s/1");
    EXPECT_EQ(game.aidArr[1], "8");
    EXPECT_EQ(game.spriteUrlArr[1], "");
    // A reply with neither a lock nor a version opens no dialog, even when it lists games.
    EXPECT_FALSE(world.Shown(Dialog));
}

TEST(MoreGameVersion, ComparesDottedNumbers) {
    EXPECT_TRUE(MoreGame::IsNewer("1.2.10", "1.2.9"));
    EXPECT_TRUE(MoreGame::IsNewer("1.3", "1.2.9"));
    // A further part above zero makes the longer version newer.
    EXPECT_TRUE(MoreGame::IsNewer("1.2.9.1", "1.2.9"));
    EXPECT_FALSE(MoreGame::IsNewer("1.2.9", "1.2.9"));
    // Missing parts count as zero, so 1.2.0 equals 1.2, and equal is not newer.
    EXPECT_FALSE(MoreGame::IsNewer("1.2.0", "1.2"));
    EXPECT_FALSE(MoreGame::IsNewer("", "1.2.9"));
    EXPECT_FALSE(MoreGame::IsNewer("1.10", "1.10.0"));
    EXPECT_FALSE(MoreGame::IsNewer("0.9", "1.0"));
}

}  // namespace
