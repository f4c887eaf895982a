/*
 * Drives the demo scene with hand-made window events and checks what reaches its buttons, its
 * list, the pause callbacks and the quit question. The fixture aims events at the centre of named
 * objects, hands them over in batches and steps the scene one frame after each batch. Events in
 * one Send therefore share a frame, while events in two Sends do not. The quit question is a
 * lambda that counts its calls and returns an answer the test can change midway.
 */
#include <gtest/gtest.h>

#include "desktop/DemoScene.h"
#include "platform/desktop/SceneInput.h"
#include "platform/desktop/SdlRenderer.h"
#include "platform/engine/Button.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Scene.h"
#include "platform/engine/ScrollView.h"
#include "platform/engine/Time.h"

using platform::AppEvent;
using Kind = AppEvent::Kind;

namespace {

struct PauseCounter : engine::Component {
    std::vector<bool> calls;
    void OnApplicationPause(bool paused) override { calls.push_back(paused); }
};

class SceneInputTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::SdlRenderer::FitScreen(720, 1280);
        engine::Time::Reset();
        scene::BuildDemoScene(scene);
        pauses = &scene.CreateObject("Watcher").AddComponent<PauseCounter>();
        scene.Step(1 / 60.0f);
    }
    // The path must name an existing object with a RectTransform. A rectangle at x 100 that is 40
    // wide gives x 120.
    AppEvent At(Kind kind, const char* path, float wheel = 0) {
        const engine::Rect r = scene.Find(path)->transform().rectTransform()->ScreenRect();
        AppEvent e;
        e.kind = kind;
        e.x = r.x + r.width / 2;
        e.y = r.y + r.height / 2;
        e.wheel = wheel;
        return e;
    }
    bool Send(std::vector<AppEvent> events) {
        const bool running = input.Handle(events);
        scene.Step(1 / 60.0f);
        return running;
    }

    engine::Scene scene;
    PauseCounter* pauses = nullptr;
    int asked = 0;
    bool quitAnswer = false;
    // Declared after the scene and the counters it uses, so it is built after them and destroyed
    // before them.
    platform::SceneInput input{scene, [this] {
                                   ++asked;
                                   return quitAnswer;
                               }};
};

}  // namespace

TEST_F(SceneInputTest, MouseClicksButtonsAndTheWheelScrollsTheListUnderIt) {
    const char* buy = "WindowCanvas/ShopWindow/BuyBtn";
    const char* free = "WindowCanvas/ShopWindow/FreeBtn";
    Send({At(Kind::PointerDown, buy)});
    Send({At(Kind::PointerUp, buy)});
    Send({At(Kind::PointerDown, free), At(Kind::PointerUp, free)});
    EXPECT_EQ(scene.Find(buy)->GetComponent<engine::Button>()->clickCount(), 1);
    EXPECT_EQ(scene.Find(free)->GetComponent<engine::Button>()->clickCount(), 0);

    const char* list = "WindowCanvas/ShopWindow/UnitList";
    auto* view = scene.Find(list)->GetComponent<engine::ScrollView>();
    const float offset = view->ScrollOffset();
    Send({At(Kind::PointerMove, list), At(Kind::Wheel, list, -2)});
    // A negative wheel raises the offset: -2 adds two sensitivities, and the later +1 takes one
    // back, leaving one.
    EXPECT_NEAR(view->ScrollOffset(), offset + 2 * view->scrollSensitivity, 0.5f);
    Send({At(Kind::Wheel, list, 1)});
    EXPECT_NEAR(view->ScrollOffset(), offset + view->scrollSensitivity, 0.5f);
}

TEST_F(SceneInputTest, FocusAndMinimisingPauseOnceAndResumeOnce) {
    Send({{Kind::FocusLost}, {Kind::Minimised}});
    EXPECT_TRUE(input.paused());
    Send({{Kind::Restored}, {Kind::FocusGained}});
    EXPECT_FALSE(input.paused());
    // Four events must give just two callbacks, so the second event of each pair adds none.
    EXPECT_EQ(pauses->calls, (std::vector<bool>{true, false}));
}

TEST_F(SceneInputTest, EscapeClosesTheWindowThenAsksAndClosingTheWindowQuits) {
    EXPECT_TRUE(Send({{Kind::Escape}}));
    EXPECT_EQ(scene.Find("WindowCanvas/ShopWindow"), nullptr);
    EXPECT_EQ(asked, 0);
    EXPECT_TRUE(Send({{Kind::Escape}}));  // the player keeps playing
    EXPECT_EQ(asked, 1);
    // The lambda reads this member at call time, so the next Escape gets the new answer.
    quitAnswer = true;
    EXPECT_FALSE(Send({{Kind::Escape}}));
    EXPECT_FALSE(Send({{Kind::Quit}}));
}
