/*
 * Keeps two process-wide sprite lists, each built from its recipes on first request and handed out
 * by reference until Reset empties both.
 */
#include "scene/content/SpriteCache.h"

#include <mutex>
#include <optional>

#include "scene/content/GiftBoxArt.h"

namespace content {

namespace {

struct Cached {
    std::mutex mutex;
    std::optional<std::vector<LazySprite>> main, giftBoxes;
};

Cached& State() {
    static Cached state;
    return state;
}

template <typename Recipes>
const std::vector<LazySprite>& Get(std::optional<std::vector<LazySprite>>& slot,
                                   const Recipes& recipes) {
    // The lock is held while recipes() runs, so simultaneous first requests build one list. The
    // mutex is not recursive: a recipe function must not call back into SpriteCache.
    std::lock_guard lock(State().mutex);
    if (!slot) {
        slot = DrawnOnFirstUse(recipes());
    }
    return *slot;
}

}  // namespace

const std::vector<LazySprite>& SpriteCache::Main() {
    return Get(State().main, SpriteRecipes);
}

const std::vector<LazySprite>& SpriteCache::GiftBoxes() {
    return Get(State().giftBoxes, GiftBoxRecipes);
}

void SpriteCache::Reset() {
    std::lock_guard lock(State().mutex);
    State().main.reset();
    State().giftBoxes.reset();
}

}  // namespace content
