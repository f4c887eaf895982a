/*
 * Checks how a picture address becomes a sprite on a UI image: from memory if it was loaded
 * before, else from a file in the cache folder, else by download. The fixture runs the game with a
 * fake HTTP service that holds requests until a test answers them, but with the real image codec,
 * so the bytes are truly decoded. Replies that fail or are no picture must leave both the target
 * and the cache folder untouched.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/desktop/SdlImageCodec.h"
#include "promo/PromoWorld.h"
#include "services/AsyncImageDownload.h"

namespace {

using testing_support::PromoWorld;

/// A 2 × 2 orange PNG.
const std::string OrangePng(
    "\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x00\x00\x02\x00\x00\x00"
    "\x02\x08\x06\x00\x00\x00\x72\xb6\x0d\x24\x00\x00\x00\x11\x49\x44\x41\x54\x78\x9c\x63\x38\x11"
    "\xa0\xf1\x1f\x84\x19\x60\x0c\x00\x4f\xf4\x08\xfd\x74\xfd\xe3\x19\x00\x00\x00\x00\x49\x45\x4e"
    "\x44\xae\x42\x60\x82",
    74);

class AsyncImageDownloadTest : public ::testing::Test {
protected:
    // The codec is in place before the game starts. Requests made during the start are dropped
    // afterwards, so any request a test finds comes from its own SetAsyncImage call.
    AsyncImageDownloadTest() {
        platform::Services::Set<platform::IImageCodec>(std::make_unique<platform::SdlImageCodec>());
        world.Start(1);
        world.http->requests.clear();
        target = &world.scene->CreateObject("Target").AddComponent<engine::UiImage>();
    }
    AsyncImageDownload& cache() { return AsyncImageDownload::Instance(*world.scene); }
    std::filesystem::path CacheDir() const {
        return std::filesystem::path(world.folder.Path()) / "ImageCache";
    }
    // Hands the reply to the fake HTTP service and passes on its result, which the tests assert to
    // be sure a download was really answered.
    bool AnswerDownload(const std::string& body, bool ok = true) {
        platform::HttpResponse r;
        r.ok = ok;
        r.body = body;
        return world.http->Answer(r);
    }

    PromoWorld world;
    engine::UiImage* target = nullptr;
};

TEST_F(AsyncImageDownloadTest, DownloadsCachesUnderAHashedNameAndShowsThePicture) {
    // The address holds parent-folder steps and a query on purpose: neither may reach the file
    // name.
    const std::string url = "http://promo.test/pics/../../etc/passwd?x=1";
    cache().SetAsyncImage(url, engine::Handle<engine::UiImage>(target));
    ASSERT_EQ(world.http->requests.size(), 1u);
    EXPECT_EQ(world.http->requests.front().method, "DOWNLOAD");
    ASSERT_TRUE(AnswerDownload(OrangePng));
    ASSERT_NE(target->sprite(), nullptr);
    EXPECT_EQ(target->sprite()->width, 2);
    // The one file in the cache folder, named by the number alone.
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(CacheDir())) {
        ++files;
        // CacheFile returns a path relative to the data folder. The substr skips the 11 characters
        // of "ImageCache/" and leaves the bare file name.
        EXPECT_EQ(entry.path().filename().string(), AsyncImageDownload::CacheFile(url).substr(11));
    }
    EXPECT_EQ(files, 1);
    // Asked again: from memory, no file read and no download.
    target->SetSprite(static_cast<const engine::Sprite*>(nullptr));
    cache().SetAsyncImage(url, engine::Handle<engine::UiImage>(target));
    EXPECT_NE(target->sprite(), nullptr);
    EXPECT_TRUE(world.http->requests.empty());
    EXPECT_EQ(cache().filesRead, 0);
}

TEST_F(AsyncImageDownloadTest, ACachedFileIsReadWithoutDownloading) {
    const std::string url = "http://promo.test/a.png";
    std::filesystem::create_directories(CacheDir());
    // Puts the picture where an earlier run would have stored it, using CacheFile so the name
    // matches the one the cache looks for.
    std::FILE* f = std::fopen(
        (std::filesystem::path(world.folder.Path()) / AsyncImageDownload::CacheFile(url)).c_str(),
        "wb");
    ASSERT_NE(f, nullptr);
    std::fwrite(OrangePng.data(), 1, OrangePng.size(), f);
    std::fclose(f);
    cache().SetAsyncImage(url, engine::Handle<engine::UiImage>(target));
    EXPECT_TRUE(world.http->requests.empty());
    EXPECT_EQ(cache().filesRead, 1);
    EXPECT_NE(target->sprite(), nullptr);
}

struct BadPicture {
    const char* name;
    std::string body;
    // Whether the HTTP request itself succeeded. The Empty and Failed cases share an empty body
    // and differ in this flag alone.
    bool ok;
};

class AsyncImageBadPictureTest : public AsyncImageDownloadTest,
                                 public ::testing::WithParamInterface<BadPicture> {};

TEST_P(AsyncImageBadPictureTest, IsLoggedNeitherCachedNorShown) {
    cache().SetAsyncImage("http://promo.test/bad.png", engine::Handle<engine::UiImage>(target));
    ASSERT_TRUE(AnswerDownload(GetParam().body, GetParam().ok));
    EXPECT_EQ(target->sprite(), nullptr);
    // Passes if the folder was never made or was made but holds nothing.
    EXPECT_FALSE(std::filesystem::exists(CacheDir()) && !std::filesystem::is_empty(CacheDir()));
    EXPECT_TRUE(world.log->HasError("AsyncImageDownload"));
}

// The truncated case keeps the first 40 of 74 bytes, so it begins like a real PNG and fails only
// further in.
INSTANTIATE_TEST_SUITE_P(
    Downloads, AsyncImageBadPictureTest,
    ::testing::Values(BadPicture{"Html", "<html>not found</html>", true},
                      BadPicture{"TruncatedPng", OrangePng.substr(0, 40), true},
                      BadPicture{"Empty", "", true}, BadPicture{"Failed", "", false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
