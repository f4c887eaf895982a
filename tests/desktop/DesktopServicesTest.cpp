/*
 * Runs the desktop services against an in-memory settings store, and the Escape key handling
 * against a scene built by hand. A second service object over the same store plays the next run of
 * the game, so whatever it knows must have gone through the store. Some tests change state that
 * the whole process shares, namely the USER and TZ variables and the Services registry, so they
 * undo or clear it before they end. The window tests rely on two helpers, and there both the
 * canvas order and the name of a button decide what closes.
 */
#include <gtest/gtest.h>

#include "support/RecordWorld.h"

#include <cstdlib>
#include <ctime>

#include "platform/desktop/DesktopGameServices.h"
#include "platform/desktop/DesktopStoreReview.h"
#include "platform/desktop/EscapeKey.h"
#include "platform/desktop/SystemClock.h"
#include "platform/engine/Button.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Scene.h"
#include "platform/engine/UiImage.h"
#include "platform/headless/MemorySettingsStore.h"
#include "platform/services/MainThreadQueue.h"
#include "platform/services/Services.h"

using platform::DesktopGameServices;
using platform::DesktopStoreReview;
using Outcome = platform::IStoreReview::Outcome;

TEST(DesktopGameServices, SignInUsesTheComputersUserAndAnswersOnTheMainThread) {
    // The answer to the sign-in travels through this queue, so it is registered before SignIn. The
    // test keeps the reference to drain the queue by hand, and may use it only until Reset.
    auto& queue = platform::Services::Set<platform::IMainThreadQueue>(
        std::make_unique<platform::MainThreadQueue>());
    platform::MemorySettingsStore store;
    DesktopGameServices services(store);
    setenv("USER", "rex", 1);
    std::optional<std::string> name;
    services.SignIn([&](std::optional<std::string> n) { name = n; });
    EXPECT_FALSE(name);  // not before the main thread's next drain
    queue.Drain();
    EXPECT_EQ(name, "rex");
    EXPECT_TRUE(services.IsSignedIn());
    unsetenv("USER");
    DesktopGameServices anonymous(store);
    anonymous.SignIn({});
    // No login name: the game shows its own placeholder in the player's language.
    EXPECT_EQ(anonymous.UserName(), "");
    platform::Services::Reset();
}

TEST(DesktopGameServices, LeaderboardKeepsEachPlayersBestAndRanksAcrossRuns) {
    platform::MemorySettingsStore store;
    // Another player's entry already in the list, as an earlier run under another user left it.
    store.SetString("DesktopLeaderboard_income",
                    R"([{"id":"ann","name":"Ann","score":500},{"broken":true}])");
    setenv("USER", "rex", 1);
    {
        DesktopGameServices services(store);
        services.ReportScore("income", 100);  // not signed in: ignored
        // An empty callback is accepted, and the scores reported next already count without a
        // drain of any queue.
        services.SignIn({});
        services.ReportScore("income", 300);
        services.ReportScore("income", 200);  // lower than the best: kept at 300
    }
    // Only the store links this object to the first one. It must find 300 for rex, which is rank 2
    // behind Ann's 500, and the broken row takes no rank.
    DesktopGameServices next(store);
    next.SignIn({});
    std::optional<platform::ScoreEntry> own;
    next.LoadUserScore("income", [&](std::optional<platform::ScoreEntry> e) { own = e; });
    ASSERT_TRUE(own);
    EXPECT_EQ(own->value, 300);
    EXPECT_EQ(own->rank, 2);
    // 900 beats both 300 and Ann's 500, so rex moves to rank 1. The new score replaces the old
    // row, which is why the list still holds two entries and not three.
    next.ReportScore("income", 900);
    std::vector<platform::ScoreEntry> top;
    next.LoadTopScores("income", 1, [&](const std::vector<platform::ScoreEntry>& e) { top = e; });
    ASSERT_EQ(top.size(), 1u);
    EXPECT_EQ(top[0].userName, "rex");
    EXPECT_EQ(top[0].rank, 1);
    EXPECT_EQ(next.Entries("income").size(), 2u);
    unsetenv("USER");
}

TEST(DesktopGameServices, NegativeOrOversizedScoresInTheListAreDroppedWithALogLine) {
    platform::Services::Reset();
    // The registry owns the log, so its lines have to be read before the Reset at the end.
    auto& log =
        platform::Services::Set<platform::ILog>(std::make_unique<testing_support::CapturingLog>());
    platform::MemorySettingsStore store;
    // 9223372036854775808 is one more than the largest signed 64-bit number, and 1e308 lies far
    // beyond it. With the negative score that makes three dropped rows, each with its own error
    // line, and only "ok" is left.
    store.SetString("DesktopLeaderboard_income",
                    R"([{"id":"neg","score":-5},{"id":"huge","score":9223372036854775808},)"
                    R"({"id":"float","score":1e308},{"id":"ok","score":10}])");
    DesktopGameServices services(store);
    std::vector<platform::ScoreEntry> top;
    // Reading the list takes no sign-in, and the callback has run by the time the call returns.
    services.LoadTopScores("income", 25,
                           [&](const std::vector<platform::ScoreEntry>& e) { top = e; });
    ASSERT_EQ(top.size(), 1u);
    EXPECT_EQ(top[0].userId, "ok");
    EXPECT_EQ(top[0].value, 10);
    EXPECT_EQ(log.errors.size(), 3u);
    platform::Services::Reset();
}

TEST(DesktopStoreReview, RateOrNeverEndsTheOffersForGoodLaterAndFeedbackDoNot) {
    const struct {
        Outcome answer;
        bool offeredAgain;
    } cases[] = {{Outcome::Rate, false},
                 {Outcome::Never, false},
                 {Outcome::Later, true},
                 {Outcome::Feedback, true}};
    for (const auto& c : cases) {
        platform::MemorySettingsStore store;
        int asked = 0;
        // The question to the player is replaced by a function that counts its calls and gives the
        // answer of the case.
        DesktopStoreReview review(store, [&] {
            ++asked;
            return c.answer;
        });
        std::optional<Outcome> got;
        review.Request([&](Outcome o) { got = o; });
        EXPECT_EQ(got, c.answer);
        // This run would answer Rate if it were asked. For a case that ended the offers, a result
        // of Later therefore shows that the answer came without asking.
        DesktopStoreReview nextRun(store, [&] {
            ++asked;
            return Outcome::Rate;
        });
        EXPECT_EQ(nextRun.CanRequest(), c.offeredAgain) << int(c.answer);
        nextRun.Request([&](Outcome o) { got = o; });
        // After Later both runs ask, which makes 2. After Never only the first one does, which
        // makes 1.
        EXPECT_EQ(asked, c.offeredAgain ? 2 : 1);
        if (!c.offeredAgain) {
            EXPECT_EQ(got, Outcome::Later);
        }
    }
}

TEST(SystemClock, ReadsTheRealTimeAndTheZonesOffset) {
    platform::SystemClock clock;
    EXPECT_NEAR(double(clock.UtcSeconds()), double(std::time(nullptr)), 2);
    const char* old = std::getenv("TZ");
    // The text is copied because a later setenv may make the pointer from getenv invalid.
    const std::string saved = old ? old : "";
    // In a POSIX zone text the number is what must be added to local time to get UTC, so minus
    // three means an offset of plus 10800 seconds.
    setenv("TZ", "UTC-3", 1);  // three hours east of Greenwich
    tzset();
    EXPECT_EQ(clock.UtcOffsetSeconds(), 3 * 3600);
    EXPECT_EQ(clock.LocalSeconds() - clock.UtcSeconds(), 3 * 3600);
    // A variable that was not set is removed again instead of being left empty, and tzset then
    // makes the C library read the zone anew.
    if (old) {
        setenv("TZ", saved.c_str(), 1);
    } else {
        unsetenv("TZ");
    }
    tzset();
}

namespace {

engine::Button& CloseButton(engine::Scene& scene, engine::GameObject& window, const char* name) {
    engine::GameObject& close = scene.CreateObject(name, &window);
    auto& rect = close.AddComponent<engine::RectTransform>();
    rect.SetSizeDelta({60, 60});
    close.AddComponent<engine::UiImage>();
    auto& button = close.AddComponent<engine::Button>();
    // The listener holds the window by reference, so the window must exist for as long as the
    // button can be clicked.
    button.AddListener([&window] { window.SetActive(false); });
    return button;
}

// Each window gets a canvas of its own, so the sorting order alone ranks the windows. The window
// is returned and not its canvas, because closing switches off only the window.
engine::GameObject& Window(engine::Scene& scene, const char* name, int order) {
    engine::GameObject& layer = scene.CreateObject(std::string(name) + "Canvas");
    layer.AddComponent<engine::RectTransform>();
    layer.AddComponent<engine::Canvas>().sortingOrder = order;
    engine::GameObject& window = scene.CreateObject(name, &layer);
    window.AddComponent<engine::RectTransform>().SetSizeDelta({400, 400});
    window.AddComponent<engine::UiImage>();
    return window;
}

}  // namespace

TEST(EscapeKey, ClosesTheTopmostWindowFirstThenTheNextThenNothing) {
    engine::Scene scene;
    engine::GameObject& shop = Window(scene, "Shop", 1);
    engine::GameObject& popup = Window(scene, "Popup", 5);
    engine::GameObject& hud = Window(scene, "Hud", 9);
    CloseButton(scene, shop, "Close");
    CloseButton(scene, popup, "CloseBtn");
    CloseButton(scene, hud, "Other").interactable = true;  // not a close button by name
    // All three calls get the same list, so what one call leaves in it must not sway the next.
    std::vector<engine::UiDrawItem> scratch;
    // Hud has the highest order, 9, but its button does not count as a close button, so Popup with
    // 5 goes first and Shop with 1 second. The third call finds nothing to close and returns
    // false.
    EXPECT_TRUE(platform::CloseTopmostWindow(scene, scratch));
    EXPECT_FALSE(popup.activeSelf());
    EXPECT_TRUE(shop.activeSelf());
    EXPECT_TRUE(platform::CloseTopmostWindow(scene, scratch));
    EXPECT_FALSE(shop.activeSelf());
    EXPECT_FALSE(platform::CloseTopmostWindow(scene, scratch));
    EXPECT_TRUE(hud.activeSelf());
}
