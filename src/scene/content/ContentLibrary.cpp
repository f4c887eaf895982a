/*
 * Builds one list of sprite recipes and turns recipes into pictures in two ways: at once, shared
 * out among threads, or wrapped so that drawing waits for first use. Both ways keep the order of
 * the list. Sounds come straight from the synthesiser.
 */
#include "scene/content/ContentLibrary.h"

#include <algorithm>
#include <atomic>
#include <thread>

#include "scene/content/DogArt.h"
#include "scene/content/FeedbackArt.h"
#include "scene/content/GuideArt.h"
#include "scene/content/IconArt.h"
#include "scene/content/ParkArt.h"
#include "scene/content/SoundSynth.h"
#include "scene/content/WheelArt.h"

namespace content {

std::string DogSpritePath(int level) {
    return "Sprites/Dogs/dog_" + std::to_string(level);
}

std::vector<SpriteRecipe> SpriteRecipes() {
    std::vector<SpriteRecipe> recipes;
    recipes.reserve(128);
    for (int level = 1; level <= DogLevels; ++level) {
        recipes.push_back({DogSpritePath(level), DogSpriteSize, DogSpriteSize,
                           [level] { return DrawDog(level); }});
    }
    recipes.push_back({"Sprites/Park", LawnTileSize, LawnTileSize, [] { return DrawParkLawn(); }});
    recipes.push_back(
        {"Sprites/AwayBadge", AwayBadgeSize, AwayBadgeSize, [] { return DrawAwayBadge(); }});
    AddIconSprites(recipes);
    AddGuideSprites(recipes);
    AddWheelSprites(recipes);
    return recipes;
}

std::vector<GeneratedSprite> GenerateSprites() {
    std::vector<SpriteRecipe> recipes = SpriteRecipes();
    std::vector<GeneratedSprite> sprites(recipes.size());
    // A few workers take the next recipe until none is left.
    std::atomic<size_t> next{0};
    // The atomic counter hands out each index once, and the result vector already has its full
    // size, so workers write to separate elements without a lock.
    auto work = [&] {
        for (size_t i = next++; i < recipes.size(); i = next++) {
            sprites[i] = {recipes[i].path, recipes[i].draw()};
        }
    };
    // The calling thread works too, hence the minus one: 16 cores give 7 helpers, and an unknown
    // count of 0 gives none.
    const unsigned helpers = std::clamp(std::thread::hardware_concurrency(), 1u, 8u) - 1;
    std::vector<std::jthread> threads;
    for (unsigned i = 0; i < helpers; ++i) {
        threads.emplace_back(work);
    }
    work();
    // Destroying the jthreads joins them, so no worker is still writing when the result is
    // returned.
    threads.clear();
    return sprites;
}

std::vector<GeneratedSound> GenerateSounds() {
    return SynthesiseSounds();
}

std::vector<LazySprite> DrawnOnFirstUse(std::vector<SpriteRecipe> recipes) {
    std::vector<LazySprite> sprites;
    sprites.reserve(recipes.size());
    for (SpriteRecipe& recipe : recipes) {
        sprites.push_back({recipe.path, std::make_shared<const engine::LazyImage>(
                                            recipe.width, recipe.height, std::move(recipe.draw))});
    }
    return sprites;
}

}  // namespace content
