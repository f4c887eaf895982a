#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <cstdlib>
#include <set>
#include <string>

#include "scene/content/DogArt.h"

namespace {

// The share of a sprite's pixels that are mostly opaque.
double Coverage(const engine::Image& image) {
    int opaque = 0;
    for (const std::uint32_t p : image.pixels) {
        opaque += (p >> 24) >= 128 ? 1 : 0;
    }
    return double(opaque) / double(image.pixels.size());
}

// How differently two sprites read on the lawn: of the pixels either covers, the share whose
// colour over the lawn green differs plainly (more than 90 in the sum of the three channels).
double VisibleDifference(const engine::Image& a, const engine::Image& b) {
    auto over = [](std::uint32_t p, int shift, int lawn) {
        const int alpha = int(p >> 24);
        return (int((p >> shift) & 0xff) * alpha + lawn * (255 - alpha)) / 255;
    };
    int covered = 0, differing = 0;
    for (size_t i = 0; i < a.pixels.size(); ++i) {
        const std::uint32_t pa = a.pixels[i], pb = b.pixels[i];
        if ((pa >> 24) < 128 && (pb >> 24) < 128) {
            continue;
        }
        ++covered;
        int sum = 0;
        for (const auto& [shift, lawn] : {std::pair{0, 0x9c}, {8, 0xc8}, {16, 0x8a}}) {
            sum += std::abs(over(pa, shift, lawn) - over(pb, shift, lawn));
        }
        differing += sum > 90 ? 1 : 0;
    }
    return covered == 0 ? 0 : double(differing) / double(covered);
}

}  // namespace

// Every level draws a square picture of the asked size that fills a fair part of it, from the
// small on-screen sizes to the full sprite.
TEST(DogArt, EveryLevelFillsItsPictureAtEverySize) {
    for (const int size : {90, 120, content::DogSpriteSize}) {
        for (int level = 1; level <= content::DogLevels; ++level) {
            const engine::Image dog = content::DrawDog(level, size);
            ASSERT_EQ(dog.width, size);
            ASSERT_EQ(dog.height, size);
            const double cover = Coverage(dog);
            EXPECT_GT(cover, 0.15) << "level " << level << " at " << size << " px";
            EXPECT_LT(cover, 0.9) << "level " << level << " at " << size << " px";
        }
    }
}

// Two neighbouring levels, the pair a player merges from and into, look plainly different: a
// large share of the pixels they cover changes colour, not just a tint or a badge.
TEST(DogArt, NeighbouringLevelsAreToldApartAtAGlance) {
    engine::Image previous = content::DrawDog(1, 120);
    for (int level = 2; level <= content::DogLevels; ++level) {
        engine::Image dog = content::DrawDog(level, 120);
        EXPECT_GT(VisibleDifference(previous, dog), 0.3) << "levels " << level - 1 << ", " << level;
        previous = std::move(dog);
    }
    // The measure does tell a picture from itself.
    EXPECT_EQ(VisibleDifference(previous, previous), 0);
}

// Each dog carries a breed name in English and in German, and no two levels share one.
TEST(DogArt, EveryLevelIsNamedInBothLanguages) {
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_file(LAPDOGS_ASSETS_DIR "/Config/LocalizeXML.xml"));
    for (const char* language : {"English", "German"}) {
        const pugi::xml_node table = doc.child("language").child(language);
        ASSERT_TRUE(table) << language;
        std::set<std::string> names;
        for (int level = 1; level <= content::DogLevels; ++level) {
            const std::string key = "Building" + std::to_string(level);
            const std::string name = table.child(key.c_str()).text().as_string();
            EXPECT_FALSE(name.empty()) << language << " " << key;
            EXPECT_TRUE(names.insert(name).second) << language << " twice: " << name;
        }
    }
}
