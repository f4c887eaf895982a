// Every window of the game as a player sees it, in a phone-shaped window in English and German
// and in a landscape desktop window: the window lies on the screen with every text inside it,
// filled in, translated and readable, the shade behind it darkens the whole window (the lawn
// beside a portrait game too), and its glows are drawn at least as large as they are shown.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "ads/CommonAdWindowView.h"
#include "game/DataManager.h"
#include "platform/desktop/FribidiTextShaper.h"
#include "platform/desktop/SdlRenderer.h"
#include "platform/engine/Label.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/ScrollView.h"
#include "platform/engine/Time.h"
#include "platform/engine/UiImage.h"
#include "scene/build/QuitBuilder.h"
#include "support/OffscreenTarget.h"
#include "support/WindowLook.h"
#include "ui/CanvasManager.h"
#include "ui/LevelUpView.h"
#include "units/BoardWorld.h"

namespace {

using testing_support::TargetRect;
using units_support::BoardWorld;

/// A window shape and language to look in.
struct Shape {
    const char* name;
    int width, height;
    const char* language;
};

const Shape Shapes[] = {
    {"Portrait", 720, 1280, "en"},
    {"PortraitGerman", 720, 1280, "de"},
    {"Landscape", 1280, 720, "en"},
    {"LandscapeGerman", 1280, 720, "de"},
};

/// What lies around a screen's panel: the window's shade, the game as bright as before (a
/// notice), or nothing (the main screen is all panel).
enum class Shade { Over, Under, None };

/// A screen of the game: what is stored before the start, what opens it, the object whose
/// rectangle it is drawn in (the window's panel, or the notice's card), and what lies around it.
struct WindowCase {
    const char* name;
    std::function<void(BoardWorld&)> prepare;
    std::function<void(BoardWorld&)> open;
    const char* panel;
    Shade around;
};

/// A player at dog level 11 with two level-11 dogs, a few smaller ones, both boosts running and
/// money in every currency.
void Player(BoardWorld& world) {
    world.SeedBlocks({{11}, {11}, {6}, {4}, {2}, {0}});
    world.SetInt("GetMaxBuildLv", 11);
    world.SetInt("Level", 12);
    world.SetInt("NewPlayer", 1);
    world.store->SetString("Coins", "123456");
    world.store->SetInt("CoinsUnit", 3);
    world.store->SetString("Diamond", "45");
    world.store->SetString("PathCoins", "6000");
    world.store->SetString("IncomeSecond", "250");
    world.store->SetInt("IncomeSecondUnit", 2);
    world.store->SetFloat("BuffIncomeTime", 600);
    world.store->SetFloat("SpeedBuffTime", 600);
    world.storeReview->canRequest = true;
}

/// Three hours away from the game, and back.
void Away(BoardWorld& world) {
    world.driver->Background(3 * 3600);
    world.driver->Frames(5);
}

std::function<void(BoardWorld&)> Taps(std::vector<std::string> paths) {
    return [paths](BoardWorld& world) {
        for (const std::string& path : paths) {
            world.driver->TapButton(path);
            world.driver->Frames(3);
        }
    };
}

void Nothing(BoardWorld&) {}

void LevelUp(BoardWorld& world) {
    CanvasManager& hud = world.hud();
    hud.lvUpView->SetActive(true);
    hud.lvUpView->GetComponent<LevelUpView>()->InitView(13, true, true, false);
}

void BalloonPage(BoardWorld& world, int offer) {
    engine::GameObject* page = world.scene->Find("Canvas")->FindChild("CommonAdWindow");
    ASSERT_NE(page, nullptr);
    page->SetActive(true);
    page->GetComponent<CommonAdWindowView>()->SetData(offer);
}

// clang-format off
const WindowCase Windows[] = {
    {"MainScreen", Player, Nothing, "Canvas", Shade::None},
    {"Shop", Player, Taps({"Canvas/ShopBtn"}), "Canvas/Store/Panel", Shade::Over},
    {"ShopBoosts", Player, Taps({"Canvas/ShopBtn", "Canvas/Store/Panel/OtherBtn"}),
     "Canvas/Store/Panel", Shade::Over},
    {"DiamondStore", Player, Taps({"Canvas/TopBar/DiamondPanel"}), "Canvas/DiamondStore/Panel",
     Shade::Over},
    {"Exchange", Player, Taps({"Canvas/TopBar/PathCoinPanel", "Canvas/ExchangeView/Panel/MaxBtn"}),
     "Canvas/ExchangeView/Panel", Shade::Over},
    {"SpeedBoost", Player, Taps({"Canvas/SpeedBtn"}), "Canvas/SpeedUpWindow/Panel", Shade::Over},
    {"TimeWarpBought", Player,
     Taps({"Canvas/SpeedBtn", "Canvas/SpeedUpWindow/Panel/Offers/0/BuyBtn"}),
     "Canvas/CongratulationView/Panel", Shade::Over},
    {"UpgradeBought", Player,
     Taps({"Canvas/ShopBtn", "Canvas/Store/Panel/OtherBtn",
           "Canvas/Store/Panel/OtherList/Content/0/BuyBtn"}),
     "Canvas/CongratulationView/Panel", Shade::Over},
    {"Wheel", Player, Taps({"Canvas/Spin"}), "Canvas/DialView/Panel", Shade::Over},
    {"Quests", Player, Taps({"Canvas/QuestsBtn/Open"}), "Canvas/QuestsView/Panel", Shade::Over},
    {"LevelUp", Player, LevelUp, "Canvas/LvUpView/Panel", Shade::Over},
    {"NewDog", Player, [](BoardWorld& world) { world.Drag(0, "1"); world.driver->Frames(80); },
     "Canvas/BuildingUnlock/Panel", Shade::Over},
    {"Offline", Player, Away, "Canvas/OfflineWindow/Panel", Shade::Over},
    {"Congratulation", Player, [](BoardWorld& world) {
         DataManager::getMaxBuildLv = 8;
         ShowFeatureUnlockNotice(world.hud());
     },
     "Canvas/CongratulationView/Panel", Shade::Over},
    {"Rating", Player,
     [](BoardWorld& world) { world.hud().CongratulationViewDisableActionBack(1); },
     "Canvas/RateView/Panel", Shade::Over},
    {"Profile", Player, Taps({"Canvas/TopBar/PlayerPanel/ProfileBtn"}),
     "Canvas/UserInfoView/Panel", Shade::Over},
    {"Settings", Player,
     Taps({"Canvas/TopBar/PlayerPanel/ProfileBtn", "Canvas/UserInfoView/Panel/Tabs/Settings"}),
     "Canvas/UserInfoView/Panel", Shade::Over},
    {"Rank", Player, Taps({"Canvas/TopBar/PlayerPanel/RankBtn"}), "Canvas/RankView/Panel", Shade::Over},
    {"More", Player, Taps({"Canvas/MoreBtn"}), "Canvas/MoreLayer/Panel", Shade::Over},
    {"BalloonBoxes", Player,
     [](BoardWorld& world) { BalloonPage(world, CommonAdWindowView::GiftBoxes); },
     "Canvas/CommonAdWindow/Panel", Shade::Over},
    {"BalloonIncome", Player,
     [](BoardWorld& world) { BalloonPage(world, CommonAdWindowView::IncomeBoost); },
     "Canvas/CommonAdWindow/Panel", Shade::Over},
    {"Quit", Player,
     [](BoardWorld& world) { ASSERT_TRUE(scene_parts::OpenQuitDialog(*world.scene)); },
     "Canvas/QuitView/Panel", Shade::Over},
    {"Notice", Player, [](BoardWorld& world) { world.hud().ShowWarning("WarningNoMoreBlock"); },
     "Canvas/Warning", Shade::Under},
    {"UndoNotice", Player, [](BoardWorld& world) { world.Drag(4, "trash"); }, "Canvas/Warning",
     Shade::Under},
};
// clang-format on

void PrintTo(const WindowCase& c, std::ostream* out) {
    *out << c.name;
}
void PrintTo(const Shape& s, std::ostream* out) {
    *out << s.name;
}

bool Inside(const engine::Rect& inner, const engine::Rect& outer) {
    constexpr float Slack = 0.5f;
    return inner.x >= outer.x - Slack && inner.y >= outer.y - Slack &&
           inner.x + inner.width <= outer.x + outer.width + Slack &&
           inner.y + inner.height <= outer.y + outer.height + Slack;
}

std::string Describe(const engine::Rect& r) {
    return "(" + std::to_string(int(r.x)) + ", " + std::to_string(int(r.y)) + ") " +
           std::to_string(int(r.width)) + " x " + std::to_string(int(r.height));
}

/// The active objects under `root` (itself included) with a component T, in tree order.
template <typename T>
std::vector<T*> Shown(engine::GameObject& root) {
    std::vector<T*> found;
    std::function<void(engine::GameObject&)> collect = [&](engine::GameObject& o) {
        if (!o.activeInHierarchy()) {
            return;
        }
        if (T* component = o.GetComponent<T>()) {
            found.push_back(component);
        }
        for (std::size_t i = 0; i < o.childCount(); ++i) {
            collect(*o.GetChild(i));
        }
    };
    collect(root);
    return found;
}

/// Whether `object` lies in a scroll list below `root`.
bool InAList(engine::GameObject& object, engine::GameObject& root) {
    for (engine::Transform* t = object.transform().parent(); t && &t->gameObject() != &root;
         t = t->parent()) {
        if (t->gameObject().GetComponent<engine::ScrollView>()) {
            return true;
        }
    }
    return false;
}

class EveryWindow : public ::testing::TestWithParam<std::tuple<WindowCase, Shape>> {
protected:
    const WindowCase& Case() const { return std::get<0>(GetParam()); }
    const Shape& Look() const { return std::get<1>(GetParam()); }

    void SetUp() override {
        screen = std::make_unique<testing_support::OffscreenTarget>(Look().width, Look().height);
        std::string error;
        ASSERT_TRUE(screen->Open(error)) << error;
        engine::Time::Reset();
        ConfigFileMgr::SetDeviceLanguage(Look().language);
        Case().prepare(world);
        world.Start();
        world.driver->Frames(30);
        renderer = std::make_unique<platform::SdlRenderer>(screen->Renderer(), &shaper);
    }
    void TearDown() override { renderer.reset(); }

    std::vector<std::uint32_t> Draw(const std::string& suffix) {
        renderer->Draw(*world.scene);
        std::vector<std::uint32_t> pixels = screen->ReadPixels();
        const std::string path = testing_support::LookPicturePath(
            world.folder.Path(), std::string("Every") + Case().name + Look().name + suffix);
        EXPECT_TRUE(testing_support::WritePng(pixels, Look().width, Look().height, path)) << path;
        return pixels;
    }

    /// The mean brightness (0–765) of every fourth target pixel outside `hole`.
    double Brightness(const std::vector<std::uint32_t>& pixels, const engine::Rect& hole) const {
        double sum = 0;
        int samples = 0;
        for (int y = 1; y < Look().height; y += 4) {
            for (int x = 1; x < Look().width; x += 4) {
                if (Inside({float(x), float(y), 0, 0}, hole)) {
                    continue;
                }
                const std::uint32_t p =
                    pixels[std::size_t(y) * std::size_t(Look().width) + std::size_t(x)];
                sum += double(p & 0xFF) + double((p >> 8) & 0xFF) + double((p >> 16) & 0xFF);
                ++samples;
            }
        }
        return samples ? sum / samples : 0;
    }

    BoardWorld world;
    platform::FribidiTextShaper shaper;
    std::unique_ptr<testing_support::OffscreenTarget> screen;
    std::unique_ptr<platform::SdlRenderer> renderer;
};

TEST_P(EveryWindow, LiesOnTheScreenWithItsTextsInsideReadableAndTheShadeEverywhere) {
    const std::vector<std::uint32_t> before = Draw("Before");
    Case().open(world);
    world.driver->Frames(10);
    const std::vector<std::uint32_t> pixels = Draw("");

    engine::GameObject* panel = world.scene->Find(Case().panel);
    ASSERT_NE(panel, nullptr) << Case().panel;
    ASSERT_TRUE(panel->activeInHierarchy()) << Case().panel;
    testing_support::ExpectWindowReadsWell(*panel, pixels, *renderer, Look().width, Look().height);

    // Nothing of it is cut at the screen's edge, and every text stays on its window.
    const engine::Rect canvas{0, 0, 720, 1280};
    const engine::Rect frame = panel->transform().rectTransform()->ScreenRect();
    // A list's rows scroll under its clip: the list itself must lie on the window.
    for (engine::ScrollView* list : Shown<engine::ScrollView>(*panel)) {
        const engine::Rect r = list->gameObject().transform().rectTransform()->ScreenRect();
        EXPECT_TRUE(Inside(r, frame))
            << list->gameObject().Path() << " " << Describe(r) << " out of " << Describe(frame);
    }
    for (engine::Label* label : Shown<engine::Label>(*panel)) {
        if (InAList(label->gameObject(), *panel)) {
            continue;
        }
        const engine::Rect r = label->gameObject().transform().rectTransform()->ScreenRect();
        EXPECT_TRUE(Inside(r, canvas)) << label->gameObject().Path() << " " << Describe(r);
        EXPECT_TRUE(Inside(r, frame))
            << label->gameObject().Path() << " " << Describe(r) << " out of " << Describe(frame);
    }

    // The glows behind a window's picture are drawn at their size, never blown up from a small
    // picture (which shows its pixels as steps).
    for (engine::UiImage* image : Shown<engine::UiImage>(*panel)) {
        const engine::Sprite* sprite = image->sprite();
        if (!sprite || sprite->path.rfind("Sprites/Fx/", 0) != 0) {
            continue;
        }
        const engine::Rect r =
            TargetRect(*renderer, image->gameObject().transform().rectTransform()->ScreenRect());
        EXPECT_GE(float(sprite->width), r.width - 1) << image->gameObject().Path();
        EXPECT_GE(float(sprite->height), r.height - 1) << image->gameObject().Path();
    }

    // A window's shade lies over everything around its panel, the margins of a landscape window
    // included; a notice leaves the game as bright as it was.
    const engine::Rect hole = TargetRect(*renderer, frame);
    const double was = Brightness(before, hole), is = Brightness(pixels, hole);
    if (Case().around == Shade::Over) {
        EXPECT_LT(is, was * 0.6) << "shade " << is << " over " << was;
    } else if (Case().around == Shade::Under) {
        EXPECT_GT(is, was * 0.85) << is << " against " << was;
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, EveryWindow,
                         ::testing::Combine(::testing::ValuesIn(Windows),
                                            ::testing::ValuesIn(Shapes)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) +
                                    std::get<1>(info.param).name;
                         });

}  // namespace
