/*
 * Ties the game's scene to the window: starts it, hands it to the desktop purchase and offer
 * services, and sets how a frame is drawn. EndWindowScene must run while the services are still
 * installed and before the scene is destroyed, so that neither service keeps a pointer to it.
 */
#include "app/WindowScene.h"

#include "platform/desktop/AdStandInOverlay.h"
#include "platform/desktop/DesktopOfferwall.h"
#include "platform/desktop/DesktopPurchases.h"
#include "platform/desktop/SdlApp.h"
#include "platform/desktop/SdlRenderer.h"
#include "platform/engine/Input.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Time.h"
#include "platform/services/Services.h"
#include "scene/GameScenes.h"

namespace {

using platform::Services;

// The stand-ins are installed by the window's own services; a test's fakes draw nothing.
platform::DesktopPurchases* StandInPurchases() {
    // The cast gives nullptr for any other implementation, and callers then skip the attaching.
    return dynamic_cast<platform::DesktopPurchases*>(&Services::Get<platform::IPurchases>());
}

platform::DesktopOfferwall* StandInOfferwall() {
    return dynamic_cast<platform::DesktopOfferwall*>(&Services::Get<platform::IOfferwall>());
}

}  // namespace

void StartWindowScene(engine::Scene& scene) {
    engine::Time::Reset();
    engine::Input::Reset();
    game_scenes::Start(scene);
    if (platform::DesktopPurchases* purchases = StandInPurchases()) {
        purchases->AttachScene(&scene);
    }
    if (platform::DesktopOfferwall* offerwall = StandInOfferwall()) {
        offerwall->AttachScene(&scene);
    }
}

void EndWindowScene() {
    if (platform::DesktopPurchases* purchases = StandInPurchases()) {
        purchases->AttachScene(nullptr);
    }
    if (platform::DesktopOfferwall* offerwall = StandInOfferwall()) {
        offerwall->AttachScene(nullptr);
    }
}

void DrawIntoWindow(HostFrame& frame, engine::Scene& scene, platform::SdlApp& app,
                    platform::SdlRenderer& renderer, platform::AdStandInOverlay& adOverlay,
                    std::function<void()> beforeDraw) {
    // All but beforeDraw is captured by reference and must outlive the frame's last draw.
    frame.SetDraw([&scene, &app, &renderer, &adOverlay, beforeDraw = std::move(beforeDraw)] {
        if (beforeDraw) {
            // Runs before every draw, so work meant for once must check that itself.
            beforeDraw();
        }
        int width = 0, height = 0;
        // Asked anew each frame, so a resized window fits at once.
        app.OutputSize(width, height);
        platform::SdlRenderer::FitScreen(width, height);
        renderer.Draw(scene);
        // Drawn last, to lie over the scene.
        adOverlay.Draw(renderer.canvas(), renderer.text(), renderer.Fit());
    });
}
