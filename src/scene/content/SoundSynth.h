#pragma once

#include <vector>

#include "scene/content/ContentLibrary.h"

namespace content {

/// Synthesises the thirteen effects and the two music loops (44.1 kHz mono).
std::vector<GeneratedSound> SynthesiseSounds();

}  // namespace content
