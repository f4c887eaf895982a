#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <cstddef>  // Image.h uses size_t without including it.

#include "platform/engine/Image.h"
#include "platform/engine/LazyImage.h"
#include "platform/services/IAudio.h"

namespace content {

/// A sprite drawn, under the resource path the scene registers it by.
struct GeneratedSprite {
    std::string path;
    engine::Image image;
};

/// How to draw a sprite: its resource path and size at once, its pixels when draw() is called
/// (from any thread; it returns a width × height image).
struct SpriteRecipe {
    std::string path;
    int width = 0;
    int height = 0;
    std::function<engine::Image()> draw;
};

/// A sprite whose pixels are drawn the first time something shows it.
struct LazySprite {
    std::string path;
    std::shared_ptr<const engine::LazyImage> image;
};

/// The recipes as pictures drawn on first use.
std::vector<LazySprite> DrawnOnFirstUse(std::vector<SpriteRecipe> recipes);

/// A sound synthesised at start, under the name the sound manager plays it by.
struct GeneratedSound {
    std::string name;
    platform::PcmSound sound;
};

/// The resource path of the dog sprite of a level: "Sprites/Dogs/dog_" + level (1 to 40).
std::string DogSpritePath(int level);

/// Every sprite of the game, each path once. The paths:
///   Sprites/Dogs/dog_1 … dog_40   the dogs, level badge drawn in (256 × 256)
///   Sprites/Block                 a board block, Sprites/BlockHighlight its "same level" frame,
///   Sprites/BlockFloorIdle, Sprites/BlockFloorRun  the floor under an idle and a running unit
///   Sprites/box, Sprites/box_open, Sprites/box_normal, Sprites/box_normal_open  gift boxes
///   Sprites/Balloon               the bonus balloon
///   Sprites/Track, Sprites/TrackStart, Sprites/TrackFinish, Sprites/PathMarker, Sprites/Trash
///   Sprites/Fx/Sparkle, Sprites/Fx/Puff, Sprites/Fx/Star, Sprites/Fx/Trail,
///   Sprites/Fx/DiamondBurst  effects Sprites/Icons/Coin, Sprites/Icons/Diamond,
///   Sprites/Icons/PathCoin  currencies Sprites/BtnCoin, Sprites/BtnDiamond, Sprites/BtnFree  shop
///   button faces Sprites/priceSps_0 … _3       price kinds: diamond, coin, free, locked
///   Sprites/path_0, Sprites/path_1  track capacity slot, empty and filled
///   Sprites/medal1 … medal3       ranking medals
///   Sprites/Badge/1 … 10          rank achievement badges
///   Sprites/Congratulation_0 … _5 reward icons (4 h coins, a day of coins, gift boxes,
///                                 rating star, coins, speed)
///   Sprites/diamond_items_4, _10, _16, _17, _18, _19  diamond packs (19 smallest, 4 largest)
///   Sprites/reward_1              a coin reward
///   Sprites/tp1 … tp3             speed-up offers (short, a day, long)
///   Sprites/daily                 the daily quests
///   Sprites/Discount_0 … _5, Sprites/Runaway_0 … _5  upgrade icons by level
///   Sprites/UI/Panel, Sprites/UI/Close, Sprites/UI/Lock, Sprites/UI/Tick, Sprites/UI/Bar,
///   Sprites/UI/BarFill, Sprites/UI/Button  window parts
///   Sprites/Park                  the park lawn behind the world, a seamless tile
///   Sprites/AwayBadge             the badge over a block whose dog is out running
///   Sprites/Dial/Wheel, Sprites/Dial/Hand, Sprites/Dial/Icon  the lucky wheel, its pointer
///                                 and the HUD button's small wheel
/// A sheet's items are "<sheet>_<index>", the way a sliced sheet names them.
/// Only the recipes: nothing is drawn, so this is quick.
std::vector<SpriteRecipe> SpriteRecipes();

/// Every sprite of SpriteRecipes(), drawn (on several threads), in the same order.
std::vector<GeneratedSprite> GenerateSprites();

/// Every sound: the effects "effectPayCash", "effectOnRoad", "effectOnRoadReward",
/// "effectMerge", "effectUnlock", "effectLevelUp", "effectLocationSwitch", "effectUIClick",
/// "effectUIQuit", "effectRewardClaim", "effectCurrencyExchange", "effectBallonShow",
/// "effecBoxOpen", and the looping music "bgm" (normal) and "bgmSpeed" (speed boost).
std::vector<GeneratedSound> GenerateSounds();

}  // namespace content
