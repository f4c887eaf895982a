// The whole promotion path (the game's request, the real HTTP client, the reply handling and
// the picture cache) against local servers that misbehave on purpose.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <thread>

#include "platform/desktop/CurlHttp.h"
#include "platform/desktop/SdlImageCodec.h"
#include "platform/services/IMainThreadQueue.h"
#include "promo/PromoWorld.h"
#include "support/LocalHttpServer.h"

namespace {

using namespace std::chrono_literals;
using testing_support::PromoWorld;

constexpr const char* PromotionPath = "/Lumexphp/getAdsInfo.php";

/// A small picture as PNG bytes, written through a file (SDL offers no growing memory stream).
std::string SmallPng(const std::string& folder) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 240, 120, 40, 255));
    const std::string path = folder + "/small.png";
    IMG_SavePNG(surface, path.c_str());
    SDL_FreeSurface(surface);
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

/// The game over the real client with short limits, its promotion server on 127.0.0.1.
class HostileServer {
public:
    explicit HostileServer(testing_support::LocalHttpServer& server)
        : world({{"serverAddresses", {{"promotion", server.Url("")}, {"engagement", ""}}},
                 {"appVersion", "1.2.9"}}) {
        using platform::Services;
        Services::Set<platform::IImageCodec>(std::make_unique<platform::SdlImageCodec>());
        auto& queue = Services::Get<platform::IMainThreadQueue>();
        Services::Set<platform::IHttp>(std::make_unique<platform::CurlHttp>(
            queue, platform::HttpLimits{.connectTimeoutMs = 1000,
                                        .totalTimeoutMs = 700,
                                        .maxBytes = 64 * 1024,
                                        .maxRedirects = 3}));
    }
    /// Plays frames until `done` holds or `seconds` of real time pass; false on the time-out.
    template <typename Done>
    bool PlayUntil(Done done, std::chrono::milliseconds limit = 3000ms) {
        const auto end = std::chrono::steady_clock::now() + limit;
        while (!done()) {
            if (std::chrono::steady_clock::now() > end) {
                return false;
            }
            world.driver->Frames(1);
            std::this_thread::sleep_for(2ms);
        }
        return true;
    }
    bool Logged(const std::string& part) {
        for (const auto& lines : {world.log->lines, world.log->errors}) {
            for (const std::string& line : lines) {
                if (line.find(part) != std::string::npos) {
                    return true;
                }
            }
        }
        return false;
    }

    PromoWorld world;
};

struct BadReply {
    const char* name;
    /// Part of the log line the game writes about it.
    const char* logged;
};

void PrintTo(const BadReply& c, std::ostream* out) {
    *out << c.name;
}

class HostileReply : public ::testing::TestWithParam<BadReply> {
protected:
    void SetUp() override {
        auto& s = server.server;
        const std::string name = GetParam().name;
        s.Post(PromotionPath, [this, name](const httplib::Request&, httplib::Response& res) {
            if (name == "MalformedJson") {
                res.set_content(R"({"locked":"0",)", "application/json");
            } else if (name == "TruncatedJson") {
                res.set_content(R"({"locked":"0","ads":[{"image":"http://)", "application/json");
            } else if (name == "CutOffMidReply") {
                // Promises more than it sends, then hangs up.
                res.set_content_provider(1000, "application/json",
                                         [](size_t, size_t, httplib::DataSink& sink) {
                                             sink.write(R"({"locked":"0")", 13);
                                             return false;
                                         });
            } else if (name == "HugeReply") {
                res.set_content(R"({"locked":"0","x":")" + std::string(1 << 20, 'x') + "\"}",
                                "application/json");
            } else if (name == "EndlessReply") {
                res.set_chunked_content_provider(
                    "application/json", [this](size_t, httplib::DataSink& sink) {
                        server.Wait(5ms);
                        return !server.stopping && sink.write("[[[[", 4);
                    });
            } else if (name == "SlowServer") {
                server.Wait(3s);
                res.set_content(R"({"locked":"0"})", "application/json");
            } else if (name == "RedirectLoop") {
                res.set_redirect(PromotionPath, 307);
            } else if (name == "HttpError") {
                res.status = 503;
                res.set_content(R"({"locked":"0"})", "application/json");
            }
        });
        server.Start();
    }
    testing_support::LocalHttpServer server;
};

/// Whatever the server does, the game logs a clear line within the time-out, shows no lock
/// dialog (every one of these replies asks for a lock if it were read) and plays on.
TEST_P(HostileReply, IsLoggedAndTheGamePlaysOnWithoutADialog) {
    HostileServer game(server);
    const auto start = std::chrono::steady_clock::now();
    game.world.Start(2);
    EXPECT_TRUE(game.PlayUntil([&] { return game.Logged(GetParam().logged); }))
        << "no line about the reply";
    EXPECT_LT(std::chrono::steady_clock::now() - start, 2500ms) << "waited past the time-out";
    game.world.driver->Frames(5);
    EXPECT_FALSE(game.world.Shown("Canvas/MoreGameDialog"));
    // The board answers as ever.
    EXPECT_NO_THROW(game.world.driver->TapButton("Canvas/MoreBtn"));
}

INSTANTIATE_TEST_SUITE_P(Servers, HostileReply,
                         ::testing::Values(BadReply{"MalformedJson", "Http Request None"},
                                           BadReply{"TruncatedJson", "Http Request None"},
                                           BadReply{"CutOffMidReply", "getAdsInfo.php failed"},
                                           BadReply{"HugeReply", "larger than"},
                                           BadReply{"EndlessReply", "timed out"},
                                           BadReply{"SlowServer", "timed out"},
                                           BadReply{"RedirectLoop", "redirects"},
                                           BadReply{"HttpError", "HTTP status 503"}),
                         [](const auto& info) { return std::string(info.param.name); });

/// The promoted games' pictures: only real PNG pictures are cached, each under a file name made
/// from its address, inside the cache folder, whatever the address holds.
TEST(HostilePictures, OnlyPicturesAreCachedAndOnlyInsideTheCacheFolder) {
    testing_support::TempFolder scratch;
    const std::string png = SmallPng(scratch.Path());
    ASSERT_FALSE(png.empty());
    testing_support::LocalHttpServer server;
    auto& s = server.server;
    s.Get("/good.png", [&png](const httplib::Request&, httplib::Response& res) {
        res.set_content(png, "image/png");
    });
    s.Get("/page.png", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("<html>moved</html>", "image/png");
    });
    s.Get("/missing.png",
          [](const httplib::Request&, httplib::Response& res) { res.status = 404; });
    s.Post(PromotionPath, [&](const httplib::Request&, httplib::Response& res) {
        const nlohmann::json reply = {
            {"locked", "1"},
            {"ads",
             {{{"image", server.Url("/good.png")}, {"ads_url", "http://store.test/1"}},
              {{"image", server.Url("/page.png")}, {"ads_url", "http://store.test/2"}},
              {{"image", server.Url("/missing.png")}, {"ads_url", "http://store.test/3"}},
              {{"image", server.Url("/../../../../tmp/escape.png")},
               {"ads_url", "http://store.test/4"}}}}};
        res.set_content(reply.dump(), "application/json");
    });
    server.Start();

    HostileServer game(server);
    game.world.store->SetInt("GetMaxBuildLv", 12);
    game.world.Start(2);
    ASSERT_TRUE(game.PlayUntil([&] { return game.Logged("serialized: "); }));
    game.world.driver->TapButton("Canvas/MoreBtn");
    EXPECT_TRUE(game.PlayUntil([&] {
        return game.Logged("page.png sent no PNG picture") && game.Logged("no picture from") &&
               game.Logged("escape.png");
    }));
    namespace fs = std::filesystem;
    const fs::path data = game.world.folder.Path();
    // The good picture is written when its download lands, which a busy machine can put off
    // for many frames: wait for it, then a few frames more for anything that should not come.
    const auto pictureCached = [&] {
        return fs::exists(data / "ImageCache") && !fs::is_empty(data / "ImageCache");
    };
    EXPECT_TRUE(game.PlayUntil(pictureCached));
    game.world.driver->Frames(5);

    int cached = 0;
    for (const auto& entry : fs::recursive_directory_iterator(data)) {
        if (entry.path().extension() != ".png") {
            continue;
        }
        EXPECT_EQ(entry.path().parent_path(), data / "ImageCache") << entry.path();
        EXPECT_TRUE(std::regex_match(entry.path().filename().string(), std::regex(R"(-?\d+\.png)")))
            << entry.path();
        ++cached;
    }
    // The good picture alone; the address that climbs out of its folder names no file either.
    EXPECT_EQ(cached, 1);
    EXPECT_FALSE(fs::exists("/tmp/escape.png"));
}

}  // namespace
