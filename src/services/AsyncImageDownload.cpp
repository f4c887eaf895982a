/*
 * Looks for a picture in spriteHolder, then in the cache file, and last sends an HTTP request
 * whose callback finishes the work. File and download both go through MakeSprite, which decodes
 * the bytes, registers the sprite in the scene's resources and fills spriteHolder for later calls.
 * The image and this component are held by handles, since either may be gone when the reply
 * arrives.
 */
#include "services/AsyncImageDownload.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Scene.h"
#include "platform/services/IFiles.h"
#include "platform/services/IImageCodec.h"
#include "platform/services/Services.h"
#include "services/HttpHelper.h"

namespace {

using platform::Services;

void Show(const engine::Handle<engine::UiImage>& image, const engine::Sprite* sprite) {
    if (engine::UiImage* target = image.Get(); target && sprite) {
        target->SetSprite(sprite);
    }
}

}  // namespace

// Searches the scene before creating anything, so repeated calls share one spriteHolder.
AsyncImageDownload& AsyncImageDownload::Instance(engine::Scene& scene) {
    if (auto* found = scene.FindObjectOfType<AsyncImageDownload>()) {
        return *found;
    }
    return scene.CreateObject("AsyncImageLoad").AddComponent<AsyncImageDownload>();
}

std::int32_t AsyncImageDownload::UrlHash(std::string_view url) {
    // FNV-1a: stable across runs and builds.
    std::uint32_t hash = 2166136261u;
    for (const char c : url) {
        // The cast keeps the hash the same whether char is signed or not; a sign-extended byte
        // would change the cache file's name.
        hash ^= static_cast<unsigned char>(c);
        hash *= 16777619u;
    }
    // The signed result can be negative, so a file name may begin with a minus sign.
    return static_cast<std::int32_t>(hash);
}

std::string AsyncImageDownload::CacheFile(std::string_view url) {
    return std::string(CacheFolder) + "/" + std::to_string(UrlHash(url)) + ".png";
}

const engine::Sprite* AsyncImageDownload::MakeSprite(const std::string& url,
                                                     std::string_view bytes) {
    if (!Services::Has<platform::IImageCodec>()) {
        return nullptr;
    }
    std::optional<engine::Image> picture =
        Services::Get<platform::IImageCodec>().DecodePng(bytes, MaxSide);
    if (!picture) {
        return nullptr;
    }
    const std::string path = "Remote/" + std::to_string(UrlHash(url));
    engine::Resources& resources = scene().resources();
    // Two requests for one address can be under way before the first fills spriteHolder; the
    // second reply then finds the path registered and reuses that sprite.
    const engine::Sprite* sprite = resources.HasSprite(path)
                                       ? &resources.LoadSprite(path)
                                       : &resources.RegisterSprite(path, std::move(*picture));
    // Reached only with a sprite, so a failed decode leaves no entry and a later call tries again.
    spriteHolder[url] = sprite;
    return sprite;
}

void AsyncImageDownload::SetAsyncImage(const std::string& url,
                                       engine::Handle<engine::UiImage> image) {
    if (url.empty()) {
        return;
    }
    if (const auto held = spriteHolder.find(url); held != spriteHolder.end()) {
        Show(image, held->second);
        return;
    }
    if (!Services::Has<platform::IFiles>()) {
        return;
    }
    platform::IFiles& files = Services::Get<platform::IFiles>();
    const std::string file = CacheFile(url);
    if (files.Exists(file)) {
        Services::Log().Debug("getting local image: " + file);
        if (std::optional<std::string> bytes = files.ReadText(file)) {
            ++filesRead;
            if (const engine::Sprite* sprite = MakeSprite(url, *bytes)) {
                Show(image, sprite);
                return;
            }
        }
        Services::Log().Error("AsyncImageDownload: the cached picture " + file +
                              " is unreadable; downloading it again");
    }
    Services::Log().Debug("downloading new image :" + file);
    // Counts requests started, whether or not they bring a picture.
    ++downloads;
    engine::Handle<AsyncImageDownload> self(this);
    services::HttpHelper::Request(
        url, services::MethodTypeInfo::GET, {},
        [self, url, file, image](const std::string& bytes) {
            AsyncImageDownload* cache = self.Get();
            if (!cache) {
                return;
            }
            if (bytes == services::HttpHelper::Error) {
                Services::Log().Error("AsyncImageDownload: no picture from " + url);
                return;
            }
            const engine::Sprite* sprite =
                platform::LooksLikePng(bytes) ? cache->MakeSprite(url, bytes) : nullptr;
            if (!sprite) {
                Services::Log().Error("AsyncImageDownload: " + url +
                                      " sent no PNG picture; not cached");
                return;
            }
            platform::IFiles& files = Services::Get<platform::IFiles>();
            // Comes after the decode, so bytes that gave no sprite are not written. A failed write
            // is only logged, and the picture is still shown.
            if (!files.CreateFolder(CacheFolder) || !files.WriteText(file, bytes)) {
                Services::Log().Error("AsyncImageDownload: cannot cache " + file);
            }
            Show(image, sprite);
        },
        services::ResponseTypeInfo::BYTE);
}
