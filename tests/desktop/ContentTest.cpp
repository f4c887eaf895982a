/*
 * Checks generated art and sounds by measuring their pixels and samples, with no stored reference
 * files. The dogs are drawn once into a vector that the pairwise, tier and colour comparisons
 * share. Sprites and sounds come as lists, whose paths or names are gathered in a set so that both
 * duplicates and missing entries show up.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "scene/content/ContentLibrary.h"
#include "scene/content/DogArt.h"
#include "scene/content/Pen.h"

namespace {

// Counts the pixels whose top byte, the alpha, is at least 128, so faint glow or soft edges below
// half opacity do not count as cover.
int OpaquePixels(const engine::Image& image) {
    int n = 0;
    for (const std::uint32_t p : image.pixels) {
        n += (p >> 24) >= 128 ? 1 : 0;
    }
    return n;
}

}  // namespace

TEST(Content, FortyDogsArePairwiseDifferentAndRicherByTier) {
    std::vector<engine::Image> dogs;
    for (int level = 1; level <= content::DogLevels; ++level) {
        dogs.push_back(content::DrawDog(level));
        EXPECT_EQ(dogs.back().width, content::DogSpriteSize);
    }
    for (size_t a = 0; a < dogs.size(); ++a) {
        for (size_t b = a + 1; b < dogs.size(); ++b) {
            int differing = 0;
            // The index runs over the first dog's pixels and is used on the second as well, so the
            // sprites must have equal pixel counts.
            for (size_t i = 0; i < dogs[a].pixels.size(); ++i) {
                differing += dogs[a].pixels[i] != dogs[b].pixels[i] ? 1 : 0;
            }
            // A tenth of the picture at least, so two dogs are told apart at a glance.
            EXPECT_GT(differing, int(dogs[a].pixels.size() / 10))
                << "levels " << a + 1 << ", " << b + 1;
        }
    }
    // Each tier covers more of its sprite (growth, glow, crown) than the one before.
    int previousCover = 0;
    for (int tier = 0; tier < content::DogLevels / content::DogTierSize; ++tier) {
        int cover = 0;
        for (int v = 0; v < content::DogTierSize; ++v) {
            // The vector starts at 0 while levels start at 1: index tier * DogTierSize + v holds
            // the dog of the level one higher.
            cover += OpaquePixels(dogs[size_t(tier * content::DogTierSize + v)]);
        }
        EXPECT_GT(cover, previousCover)
            << "tier " << tier << ": " << cover << " after " << previousCover;
        previousCover = cover;
    }
    EXPECT_GT(content::CountColours(dogs[39]), content::CountColours(dogs[0]));
}

TEST(Content, EveryNamedSpriteIsGeneratedOnceAndVisible) {
    const auto sprites = content::GenerateSprites();
    std::set<std::string> paths;
    for (const auto& s : sprites) {
        // insert().second is false when the path is already in the set, which is how a sprite
        // generated twice is caught.
        EXPECT_TRUE(paths.insert(s.path).second) << "twice: " << s.path;
        EXPECT_EQ(s.image.pixels.size(), size_t(s.image.width) * size_t(s.image.height));
        EXPECT_GT(OpaquePixels(s.image), 20) << s.path;
    }
    const char* named[] = {"Sprites/BtnCoin",
                           "Sprites/BtnDiamond",
                           "Sprites/BtnFree",
                           "Sprites/box",
                           "Sprites/box_normal",
                           "Sprites/path_0",
                           "Sprites/path_1",
                           "Sprites/medal1",
                           "Sprites/medal3",
                           "Sprites/Badge/1",
                           "Sprites/Badge/10",
                           "Sprites/Congratulation_0",
                           "Sprites/Congratulation_5",
                           "Sprites/diamond_items_19",
                           "Sprites/diamond_items_4",
                           "Sprites/reward_1",
                           "Sprites/tp1",
                           "Sprites/tp3",
                           "Sprites/daily",
                           "Sprites/Discount_0",
                           "Sprites/Runaway_5",
                           "Sprites/priceSps_3",
                           "Sprites/Balloon",
                           "Sprites/Dogs/dog_1",
                           "Sprites/Dogs/dog_40"};
    for (const char* path : named) {
        EXPECT_TRUE(paths.count(path)) << path;
    }
}

TEST(Content, SoundsAreAudibleAndOfSaneLength) {
    const auto sounds = content::GenerateSounds();
    std::set<std::string> names;
    for (const auto& s : sounds) {
        names.insert(s.name);
        EXPECT_EQ(s.sound.sampleRate, 44100);
        // One sample counts as one moment of sound: 22050 samples at 44100 per second make 0.5
        // seconds.
        const double seconds = double(s.sound.samples.size()) / s.sound.sampleRate;
        // rfind with position 0 can match only at the start, so this is a prefix test. Both "bgm"
        // and "bgmSpeed" count as music and get the longer limits.
        const bool music = s.name.rfind("bgm", 0) == 0;
        EXPECT_GT(seconds, music ? 8.0 : 0.05) << s.name;
        EXPECT_LT(seconds, music ? 16.5 : 1.5) << s.name;
        double energy = 0;
        int peak = 0;
        for (const std::int16_t v : s.sound.samples) {
            energy += double(v) * v;
            // Widening to int before abs keeps -32768 from overflowing; it becomes 32768 and fails
            // the peak check below.
            peak = std::max(peak, std::abs(int(v)));
        }
        // Root mean square, so a single loud click in a silent sound does not pass as audible.
        EXPECT_GT(std::sqrt(energy / double(s.sound.samples.size())), 1000.0) << s.name;
        EXPECT_LT(peak, 32767) << s.name;
    }
    // The set drops repeated names, so this counts distinct sounds. A new sound has to raise the
    // number.
    EXPECT_EQ(names.size(), 15u);
    for (const char* n : {"effectPayCash", "effecBoxOpen", "effectBallonShow", "bgm", "bgmSpeed"}) {
        EXPECT_TRUE(names.count(n)) << n;
    }
}
