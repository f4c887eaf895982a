#include "platform/desktop/SdlRenderer.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <functional>
#include <string>

#include "platform/engine/Animator.h"
#include "platform/engine/Button.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Label.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Shadow.h"
#include "platform/engine/SpriteRenderer.h"
#include "platform/engine/Time.h"
#include "platform/engine/Trail.h"
#include "platform/engine/UiImage.h"

namespace platform {

namespace {

/// A window's shade dims the whole window, not only the game's column: what it laid over the
/// canvas is laid over the lawn beside it too. A shade is a picture-less element over the
/// whole canvas.
void DimMargins(SDL_Renderer* renderer, const CanvasFit& fit, int outputWidth, int outputHeight,
                const std::vector<engine::UiDrawItem>& items) {
    const float left = fit.offsetX, top = fit.offsetY;
    const float right = fit.offsetX + float(ReferenceWidth) * fit.scale;
    const float bottom = fit.offsetY + float(ReferenceHeight) * fit.scale;
    if (left < 1 && top < 1 && right > float(outputWidth) - 1 && bottom > float(outputHeight) - 1) {
        return;
    }
    const float w = float(outputWidth), h = float(outputHeight);
    const SDL_FRect margins[] = {{0, 0, left, h},
                                 {right, 0, w - right, h},
                                 {left, 0, right - left, top},
                                 {left, bottom, right - left, h - bottom}};
    for (const engine::UiDrawItem& item : items) {
        if (!item.image || item.image->sprite() || item.clipped || item.screenRect.x > 0.5f ||
            item.screenRect.y > 0.5f || item.screenRect.width < float(ReferenceWidth) - 1 ||
            item.screenRect.height < float(ReferenceHeight) - 1) {
            continue;
        }
        const engine::Color c = item.image->color();
        if (c.a <= 0) {
            continue;
        }
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(renderer, std::uint8_t(c.r * 255), std::uint8_t(c.g * 255),
                               std::uint8_t(c.b * 255), std::uint8_t(c.a * 255));
        for (const SDL_FRect& margin : margins) {
            if (margin.w > 0 && margin.h > 0) {
                SDL_RenderFillRectF(renderer, &margin);
            }
        }
    }
}

constexpr float Pi = 3.14159265f;
/// The shortest piece of a trail's strip, in output pixels.
constexpr float MinTrailSegmentPixels = 10;
/// Label layouts not drawn for this many frames are forgotten.
constexpr std::int64_t LayoutKeepFrames = 600;

std::uint8_t Channel(float v) {
    return std::uint8_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
}

Rgba8 ToRgba(const engine::Color& c) {
    return {Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)};
}

/// A soft round puff, white so that it takes any tint.
engine::Image MakePuff() {
    constexpr int Size = 64;
    engine::Image image(Size, Size);
    for (int y = 0; y < Size; ++y) {
        for (int x = 0; x < Size; ++x) {
            const float dx = (float(x) + 0.5f) / Size * 2 - 1,
                        dy = (float(y) + 0.5f) / Size * 2 - 1;
            const float d = std::min(1.0f, std::sqrt(dx * dx + dy * dy));
            const float a = (1 - d) * (1 - d) * (1 + 2 * d);  // smooth fall-off to the edge
            image.At(x, y) = engine::Rgba(255, 255, 255, Channel(a));
        }
    }
    return image;
}

/// A small fixed scatter in [0, 1) for puff i, so the burst looks the same every frame.
float Scatter(int i) {
    const float v = std::sin(float(i) * 12.9898f + 78.233f) * 43758.547f;
    return v - std::floor(v);
}

SDL_Rect SourceOf(const engine::Sprite& sprite) {
    if (sprite.width > 0 && sprite.height > 0) {
        return {sprite.x, sprite.y, sprite.width, sprite.height};
    }
    return {0, 0, sprite.image->width(), sprite.image->height()};
}

bool WantsBold(const std::string& fontName) {
    std::string lower(fontName.size(), ' ');
    std::transform(fontName.begin(), fontName.end(), lower.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return lower.find("bold") != std::string::npos;
}

/// Where a world sprite is drawn, in canvas units.
SDL_FRect SpriteRect(const engine::WorldDrawItem& item) {
    const engine::Sprite& sprite = *item.renderer->sprite;
    const float w = item.size.x, h = item.size.y;
    // The sprite's pivot has y up, the screen y down.
    return {item.screen.x - sprite.pivot.x * w, item.screen.y - (1 - sprite.pivot.y) * h, w, h};
}

/// A UI image's colour as drawn: a button that cannot be pressed now is dim and nearly grey, so
/// it reads as "not now" at a glance; a pressed one is darker.
Rgba8 UiImageTint(const engine::UiDrawItem& item) {
    engine::Color colour = item.image->color();
    if (item.button && !item.button->interactable) {
        const float grey = (colour.r * 0.3f + colour.g * 0.59f + colour.b * 0.11f);
        colour = {(colour.r * 0.3f + grey * 0.7f) * 0.62f, (colour.g * 0.3f + grey * 0.7f) * 0.62f,
                  (colour.b * 0.3f + grey * 0.7f) * 0.62f, colour.a * 0.9f};
    } else if (item.button && item.button->pressed()) {
        colour = {colour.r * 0.72f, colour.g * 0.72f, colour.b * 0.72f, colour.a};
    }
    return ToRgba(colour);
}

}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, const ITextShaper* shaper)
    : renderer_(renderer),
      canvas_(renderer),
      text_(renderer, shaper),
      strips_(renderer),
      fades_(renderer),
      still_(renderer),
      puff_(MakePuff()) {}

SdlRenderer::~SdlRenderer() {
    if (picture_) {
        SDL_DestroyTexture(picture_);
    }
}

CanvasFit SdlRenderer::FitScreen(int outputWidth, int outputHeight) {
    const CanvasFit fit = FitCanvas(outputWidth, outputHeight);
    engine::Screen::width = std::max(1, int(std::lround(fit.canvasWidth)));
    engine::Screen::height = std::max(1, int(std::lround(fit.canvasHeight)));
    return fit;
}

void SdlRenderer::Draw(const engine::Scene& scene) {
    int w = 0, h = 0;
    // The still layer is made in the target's own format, so that copying it is a plain copy
    // and what is drawn into it comes out exactly as if drawn into the target.
    Uint32 format = SDL_PIXELFORMAT_ARGB8888;
    if (SDL_Texture* target = SDL_GetRenderTarget(renderer_)) {
        SDL_QueryTexture(target, &format, nullptr, &w, &h);
    } else {
        SDL_GetRendererOutputSize(renderer_, &w, &h);
        SDL_Window* window = SDL_RenderGetWindow(renderer_);
        if (window && strips_.Wanted()) {
            format = SDL_GetWindowPixelFormat(window);
        }
    }
    fit_ = FitCanvas(w, h);
    outputWidth_ = w;
    outputHeight_ = h;
    canvas_.SetFit(fit_);
    ++frame_;
    stats_ = Stats{};
    CollectWorld(scene);
    lists_.CollectUi(scene, ui_);
    KeyFrame(scene);

    std::size_t fromLayer = useStillLayer_ ? still_.Plan(items_, w, h, format) : 0;
    if (still_.needsDraw()) {
        if (still_.BeginDraw()) {
            DrawItems(scene, &still_.members(), 1);
            still_.EndDraw();
            ++stillLayerDraws_;
        } else {
            // A renderer that cannot draw into a texture draws every frame whole.
            still_.Forget();
            useStillLayer_ = false;
            fromLayer = 0;
        }
    }
    const bool kept = fromLayer > 0 && redrawChanges_ && DrawChanges(scene, w, h, format);
    if (!kept) {
        pictureValid_ = false;
        stats_.redrawnPixels = std::int64_t(w) * h;
        stats_.redrawnParts = 1;
        if (fromLayer > 0) {
            still_.Copy();
            DrawItems(scene, &still_.members(), 0);
        } else {
            DrawItems(scene, nullptr, 0);
        }
    }
    // The next frame is told apart from this one.
    std::swap(items_, previous_);
    stats_.fromStillLayer = int(fromLayer);
    canvas_.EndFrame();
    fades_.EndFrame();
    DimMargins(renderer_, fit_, w, h, ui_);
    if (frame_ % LayoutKeepFrames == 0) {
        std::erase_if(layouts_, [&](const auto& entry) {
            return entry.second.lastFrame < frame_ - LayoutKeepFrames;
        });
    }
}

void SdlRenderer::DrawBackdrop(const engine::Scene& scene, int outputWidth, int outputHeight) {
    const engine::Camera* camera = scene.MainCamera();
    canvas_.Clear(camera ? ToRgba(camera->backgroundColor) : background_);
    if (!camera || camera->backgroundSprite.empty() ||
        !scene.resources().HasSprite(camera->backgroundSprite)) {
        return;
    }
    const engine::Sprite& sprite = scene.resources().LoadSprite(camera->backgroundSprite);
    SDL_Texture* texture = sprite.image ? canvas_.TextureOf(sprite.image->Pixels()) : nullptr;
    if (!texture) {
        return;
    }
    const SDL_Rect source = SourceOf(sprite);
    const float tileW = float(source.w) * fit_.scale, tileH = float(source.h) * fit_.scale;
    if (tileW < 1 || tileH < 1) {
        return;
    }
    // Tiles line up with the canvas's corner, so the pattern runs on unbroken into the margins.
    const float startX = fit_.offsetX - std::ceil(fit_.offsetX / tileW) * tileW;
    const float startY = fit_.offsetY - std::ceil(fit_.offsetY / tileH) * tileH;
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    // An opaque tile is copied, not blended: the backdrop covers the whole screen every frame.
    if (backdropChecked_ != sprite.image) {
        backdropChecked_ = sprite.image;
        const engine::Image& pixels = sprite.image->Pixels();
        backdropOpaque_ = std::all_of(pixels.pixels.begin(), pixels.pixels.end(),
                                      [](std::uint32_t p) { return (p >> 24) == 0xff; });
    }
    SDL_SetTextureBlendMode(texture, backdropOpaque_ ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    // Tiles of whole pixels meet exactly and are copied one to one; others overlap by a pixel.
    const bool whole = std::fabs(tileW - std::round(tileW)) < 1e-3f &&
                       std::fabs(tileH - std::round(tileH)) < 1e-3f;
    for (float y = startY; y < float(outputHeight); y += tileH) {
        for (float x = startX; x < float(outputWidth); x += tileW) {
            // Whole pixels on both sides of every seam keep the tiles from showing gaps.
            const float x0 = std::floor(x), y0 = std::floor(y);
            const SDL_FRect dst = whole ? SDL_FRect{std::round(x), std::round(y), std::round(tileW),
                                                    std::round(tileH)}
                                        : SDL_FRect{x0, y0, std::floor(x + tileW) - x0 + 1,
                                                    std::floor(y + tileH) - y0 + 1};
            SDL_RenderCopyF(renderer_, texture, &source, &dst);
        }
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    // The margins beside the game are the same place, a little in the shade, so the eye stays
    // on the game.
    const float gameRight = fit_.offsetX + float(ReferenceWidth) * fit_.scale;
    const float gameBottom = fit_.offsetY + float(ReferenceHeight) * fit_.scale;
    const SDL_FRect margins[4] = {
        {0, 0, fit_.offsetX, float(outputHeight)},
        {gameRight, 0, float(outputWidth) - gameRight, float(outputHeight)},
        {fit_.offsetX, 0, gameRight - fit_.offsetX, fit_.offsetY},
        {fit_.offsetX, gameBottom, gameRight - fit_.offsetX, float(outputHeight) - gameBottom},
    };
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, 10, 20, 12, 90);
    for (const SDL_FRect& margin : margins) {
        if (margin.w > 0 && margin.h > 0) {
            SDL_RenderFillRectF(renderer_, &margin);
        }
    }
}

// --- What the frame holds, for the still layer --------------------------------------------

namespace {

std::uint32_t Packed(Rgba8 c) {
    return std::uint32_t(c.r) << 24 | std::uint32_t(c.g) << 16 | std::uint32_t(c.b) << 8 | c.a;
}

void SetRect(float (&out)[4], float x, float y, float w, float h) {
    out[0] = x;
    out[1] = y;
    out[2] = w;
    out[3] = h;
}

void SetSource(std::int32_t (&out)[4], const SDL_Rect& r) {
    out[0] = r.x;
    out[1] = r.y;
    out[2] = r.w;
    out[3] = r.h;
}

}  // namespace

namespace {

/// The box of a rectangle in output pixels, turned clockwise by degrees around its centre, with
/// a pixel to spare for rounding.
DrawBox BoxOf(const SDL_FRect& r, float degrees) {
    if (std::fabs(degrees) > 0.01f) {
        const float cx = r.x + r.w / 2, cy = r.y + r.h / 2;
        const float reach = std::sqrt(r.w * r.w + r.h * r.h) / 2 + 1;
        return {cx - reach, cy - reach, cx + reach, cy + reach};
    }
    return {r.x - 1, r.y - 1, r.x + r.w + 1, r.y + r.h + 1};
}

}  // namespace

namespace {

/// Calls back with boxes covering a triangle, one for each band of rows it crosses: the
/// columns the triangle takes within the band, with a pixel to spare (a triangle covers the
/// pixels whose centres lie inside it).
template <typename AddBox>
void TriangleBands(const SDL_FPoint& a, const SDL_FPoint& b, const SDL_FPoint& c, float band,
                   AddBox&& add) {
    const SDL_FPoint corners[3] = {a, b, c};
    const float top = std::min({a.y, b.y, c.y}), bottom = std::max({a.y, b.y, c.y});
    for (float y0 = top; y0 < bottom || y0 == top; y0 += band) {
        const float y1 = std::min(bottom, y0 + band);
        float left = 1e9f, right = -1e9f;
        for (int i = 0; i < 3; ++i) {
            const SDL_FPoint& p = corners[i];
            const SDL_FPoint& q = corners[(i + 1) % 3];
            if (p.y >= y0 && p.y <= y1) {
                left = std::min(left, p.x);
                right = std::max(right, p.x);
            }
            // Where the edge crosses the band's top and bottom rows.
            for (const float y : {y0, y1}) {
                if ((p.y - y) * (q.y - y) < 0) {
                    const float x = p.x + (q.x - p.x) * (y - p.y) / (q.y - p.y);
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
            }
        }
        if (left <= right) {
            add(DrawBox{left - 1, y0 - 1, right + 1, y1 + 1});
        }
        if (y1 >= bottom) {
            break;
        }
    }
}

}  // namespace

void SdlRenderer::AddTrailBoxes(std::size_t index) {
    // Boxes round bands of the strip's triangles, joined with the next while that adds
    // little, so that a strip along a side has few boxes and one round a corner leaves the
    // inside of the corner free.
    constexpr float BandPixels = 12;
    const TrailStrip& strip = trailStrips_[index];
    const SDL_Vertex* v = trailVertices_.data() + strip.firstVertex;
    const auto area = [](const DrawBox& b) { return (b.x1 - b.x0) * (b.y1 - b.y0); };
    const auto thickness = [](const DrawBox& b) { return std::min(b.x1 - b.x0, b.y1 - b.y0); };
    // A box grows along the strip while it stays about as thick as its first piece: a slanting
    // strip gets a staircase of boxes instead of one box across its slant.
    DrawBox box;
    float firstThickness = 0;
    const auto add = [&](const DrawBox& piece) {
        const DrawBox joined = box.Union(piece);
        if (box.Empty()) {
            box = piece;
            firstThickness = thickness(piece);
        } else if (area(joined) > 1.25f * (area(box) + area(piece)) ||
                   thickness(joined) > firstThickness + 6) {
            items_.AddBox(box);
            box = piece;
            firstThickness = thickness(piece);
        } else {
            box = joined;
        }
    };
    // The same triangles DrawTrail draws: (base, base+1, base+2) and (base+1, base+3, base+2).
    for (int base = 0; base + 3 < strip.vertexCount; base += 2) {
        TriangleBands(v[base].position, v[base + 1].position, v[base + 2].position, BandPixels,
                      add);
        TriangleBands(v[base + 1].position, v[base + 3].position, v[base + 2].position, BandPixels,
                      add);
    }
    items_.AddBox(box);
}

DrawBox SdlRenderer::ParticlesBox(const engine::Camera& camera,
                                  const engine::Particles& particles) const {
    const engine::Vector3 centre = camera.WorldToScreenPoint(particles.transform().position());
    const float extent =
        std::fabs(particles.transform().lossyScale().x) * camera.PixelsPerUnitAt(centre.z);
    // The puffs reach half the extent out (a little less down, as the burst rises) and are
    // up to 0.4 of it across; the flash is 0.45 across.
    return BoxOf(
        ToPixels(centre.x - extent * 0.8f, centre.y - extent * 0.9f, extent * 1.6f, extent * 1.6f),
        0);
}

DrawBox SdlRenderer::LabelBox(const engine::UiDrawItem& item) {
    LabelPlace place;
    if (!PlaceLabel(item, place)) {
        return {};
    }
    SDL_FRect r = place.dst;
    r.w += place.shadowOffset;
    r.h += place.shadowOffset;
    return BoxOf(r, item.rotation);
}

const engine::Shadow* SdlRenderer::ShadowOf(const engine::UiDrawItem& item) {
    const engine::Shadow* shadow = item.object->GetComponent<engine::Shadow>();
    return shadow && shadow->enabled() && shadow->effectColor.a > 0 ? shadow : nullptr;
}

DrawBox SdlRenderer::PictureBox(const engine::Sprite& sprite, const SDL_Rect& source,
                                const SDL_FRect& rect, float degrees) {
    const SDL_FRect whole = ToPixels(rect.x, rect.y, rect.w, rect.h);
    if (std::fabs(degrees) > 0.01f || source.w <= 0 || source.h <= 0) {
        return BoxOf(whole, degrees);
    }
    const SDL_Rect opaque = canvas_.OpaqueBounds(*sprite.image, source);
    if (opaque.w <= 0 || opaque.h <= 0) {
        return {};
    }
    // A picture shrunk or grown to its size spreads a pixel's colour at most one output pixel
    // further, and its corners are rounded to whole pixels: a pixel and a half to spare.
    const float sx = whole.w / float(source.w), sy = whole.h / float(source.h);
    const float x0 = whole.x + float(opaque.x - source.x) * sx;
    const float y0 = whole.y + float(opaque.y - source.y) * sy;
    return {x0 - 1.5f, y0 - 1.5f, x0 + float(opaque.w) * sx + 1.5f,
            y0 + float(opaque.h) * sy + 1.5f};
}

void SdlRenderer::KeyFrame(const engine::Scene& scene) {
    items_.Clear();
    trailVertices_.clear();
    DrawKey backdrop;
    backdrop.kind = DrawKey::Kind::Backdrop;
    const engine::Camera* camera = scene.MainCamera();
    backdrop.tint = Packed(camera ? ToRgba(camera->backgroundColor) : background_);
    if (camera && !camera->backgroundSprite.empty() &&
        scene.resources().HasSprite(camera->backgroundSprite)) {
        const engine::Sprite& sprite = scene.resources().LoadSprite(camera->backgroundSprite);
        backdrop.picture = sprite.image;
        if (sprite.image) {
            SetSource(backdrop.source, SourceOf(sprite));
        }
    }
    SetRect(backdrop.rect, fit_.offsetX, fit_.offsetY, fit_.scale, 0);
    items_.Add(this, backdrop);
    items_.AddBox({0, 0, float(outputWidth_), float(outputHeight_)});

    for (const WorldLayer& layer : layers_) {
        DrawKey key;
        if (layer.kind == 0) {
            const engine::WorldDrawItem& item = world_[size_t(layer.index)];
            const engine::Sprite& sprite = *item.renderer->sprite;
            key.kind = DrawKey::Kind::Sprite;
            key.picture = sprite.image;
            if (sprite.image) {
                SetSource(key.source, SourceOf(sprite));
            }
            const SDL_FRect rect = SpriteRect(item);
            SetRect(key.rect, rect.x, rect.y, rect.w, rect.h);
            key.rotation = item.rotation;
            key.tint = Packed(ToRgba(item.renderer->color));
            items_.Add(item.renderer, key);
            items_.AddBox(PictureBox(sprite, SourceOf(sprite), rect, item.rotation));
            ++stats_.sprites;
        } else if (layer.kind == 1) {
            // A trail changes every frame: its key stays Moving.
            items_.Add(trails_[size_t(layer.index)], key);
            BuildTrailStrip(*camera, *trails_[size_t(layer.index)], size_t(layer.index));
            AddTrailBoxes(size_t(layer.index));
            ++stats_.trails;
        } else {
            // Its puffs are stretched as they are copied.
            items_.Add(particles_[size_t(layer.index)], key, true);
            items_.AddBox(ParticlesBox(*camera, *particles_[size_t(layer.index)]));
            ++stats_.particles;
        }
    }

    for (const engine::UiDrawItem& item : ui_) {
        DrawKey key;
        key.kind = DrawKey::Kind::UiItem;
        SetRect(key.rect, item.screenRect.x, item.screenRect.y, item.screenRect.width,
                item.screenRect.height);
        key.rotation = item.rotation;
        if (item.clipped) {
            key.flags |= 1;
            SetRect(key.clip, item.clip.x, item.clip.y, item.clip.width, item.clip.height);
        }
        if (item.image) {
            const engine::UiImage& image = *item.image;
            key.flags |= 2 | (image.preserveAspect ? 4 : 0);
            key.tint = Packed(UiImageTint(item));
            const engine::Sprite* sprite = image.sprite();
            if (sprite && sprite->image) {
                key.picture = sprite->image;
                SetSource(key.source, SourceOf(*sprite));
            }
            key.fillMethod = std::uint8_t(image.fillMethod);
            key.fill = image.fillAmount();
            if (std::fabs(item.rotation) > 0.01f) {
                // A turned image is drawn from its own rectangle and scale, which its bounding
                // rectangle does not pin down: it is drawn every frame.
                key.kind = DrawKey::Kind::Moving;
            }
        }
        if (const engine::Label* label = item.label) {
            key.flags |= 8 | (label->wrap ? 16 : 0) | (label->bestFit ? 32 : 0);
            key.text = std::hash<std::string>{}(label->text()) * 31 +
                       std::hash<std::string>{}(label->fontName);
            key.labelSize = label->fontSize();
            key.labelTint = Packed(ToRgba(label->color()));
            key.alignment = std::uint8_t(label->alignment);
        }
        DrawBox box;
        if (item.image) {
            const engine::Rect& r = item.screenRect;
            const engine::UiImage& image = *item.image;
            const engine::Sprite* sprite = image.sprite();
            // A picture drawn over its whole rectangle leaves its see-through margins alone.
            const bool whole = sprite && sprite->image && !image.preserveAspect &&
                               image.fillMethod == engine::UiImage::FillMethod::None;
            box = whole ? PictureBox(*sprite, SourceOf(*sprite), {r.x, r.y, r.width, r.height},
                                     item.rotation)
                        : BoxOf(ToPixels(r.x, r.y, r.width, r.height), 0);
            if (const engine::Shadow* shadow = sprite ? ShadowOf(item) : nullptr) {
                const float dx = shadow->effectDistance.x, dy = -shadow->effectDistance.y;
                key.shadowTint = Packed(ToRgba(shadow->effectColor));
                key.shadowOffset[0] = dx;
                key.shadowOffset[1] = dy;
                const DrawBox under =
                    whole ? PictureBox(*sprite, SourceOf(*sprite),
                                       {r.x + dx, r.y + dy, r.width, r.height}, item.rotation)
                          : BoxOf(ToPixels(r.x + dx, r.y + dy, r.width, r.height), 0);
                box = box.Union(under);
            }
        }
        if (item.label) {
            // Placing the label also keeps its layout remembered while it is in the layer.
            box = box.Union(LabelBox(item));
        }
        if (item.clipped) {
            const DrawBox clip =
                BoxOf(ToPixels(item.clip.x, item.clip.y, item.clip.width, item.clip.height), 0);
            box = {std::max(box.x0, clip.x0), std::max(box.y0, clip.y0), std::min(box.x1, clip.x1),
                   std::min(box.y1, clip.y1)};
        }
        items_.Add(item.object, key);
        items_.AddBox(box);
        ++stats_.uiItems;
    }
}

// --- The world ----------------------------------------------------------------------------

bool SdlRenderer::DrawChanges(const engine::Scene& scene, int width, int height, Uint32 format) {
    if (picture_ &&
        (width != pictureWidth_ || height != pictureHeight_ || format != pictureFormat_)) {
        SDL_DestroyTexture(picture_);
        picture_ = nullptr;
    }
    if (!picture_) {
        pictureValid_ = false;
        picture_ = SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_TARGET, width, height);
        if (!picture_) {
            redrawChanges_ = false;
            return false;
        }
        // Copied, not blended: the picture covers the whole target.
        SDL_SetTextureBlendMode(picture_, SDL_BLENDMODE_NONE);
        pictureWidth_ = width;
        pictureHeight_ = height;
        pictureFormat_ = format;
    }
    SDL_Texture* target = SDL_GetRenderTarget(renderer_);
    if (SDL_SetRenderTarget(renderer_, picture_) != 0) {
        return false;
    }
    damage_.Find(previous_, items_, !pictureValid_, width, height);
    const std::vector<SDL_Rect>& parts = damage_.rects();
    for (const SDL_Rect& part : parts) {
        canvas_.SetRegion(&part);
        still_.CopyPart(part);
    }
    // Then each thing drawn over the layer, in the frame's order, in every part it touches:
    // the parts do not overlap, so every pixel sees the things in their order once.
    const std::vector<std::uint8_t>& members = still_.members();
    const std::size_t worldEnd = 1 + layers_.size();
    const engine::Camera* camera = scene.MainCamera();
    const CanvasRect whole{0, 0, float(ReferenceWidth), float(ReferenceHeight)};
    for (std::size_t i = 1; i < items_.size(); ++i) {
        if (members[i]) {
            continue;
        }
        touched_.clear();
        // A fragile thing lies whole in one of the last parts and touches no other.
        for (std::size_t k = items_.fragile[i] ? damage_.firstWhole() : 0; k < parts.size(); ++k) {
            const SDL_Rect& r = parts[k];
            const DrawBox area{float(r.x), float(r.y), float(r.x + r.w), float(r.y + r.h)};
            for (std::uint32_t b = items_.firstBox[i]; b < items_.firstBox[i + 1]; ++b) {
                if (items_.boxes[b].Overlaps(area)) {
                    touched_.push_back(r);
                    break;
                }
            }
        }
        if (touched_.empty()) {
            continue;
        }
        if (i < worldEnd && layers_[i - 1].kind == 1) {
            // A trail's strip is shaded once and copied into each part.
            canvas_.SetRegion(nullptr);
            canvas_.PushClip(whole);
            DrawTrail(std::size_t(layers_[i - 1].index), &touched_);
            canvas_.PopClip();
            continue;
        }
        for (const SDL_Rect& part : touched_) {
            canvas_.SetRegion(&part);
            canvas_.PushClip(whole);
            if (i < worldEnd) {
                DrawWorldLayer(*camera, layers_[i - 1]);
            } else {
                DrawUiItem(ui_[i - worldEnd]);
            }
            canvas_.PopClip();
        }
    }
    canvas_.SetRegion(nullptr);
    SDL_SetRenderTarget(renderer_, target);
    SDL_RenderCopy(renderer_, picture_, nullptr, nullptr);
    pictureValid_ = true;
    stats_.redrawnPixels = damage_.Pixels();
    stats_.redrawnParts = int(parts.size());
    return true;
}

void SdlRenderer::DrawItems(const engine::Scene& scene, const std::vector<std::uint8_t>* members,
                            std::uint8_t wanted) {
    const auto drawn = [&](std::size_t i) { return !members || (*members)[i] == wanted; };
    if (drawn(0)) {
        DrawBackdrop(scene, outputWidth_, outputHeight_);
    }
    // The game stays inside its canvas; what lies beyond it in a window of another shape is
    // the backdrop alone.
    canvas_.PushClip({0, 0, float(ReferenceWidth), float(ReferenceHeight)});
    const std::size_t worldEnd = 1 + layers_.size();
    const engine::Camera* camera = scene.MainCamera();
    for (std::size_t i = 1; i < items_.size(); ++i) {
        if (!drawn(i)) {
            continue;
        }
        if (i < worldEnd) {
            DrawWorldLayer(*camera, layers_[i - 1]);
        } else {
            DrawUiItem(ui_[i - worldEnd]);
        }
    }
    canvas_.PopClip();
}

void SdlRenderer::CollectWorld(const engine::Scene& scene) {
    layers_.clear();
    const engine::Camera* camera = scene.MainCamera();
    if (!camera) {
        return;
    }
    lists_.CollectWorld(scene, world_);
    scene.FindObjectsOfType<engine::Trail>(trails_);
    scene.FindObjectsOfType<engine::Particles>(particles_);

    int topOrder = 0;
    for (size_t i = 0; i < world_.size(); ++i) {
        const int order = world_[i].renderer->sortingOrder;
        topOrder = std::max(topOrder, order);
        layers_.push_back({order, world_[i].screen.z, 0, int(i)});
    }
    // A trail lies just behind the sprite it follows; an effect is drawn over its object, and
    // an effect without a sprite of its own over the whole world.
    for (size_t i = 0; i < trails_.size(); ++i) {
        const engine::Trail& trail = *trails_[i];
        if (!trail.enabled() || trail.pointCount() < 2) {
            continue;
        }
        const auto* own = trail.gameObject().GetComponentInParent<engine::SpriteRenderer>();
        const float depth = camera->WorldToScreenPoint(trail.transform().position()).z;
        layers_.push_back({own ? own->sortingOrder : 0, depth + 1e-3f, 1, int(i)});
    }
    for (size_t i = 0; i < particles_.size(); ++i) {
        const engine::Particles& particles = *particles_[i];
        if (!particles.enabled() || !particles.IsPlaying()) {
            continue;
        }
        const auto* own = particles.GetComponent<engine::SpriteRenderer>();
        const float depth = camera->WorldToScreenPoint(particles.transform().position()).z;
        layers_.push_back({own ? own->sortingOrder : topOrder, depth - 1e-3f, 2, int(i)});
    }
    std::sort(layers_.begin(), layers_.end(), [](const WorldLayer& a, const WorldLayer& b) {
        if (a.order != b.order) {
            return a.order < b.order;
        }
        if (a.depth != b.depth) {
            return a.depth > b.depth;
        }
        return a.kind != b.kind ? a.kind < b.kind : a.index < b.index;
    });
}

void SdlRenderer::DrawWorldLayer(const engine::Camera& camera, const WorldLayer& layer) {
    switch (layer.kind) {
        case 0:
            DrawSprite(world_[size_t(layer.index)]);
            break;
        case 1:
            DrawTrail(size_t(layer.index));
            break;
        default:
            DrawParticles(camera, *particles_[size_t(layer.index)]);
            break;
    }
}

void SdlRenderer::DrawSpriteRect(const engine::Sprite& sprite, const SDL_Rect& source,
                                 const SDL_FRect& rect, float clockwiseDegrees, Rgba8 tint) {
    const engine::LazyImage& picture = *sprite.image;
    if (tint.a == 0 || picture.width() <= 0 || picture.height() <= 0 || source.w <= 0 ||
        source.h <= 0) {
        return;
    }
    const SDL_FRect dst = ToPixels(rect.x, rect.y, rect.w, rect.h);
    // Whole output pixels, so that a picture shrunk to this size is copied one to one.
    const int x0 = int(std::lround(dst.x)), y0 = int(std::lround(dst.y));
    const int w = int(std::lround(dst.x + dst.w)) - x0, h = int(std::lround(dst.y + dst.h)) - y0;
    if (w <= 0 || h <= 0) {
        return;
    }
    SDL_Texture* texture = nullptr;
    SDL_Rect from = source;
    SDL_FRect to = {float(x0), float(y0), float(w), float(h)};
    const bool tinted = tint.r != 255 || tint.g != 255 || tint.b != 255;
    if (w == source.w && h == source.h && !tinted) {
        texture = canvas_.TextureOf(picture.Pixels());
    } else {
        // Stretching or tinting on every draw is slow (and a shrunk picture shimmers): the
        // picture is scaled once to the size it is shown at, in its tint (the whole picture,
        // so sheet items and fill amounts cut it the same), and then copied one to one.
        const int scaledW = std::max(1, int(std::lround(double(picture.width()) * w / source.w)));
        const int scaledH = std::max(1, int(std::lround(double(picture.height()) * h / source.h)));
        texture = canvas_.ScaledTextureOf(picture, scaledW, scaledH, tint);
        from.x =
            std::min(scaledW - 1, int(std::lround(double(source.x) * scaledW / picture.width())));
        from.y =
            std::min(scaledH - 1, int(std::lround(double(source.y) * scaledH / picture.height())));
        from.w = std::min(w, scaledW - from.x);
        from.h = std::min(h, scaledH - from.y);
        to = {float(x0), float(y0), float(from.w), float(from.h)};
    }
    if (!texture) {
        return;
    }
    // The tint's colour is in the scaled texture already; only its alpha is left to SDL.
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, tint.a);
    if (std::fabs(clockwiseDegrees) > 0.01f) {
        SDL_RenderCopyExF(renderer_, texture, &from, &to, clockwiseDegrees, nullptr, SDL_FLIP_NONE);
    } else {
        SDL_RenderCopyF(renderer_, texture, &from, &to);
    }
}

void SdlRenderer::DrawSprite(const engine::WorldDrawItem& item) {
    const engine::Sprite& sprite = *item.renderer->sprite;
    if (!sprite.image) {
        return;
    }
    // The engine turns counter-clockwise as seen; SDL turns clockwise.
    DrawSpriteRect(sprite, SourceOf(sprite), SpriteRect(item), -item.rotation,
                   ToRgba(item.renderer->color));
}

void SdlRenderer::BuildTrailStrip(const engine::Camera& camera, const engine::Trail& trail,
                                  std::size_t index) {
    if (trailStrips_.size() <= index) {
        trailStrips_.resize(index + 1);
    }
    TrailStrip& strip = trailStrips_[index];
    strip.firstVertex = int(trailVertices_.size());
    const size_t n = trail.pointCount();
    const float life = std::max(trail.time, 1e-3f);
    // A trail gets a point every frame; points closer than a few pixels to the last one drawn
    // are skipped, which keeps the strip's shape and saves most of its triangles.
    const float minGap = MinTrailSegmentPixels / std::max(fit_.scale, 1e-3f);
    float lastX = 0, lastY = 0;
    bool any = false;
    for (size_t i = 0; i < n; ++i) {
        const engine::Vector3 p = camera.WorldToScreenPoint(trail.point(i).position);
        if (p.z <= camera.nearClip) {
            continue;
        }
        if (any && i + 1 < n &&
            (p.x - lastX) * (p.x - lastX) + (p.y - lastY) * (p.y - lastY) < minGap * minGap) {
            continue;
        }
        // The strip's direction at this point, from its neighbours on the screen.
        const engine::Vector3 a =
            camera.WorldToScreenPoint(trail.point(i == 0 ? 0 : i - 1).position);
        const engine::Vector3 b =
            camera.WorldToScreenPoint(trail.point(std::min(n - 1, i + 1)).position);
        float dx = b.x - a.x, dy = b.y - a.y;
        const float length = std::sqrt(dx * dx + dy * dy);
        if (length < 1e-4f) {
            continue;
        }
        dx /= length;
        dy /= length;
        const float t = std::clamp(trail.point(i).age / life, 0.0f, 1.0f);
        const float half = trail.width * camera.PixelsPerUnitAt(p.z) * 0.5f * (1 - 0.5f * t);
        const Rgba8 c = ToRgba(trail.Evaluate(t));
        const SDL_Color colour{c.r, c.g, c.b, c.a};
        const float px = fit_.offsetX + p.x * fit_.scale, py = fit_.offsetY + p.y * fit_.scale;
        const float nx = -dy * half * fit_.scale, ny = dx * half * fit_.scale;
        trailVertices_.push_back({{px + nx, py + ny}, colour, {0, 0}});
        trailVertices_.push_back({{px - nx, py - ny}, colour, {0, 0}});
        lastX = p.x;
        lastY = p.y;
        any = true;
    }
    strip.vertexCount = int(trailVertices_.size()) - strip.firstVertex;
}

void SdlRenderer::DrawTrail(std::size_t index, const std::vector<SDL_Rect>* parts) {
    const TrailStrip& strip = trailStrips_[index];
    indices_.clear();
    // Two vertices a point; a quad of two triangles between each point and the next.
    for (int base = 0; base + 3 < strip.vertexCount; base += 2) {
        const int quad[6] = {base, base + 1, base + 2, base + 1, base + 3, base + 2};
        indices_.insert(indices_.end(), quad, quad + 6);
    }
    if (indices_.empty()) {
        return;
    }
    const SDL_Vertex* vertices = trailVertices_.data() + strip.firstVertex;
    // SDL's software drawing blends each triangle through a surface of its own; the strip
    // layer fills them all and blends a few boxes.
    if (strips_.Wanted() && strips_.Draw(vertices, indices_.data(), int(indices_.size()),
                                         outputWidth_, outputHeight_, parts)) {
        return;
    }
    if (!parts) {
        SDL_RenderGeometry(renderer_, nullptr, vertices, strip.vertexCount, indices_.data(),
                           int(indices_.size()));
        return;
    }
    SDL_Rect canvasClip{};
    SDL_RenderGetClipRect(renderer_, &canvasClip);
    for (const SDL_Rect& part : *parts) {
        SDL_Rect both{};
        if (SDL_IntersectRect(&part, &canvasClip, &both)) {
            SDL_RenderSetClipRect(renderer_, &both);
            SDL_RenderGeometry(renderer_, nullptr, vertices, strip.vertexCount, indices_.data(),
                               int(indices_.size()));
        }
    }
    SDL_RenderSetClipRect(renderer_, &canvasClip);
}

void SdlRenderer::DrawParticles(const engine::Camera& camera, const engine::Particles& particles) {
    const engine::Vector3 centre = camera.WorldToScreenPoint(particles.transform().position());
    if (centre.z <= camera.nearClip) {
        return;
    }
    SDL_Texture* texture = canvas_.TextureOf(puff_);
    if (!texture) {
        return;
    }
    const float duration = std::max(particles.duration, 1e-3f);
    const float phase = particles.loop ? std::fmod(particles.time(), duration) / duration
                                       : std::clamp(particles.time() / duration, 0.0f, 1.0f);
    const float extent =
        std::fabs(particles.transform().lossyScale().x) * camera.PixelsPerUnitAt(centre.z);
    const auto* own = particles.GetComponent<engine::SpriteRenderer>();
    const Rgba8 tint = own ? ToRgba(own->color) : Rgba8{255, 232, 140, 255};
    const float spread = 1 - (1 - phase) * (1 - phase);  // fast out, slowing down
    const float fade = std::pow(1 - phase, 1.3f);
    constexpr int Puffs = 12;
    for (int i = 0; i < Puffs; ++i) {
        const float angle = float(i) * 2.39996f + phase * 0.6f;
        const float reach = extent * 0.5f * (0.2f + 0.8f * spread) * (0.55f + 0.45f * Scatter(i));
        const float size = extent * (0.3f - 0.14f * phase) * (0.7f + 0.6f * Scatter(i + 31));
        const float x = centre.x + std::cos(angle) * reach;
        const float y = centre.y + std::sin(angle) * reach * 0.8f - extent * 0.2f * phase;
        const SDL_FRect dst = ToPixels(x - size / 2, y - size / 2, size, size);
        SDL_SetTextureColorMod(texture, tint.r, tint.g, tint.b);
        SDL_SetTextureAlphaMod(texture, std::uint8_t(float(tint.a) * fade));
        SDL_RenderCopyF(renderer_, texture, nullptr, &dst);
    }
    if (phase < 0.35f) {
        // A short bright flash at the heart of the burst.
        const float size = extent * 0.45f * (1 - phase);
        const SDL_FRect dst = ToPixels(centre.x - size / 2, centre.y - size / 2, size, size);
        SDL_SetTextureColorMod(texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(texture, std::uint8_t(220 * (1 - phase / 0.35f)));
        SDL_RenderCopyF(renderer_, texture, nullptr, &dst);
    }
}

// --- The UI -------------------------------------------------------------------------------

void SdlRenderer::DrawUiItem(const engine::UiDrawItem& item) {
    if (item.clipped) {
        if (item.clip.width <= 0 || item.clip.height <= 0) {
            return;
        }
        canvas_.PushClip({item.clip.x, item.clip.y, item.clip.width, item.clip.height});
    }
    if (item.image) {
        DrawUiImage(item);
    }
    if (item.label) {
        DrawLabel(item);
    }
    if (item.clipped) {
        canvas_.PopClip();
    }
}

void SdlRenderer::DrawUiImage(const engine::UiDrawItem& item) {
    const engine::UiImage& image = *item.image;
    const Rgba8 tint = UiImageTint(item);
    if (tint.a == 0) {
        return;
    }

    // The element's own (unturned) rectangle: the bounding rectangle when it is not turned,
    // otherwise its size around its centre.
    SDL_FRect rect{item.screenRect.x, item.screenRect.y, item.screenRect.width,
                   item.screenRect.height};
    const bool turned = std::fabs(item.rotation) > 0.01f && std::fabs(item.rotation - 360) > 0.01f;
    if (turned) {
        const engine::Rect local = item.rect->LocalRect();
        const engine::Vector3 scale = item.object->transform().lossyScale();
        const engine::Vector3 mid = item.object->transform().TransformPoint(
            {local.x + local.width / 2, local.y + local.height / 2, 0});
        const float w = local.width * std::fabs(scale.x), h = local.height * std::fabs(scale.y);
        rect = {mid.x - w / 2, float(engine::Screen::height) - mid.y - h / 2, w, h};
    }
    const float clockwise = turned ? -item.rotation : 0;

    const engine::Sprite* sprite = image.sprite();
    if (!sprite || !sprite->image) {
        if (image.fillMethod == engine::UiImage::FillMethod::Horizontal) {
            rect.w *= image.fillAmount();
        } else if (image.fillMethod == engine::UiImage::FillMethod::Vertical) {
            rect.y += rect.h * (1 - image.fillAmount());
            rect.h *= image.fillAmount();
        }
        if (!turned) {
            canvas_.FillRect({rect.x, rect.y, rect.w, rect.h}, tint);
            return;
        }
        const float a = -clockwise * Pi / 180, c = std::cos(a), s = std::sin(a);
        const float cx = rect.x + rect.w / 2, cy = rect.y + rect.h / 2;
        SDL_FPoint corners[4];
        const float ox[4] = {-1, 1, 1, -1}, oy[4] = {-1, -1, 1, 1};
        for (int i = 0; i < 4; ++i) {
            const float x = ox[i] * rect.w / 2, y = oy[i] * rect.h / 2;
            corners[i] = {cx + x * c + y * s, cy - x * s + y * c};
        }
        canvas_.FillPolygon(corners, 4, tint);
        return;
    }

    SDL_Rect source = SourceOf(*sprite);
    if (image.preserveAspect && source.w > 0 && source.h > 0) {
        const float aspect = float(source.w) / float(source.h);
        if (rect.w / rect.h > aspect) {
            const float w = rect.h * aspect;
            rect.x += (rect.w - w) / 2;
            rect.w = w;
        } else {
            const float h = rect.w / aspect;
            rect.y += (rect.h - h) / 2;
            rect.h = h;
        }
    }
    const float amount = std::clamp(image.fillAmount(), 0.0f, 1.0f);
    switch (image.fillMethod) {
        case engine::UiImage::FillMethod::None:
            break;
        case engine::UiImage::FillMethod::Horizontal:
            source.w = std::max(1, int(std::lround(float(source.w) * amount)));
            rect.w *= amount;
            break;
        case engine::UiImage::FillMethod::Vertical: {
            const int shown = std::max(1, int(std::lround(float(source.h) * amount)));
            source.y += source.h - shown;
            source.h = shown;
            rect.y += rect.h * (1 - amount);
            rect.h *= amount;
            break;
        }
        case engine::UiImage::FillMethod::Radial360:
            if (sprite->width == 0 || (sprite->width == sprite->image->width() &&
                                       sprite->height == sprite->image->height())) {
                canvas_.DrawImageFilled(sprite->image->Pixels(), {rect.x, rect.y, rect.w, rect.h},
                                        platform::FillMethod::Radial360, amount, tint);
                return;
            }
            break;
    }
    if (amount <= 0 && image.fillMethod != engine::UiImage::FillMethod::None) {
        return;
    }
    if (const engine::Shadow* shadow = ShadowOf(item)) {
        Rgba8 shade = ToRgba(shadow->effectColor);
        shade.a = std::uint8_t(int(shade.a) * int(tint.a) / 255);
        const SDL_FRect under{rect.x + shadow->effectDistance.x, rect.y - shadow->effectDistance.y,
                              rect.w, rect.h};
        DrawSpriteRect(*sprite, source, under, clockwise, shade);
    }
    DrawSpriteRect(*sprite, source, rect, clockwise, tint);
}

float SdlRenderer::DrawnTextSize(const engine::Label& label) const {
    const auto it = layouts_.find(&label);
    const int pixels = it != layouts_.end()
                           ? it->second.pixelSize
                           : int(std::lround(float(label.fontSize()) * fit_.scale));
    return float(pixels) / fit_.scale;
}

int SdlRenderer::LabelPixelSize(const engine::Label& label, float width, float height, bool bold) {
    const int base = std::max(1, int(std::lround(float(label.fontSize()) * fit_.scale)));
    if (!label.bestFit) {
        return base;
    }
    LabelLayout& layout = layouts_[&label];
    layout.lastFrame = frame_;
    if (layout.pixelSize > 0 && layout.text == label.text() &&
        layout.fontSize == label.fontSize() && layout.width == width && layout.height == height &&
        layout.scale == fit_.scale && layout.wrap == label.wrap &&
        layout.bestFit == label.bestFit) {
        return layout.pixelSize;
    }
    layout.text = label.text();
    layout.fontSize = label.fontSize();
    layout.width = width;
    layout.height = height;
    layout.scale = fit_.scale;
    layout.wrap = label.wrap;
    layout.bestFit = label.bestFit;
    // The largest size up to the label's own at which the text fits its rectangle.
    const int smallest = std::max(6, base / 4);
    int size = base;
    for (; size > smallest; size -= std::max(1, size / 20)) {
        const std::vector<std::string> lines =
            text_.Wrap(label.text(), size, bold, label.wrap ? width : 0, label.fontName);
        float widest = 0;
        for (const std::string& line : lines) {
            widest = std::max(widest, text_.Measure(line, size, bold, label.fontName));
        }
        const float tall =
            float(lines.size()) * float(text_.LineHeight(size, bold, label.fontName));
        if (widest <= width + 0.5f && tall <= height + 0.5f) {
            break;
        }
    }
    layout.pixelSize = std::max(size, smallest);
    return layout.pixelSize;
}

bool SdlRenderer::PlaceLabel(const engine::UiDrawItem& item, LabelPlace& place) {
    const engine::Label& label = *item.label;
    if (label.text().empty()) {
        return false;
    }
    const engine::Color colour = label.color();
    if (colour.a <= 0) {
        return false;
    }
    const bool bold = WantsBold(label.fontName);
    const engine::Rect& r = item.screenRect;
    const float widthPx = r.width * fit_.scale, heightPx = r.height * fit_.scale;

    using A = engine::Label::Alignment;
    const A align = label.alignment;
    const int column = (align == A::TopLeft || align == A::Left || align == A::BottomLeft)      ? 0
                       : (align == A::TopRight || align == A::Right || align == A::BottomRight) ? 2
                                                                                                : 1;
    const int row = (align == A::TopLeft || align == A::Top || align == A::TopRight)            ? 0
                    : (align == A::BottomLeft || align == A::Bottom || align == A::BottomRight) ? 2
                                                                                                : 1;
    TextStyle style;
    style.size = LabelPixelSize(label, widthPx, heightPx, bold);
    style.bold = bold;
    // The label's own typeface: "arabicfont" on an Arabic device.
    style.face = label.fontName;
    style.wrapWidth = label.wrap ? std::max(1.0f, widthPx) : 0;
    style.align = column == 0   ? TextAlign::Left
                  : column == 2 ? TextAlign::Right
                                : TextAlign::Center;
    // An opaque label is rendered in its colour, and its shadow in the shadow's: copied without
    // colour or alpha modulation, they take SDL's fast blitters. A label fading in or out is
    // rendered white and tinted as it is drawn (on the software renderer by a faded copy of
    // its own, see SdlFadedTexts), so that a fade does not render it anew in every step of its
    // alpha.
    const Rgba8 tint = ToRgba(colour);
    const bool baked = tint.a == 255;
    style.colour = baked ? SDL_Color{tint.r, tint.g, tint.b, 255} : SDL_Color{255, 255, 255, 255};
    const RenderedText* rendered = text_.Render(label.text(), style);
    if (!rendered || !rendered->texture) {
        return false;
    }
    // The rendered text is in output pixels; place it in canvas units.
    const float w = float(rendered->width) / fit_.scale, h = float(rendered->height) / fit_.scale;
    const float x = column == 0 ? r.x : column == 2 ? r.x + r.width - w : r.x + (r.width - w) / 2;
    const float y = row == 0 ? r.y : row == 2 ? r.y + r.height - h : r.y + (r.height - h) / 2;
    // Whole pixels at the size it was rendered at: the text is copied one to one, sharp, and
    // without a pass through the scaler.
    SDL_FRect dst = ToPixels(x, y, w, h);
    dst = {std::round(dst.x), std::round(dst.y), float(rendered->width), float(rendered->height)};
    place.rendered = rendered;
    place.style = style;
    place.dst = dst;
    place.baked = baked;
    place.tint = tint;
    // Light text gets a soft shadow so it reads over pictures too.
    const float luminance = colour.r * 0.3f + colour.g * 0.59f + colour.b * 0.11f;
    place.shadowOffset = luminance > 0.7f ? std::max(1.0f, float(style.size) / 14) : 0;
    return true;
}

void SdlRenderer::DrawLabel(const engine::UiDrawItem& item) {
    LabelPlace place;
    if (!PlaceLabel(item, place)) {
        return;
    }
    const engine::Label& label = *item.label;
    const TextStyle& style = place.style;
    const SDL_FRect& dst = place.dst;
    const bool baked = place.baked;
    const Rgba8 tint = place.tint;
    const RenderedText* rendered = place.rendered;
    const double clockwise = std::fabs(item.rotation) > 0.01f ? -item.rotation : 0;
    SDL_Texture* texture = rendered->texture;
    const auto copy = [&](SDL_Texture* from, const SDL_FRect& to) {
        if (clockwise != 0) {
            SDL_RenderCopyExF(renderer_, from, nullptr, &to, clockwise, nullptr, SDL_FLIP_NONE);
        } else {
            SDL_RenderCopyF(renderer_, from, nullptr, &to);
        }
    };
    if (place.shadowOffset > 0) {
        const float offset = place.shadowOffset;
        SDL_FRect shadow{dst.x + offset * 0.5f, dst.y + offset, dst.w, dst.h};
        const std::uint8_t shadowAlpha = std::uint8_t(float(tint.a) * 0.5f);
        if (baked) {
            // Rendering the shadow touches the cache, never the text just rendered (the cache
            // lets its oldest entry go), so `texture` stays good.
            TextStyle dark = style;
            dark.colour = {20, 24, 40, shadowAlpha};
            const RenderedText* shade = text_.Render(label.text(), dark);
            if (shade && shade->texture) {
                SDL_SetTextureColorMod(shade->texture, 255, 255, 255);
                SDL_SetTextureAlphaMod(shade->texture, 255);
                copy(shade->texture, shadow);
            }
        } else if (SDL_Texture* faded =
                       fades_.Faded(&label, 1, texture, label.text(), rendered->width,
                                    rendered->height, 20, 24, 40, shadowAlpha)) {
            copy(faded, shadow);
        } else {
            SDL_SetTextureColorMod(texture, 20, 24, 40);
            SDL_SetTextureAlphaMod(texture, shadowAlpha);
            copy(texture, shadow);
        }
    }
    if (!baked) {
        if (SDL_Texture* faded = fades_.Faded(&label, 0, texture, label.text(), rendered->width,
                                              rendered->height, tint.r, tint.g, tint.b, tint.a)) {
            copy(faded, dst);
            return;
        }
    }
    SDL_SetTextureColorMod(texture, baked ? 255 : tint.r, baked ? 255 : tint.g,
                           baked ? 255 : tint.b);
    SDL_SetTextureAlphaMod(texture, tint.a);
    copy(texture, dst);
}

}  // namespace platform
