#include "app/AdStandIns.h"

#include <random>
#include <string>

#include "platform/services/IAssets.h"
#include "platform/services/Services.h"

void AdStandIns::Tick(float seconds) {
    wrapper->Tick(seconds);
    network->Tick(seconds);
    stage->Tick(seconds);
}

void AdStandIns::SetUnavailable(bool unavailable) {
    wrapper->SetUnavailable(unavailable);
    network->SetUnavailable(unavailable);
}

AdStandIns InstallAdStandIns(bool headless) {
    using platform::Services;
    platform::AdStandInSettings settings;
    if (auto text = Services::Get<platform::IAssets>().LoadText("settings")) {
        std::string problems;
        settings = platform::AdStandInSettings::FromJson(*text, &problems);
        if (!problems.empty()) {
            Services::Log().Debug("ad stand-in settings: " + problems);
        }
    }
    // Applied after the settings are read, so a headless run overrides the build's delay and
    // rates; the video length is kept.
    if (headless) {
        settings.loadDelaySeconds = 0;
        settings.fillRate = 1;
        settings.failRate = 0;
    }
    // The stand-ins draw from their own generator, so they never shift the game's draws.
    auto engine = std::make_shared<std::mt19937>(std::random_device{}());
    // The lambda holds the shared_ptr by value: both networks draw from one generator, which lives
    // on after this function returns.
    auto draw01 = [engine] { return std::uniform_real_distribution<float>(0, 1)(*engine); };

    AdStandIns ads;
    ads.stage = std::make_shared<platform::AdStage>(settings.videoSeconds);
    if (headless) {
        ads.stage->SetAutoOutcome(platform::AdOutcome::Completed);
    }
    // The service registry takes ownership of each network; the struct keeps plain pointers, valid
    // only while these services stay installed.
    ads.wrapper = &Services::Set<platform::IAdsWrapper>(
        std::make_unique<platform::StandInAdNetwork>("wrapper", ads.stage, settings, draw01));
    ads.network = &Services::Set<platform::IVideoNetwork>(
        std::make_unique<platform::StandInAdNetwork>("vidora", ads.stage, settings, draw01));
    return ads;
}
