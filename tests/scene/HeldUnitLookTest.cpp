// What a player sees of a dog they hold: it is drawn over the tile it will land on, that tile
// is the one lit, and it stays clear of the HUD; a dog whose runner is called back stays on its
// own tile.
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "board/Block.h"
#include "board/BlocksManager.h"
#include "board/Build.h"
#include "platform/desktop/FribidiTextShaper.h"
#include "platform/desktop/SdlRenderer.h"
#include "platform/engine/DrawList.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/SpriteRenderer.h"
#include "platform/engine/Time.h"
#include "scene/script/BoardPointer.h"
#include "support/OffscreenTarget.h"
#include "units/BoardWorld.h"

using testing_support::OffscreenTarget;

namespace {

using units_support::BoardWorld;
using units_support::Stored;

struct ScreenBox {
    float left = 0, top = 0, right = 0, bottom = 0;
    float CentreX() const { return (left + right) / 2; }
    bool Holds(float x, float y) const {
        return x >= left && x <= right && y >= top && y <= bottom;
    }
    bool Meets(const engine::Rect& r) const {
        return left < r.x + r.width && right > r.x && top < r.y + r.height && bottom > r.y;
    }
};

class HeldUnitLook : public testing::Test {
protected:
    void Begin(const std::vector<Stored>& blocks, int level) {
        std::string error;
        ASSERT_TRUE(screen.Open(error)) << error;
        engine::Time::Reset();
        world.SeedBlocks(blocks);
        world.SetInt("Level", level);
        world.Start();
        world.driver->Frames(30);
        renderer = std::make_unique<platform::SdlRenderer>(screen.Renderer(), &shaper);
    }
    void TearDown() override { renderer.reset(); }

    /// Draws the frame and writes it as a PNG (to LAPDOGS_LOOK_DIR when set, to look at it).
    void Picture(const std::string& name) {
        renderer->Draw(*world.scene);
        std::vector<std::uint32_t> pixels = screen.ReadPixels();
        const std::string path = testing_support::LookPicturePath(world.folder.Path(), name);
        EXPECT_TRUE(testing_support::WritePng(pixels, OffscreenTarget::Width,
                                              OffscreenTarget::Height, path))
            << path;
    }

    /// Where a picture of the board is drawn on the screen: "Model" of a unit, "Base" of a block.
    ScreenBox Drawn(engine::GameObject& owner, std::string_view child) {
        std::vector<engine::WorldDrawItem> items;
        engine::DrawLists lists;
        lists.CollectWorld(*world.scene, items);
        for (const engine::WorldDrawItem& item : items) {
            engine::GameObject& object = item.renderer->gameObject();
            if (object.parent() == &owner && object.name() == child) {
                return {item.screen.x - item.size.x / 2, item.screen.y - item.size.y / 2,
                        item.screen.x + item.size.x / 2, item.screen.y + item.size.y / 2};
            }
        }
        ADD_FAILURE() << "nothing drawn for " << owner.Path() << "/" << child;
        return {};
    }
    ScreenBox Card(int block) { return Drawn(world.board().BlockAt(block)->gameObject(), "Base"); }
    ScreenBox Dog(Build& unit) { return Drawn(unit.gameObject(), "Model"); }
    /// The spot a dog stands on: the middle of the bottom of its picture, a little up.
    static engine::Vector2 Feet(const ScreenBox& dog) {
        return {dog.CentreX(), dog.bottom - (dog.bottom - dog.top) * 0.2f};
    }
    engine::Rect Hud(const char* path) {
        return world.scene->Find(path)->transform().rectTransform()->ScreenRect();
    }
    bool Lit(int block) { return world.board().BlockAt(block)->lightFrame->activeSelf(); }

    /// Presses the dog on `from` and carries it until it is above `to`; the pointer stays down.
    void HoldOver(int from, int to) {
        auto press = board_pointer::UnitScreenPoint(*world.scene, from);
        ASSERT_TRUE(press);
        Build* unit = world.UnitOn(from);
        const engine::Vector3 origin = unit->transform().position();
        auto target = board_pointer::TargetPoint(*world.scene, std::to_string(to));
        auto aim = board_pointer::DropScreenPoint(*world.scene, origin, *press, *target);
        ASSERT_TRUE(aim);
        world.driver->Press(*press);
        for (int step = 1; step <= 6; ++step) {
            world.driver->MoveTo(*press + (*aim - *press) * (float(step) / 6));
            world.driver->Frames(1);
        }
        world.driver->Frames(2);
    }

    BoardWorld world;
    platform::FribidiTextShaper shaper;
    testing_support::OffscreenTarget screen;
    std::unique_ptr<platform::SdlRenderer> renderer;
};

TEST_F(HeldUnitLook, TheHeldDogIsDrawnOverTheLitTileItLandsOn) {
    // Two level-2 dogs a row apart; the one on tile 0 is carried over tile 2.
    Begin({{2}, {3}, {2}, {0}, {0}, {0}}, 1);
    Build& held = *world.UnitOn(0);
    HoldOver(0, 2);
    Picture("HeldOverItsPartner");

    ASSERT_TRUE(held.isOnMove);
    EXPECT_TRUE(Lit(2));
    const ScreenBox dog = Dog(held);
    const engine::Vector2 feet = Feet(dog);
    EXPECT_TRUE(Card(2).Holds(feet.x, feet.y))
        << "the dog's feet are drawn at " << feet.x << "," << feet.y << ", tile 2 spans y "
        << Card(2).top << "-" << Card(2).bottom;
    // It is drawn over the pointer, not a row above it.
    EXPECT_TRUE(dog.Holds(engine::Input::pointerPosition.x, engine::Input::pointerPosition.y));

    world.driver->Release(engine::Input::pointerPosition);
    world.driver->Frames(3);
    EXPECT_EQ(world.LevelOn(2), 3);
    EXPECT_EQ(world.UnitOn(0), nullptr);
}

TEST_F(HeldUnitLook, ADogHeldOnTheTopRowStaysClearOfTheTopBar) {
    // Seven blocks and more push the top row up towards the HUD.
    std::vector<Stored> blocks(15);
    blocks[0] = {4};
    blocks[1] = {4};
    Begin(blocks, 30);
    ASSERT_EQ(world.board().Blocks.size(), 15u);
    Build& held = *world.UnitOn(0);
    HoldOver(0, 0);
    Picture("HeldOnTheTopRow");

    ASSERT_TRUE(held.isOnMove);
    const ScreenBox dog = Dog(held);
    EXPECT_FALSE(dog.Meets(Hud("Canvas/TopBar"))) << "dog drawn from y " << dog.top;
    const engine::Vector2 feet = Feet(dog);
    EXPECT_TRUE(Card(0).Holds(feet.x, feet.y));
}

TEST_F(HeldUnitLook, ADogWhoseRunnerIsCalledBackStaysOnItsTile) {
    Begin({{1, 1}, {0}, {0}, {0}, {0}, {0}}, 1);
    Build& running = *world.UnitOn(0);
    ASSERT_TRUE(running.hasRole);
    auto press = board_pointer::UnitScreenPoint(*world.scene, 0);
    ASSERT_TRUE(press);
    world.driver->Press(*press);
    world.driver->MoveTo(*press + engine::Vector2{80, 160});
    world.driver->Frames(10);
    Picture("RunnerCalledBack");

    const ScreenBox card = Card(0);
    const ScreenBox dog = Dog(running);
    const engine::Vector2 feet = Feet(dog);
    EXPECT_TRUE(card.Holds(feet.x, feet.y)) << "feet at " << feet.y << ", tile from " << card.top;
    EXPECT_FALSE(dog.Meets(Hud("Canvas/IncomePanel")));

    // Let go anywhere: the dog is back on its tile, idle, and can be picked up at once.
    world.driver->Release(engine::Input::pointerPosition);
    world.driver->Frames(30);
    EXPECT_FALSE(running.hasRole);
    EXPECT_EQ(running.transform().localPosition(), running.localPosition);
    world.Drag(0, "3");
    EXPECT_EQ(world.LevelOn(3), 1);
}

// Presses reach a dog where it or its tile is drawn, and nowhere else.
TEST_F(HeldUnitLook, APressReachesTheDogDrawnUnderIt) {
    // Tile 0 (top row) has a running dog; tile 2 stands in front of it; tile 4 is empty.
    Begin({{1, 1}, {0}, {3}, {0}, {0}, {0}}, 1);
    Build& top = *world.UnitOn(0);
    Build& front = *world.UnitOn(2);
    ASSERT_TRUE(top.hasRole);
    const ScreenBox topDog = Dog(top), frontDog = Dog(front), frontCard = Card(2);
    struct Case {
        const char* name;
        engine::Vector2 at;
        Build* reached;
    };
    const Case cases[] = {
        // Empty board near the track, above the top row: nothing is drawn there.
        {"AboveTheTopRow", {topDog.CentreX(), topDog.top - 30}, nullptr},
        // The running dog's legs, just above the picture of the dog in front.
        {"BackDogsLegs", {topDog.CentreX(), std::min(topDog.bottom, frontDog.top) - 12}, &top},
        // The bare edge of a tile below its dog.
        {"TileBelowItsDog", {frontCard.CentreX(), frontCard.bottom - 6}, &front},
        {"FrontDog", {frontDog.CentreX(), (frontDog.top + frontDog.bottom) / 2}, &front},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        world.driver->Press(c.at);
        world.driver->Frames(2);
        EXPECT_EQ(top.isOnMove, c.reached == &top);
        EXPECT_EQ(front.isOnMove, c.reached == &front);
        world.driver->Release(c.at);
        world.driver->Frames(40);
        // Only a press on the running dog calls its runner back.
        EXPECT_EQ(top.hasRole, c.reached != &top);
        if (!top.hasRole) {
            world.Drag(0, "start");
            world.driver->Frames(5);
        }
        ASSERT_TRUE(top.hasRole);
    }
}

// The sparkle of a dog's arrival belongs to its tile: a dog merged away or sold while it shows
// must not leave it there for good.
class ArrivalSparkle : public HeldUnitLook, public testing::WithParamInterface<const char*> {};

TEST_P(ArrivalSparkle, GoesWithTheDogThatBroughtIt) {
    // The dog made on tile 0 is taken away (onto a running dog of its level, or to the trash)
    // while its sparkle shows.
    // A level-2 dog already runs, so the merge below unlocks nothing.
    world.SetInt("GetMaxBuildLv", 2);
    Begin({{1}, {2, 1}, {1}, {0}, {0}, {0}}, 1);
    world.Drag(2, "0");
    ASSERT_EQ(world.LevelOn(0), 2);
    world.driver->WaitSeconds(1.2);
    engine::GameObject* sparkle = world.board().BlockAt(0)->gameObject().GetChild(2);
    ASSERT_TRUE(sparkle->activeSelf());

    world.Drag(0, GetParam());
    ASSERT_EQ(world.UnitOn(0), nullptr);
    world.driver->WaitSeconds(3);
    Picture(std::string("EmptyTileAfterTheDogLeft-") + GetParam());
    EXPECT_FALSE(sparkle->activeSelf());
}

INSTANTIATE_TEST_SUITE_P(TakenAway, ArrivalSparkle, testing::Values("1", "trash"),
                         [](const testing::TestParamInfo<const char*>& info) {
                             return std::string(info.param[0] == '1' ? "MergedOntoARunner"
                                                                     : "Sold");
                         });

}  // namespace
