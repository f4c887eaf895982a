/*
 * Sets up the main scene for promotion tests without a network. The shipped settings are read
 * through an overlay that merges a test's JSON patch into them, and HTTP requests pile up in a
 * fake until the test answers them. Construct the world, call Start so that the request is sent,
 * then AnswerPromotion, then check with Shown.
 */
#pragma once

#include <nlohmann/json.hpp>

#include <memory>
#include <optional>
#include <string>

#include "core/GameSettings.h"
#include "platform/desktop/DirectoryAssets.h"
#include "platform/headless/FakeServices.h"
#include "support/MainSceneWorld.h"

namespace testing_support {

/// The shipped assets with some settings changed (the server addresses, the version).
class SettingsOverlayAssets final : public platform::IAssets {
public:
    explicit SettingsOverlayAssets(nlohmann::json patch)
        : shipped_(LAPDOGS_ASSETS_DIR), patch_(std::move(patch)) {}
    std::optional<std::string> LoadText(std::string_view path) const override {
        std::optional<std::string> text = shipped_.LoadText(path);
        // Only the settings are changed; other texts, and a missing settings file, pass through as
        // they are. The merge goes key by key into nested objects, so patching one server address
        // keeps the others, while a null in the patch removes its key.
        if (path == "settings" && text) {
            nlohmann::json settings = nlohmann::json::parse(*text);
            settings.merge_patch(patch_);
            return settings.dump();
        }
        return text;
    }

private:
    platform::DirectoryAssets shipped_;
    nlohmann::json patch_;
};

/// The main scene with a promotion server address set and the HTTP fake holding requests.
class PromoWorld : public MainSceneWorld {
public:
    // An argument replaces this default patch entirely. The fixed version keeps comparisons with
    // replies independent of the shipped one.
    explicit PromoWorld(nlohmann::json patch = {
                            {"serverAddresses", {{"promotion", "http://promo.test"}}},
                            {"appVersion", "1.2.9"}}) {
        // Settings outlive a single world, so they are reset here for the patch to be read and
        // again in the destructor so that it does not reach the next test.
        GameSettings::Reset();
        platform::Services::Set<platform::IAssets>(
            std::make_unique<SettingsOverlayAssets>(std::move(patch)));
        http = &platform::Services::Set<platform::IHttp>(std::make_unique<platform::FakeHttp>());
    }
    ~PromoWorld() { GameSettings::Reset(); }

    /// Answers the promotion request with `body` (or a failure) and steps two frames.
    void AnswerPromotion(const std::string& body, bool ok = true) {
        for (auto it = http->requests.begin(); it != http->requests.end(); ++it) {
            if (it->url.find("getAdsInfo") != std::string::npos) {
                // Taken out of the queue before the callback runs, since the callback may send new
                // requests and so invalidate the iterator.
                auto request = std::move(*it);
                http->requests.erase(it);
                platform::HttpResponse response;
                response.ok = ok;
                // Status 0 with an error text stands for a connection that never got an answer, as
                // opposed to a server error.
                response.status = ok ? 200 : 0;
                response.body = body;
                response.error = ok ? "" : "could not connect";
                request.done(response);
                driver->Frames(2);
                return;
            }
        }
        // Thrown when Start has not run long enough to send the request or it was already
        // answered, so the test stops here and not at a later, unclear check.
        throw std::runtime_error("no promotion request waits");
    }
    // False for an object that is absent as well as for one hidden by itself or by a parent, so a
    // false result does not prove that the path exists.
    bool Shown(const char* path) {
        engine::GameObject* object = scene->Find(path);
        return object && object->activeInHierarchy();
    }

    // Not owned: the service registry holds the fake, and this pointer is good only until another
    // IHttp is set.
    platform::FakeHttp* http = nullptr;
};

}  // namespace testing_support
