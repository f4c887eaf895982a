/*
 * Points the renderer at a sprite looked up by path in the scene's Resources.
 */
#include "platform/engine/SpriteRenderer.h"

#include "platform/engine/Resources.h"
#include "platform/engine/Scene.h"

namespace engine {

void SpriteRenderer::SetSprite(std::string_view path) {
    sprite = &scene().resources().LoadSprite(path);
}

}  // namespace engine
