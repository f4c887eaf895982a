// The loop badge of a dog whose runner is out reads as that dog's: it sits on the dog's own
// block, not on the border with the block behind it.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "board/Block.h"
#include "board/BlocksManager.h"
#include "units/BoardWorld.h"

namespace {

using units_support::BoardWorld;

// The running index counts from 0 and must be below blocks: 6 of 7 is the last block.
struct LayoutCase {
    const char* name;
    int blocks;
    int running;
};

const LayoutCase Layouts[] = {
    {"SixBlocks", 6, 2},  {"SevenBlocks", 7, 2},    {"SevenBlocksLast", 7, 6},
    {"TenBlocks", 10, 4}, {"FifteenBlocks", 15, 8},
};

class AwayBadge : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(AwayBadge, SitsNearerItsOwnBlockThanAnyOtherAndInsideItsHalfPitch) {
    const LayoutCase& c = GetParam();
    BoardWorld world;
    std::vector<units_support::Stored> blocks;
    for (int i = 0; i < c.blocks; ++i) {
        // Levels cycle through 2, 3 and 4, so every block holds a dog and neighbours in the list
        // differ. State 1 marks the one dog whose runner is out.
        blocks.push_back({2 + i % 3, i == c.running ? 1 : 0});
    }
    world.SeedBlocks(blocks);
    world.SetInt("Level", 30);
    world.Start();
    world.driver->Frames(3);
    engine::GameObject* badge = world.UnitOn(c.running)->gameObject().FindChild("AwayBadge");
    ASSERT_NE(badge, nullptr);
    ASSERT_TRUE(badge->activeInHierarchy());
    // Badge and blocks are compared in screen coordinates, the distances a player sees, and not in
    // world space.
    const engine::Vector2 at = world.driver->ScreenOf(badge->transform().position());
    BlocksManager& board = world.board();
    auto screenOf = [&](int i) {
        return world.driver->ScreenOf(board.BlockAt(i)->gameObject().transform().position());
    };
    const engine::Vector2 own = screenOf(c.running);
    const float toOwn = std::hypot(at.x - own.x, at.y - own.y);
    for (int i = 0; i < int(board.Blocks.size()); ++i) {
        if (i == c.running) {
            continue;
        }
        const engine::Vector2 other = screenOf(i);
        // Stricter than merely being nearest: a badge 30 from its own block needs every other
        // block more than 37.5 away, because 0.8 * 37.5 is 30. A badge on the border, equally far
        // from two blocks, fails.
        EXPECT_LT(toOwn, 0.8f * std::hypot(at.x - other.x, at.y - other.y)) << "block " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Board, AwayBadge, ::testing::ValuesIn(Layouts),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
