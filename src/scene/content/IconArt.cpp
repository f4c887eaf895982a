#include "scene/content/IconArt.h"

namespace content {
void AddIconSprites(std::vector<GeneratedSprite>& sprites) {}
}  // namespace content
