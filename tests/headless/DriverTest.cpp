/*
 * Checks the headless pieces that game tests run on, each with its own small scene or fake and
 * without a window. The driver tests tap buttons by path, wait and go to the background, and read
 * the effect from listeners, components and the virtual clock. The service tests pin down how the
 * fakes answer: a call with a queued outcome gets it at once, one without is held until the test
 * answers it. Time comes from a virtual clock and random numbers from a seed, so a run can be
 * repeated.
 */
#include <gtest/gtest.h>

#include <thread>

#include "app/HostFrame.h"
#include "platform/engine/Button.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Scene.h"
#include "platform/engine/UiImage.h"
#include "platform/headless/FakeServices.h"
#include "platform/headless/HeadlessDriver.h"
#include "platform/headless/SeededRandom.h"
#include "platform/headless/VirtualClock.h"
#include "platform/services/MainThreadQueue.h"
#include "platform/services/Services.h"

using namespace engine;
using namespace platform;

namespace {

// The button is 200 by 80 and placed relative to its parent, so two made with the same `at` under
// parents at the same spot overlap fully. The covered-button test relies on this.
GameObject& ButtonAt(Scene& scene, GameObject& parent, const char* name, Vector2 at) {
    GameObject& o = scene.CreateObject(name, &parent);
    auto& rect = o.AddComponent<RectTransform>();
    rect.SetSizeDelta({200, 80});
    rect.SetAnchoredPosition(at);
    o.AddComponent<UiImage>();
    o.AddComponent<Button>();
    return o;
}

}  // namespace

TEST(HeadlessDriver, TapsAButtonByPathAndRefusesACoveredOne) {
    Scene scene;
    HeadlessDriver driver(scene, nullptr, HostFrame(scene, nullptr, nullptr));
    GameObject& canvas = scene.CreateObject("Canvas");
    canvas.AddComponent<RectTransform>();
    canvas.AddComponent<Canvas>();
    GameObject& shop = scene.CreateObject("Shop", &canvas);
    shop.AddComponent<RectTransform>();
    GameObject& buy = ButtonAt(scene, shop, "BuyBtn", {0, -300});
    int clicks = 0;
    buy.GetComponent<Button>()->AddListener([&] { ++clicks; });
    driver.TapButton("Canvas/Shop/BuyBtn");
    EXPECT_EQ(clicks, 1);

    // Made after the shop and directly under the canvas, with the size and position of BuyBtn, so
    // it hides that button. The tap must throw instead of reaching what lies below.
    ButtonAt(scene, canvas, "Cover", {0, -300});
    EXPECT_THROW(driver.TapButton("Canvas/Shop/BuyBtn"), std::runtime_error);
    shop.SetActive(false);
    EXPECT_THROW(driver.TapButton("Canvas/Shop/BuyBtn"), std::runtime_error);
    // Still 1: a refused tap must not have called the listener on its way to the throw.
    EXPECT_EQ(clicks, 1);
}

TEST(HeadlessDriver, BackgroundMovesTheClockAndTellsThePause) {
    struct PauseWatcher : Component {
        std::vector<bool> pauses;
        void OnApplicationPause(bool paused) override { pauses.push_back(paused); }
    };
    Scene scene;
    VirtualClock clock(1000);
    HeadlessDriver driver(scene, &clock, HostFrame(scene, nullptr, &clock));
    auto& watcher = scene.CreateObject("Main").AddComponent<PauseWatcher>();
    // Sixty frames of one sixtieth of a second bring the clock from 1000 to 1001 before the pause
    // is tried.
    driver.WaitSeconds(1);
    EXPECT_EQ(clock.UtcSeconds(), 1001);
    driver.Background(3600);
    // One trip gives one pause and then one resume, in that order, and the whole absence is added
    // to the clock.
    EXPECT_EQ(watcher.pauses, (std::vector<bool>{true, false}));
    EXPECT_EQ(clock.UtcSeconds(), 1001 + 3600);
}

TEST(HeadlessServices, ClockCalendarSeededRandomAndMainThreadQueue) {
    VirtualClock clock(0, 3600);
    // Local time is 3600 seconds ahead of UTC here, so 23:30 on the leap day must read as 22:30 in
    // UTC.
    clock.SetLocal({2024, 2, 29, 23, 30, 0});
    EXPECT_EQ(clock.LocalNow(), (DateTime{2024, 2, 29, 23, 30, 0}));
    EXPECT_EQ(IClock::FromSeconds(clock.UtcSeconds()), (DateTime{2024, 2, 29, 22, 30, 0}));

    // Equal seeds must give equal sequences. The upper bound is exclusive, so Range(1, 100) yields
    // 1 to 99, while the empty range from 5 to 5 gives back its lower bound.
    SeededRandom a(7), b(7);
    for (int i = 0; i < 100; ++i) {
        int value = a.Range(1, 100);
        EXPECT_EQ(value, b.Range(1, 100));
        EXPECT_GE(value, 1);
        EXPECT_LT(value, 100);
    }
    EXPECT_EQ(a.Range(5, 5), 5);

    // The services are shared by the whole process, hence the reset before and after: this test
    // starts with none and leaves no queue behind for the next.
    Services::Reset();
    auto& queue = Services::Set<IMainThreadQueue>(std::make_unique<MainThreadQueue>());
    int ran = 0;
    // The worker only posts; the increment itself runs inside Step on this thread. Joining first
    // makes sure the work is queued before the frame begins.
    std::thread worker([&] { queue.Post([&] { ++ran; }); });
    worker.join();
    Scene scene;
    scene.Step(1 / 60.f);
    EXPECT_EQ(ran, 1) << "the frame drains work posted from another thread";
    Services::Reset();
}

TEST(HeadlessServices, FakesAnswerWithQueuedOutcomes) {
    FakeAds ads;
    std::vector<AdOutcome> seen;
    ads.outcomes = {AdOutcome::Completed};
    ads.ShowRewarded("rewarded", [&](AdOutcome o) { seen.push_back(o); });
    // The first show used up the one queued outcome, so this one stays open until Finish hands it
    // Skipped.
    ads.ShowRewarded("rewarded", [&](AdOutcome o) { seen.push_back(o); });
    EXPECT_EQ(seen.size(), 1u) << "without a queued outcome the show is held";
    EXPECT_TRUE(ads.Finish(AdOutcome::Skipped));
    EXPECT_EQ(seen, (std::vector<AdOutcome>{AdOutcome::Completed, AdOutcome::Skipped}));

    FakePurchases purchases;
    purchases.results = {PurchaseOutcome::Failed};
    // Starts as the opposite of the queued result, so the check proves that the callback ran. The
    // product is listed in `bought` even though the purchase failed.
    PurchaseOutcome result = PurchaseOutcome::Bought;
    purchases.Buy("diamond_pack_1", [&](PurchaseOutcome o) { result = o; });
    EXPECT_EQ(result, PurchaseOutcome::Failed);
    EXPECT_EQ(purchases.bought, (std::vector<std::string>{"diamond_pack_1"}));

    FakeHttp http;
    std::string body;
    http.PostForm("http://127.0.0.1/x", {{"appid", "1"}},
                  [&](const HttpResponse& r) { body = r.body; });
    // The request waits until Answer, which runs its callback with this response before returning.
    EXPECT_TRUE(http.Answer({true, 200, "{}", ""}));
    EXPECT_EQ(body, "{}");
}

TEST(HeadlessFakes, HttpKeepsOnlyTheNewestUnansweredRequests) {
    // A headless run answers nothing; weeks of returns to the game must not pile requests up.
    FakeHttp http;
    int answeredNumber = -1;
    // Three times the limit, so two thirds of the requests must be dropped. With a limit of 100,
    // numbers 0 to 299 would be sent, 200 to 299 would stay, and Answer would reach number 300 -
    // 100 = 200.
    const int sent = int(3 * KeptHistory);
    for (int i = 0; i < sent; ++i) {
        http.Get("http://127.0.0.1/tasks?n=" + std::to_string(i),
                 [&answeredNumber, i](const HttpResponse&) { answeredNumber = i; });
    }
    EXPECT_EQ(http.requests.size(), KeptHistory);
    // The oldest still waiting is the first of the newest KeptHistory.
    EXPECT_TRUE(http.Answer({true, 200, "{}", ""}));
    EXPECT_EQ(answeredNumber, sent - int(KeptHistory));
    EXPECT_EQ(http.requests.size(), KeptHistory - 1);
}

namespace {

TEST(HeadlessDriver, WaitCountsFramesBeyondTheIntRange) {
    const float frame = 1.0f / 60.0f;
    struct Case {
        double seconds;
        long long frames;
    };
    // A positive wait takes at least one frame, a zero or negative one takes none. 40 000 000
    // seconds at 60 frames are 2 400 000 000, above the 2 147 483 647 that a 32-bit int can hold.
    const Case cases[] = {
        {0, 0},
        {-3, 0},
        {0.001, 1},
        {1, 60},
        {3600, 216000},
        // A year and ten years of frames: far beyond an int, which once made them one frame.
        {40000000, 2400000000LL},
        {315360000, 18921600000LL},
    };
    // The tolerance grows with the count: about 0.50006 at 60 frames, so a short wait must be
    // exact, and about 2 400 at 2 400 000 000 frames.
    for (const Case& c : cases) {
        const long long frames = HeadlessDriver::FramesFor(c.seconds, frame);
        // The frame length is a float, so long waits may round by a frame or so.
        EXPECT_NEAR(double(frames), double(c.frames), 1e-6 * double(c.frames) + 0.5) << c.seconds;
        EXPECT_GE(frames, c.seconds > 0 ? 1 : 0);
    }
}

}  // namespace
