// A modal dialog keeps everything under it out of reach: with the lock dialog up, Escape does
// not close (and so does not pay) the task claim panel under it.
#include <gtest/gtest.h>

#include <vector>

#include "game/DataManager.h"
#include "platform/desktop/EscapeKey.h"
#include "platform/headless/FakeServices.h"
#include "promo/PromoWorld.h"
#include "services/CtarvoCPE.h"

namespace {

using testing_support::PromoWorld;

TEST(ModalDialog, EscapeUnderTheLockDialogClosesAndPaysNothing) {
    // This patch replaces the default one of PromoWorld as a whole, so the promotion address and
    // the version are given again beside the engagement address.
    PromoWorld world(nlohmann::json{
        {"serverAddresses",
         {{"promotion", "http://promo.test"}, {"engagement", "http://tasks.test/cpe.php"}}},
        {"appVersion", "1.2.9"}});
    auto& plugin = platform::Services::Set<platform::IEngagementPlugin>(
        std::make_unique<platform::FakeEngagementPlugin>());
    plugin.advertisingId = "id";
    world.Start(2);
    // The promotion request may wait in the same queue, so the task request is picked by its URL.
    // It is moved out and erased before its callback runs, because the callback may queue further
    // requests; the erased iterator is not used again, hence the break.
    for (auto it = world.http->requests.begin(); it != world.http->requests.end(); ++it) {
        if (it->url == "http://tasks.test/cpe.php") {
            auto request = std::move(*it);
            world.http->requests.erase(it);
            platform::HttpResponse response;
            response.ok = true;
            response.body = R"({"ads":[{"aid":"t1","complete":2,"reward_value":20}]})";
            request.done(response);
            break;
        }
    }
    world.driver->Frames(1);
    ASSERT_TRUE(world.Shown("Canvas/CpeRewardPanel"));
    // Answered second, so that the lock dialog opens while the claim panel is already up.
    world.AnswerPromotion(R"({"locked":"0"})");
    ASSERT_TRUE(world.Shown("Canvas/MoreGameDialog"));
    const double diamonds = DataManager::diamond.ToDouble();

    std::vector<engine::UiDrawItem> scratch;
    // The claim panel is still shown here, yet no close button may be offered from under the
    // dialog.
    EXPECT_EQ(platform::TopmostCloseButton(*world.scene, scratch), nullptr);
    EXPECT_FALSE(platform::CloseTopmostWindow(*world.scene, scratch));
    // Two frames give a close or a payment time to take effect before the checks; a paid claim
    // would change the balance noted above.
    world.driver->Frames(2);
    EXPECT_TRUE(world.Shown("Canvas/CpeRewardPanel"));
    EXPECT_TRUE(world.Shown("Canvas/MoreGameDialog"));
    EXPECT_DOUBLE_EQ(DataManager::diamond.ToDouble(), diamonds);
}

}  // namespace
