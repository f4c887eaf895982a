/*
 * Keeps templates, sprites and font names in maps keyed by resource path or name. Both kinds of
 * sprite registration first store the picture in images_ and then build Sprite records that point
 * at it. Sprite lookups all end in LoadAllSprites, which throws for an unknown path, so callers
 * that are unsure ask HasSprite first.
 */
#include "platform/engine/Resources.h"

#include <stdexcept>

namespace engine {

void Resources::RegisterTemplate(std::string path, TemplateBuilder builder) {
    // Registering a path again replaces its builder.
    templates_[std::move(path)] = std::move(builder);
}

bool Resources::HasTemplate(std::string_view path) const {
    return templates_.contains(path);
}

const Resources::TemplateBuilder& Resources::Template(std::string_view path) const {
    auto it = templates_.find(path);
    if (it == templates_.end()) {
        throw std::out_of_range("no template registered at \"" + std::string(path) + "\"");
    }
    return it->second;
}

const Sprite& Resources::RegisterSprite(std::string path, Image image, Vector2 pivot) {
    return RegisterSprite(std::move(path), std::make_shared<const LazyImage>(std::move(image)),
                          pivot);
}

const Sprite& Resources::RegisterSprite(std::string path, std::shared_ptr<const LazyImage> image,
                                        Vector2 pivot) {
    // images_ shares ownership of the picture, so the raw pointer kept in the sprite stays good
    // even after its path is registered again.
    images_.push_back(std::move(image));
    const LazyImage* stored = images_.back().get();
    auto sprite = std::make_unique<Sprite>();
    sprite->path = path;
    sprite->image = stored;
    sprite->width = stored->width();
    sprite->height = stored->height();
    sprite->pivot = pivot;
    auto& list = sprites_[std::move(path)];
    // Registering a path again frees its former sprites, so references handed out for them must no
    // longer be used.
    list.clear();
    list.push_back(std::move(sprite));
    return *list.front();
}

void Resources::RegisterSpriteSheet(std::string path, Image image,
                                    const std::vector<SheetItem>& items) {
    images_.push_back(std::make_shared<const LazyImage>(std::move(image)));
    const LazyImage* stored = images_.back().get();
    // Here the path is copied, not moved, because each sprite below still needs it.
    auto& list = sprites_[path];
    list.clear();
    for (std::size_t i = 0; i < items.size(); ++i) {
        auto sprite = std::make_unique<Sprite>();
        sprite->path = path;
        // The index is the item's position in `items`, the same number LoadSprite(path, index)
        // expects.
        sprite->index = int(i);
        sprite->image = stored;
        sprite->x = items[i].x;
        sprite->y = items[i].y;
        sprite->width = items[i].width;
        sprite->height = items[i].height;
        list.push_back(std::move(sprite));
    }
}

bool Resources::HasSprite(std::string_view path) const {
    return sprites_.contains(path);
}

const Sprite& Resources::LoadSprite(std::string_view path) const {
    return LoadSprite(path, 0);
}

const Sprite& Resources::LoadSprite(std::string_view path, int index) const {
    const auto& list = LoadAllSprites(path);
    // A sheet of 4 items accepts 0 to 3; one registered with no items throws even for index 0.
    if (index < 0 || std::size_t(index) >= list.size()) {
        throw std::out_of_range("sprite \"" + std::string(path) + "\" has no item " +
                                std::to_string(index));
    }
    return *list[std::size_t(index)];
}

const std::vector<std::unique_ptr<Sprite>>& Resources::LoadAllSprites(std::string_view path) const {
    auto it = sprites_.find(path);
    if (it == sprites_.end()) {
        throw std::out_of_range("no sprite registered at \"" + std::string(path) + "\"");
    }
    return it->second;
}

void Resources::RegisterFont(std::string name) {
    fonts_.insert(std::move(name));
}

bool Resources::HasFont(std::string_view name) const {
    return fonts_.find(name) != fonts_.end();
}

}  // namespace engine
