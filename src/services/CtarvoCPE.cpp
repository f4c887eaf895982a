#include "services/CtarvoCPE.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include <nlohmann/json.hpp>

#include "core/BigNumber.h"
#include "core/ConfigFileMgr.h"
#include "core/GameSettings.h"
#include "core/SaveAction.h"
#include "game/ManagerUserInfo.h"
#include "game/PlaneGameManager.h"
#include "platform/services/IMiscServices.h"
#include "platform/services/Services.h"
#include "services/AsyncImageDownload.h"
#include "services/HttpHelper.h"
#include "platform/services/UrlEncode.h"
#include "services/SoundManager.h"
#include "ui/CanvasManager.h"

namespace {

using platform::Services;

std::string Text(const nlohmann::json& o, const char* name) {
    const auto it = o.find(name);
    return it != o.end() && it->is_string() ? it->get<std::string>() : std::string();
}

/// A whole number member within an int, else 0 (which no status or kind means by chance).
int WholeNumber(const nlohmann::json& o, const char* name) {
    const auto it = o.find(name);
    if (it == o.end() || !it->is_number_integer()) {
        return 0;
    }
    if (it->is_number_unsigned()) {
        const auto value = it->get<std::uint64_t>();
        return value <= std::uint64_t(std::numeric_limits<int>::max()) ? int(value) : 0;
    }
    const auto value = it->get<std::int64_t>();
    return value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max()
               ? int(value)
               : 0;
}

/// The reward of a task, when it is one the game pays: finite, above 0, at most the cap.
std::optional<float> RewardValue(const nlohmann::json& entry) {
    const auto it = entry.find("reward_value");
    if (it == entry.end() || !it->is_number()) {
        return std::nullopt;
    }
    const double value = it->get<double>();
    if (!std::isfinite(value) || !(value > 0) || value > RootAdsData::MaxRewardValue) {
        return std::nullopt;
    }
    return float(value);
}

std::string Shown(const nlohmann::json& value) {
    return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace).substr(0, 80);
}

std::string ValueText(float value) {
    std::string text = std::to_string(value);
    text.erase(text.find_last_not_of('0') + 1);
    if (!text.empty() && text.back() == '.') {
        text.pop_back();
    }
    return text;
}

void SetText(const engine::Handle<engine::Label>& label, const std::string& text) {
    if (engine::Label* l = label.Get()) {
        l->SetText(text);
    }
}

void SetActive(const engine::Handle<engine::GameObject>& object, bool on) {
    if (engine::GameObject* o = object.Get()) {
        o->SetActive(on);
    }
}

std::string Localized(std::string_view key, std::string fallback) {
    return ConfigFileMgr::GetContentByKey(key).value_or(std::move(fallback));
}

}  // namespace

std::string AdsItem::SetPrefToString() const {
    static constexpr const char* Types[] = {"GameReward", "AliPay", "WeChat"};
    static constexpr const char* Keys[] = {"NormalReward", "NewReward"};
    const char* type = reward_type >= 0 && reward_type < 3 ? Types[reward_type] : "GameReward";
    const char* key = reward_key >= 0 && reward_key < 2 ? Keys[reward_key] : "NormalReward";
    return std::string(type) + "_" + key + "_" + ValueText(reward_value);
}

std::optional<RootAdsData> RootAdsData::Parse(const std::string& text) {
    const nlohmann::json root = nlohmann::json::parse(text, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        return std::nullopt;
    }
    RootAdsData data;
    data.locked = Text(root, "locked");
    data.game_version = Text(root, "game_version");
    if (const auto ads = root.find("ads"); ads != root.end()) {
        if (!ads->is_array()) {
            return std::nullopt;
        }
        data.ads.emplace();
        for (const nlohmann::json& entry : *ads) {
            if (!entry.is_object()) {
                return std::nullopt;
            }
            if (data.ads->size() == MaxTasks) {
                Services::Log().Error("engagement tasks: a reply of " +
                                      std::to_string(ads->size()) + " tasks; only the first " +
                                      std::to_string(MaxTasks) + " are read");
                break;
            }
            const std::optional<float> reward = RewardValue(entry);
            if (!reward) {
                const auto value = entry.find("reward_value");
                Services::Log().Error("engagement tasks: task \"" + Text(entry, "aid").substr(0, 40) +
                                      "\" is dropped: its reward " +
                                      (value == entry.end() ? std::string("is missing")
                                                            : Shown(*value)) +
                                      " is no amount from above 0 to 1000");
                continue;
            }
            AdsItem item;
            item.image = Text(entry, "image");
            item.aid = Text(entry, "aid");
            item.appname = Text(entry, "appname");
            item.title = Text(entry, "title");
            item.description = Text(entry, "description");
            item.ads_url = Text(entry, "ads_url");
            item.device_id = Text(entry, "device_id");
            item.complete = WholeNumber(entry, "complete");
            item.isreward = WholeNumber(entry, "isreward");
            item.reward_key = WholeNumber(entry, "reward_key");
            item.reward_value = *reward;
            item.reward_type = WholeNumber(entry, "reward_type");
            data.ads->push_back(std::move(item));
        }
    }
    return data;
}

GAIDState TarvoCPE::TryGetGAID(std::string& id) {
    if (!Services::Has<platform::IEngagementPlugin>()) {
        return GAIDState::Unsupported;
    }
    if (!aaid_ || *aaid_ == "0") {
        aaid_ = Services::Get<platform::IEngagementPlugin>().RequestAdvertisingId(
            [this](std::string received) {
                aaid_ = std::move(received);
                if (OnGetGAIDSuccessfully) {
                    OnGetGAIDSuccessfully();
                }
            });
    }
    id = *aaid_;
    if (id.empty() || id == "-1") {
        return GAIDState::Unsupported;
    }
    return id == "0" ? GAIDState::Pending : GAIDState::Success;
}

TarvoCPE& CtarvoCPE::GetTarvoCPE() {
    static TarvoCPE bridge;
    return bridge;
}

bool CtarvoCPE::IsClaimed(const AdsItem& item) {
    return !ManagerUserInfo::GetStringValueByKey(std::string(ClaimPrefix) + item.aid).empty();
}

void CtarvoCPE::Start() {
    SetActive(AdButton, false);
    ReceivedRewardList.clear();
    AdsList.clear();
    const auto& servers = GameSettings::Get().serverAddresses;
    if (const auto it = servers.find("engagement"); it != servers.end()) {
        RequestUrl = it->second;
    }
    if (RequestUrl.empty()) {
        Services::Log().Debug("CtarvoCPE: no task server set");
        return;
    }
    TarvoCPE& bridge = GetTarvoCPE();
    engine::Handle<CtarvoCPE> self(this);
    bridge.OnGetGAIDSuccessfully = [self] {
        CtarvoCPE* cpe = self.Get();
        if (cpe && GetTarvoCPE().TryGetGAID(cpe->GAID) == GAIDState::Success) {
            cpe->initGAIDComplete = true;
            if (!cpe->initAdsComplete) {
                cpe->TryRequest();
            }
        }
    };
    initGAIDComplete = bridge.TryGetGAID(GAID) == GAIDState::Success;
    TryRequest();
}

void CtarvoCPE::TryRequest() {
    if (initAdsComplete || !initGAIDComplete) {
        return;
    }
    SendRequest();
}

void CtarvoCPE::SendRequest() {
    initAdsComplete = true;
    isStartChangeTexture = false;
    ReceivedRewardList.clear();
    AdsList.clear();
    SetActive(AdsPanel, false);
    ++requests;
    const GameSettings& settings = GameSettings::Get();
    const std::string appId = settings.appId.empty() ? settings.androidPackage : settings.appId;
    engine::Handle<CtarvoCPE> self(this);
    services::HttpHelper::Request(
        RequestUrl, services::MethodTypeInfo::POST,
        {{"deviceid", GAID}, {"appid", appId}, {"language", ConfigFileMgr::DeviceLanguage()}},
        [self](const std::string& text) {
            if (CtarvoCPE* cpe = self.Get()) {
                cpe->OnReply(text);
            }
        },
        services::ResponseTypeInfo::TEXT);
}

void CtarvoCPE::OnApplicationPause(bool) {
    SetActive(AdButton, false);
    isStartChangeTexture = false;
    if (initAdsComplete) {
        SendRequest();
    }
}

void CtarvoCPE::OnReply(const std::string& text) {
    if (text == "[]") {
        return;
    }
    std::optional<RootAdsData> data = RootAdsData::Parse(text);
    if (!data) {
        Services::Log().Error("CtarvoCPE: the task list is no JSON task list; no tasks shown");
        return;
    }
    Services::Log().Debug("CtarvoCPE: " + std::to_string(data->GetAdsCount()) + " tasks");
    rootAdsData = std::move(*data);
    SortAds();
    OpenRewardPanel();
}

void CtarvoCPE::SortAds() {
    ReceivedRewardList.clear();
    AdsList.clear();
    for (int i = 0; i < rootAdsData.GetAdsCount(); ++i) {
        const AdsItem& item = *rootAdsData.GetAdsByIndex(i);
        if (item.complete == static_cast<int>(CompleteStatus::Completed)) {
            if (!IsClaimed(item)) {
                ReceivedRewardList.push_back(i);
            }
        } else {
            AdsList.push_back(i);
        }
    }
}

void CtarvoCPE::OpenRewardPanel() {
    if (ReceivedRewardList.empty()) {
        isStartChangeTexture = true;
        return;
    }
    rewardIndex = ReceivedRewardList.front();
    if (FillRewardPanel(rewardIndex)) {
        SetActive(RewardPanel, true);
        isStartChangeTexture = false;
    }
}

bool CtarvoCPE::FillRewardPanel(int k) {
    const AdsItem* item = rootAdsData.GetAdsByIndex(k);
    if (!item) {
        SetActive(RewardPanel, false);
        isStartChangeTexture = true;
        return false;
    }
    AsyncImageDownload::Instance(scene()).SetAsyncImage(item->image, RewardBigAdsImage);
    std::string pattern = Localized("CpeRewardDec", "{0}\n{1}");
    for (const auto& [mark, value] : {std::pair{"{0}", item->appname}, {"{1}", item->description}}) {
        if (const auto at = pattern.find(mark); at != std::string::npos) {
            pattern.replace(at, 3, value);
        }
    }
    SetText(RewardDec, pattern);
    SetText(RewardNum, "X " + ValueText(item->reward_value));
    return true;
}

void CtarvoCPE::Pay(const AdsItem& item) {
    if (!planeGameManager() || item.reward_type != static_cast<int>(RewardType::GameReward)) {
        return;
    }
    Services::Log().Debug(item.SetPrefToString());
    if (item.reward_key != static_cast<int>(RewardKey::NormalReward)) {
        return;
    }
    if (SoundManager* sound = soundManager()) {
        sound->SoundRewardClaim();
    }
    if (CanvasManager* canvas = canvasManager()) {
        canvas->UpdateDiamond("+", BigNumber(static_cast<double>(item.reward_value), 0));
        canvas->ShowDiamondAnimation();
    }
}

void CtarvoCPE::OnClickClaimReward() {
    if (const AdsItem* item = rootAdsData.GetAdsByIndex(rewardIndex); item && !IsClaimed(*item)) {
        // The diamonds and the claim record are one save: a kill leaves both or neither.
        SaveAction action;
        Pay(*item);
        ManagerUserInfo::SetDataByKey(std::string(ClaimPrefix) + item->aid,
                                      std::string_view(item->SetPrefToString()));
    }
    if (!ReceivedRewardList.empty()) {
        ReceivedRewardList.erase(ReceivedRewardList.begin());
    }
    if (ReceivedRewardList.empty()) {
        SetActive(RewardPanel, false);
        isStartChangeTexture = true;
    } else {
        rewardIndex = ReceivedRewardList.front();
        FillRewardPanel(rewardIndex);
    }
}

void CtarvoCPE::Update(float dt) {
    if (!isStartChangeTexture) {
        return;
    }
    Rotate();
    curTime += dt;
}

void CtarvoCPE::Rotate() {
    if (curTime <= intervalTime || AdsList.empty()) {
        return;
    }
    ++curIndex;
    if (curIndex >= static_cast<int>(AdsList.size()) ||
        AdsList[curIndex] >= rootAdsData.GetAdsCount()) {
        curIndex = 0;
    }
    const int j = AdsList[curIndex];
    const AdsItem* item = rootAdsData.GetAdsByIndex(j);
    if (!item) {
        curIndex = -1;
        return;
    }
    if (!(item->reward_value > 0)) {
        return;
    }
    const bool going = item->complete == static_cast<int>(CompleteStatus::NotComplete);
    AsyncImageDownload::Instance(scene()).SetAsyncImage(item->image, AdImage);
    AsyncImageDownload::Instance(scene()).SetAsyncImage(item->image, BigAdsImage);
    SetText(DownloadText, item->appname);
    SetActive(DownloadTextObj, !going);
    SetActive(AlreadyText, going);
    SetText(AdsDec, item->description);
    SetText(RewardNumText, "X " + ValueText(item->reward_value));
    curAid = item->aid;
    curAdsUrl = item->ads_url;
    curTime = 0;
    SetActive(AdButton, true);
}

void CtarvoCPE::ShowAdsPanel() {
    isStartChangeTexture = false;
    SetActive(AdsPanel, true);
}

void CtarvoCPE::Close() {
    SetActive(AdsPanel, false);
    isStartChangeTexture = true;
}

void CtarvoCPE::OnDownloadButtonClick() {
    SetActive(AdsPanel, false);
    isStartChangeTexture = true;
    if (curAdsUrl.empty() || !Services::Has<platform::IUrlOpener>()) {
        return;
    }
    const std::string separator = curAdsUrl.find('?') == std::string::npos ? "?" : "&";
    Services::Get<platform::IUrlOpener>().Open(curAdsUrl + separator +
                                               "aid=" + platform::PercentEncode(curAid) +
                                               "&device_id=" + platform::PercentEncode(GAID));
}
