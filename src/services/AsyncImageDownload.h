#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/UiImage.h"

/// Pictures from the maker's servers, cached as files in the data folder ("ImageCache/" and a
/// number derived from the address, never the address itself) and kept in memory once shown.
/// A download that is no PNG (or fails) is logged and neither cached nor shown: the image keeps
/// what it showed. Lives on the scene object "AsyncImageLoad"; the sprites belong to its scene.
class AsyncImageDownload : public engine::Component {
public:
    static constexpr std::string_view CacheFolder = "ImageCache";
    /// Larger pictures are refused (a promotion picture is a few hundred pixels wide).
    static constexpr int MaxSide = 2048;

    /// The one instance in `scene`, created on first use.
    static AsyncImageDownload& Instance(engine::Scene& scene);

    /// Shows the picture at `url` in `image`, from memory, the cache file or a download.
    void SetAsyncImage(const std::string& url, engine::Handle<engine::UiImage> image);

    /// The cache file of an address, relative to the data folder.
    static std::string CacheFile(std::string_view url);
    static std::int32_t UrlHash(std::string_view url);

    std::map<std::string, const engine::Sprite*, std::less<>> spriteHolder;
    /// Counts (tests and dump): pictures read from files and downloaded.
    int filesRead = 0;
    int downloads = 0;

private:
    const engine::Sprite* MakeSprite(const std::string& url, std::string_view bytes);
};
