/*
 * Posts the app id to the promotion server once and turns the reply into a dialog that either
 * locks the game or offers an update. Start prepares the store links and sends the request;
 * OnReply stores the answer in strings and parallel arrays and arms a one-frame countdown, after
 * which Update calls CheckGameState. The lock is not kept as a flag: IsLocked works it out from
 * internetLocked whenever it is asked, so the dialog and its confirm button go by the same string.
 */
#include "services/MoreGame.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <charconv>

#include "core/GameSettings.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Scene.h"
#include "platform/services/IMiscServices.h"
#include "platform/services/Services.h"
#include "services/HttpHelper.h"

namespace {

using platform::Services;

// Text of nothing but blanks gives an empty string; without that early return, substr would get
// npos as its start and throw.
std::string Trim(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) {
        return {};
    }
    const auto last = text.find_last_not_of(" \t\r\n");
    return std::string(text.substr(first, last - first + 1));
}

/// "1.2.10" as {1, 2, 10}; a part that is not a number counts as 0.
std::vector<long> VersionParts(std::string_view text) {
    std::vector<long> parts;
    std::size_t start = 0;
    // The bound includes text.size(), so empty text or a trailing dot still adds a last part: "1."
    // becomes {1, 0}.
    while (start <= text.size()) {
        const std::size_t dot = std::min(text.find('.', start), text.size());
        long value = 0;
        // Leading digits are enough: "3b" counts as 3. On a failed or overflowing read from_chars
        // leaves value alone, so the part stays 0.
        std::from_chars(text.data() + start, text.data() + dot, value);
        parts.push_back(value);
        start = dot + 1;
    }
    return parts;
}

// A value that is not a JSON string reads like a missing one, so a "locked" sent as the number 1
// gives an empty string.
std::string Member(const nlohmann::json& object, const char* name) {
    const auto it = object.find(name);
    return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

}  // namespace

void MoreGame::Start() {
    if (panel) {
        panel->SetActive(false);
    }
    const GameSettings& settings = GameSettings::Get();
    if (!settings.iosAppId.empty()) {
        APPSTORE_ID = settings.iosAppId;
    }
    APPSTORE_LINK = "https://apps.apple.com/app/id" + APPSTORE_ID;
    // The package and the app id each fill in for the other when empty: the store link prefers the
    // package, the request further down prefers appId.
    const std::string& package =
        settings.androidPackage.empty() ? settings.appId : settings.androidPackage;
    PLAYSTORE_LINK = "https://play.google.com/store/apps/details?id=" + package;
    version = Trim(settings.appVersion);
    internetVersion.clear();
    internetLocked.clear();

    const auto server = settings.serverAddresses.find("promotion");
    if (server == settings.serverAddresses.end() || server->second.empty()) {
        Services::Log().Debug("MoreGame: no promotion server set");
        return;
    }
    RequestUrl = server->second + std::string(RequestPath);
    const std::string appId = settings.appId.empty() ? package : settings.appId;
    // The answer comes later, when this component may be gone, so the callback holds a handle
    // instead of this and drops the text when Get gives null.
    engine::Handle<MoreGame> self(this);
    services::HttpHelper::Request(
        RequestUrl, services::MethodTypeInfo::POST, {{"appid", appId}},
        [self](const std::string& text) {
            if (MoreGame* game = self.Get()) {
                game->OnReply(text);
            }
        },
        services::ResponseTypeInfo::TEXT);
}

void MoreGame::Update(float) {
    // OnReply sets the counter to 1, the next Update brings it to 0 and runs the check, and -1
    // then keeps it idle until another reply.
    if (checkInFrames_ > 0 && --checkInFrames_ == 0) {
        checkInFrames_ = -1;
        CheckGameState();
    }
}

void MoreGame::OnReply(const std::string& text) {
    replied = true;
    // With false as the last argument a parse error gives a discarded value instead of an
    // exception. Such a reply, the text "error" included, returns before the countdown is armed,
    // so no dialog follows.
    const nlohmann::json reply = nlohmann::json::parse(text, nullptr, false);
    if (reply.is_discarded() || !reply.is_object()) {
        Services::Log().Debug("Http Request None");
        return;
    }
    if (const auto ads = reply.find("ads");
        ads != reply.end() && ads->is_array() && !ads->empty()) {
        // A list longer than any catalogue is cut: the game keeps at most MaxPromotions.
        const std::size_t count = std::min(ads->size(), MaxPromotions);
        if (count < ads->size()) {
            Services::Log().Error("promotion: a reply of " + std::to_string(ads->size()) +
                                  " games; only the first " + std::to_string(MaxPromotions) +
                                  " are kept");
        }
        // The three arrays are sized together and index i means the same game in each;
        // MoreLayerView relies on this. An entry that is no object keeps its place with empty
        // strings, so later games do not shift.
        spriteUrlArr.assign(count, {});
        adsUrlArr.assign(count, {});
        aidArr.assign(count, {});
        curTime = intervalTime + 1;
        for (std::size_t i = 0; i < count; ++i) {
            const nlohmann::json& entry = (*ads)[i];
            if (entry.is_object()) {
                spriteUrlArr[i] = Member(entry, "image");
                adsUrlArr[i] = Member(entry, "ads_url");
                aidArr[i] = Member(entry, "aid");
            }
        }
        Services::Log().Debug(
            "serialized: " +
            reply.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace).substr(0, 4096));
    }
    if (reply.contains("locked")) {
        internetLocked = Member(reply, "locked");
    }
    if (reply.contains("game_version")) {
        internetVersion = Member(reply, "game_version");
    }
    checkInFrames_ = 1;
}

// Empty and "1" both mean not locked; every other value locks, "0" and "2" alike.
bool MoreGame::IsLocked() const {
    const std::string locked = Trim(internetLocked);
    return !locked.empty() && locked != normalLocked;
}

// Parts compare as numbers, so "1.10" is newer than "1.9", though it sorts lower as text. An empty
// internet version is never newer.
bool MoreGame::IsNewer(std::string_view internet, std::string_view local) {
    const std::string a = Trim(internet);
    const std::string b = Trim(local);
    if (a.empty() || a == b) {
        return false;
    }
    std::vector<long> x = VersionParts(a);
    std::vector<long> y = VersionParts(b);
    // A vector that is a prefix of another compares as smaller, so without the padding "1.2.0"
    // would count as newer than "1.2".
    const std::size_t n = std::max(x.size(), y.size());
    x.resize(n, 0);
    y.resize(n, 0);
    return x > y;
}

void MoreGame::CheckGameState() {
    Services::Log().Debug("InternetGameState: Locked=" + internetLocked +
                          " , Version=" + internetVersion);
    // The lock goes first: a locked game is not offered an update, even when the reply names a
    // newer version.
    if (!IsLocked()) {
        if (IsNewer(internetVersion, version)) {
            Services::Log().Error("Game Error: Game Need Update!");
            OpenDialog(false);
        }
        return;
    }
    Services::Log().Error("Game Error: Game Locked!");
    OpenDialog(true);
}

// Both notices share one panel, so each optional part is set for the case at hand before the panel
// is shown.
void MoreGame::OpenDialog(bool locked) {
    if (!panel) {
        return;
    }
    if (noBtn) {
        noBtn->SetActive(!locked);
    }
    // Alone (a lock), the confirm button stands in the middle.
    if (engine::GameObject* ok = okBtn.Get()) {
        if (engine::RectTransform* rect = ok->transform().rectTransform()) {
            rect->SetAnchoredPosition({locked ? 0.0f : 128.0f, rect->anchoredPosition().y});
        }
    }
    if (infoVersion) {
        infoVersion->SetActive(!locked);
    }
    if (infoLocked) {
        infoLocked->SetActive(locked);
    }
    panel->SetActive(true);
}

void MoreGame::OnOkButtonClick() {
    if (panel) {
        panel->SetActive(false);
    }
    // Only a lock quits: the update offer (sent with no lock value at all) opens the store.
    if (IsLocked()) {
        scene().RequestQuit();
        return;
    }
    if (Services::Has<platform::IUrlOpener>()) {
        // Any storePlatform other than "ios" leads to the Play Store link. On iOS an id left at
        // its default opens no page and the tap only closes the dialog.
        const bool ios = GameSettings::Get().storePlatform == "ios";
        if (!ios) {
            Services::Get<platform::IUrlOpener>().Open(PLAYSTORE_LINK);
        } else if (!APPSTORE_ID.empty() && APPSTORE_ID != "[YOUR_APPSTORE_ID]") {
            Services::Get<platform::IUrlOpener>().Open(APPSTORE_LINK);
        }
    }
    Services::Log().Debug("Open Store");
}

void MoreGame::OnNoButtonClick() {
    if (panel) {
        panel->SetActive(false);
    }
}
