#include "scene/content/ContentLibrary.h"

#include <future>

#include "scene/content/DogArt.h"
#include "scene/content/IconArt.h"
#include "scene/content/FeedbackArt.h"
#include "scene/content/ParkArt.h"
#include "scene/content/SoundSynth.h"

namespace content {

std::string DogSpritePath(int level) {
    return "Sprites/Dogs/dog_" + std::to_string(level);
}

std::vector<GeneratedSprite> GenerateSprites() {
    std::vector<GeneratedSprite> sprites;
    sprites.reserve(128);
    // The dogs are most of the drawing work; each level is drawn on its own task while this
    // thread draws the rest, which keeps the start quick on a phone's several cores.
    std::vector<std::future<engine::Image>> dogs;
    for (int level = 1; level <= DogLevels; ++level) {
        dogs.push_back(std::async(std::launch::async, [level] { return DrawDog(level); }));
    }
    std::vector<GeneratedSprite> icons;
    AddIconSprites(icons);
    for (int level = 1; level <= DogLevels; ++level) {
        sprites.push_back({DogSpritePath(level), dogs[size_t(level - 1)].get()});
    }
    sprites.push_back({"Sprites/Park", DrawParkLawn()});
    sprites.push_back({"Sprites/AwayBadge", DrawAwayBadge()});
    for (auto& icon : icons) {
        sprites.push_back(std::move(icon));
    }
    return sprites;
}

std::vector<GeneratedSound> GenerateSounds() {
    return SynthesiseSounds();
}

}  // namespace content
