#include "scene/content/ContentLibrary.h"

#include "scene/content/DogArt.h"
#include "scene/content/IconArt.h"
#include "scene/content/SoundSynth.h"

namespace content {

std::string DogSpritePath(int level) { return "Sprites/Dogs/dog_" + std::to_string(level); }

std::vector<GeneratedSprite> GenerateSprites() {
    std::vector<GeneratedSprite> sprites;
    sprites.reserve(128);
    for (int level = 1; level <= DogLevels; ++level) {
        sprites.push_back({DogSpritePath(level), DrawDog(level)});
    }
    AddIconSprites(sprites);
    return sprites;
}

std::vector<GeneratedSound> GenerateSounds() { return SynthesiseSounds(); }

}  // namespace content
