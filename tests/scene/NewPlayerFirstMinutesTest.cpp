// A new player's first fifteen minutes, played the way a player plays them: the coach, then
// buying, merging, opening boxes, calling runners back to merge and sending the best dog out,
// answering every window that opens with its own button, and looking into every window the HUD
// offers. Each window met is drawn and must read well; each answer must close it; each notice
// is a translated text that stays long enough to read.

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "board/Build.h"
#include "platform/desktop/FribidiTextShaper.h"
#include "platform/desktop/SdlRenderer.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Label.h"
#include "platform/engine/Time.h"
#include "scene/script/BoardPointer.h"
#include "scene/script/BoxPointer.h"
#include "support/OffscreenTarget.h"
#include "support/WindowLook.h"
#include "ui/CanvasManager.h"
#include "units/BoardWorld.h"

namespace {

/// A window the player may meet and the button that answers it; windows that open over others
/// come first, so the one in front is answered first.
struct Answer {
    const char* window;
    const char* button;
};

const Answer Answers[] = {
    {"RateView", "Panel/LaterBtn"},    {"CongratulationView", "Panel/Reward/OkBtn"},
    {"BuildingUnlock", "Panel/OkBtn"}, {"LvUpView", "Panel/ClaimBtn"},
    {"OfflineWindow", "Panel/Claim"},  {"CommonAdWindow", "Panel/Close"},
    {"BuildingFreeUp", "Panel/Close"},
};

/// HUD buttons the player tries once they show, and the window each opens.
struct Visit {
    const char* button;
    const char* window;
};

const Visit Visits[] = {
    {"Canvas/ShopBtn", "Store"},
    {"Canvas/SpeedBtn", "SpeedUpWindow"},
    {"Canvas/TopBar/DiamondPanel", "DiamondStore"},
    {"Canvas/TopBar/PathCoinPanel", "ExchangeView"},
    {"Canvas/TopBar/PlayerPanel/ProfileBtn", "UserInfoView"},
    {"Canvas/TopBar/PlayerPanel/RankBtn", "RankView"},
    {"Canvas/MoreBtn", "MoreLayer"},
    {"Canvas/Spin", "DialView"},
    {"Canvas/QuestsBtn/Open", "QuestsView"},
};

class FirstMinutes : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(screen.Open(error)) << error;
        engine::Time::Reset();
        ConfigFileMgr::SetDeviceLanguage(GetParam());
        world.store->SetInt("NewPlayer", 0);
        world.Start();
        renderer = std::make_unique<platform::SdlRenderer>(screen.Renderer(), &shaper);
        Wait(0.5);
    }

    void Wait(double seconds) { world.driver->WaitSeconds(seconds); }
    engine::GameObject* Window(const char* name) {
        return world.scene->Find("Canvas")->FindChild(name);
    }
    bool Shown(const std::string& path) {
        engine::GameObject* o = world.scene->Find(path);
        return o && o->activeInHierarchy();
    }
    int Blocks() { return int(world.board().Blocks.size()); }

    /// Draws the window the player sees now and checks it reads well, once per window.
    void LookAt(engine::GameObject& window) {
        if (!looked.insert(window.name()).second) {
            return;
        }
        renderer->Draw(*world.scene);
        std::vector<std::uint32_t> pixels = screen.ReadPixels();
        testing_support::WritePng(pixels, 720, 1280,
                                  testing_support::LookPicturePath(
                                      world.folder.Path(), std::string("FirstMinutes-") +
                                                               GetParam() + "-" + window.name()));
        SCOPED_TRACE(window.name());
        testing_support::ExpectWindowReadsWell(*window.FindChild("Panel"), pixels, *renderer);
    }

    /// Answers the window in front with its own button; false when none is open.
    bool AnswerAWindow() {
        for (const Answer& answer : Answers) {
            engine::GameObject* window = Window(answer.window);
            if (!window || !window->activeSelf()) {
                continue;
            }
            LookAt(*window);
            world.driver->TapButton(std::string("Canvas/") + answer.window + "/" + answer.button);
            Wait(2.5);
            EXPECT_FALSE(window->activeSelf())
                << answer.window << " stays open after " << answer.button;
            window->SetActive(false);
            return true;
        }
        return false;
    }

    /// A notice after a press: a text of the table in the player's language, still there after
    /// a second and a half.
    void ExpectNoticeReadable() {
        engine::GameObject& card = *world.hud().Warning;
        if (!card.activeSelf()) {
            return;
        }
        const std::string text(card.GetChild(0)->GetComponent<engine::Label>()->text());
        const auto translated = ConfigFileMgr::GetContentByKey(text);
        EXPECT_TRUE(!translated || *translated == text) << "a notice shows the key " << text;
        notices.insert(text);
        Wait(1.5);
        EXPECT_TRUE(card.activeSelf()) << "\"" << text << "\" was gone within 1.5 s";
    }

    /// The coach's steps, as its hand shows them.
    void FollowTheCoach() {
        auto panel = [&](int index) {
            world.driver->TapButton("Canvas/GuideLayer/Npc" + std::to_string(index) + "/Message");
            Wait(1.2);
        };
        panel(0);
        panel(1);
        world.driver->TapButton("Canvas/ShowBuild");
        Wait(0.6);
        panel(2);
        Wait(0.7);
        std::vector<int> dogs;
        for (int i = 0; i < Blocks(); ++i) {
            if (world.UnitOn(i)) {
                dogs.push_back(i);
            }
        }
        ASSERT_EQ(dogs.size(), 2u);
        world.Drag(dogs[0], std::to_string(dogs[1]));
        Wait(1.5);
        world.driver->TapButton("Canvas/BuildingUnlock/Panel/OkBtn");
        Wait(1.5);
        panel(3);
        panel(4);
        Wait(0.7);
        world.Drag(dogs[1], "start");
        Wait(1.2);
        panel(5);
        EXPECT_FALSE(Shown("Canvas/GuideLayer/Npc5")) << "the coach has finished";
    }

    Build* Idle(int block) {
        Build* unit = world.UnitOn(block);
        return unit && !unit->hasRole && !unit->isOnMove && !unit->isMerging ? unit : nullptr;
    }

    /// One thing a player does on the board.
    void PlayOnce() {
        // The balloon is tapped as it floats by.
        engine::GameObject* balloon = world.scene->Find("Ballon");
        auto* flight = balloon ? balloon->GetComponent<engine::Animator>() : nullptr;
        if (flight && flight->GetBool("isShow") && engine::Time::time >= nextBalloonTap) {
            world.driver->Tap(world.driver->ScreenOf(balloon->transform().position()));
            nextBalloonTap = engine::Time::time + 20;
            Wait(0.5);
            return;
        }
        const int n = Blocks();
        for (int i = 0; i < n; ++i) {
            if (auto at = box_pointer::BoxScreenPoint(*world.scene, i)) {
                world.driver->Tap(*at);
                Wait(0.5);
                return;
            }
        }
        for (int a = 0; a < n; ++a) {
            for (int b = a + 1; b < n; ++b) {
                if (Idle(a) && Idle(b) && Idle(a)->level == Idle(b)->level) {
                    world.Drag(a, std::to_string(b));
                    Wait(0.8);
                    return;
                }
            }
        }
        // A runner with a partner on the board is called back to merge.
        for (int a = 0; a < n; ++a) {
            Build* runner = world.UnitOn(a);
            if (!runner || !runner->hasRole) {
                continue;
            }
            for (int b = 0; b < n; ++b) {
                Build* partner = world.UnitOn(b);
                if (b != a && partner && partner->level == runner->level) {
                    const auto at = board_pointer::UnitScreenPoint(*world.scene, a);
                    ASSERT_TRUE(at);
                    world.driver->Press(*at);
                    world.driver->Frames(2);
                    world.driver->Release(*at);
                    Wait(1.5);
                    return;
                }
            }
        }
        int empty = 0, idle = 0, best = -1;
        for (int i = 0; i < n; ++i) {
            empty += !world.UnitOn(i) && !box_pointer::BoxOnBlock(*world.scene, i) ? 1 : 0;
            if (Idle(i)) {
                ++idle;
                best = best < 0 || Idle(i)->level > Idle(best)->level ? i : best;
            }
        }
        if (empty > 0 && engine::Time::time >= noBuyUntil) {
            world.driver->TapButton("Canvas/ShowBuild");
            Wait(0.3);
            if (world.hud().Warning->activeSelf()) {
                ExpectNoticeReadable();
                noBuyUntil = engine::Time::time + 5;
            }
            return;
        }
        if (best >= 0 && (empty <= 1 || idle >= n - 2)) {
            world.Drag(best, "start");
        }
        Wait(1);
    }

    /// Opens the next HUD window the player has not looked into yet, if its button shows.
    void LookIntoAHudWindow() {
        for (const Visit& visit : Visits) {
            if (visited.count(visit.window) || !Shown(visit.button)) {
                continue;
            }
            visited.insert(visit.window);
            world.driver->TapButton(visit.button);
            Wait(0.6);
            engine::GameObject* window = Window(visit.window);
            ASSERT_TRUE(window && window->activeSelf()) << visit.button << " opens nothing";
            LookAt(*window);
            world.driver->TapButton(std::string("Canvas/") + visit.window + "/Panel/Close");
            Wait(0.6);
            EXPECT_FALSE(window->activeSelf()) << visit.window << " stays open after its close";
            window->SetActive(false);
            return;
        }
    }

    units_support::BoardWorld world;
    platform::FribidiTextShaper shaper;
    testing_support::OffscreenTarget screen;
    std::unique_ptr<platform::SdlRenderer> renderer;
    std::set<std::string> looked, visited, notices;
    float noBuyUntil = 0;
    float nextBalloonTap = 0;
};

TEST_P(FirstMinutes, EveryWindowMetReadsWellAndItsAnswerClosesIt) {
    FollowTheCoach();
    const float end = engine::Time::time + 15 * 60;
    float nextVisit = engine::Time::time + 60;
    while (engine::Time::time < end && !HasFatalFailure()) {
        if (AnswerAWindow()) {
            continue;
        }
        if (engine::Time::time >= nextVisit) {
            LookIntoAHudWindow();
            nextVisit += 45;
            continue;
        }
        PlayOnce();
    }
    // The quarter hour brings the level-up, new dogs and the balloon's offers, and the player
    // has looked into the shop, the boosts, both stores and the profile.
    for (const char* met : {"LvUpView", "BuildingUnlock", "CommonAdWindow", "Store",
                            "SpeedUpWindow", "DiamondStore", "ExchangeView", "UserInfoView"}) {
        EXPECT_TRUE(looked.count(met)) << met << " was never met";
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, FirstMinutes, ::testing::Values("en", "de"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
