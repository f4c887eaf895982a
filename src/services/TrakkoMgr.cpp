/*
 * Logs milestone events in a bounded list and passes each one to the attribution service when
 * there is one. Initialize connects the player state by setting two function hooks in DataManager.
 */
#include "services/TrakkoMgr.h"

#include "core/GameSettings.h"
#include "game/DataManager.h"
#include "platform/services/IMiscServices.h"
#include "platform/services/Services.h"
#include "services/CheckCheatScript.h"

namespace {

/// Enough for a dump of a session's milestones without growing for ever.
constexpr std::size_t KeptEvents = 256;

std::vector<std::pair<std::string, std::string>>& Sent() {
    static std::vector<std::pair<std::string, std::string>> sent;
    return sent;
}

}  // namespace

std::string TrakkoMgr::Trakko_key() {
    return GameSettings::Get().attributionKey;
}

std::string TrakkoMgr::AppID_Google() {
    return GameSettings::Get().androidPackage;
}

std::string TrakkoMgr::AppID_IOS() {
    return GameSettings::Get().iosAppId;
}

void TrakkoMgr::Initialize() {
    using platform::Services;
    if (Services::Has<platform::IAttribution>()) {
        Services::Get<platform::IAttribution>().Initialize(AppID_Google(), Trakko_key());
    }
    // Set with or without a service, so that milestones still reach the log.
    DataManager::attributionEvent = &TrakkoMgr::TrackEvent;
    DataManager::saveInstallTime = &CheckCheatScript::SaveInstallTime;
}

void TrakkoMgr::TrackEvent(std::string_view eventName, std::string_view eventValues) {
    auto& sent = Sent();
    // The oldest entry leaves before the new one is added: event 257 pushes out event 1.
    if (sent.size() == KeptEvents) {
        sent.erase(sent.begin());
    }
    sent.emplace_back(std::string(eventName), std::string(eventValues));
    using platform::Services;
    if (Services::Has<platform::IAttribution>()) {
        Services::Get<platform::IAttribution>().TrackEvent(eventName, eventValues);
    }
}

// This is the live list, not a copy: the next TrackEvent or Reset changes what the caller sees.
const std::vector<std::pair<std::string, std::string>>& TrakkoMgr::SentEvents() {
    return Sent();
}

void TrakkoMgr::Reset() {
    Sent().clear();
}
