/*
 * Drives the engagement tasks from the request to the payout. The game sends the advertising id to
 * the task server, AnswerTasks plays the server's reply, and completed tasks are then offered one
 * at a time in a reward panel, while open ones appear behind a button that leads to their store
 * page. A stored claim record for each task id keeps a task from being paid twice, also across
 * restarts. The id and any earlier records must be set before the game starts, since the request
 * goes out during the first frames.
 */
#include <gtest/gtest.h>

#include "game/DataManager.h"
#include "game/ManagerUserInfo.h"
#include "promo/PromoWorld.h"
#include "services/CtarvoCPE.h"

namespace {

using testing_support::PromoWorld;

/// The main scene with a task server set and a plugin that knows its advertising id.
class EngagementTaskTest : public ::testing::Test {
protected:
    EngagementTaskTest()
        : world(
              nlohmann::json{{"serverAddresses", {{"engagement", "http://tasks.test/cpe.php"}}}}) {
        // The service registry owns the fake plugin; the fixture keeps a plain pointer so that
        // tests can change the id before or after the start.
        plugin = &platform::Services::Set<platform::IEngagementPlugin>(
            std::make_unique<platform::FakeEngagementPlugin>());
        plugin->advertisingId = "ad&id";
    }
    /// Answers the waiting task request with `body` and steps a frame.
    void AnswerTasks(const std::string& body) {
        ASSERT_FALSE(world.http->requests.empty());
        auto request = std::move(world.http->requests.front());
        // The request is moved out and removed before its callback runs, so a new request made by
        // the callback cannot be mixed up with it.
        world.http->requests.pop_front();
        ASSERT_EQ(request.url, "http://tasks.test/cpe.php");
        lastForm = request.form;
        platform::HttpResponse response;
        response.ok = true;
        response.body = body;
        request.done(response);
        world.driver->Frames(1);
    }
    double Diamonds() const { return DataManager::diamond.ToDouble(); }
    CtarvoCPE& cpe() { return world.Find<CtarvoCPE>(); }

    PromoWorld world;
    platform::FakeEngagementPlugin* plugin = nullptr;
    platform::IHttp::Form lastForm;
};

// Tasks a1 and a2 are completed (complete is 2) and worth 20 and 5 diamonds, a3 is still open, and
// a4 has no reward and so is never offered.
const std::string TwoDoneOneOpen = R"({"ads":[
    {"aid":"a1","appname":"Cat Run","description":"Reach level 5","complete":2,
     "reward_key":0,"reward_value":20,"reward_type":0,"image":"","ads_url":"http://store/cat"},
    {"aid":"a2","appname":"Owl Sort","description":"Play 3 days","complete":2,
     "reward_key":0,"reward_value":5,"reward_type":0},
    {"aid":"a3","appname":"Fox Jump","description":"Install","complete":0,
     "reward_key":0,"reward_value":15,"reward_type":0,"ads_url":"http://store/fox?x=1"},
    {"aid":"a4","appname":"Zero","description":"Nothing","complete":1,"reward_value":0}]})";

TEST_F(EngagementTaskTest, AsksWithTheAdvertisingIdAndPaysEachCompletedTaskOnce) {
    world.Start(2);
    AnswerTasks(TwoDoneOneOpen);
    // The form carries the id as it is, with its ampersand unescaped; in the store address further
    // down the same id is percent-encoded.
    EXPECT_EQ(lastForm[0], (std::pair<std::string, std::string>("deviceid", "ad&id")));
    EXPECT_EQ(lastForm[2].first, "language");
    EXPECT_EQ(lastForm[2].second, "English");
    ASSERT_TRUE(world.Shown("Canvas/CpeRewardPanel"));
    const double before = Diamonds();
    world.driver->TapButton("Canvas/CpeRewardPanel/Panel/ClaimBtn");
    EXPECT_DOUBLE_EQ(Diamonds(), before + 20);
    // One tap claims one task, so the panel stays up for a2 and closes after the second claim, at
    // 20 + 5 = 25.
    EXPECT_TRUE(world.Shown("Canvas/CpeRewardPanel"));
    world.driver->TapButton("Canvas/CpeRewardPanel/Panel/ClaimBtn");
    EXPECT_DOUBLE_EQ(Diamonds(), before + 25);
    EXPECT_FALSE(world.Shown("Canvas/CpeRewardPanel"));
    EXPECT_EQ(ManagerUserInfo::GetStringValueByKey("CPE_Completed_a1"),
              "GameReward_NormalReward_20");
    EXPECT_TRUE(cpe().isStartChangeTexture);

    // Back from the background: asked again, the same tasks are neither offered nor paid.
    cpe().OnApplicationPause(false);
    AnswerTasks(TwoDoneOneOpen);
    EXPECT_FALSE(world.Shown("Canvas/CpeRewardPanel"));
    EXPECT_TRUE(cpe().ReceivedRewardList.empty());
    EXPECT_DOUBLE_EQ(Diamonds(), before + 25);
}

TEST_F(EngagementTaskTest, ClaimRecordsSurviveARestart) {
    // Seeded before the start, in the same form a claim writes, so both completed tasks count as
    // paid already.
    world.store->SetString("CPE_Completed_a1", "GameReward_NormalReward_20");
    world.store->SetString("CPE_Completed_a2", "GameReward_NormalReward_5");
    world.Start(2);
    const double before = Diamonds();
    AnswerTasks(TwoDoneOneOpen);
    EXPECT_FALSE(world.Shown("Canvas/CpeRewardPanel"));
    EXPECT_DOUBLE_EQ(Diamonds(), before);
}

TEST_F(EngagementTaskTest, RotatesOnlyTasksWithARewardAndOpensTheStorePage) {
    world.Start(2);
    AnswerTasks(R"({"ads":[{"aid":"a3","appname":"Fox Jump","complete":0,"reward_value":15,
                   "ads_url":"http://store/fox?x=1"},{"aid":"a4","complete":1,"reward_value":0}]})");
    EXPECT_FALSE(world.Shown("Canvas/CpeRewardPanel"));
    // Watches the rotation for 40 game seconds, checking after each one that the task without a
    // reward has not had a turn.
    for (int i = 0; i < 40; ++i) {
        world.driver->WaitSeconds(1);
        EXPECT_NE(cpe().curAid, "a4");
    }
    ASSERT_TRUE(world.Shown("Canvas/CpeBtn"));
    EXPECT_EQ(cpe().curAid, "a3");
    world.driver->TapButton("Canvas/CpeBtn");
    ASSERT_TRUE(world.Shown("Canvas/CpeAdsPanel"));
    world.driver->TapButton("Canvas/CpeAdsPanel/Panel/DownloadBtn");
    EXPECT_FALSE(world.Shown("Canvas/CpeAdsPanel"));
    ASSERT_EQ(world.urls->opened.size(), 1u);
    // The address already has a query, so the extra fields are joined with an ampersand. The one
    // inside the id becomes %26, or it would split the id into two fields.
    EXPECT_EQ(world.urls->opened[0], "http://store/fox?x=1&aid=a3&device_id=ad%26id");
}

// A task pays diamonds only if reward_key and reward_type are both 0 or absent. The others still
// need a claim and leave a record, in which reward_type decides the first word and reward_key the
// second.
TEST_F(EngagementTaskTest, OtherRewardsAreMarkedWithoutPaying) {
    world.Start(2);
    const double before = Diamonds();
    AnswerTasks(R"({"ads":[{"aid":"n1","complete":2,"reward_key":1,"reward_value":9},
                           {"aid":"n2","complete":2,"reward_type":1,"reward_value":9}]})");
    world.driver->TapButton("Canvas/CpeRewardPanel/Panel/ClaimBtn");
    world.driver->TapButton("Canvas/CpeRewardPanel/Panel/ClaimBtn");
    EXPECT_DOUBLE_EQ(Diamonds(), before);
    EXPECT_EQ(ManagerUserInfo::GetStringValueByKey("CPE_Completed_n1"), "GameReward_NewReward_9");
    EXPECT_EQ(ManagerUserInfo::GetStringValueByKey("CPE_Completed_n2"), "AliPay_NormalReward_9");
}

class EngagementBadReplyTest : public EngagementTaskTest,
                               public ::testing::WithParamInterface<const char*> {};

TEST_P(EngagementBadReplyTest, ShowsNothingAndKeepsPlaying) {
    world.Start(2);
    AnswerTasks(GetParam());
    // Leaves time for a task button to turn up, so its absence is not just a matter of looking too
    // early.
    world.driver->WaitSeconds(8);
    EXPECT_FALSE(world.Shown("Canvas/CpeRewardPanel"));
    EXPECT_FALSE(world.Shown("Canvas/CpeBtn"));
    EXPECT_EQ(cpe().rootAdsData.GetAdsCount(), 0);
}

// Covers replies of the wrong JSON shape, cut-off JSON, plain text, and a list whose entries are
// numbers instead of objects.
INSTANTIATE_TEST_SUITE_P(Replies, EngagementBadReplyTest,
                         ::testing::Values("[]", "{\"ads\":[{\"aid\":", "{\"ads\":{}}", "<html>",
                                           "error", "{\"ads\":[1,2]}"));

TEST_F(EngagementTaskTest, APendingIdSendsTheRequestWhenItArrives) {
    // The id "0" means it is not known yet, so the request waits for the plugin's callback. The id
    // "-1" in the next test means there will be none, and nothing is sent.
    plugin->advertisingId = "0";
    world.Start(2);
    EXPECT_TRUE(world.http->requests.empty());
    plugin->advertisingId = "late-id";
    plugin->onAdvertisingId("late-id");
    ASSERT_EQ(world.http->requests.size(), 1u);
    EXPECT_EQ(world.http->requests.front().form[0].second, "late-id");
}

TEST_F(EngagementTaskTest, AnUnsupportedIdSendsNothing) {
    plugin->advertisingId = "-1";
    world.Start(3);
    EXPECT_TRUE(world.http->requests.empty());
}

}  // namespace

namespace {

struct HostileReward {
    const char* name;
    // Kept as raw text and pasted into the reply, so a case can also be a string, null or a number
    // too large for an integer.
    const char* value;  // the JSON text of "reward_value"
};

// GoogleTest uses this to print the case by name in its messages.
void PrintTo(const HostileReward& c, std::ostream* out) {
    *out << c.name;
}

class EngagementHostileRewardTest : public EngagementTaskTest,
                                    public ::testing::WithParamInterface<HostileReward> {};

// A task server that offers non-finite, negative, zero or huge amounts pays nothing, shows
// nothing and says so in the log; the good task beside it is paid as usual.
TEST_P(EngagementHostileRewardTest, IsRefusedWithALogLineAndShownNowhere) {
    world.Start(2);
    const double before = Diamonds();
    AnswerTasks(std::string(R"({"ads":[{"aid":"evil","appname":"Evil","complete":2,)") +
                R"("reward_key":0,"reward_type":0,"reward_value":)" + GetParam().value +
                R"(},{"aid":"good","appname":"Good","complete":2,"reward_value":7}]})");
    EXPECT_TRUE(world.log->HasError("engagement tasks: task \"evil\" is dropped"));
    // The refused task is dropped while the reply is read, so it is missing from the list itself
    // and not merely hidden from the panel.
    ASSERT_EQ(cpe().rootAdsData.GetAdsCount(), 1);
    EXPECT_EQ(cpe().rootAdsData.GetAdsByIndex(0)->aid, "good");
    world.driver->TapButton("Canvas/CpeRewardPanel/Panel/ClaimBtn");
    EXPECT_DOUBLE_EQ(Diamonds(), before + 7);
    EXPECT_FALSE(world.Shown("Canvas/CpeRewardPanel"));
    EXPECT_EQ(ManagerUserInfo::GetStringValueByKey("CPE_Completed_evil"), "");
}

// The cases sit on both sides of the allowed range: zero and below, and 1000.5, just over the cap
// of 1000. The text "20" is refused too, although it reads as a valid amount.
INSTANTIATE_TEST_SUITE_P(
    Rewards, EngagementHostileRewardTest,
    ::testing::Values(HostileReward{"Huge", "1e308"}, HostileReward{"NegativeHuge", "-1e308"},
                      HostileReward{"TwoToThe63", "9223372036854775808"},
                      HostileReward{"Negative", "-5"}, HostileReward{"Zero", "0"},
                      HostileReward{"JustAboveTheCap", "1000.5"}, HostileReward{"Text", "\"20\""},
                      HostileReward{"Null", "null"}),
    [](const auto& info) { return std::string(info.param.name); });

// The cap itself is allowed. The reply spells out 1000 while the check uses MaxRewardValue, so
// changing the constant means changing this reply and the 1000.5 case as well.
TEST_F(EngagementTaskTest, ARewardAtTheCapIsPaid) {
    world.Start(2);
    const double before = Diamonds();
    AnswerTasks(R"({"ads":[{"aid":"cap","complete":2,"reward_value":1000}]})");
    world.driver->TapButton("Canvas/CpeRewardPanel/Panel/ClaimBtn");
    EXPECT_DOUBLE_EQ(Diamonds(), before + RootAdsData::MaxRewardValue);
}

}  // namespace
