#pragma once

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Image.h"
#include "platform/engine/LazyImage.h"
#include "platform/engine/Sprite.h"

namespace engine {

class GameObject;

/// Templates and sprites by resource path, registered by the code that builds the scene.
/// Looking up a path that was never registered throws std::out_of_range naming the path.
class Resources {
public:
    /// Builds a template's object tree into `root` (already created and named): add components,
    /// create children under it, set their local placement.
    using TemplateBuilder = std::function<void(GameObject& root)>;

    void RegisterTemplate(std::string path, TemplateBuilder builder);
    bool HasTemplate(std::string_view path) const;
    const TemplateBuilder& Template(std::string_view path) const;

    /// A whole picture as one sprite ("Sprites/BtnCoin").
    const Sprite& RegisterSprite(std::string path, Image image, Vector2 pivot = {0.5f, 0.5f});
    /// A whole picture whose pixels may still be undrawn; several Resources may share it.
    const Sprite& RegisterSprite(std::string path, std::shared_ptr<const LazyImage> image,
                                 Vector2 pivot = {0.5f, 0.5f});
    /// A sprite sheet: one picture cut into items (rectangles in image pixels, y down), found
    /// as LoadSprite(path, index) or all together with LoadAllSprites(path).
    struct SheetItem {
        int x = 0, y = 0, width = 0, height = 0;
    };
    void RegisterSpriteSheet(std::string path, Image image, const std::vector<SheetItem>& items);
    bool HasSprite(std::string_view path) const;
    /// The sprite at path (item 0 of a sheet).
    const Sprite& LoadSprite(std::string_view path) const;
    /// Item `index` of a sheet (or index 0 of a single sprite).
    const Sprite& LoadSprite(std::string_view path, int index) const;
    const std::vector<std::unique_ptr<Sprite>>& LoadAllSprites(std::string_view path) const;
    /// Every registered picture, in the order of registration (for drawing them ahead of use).
    const std::vector<std::shared_ptr<const LazyImage>>& Images() const { return images_; }

    /// A font by resource name ("arabicfont"): labels name it in Label::fontName, and the
    /// renderer draws them in the typeface its platform keeps under that name.
    void RegisterFont(std::string name);
    bool HasFont(std::string_view name) const;

private:
    std::map<std::string, TemplateBuilder, std::less<>> templates_;
    std::set<std::string, std::less<>> fonts_;
    std::vector<std::shared_ptr<const LazyImage>> images_;
    std::map<std::string, std::vector<std::unique_ptr<Sprite>>, std::less<>> sprites_;
};

}  // namespace engine
