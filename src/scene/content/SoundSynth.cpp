#include "scene/content/SoundSynth.h"

namespace content {
std::vector<GeneratedSound> SynthesiseSounds() { return {}; }
}  // namespace content
