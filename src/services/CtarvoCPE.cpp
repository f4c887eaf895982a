/*
 * Requests the task list once the advertising id is known, then splits the reply into rewards to
 * claim and tasks to advertise. Both lists hold indices into rootAdsData, so they are rebuilt with
 * each parsed reply. Claims come first: isStartChangeTexture lets the button rotate through the
 * open tasks, and a reply leaves it off while rewards wait. Once a first request has gone out,
 * each pause event starts this cycle again.
 */
#include "services/CtarvoCPE.h"

#include "core/BigNumber.h"
#include "core/ConfigFileMgr.h"
#include "core/GameSettings.h"
#include "core/SaveAction.h"
#include "game/ManagerUserInfo.h"
#include "game/PlaneGameManager.h"
#include "platform/services/IMiscServices.h"
#include "platform/services/Services.h"
#include "platform/services/UrlEncode.h"
#include "services/AsyncImageDownload.h"
#include "services/HttpHelper.h"
#include "services/SoundManager.h"
#include "ui/CanvasManager.h"

namespace {

using platform::Services;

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

// One bridge for the whole process, made on first use. It can outlive a CtarvoCPE, so its callback
// must not hold a bare pointer to one.
TarvoCPE& CtarvoCPE::GetTarvoCPE() {
    static TarvoCPE bridge;
    return bridge;
}

void CtarvoCPE::Reset() {
    GetTarvoCPE() = TarvoCPE();
}

// Non-empty text under the key counts as claimed, so the record OnClickClaimReward writes must not
// be empty.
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
    // Set before the first query, so an id that arrives later still starts the request.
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
    // Set on sending, not on reply: TryRequest then cannot send twice, and a failed request is
    // repeated only by the next pause event.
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

// The argument is ignored: pausing and resuming alike hide the button and, after a first request,
// ask again.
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

// Task 0 open, task 1 completed but unclaimed and task 2 completed and claimed give AdsList {0}
// and ReceivedRewardList {1}; task 2 lands in neither.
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

// With rewards waiting, rotation stays off until OnClickClaimReward has emptied the list. If
// filling fails, FillRewardPanel has already hidden the panel and turned rotation on.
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
    // Only the first occurrence of each mark is replaced, and a translation without a mark omits
    // that value. The 3 below is a mark's length.
    for (const auto& [mark, value] :
         {std::pair{"{0}", item->appname}, {"{1}", item->description}}) {
        if (const auto at = pattern.find(mark); at != std::string::npos) {
            pattern.replace(at, 3, value);
        }
    }
    SetText(RewardDec, pattern);
    SetText(RewardNum, "X " + item->RewardValueText());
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
    // A task already claimed is not paid again but still leaves the list below, so the panel can
    // move on.
    if (const AdsItem* item = rootAdsData.GetAdsByIndex(rewardIndex); item && !IsClaimed(*item)) {
        // The diamonds and the claim record are one save: a kill leaves both or neither.
        SaveAction action;
        Pay(*item);
        ManagerUserInfo::SetDataByKey(std::string(ClaimPrefix) + item->aid,
                                      std::string_view(item->SetPrefToString()));
    }
    if (!ReceivedRewardList.empty()) {
        // The front entry is the task on show: with {1, 4}, the first claim drops 1 and fills the
        // panel with 4, the second empties the list and closes the panel.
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
    // curIndex starts at -1, so three tasks go 0, 1, 2, and then 3 wraps to 0. The test also
    // catches an index left over from a longer list.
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
    // A task without a positive reward is passed over. curTime is not reset here, so the next
    // frame tries the following task at once.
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
    SetText(RewardNumText, "X " + item->RewardValueText());
    curAid = item->aid;
    curAdsUrl = item->ads_url;
    curTime = 0;
    SetActive(AdButton, true);
}

void CtarvoCPE::ShowAdsPanel() {
    // Rotation must stop here, or the panel's picture, text and link would change while the player
    // reads it.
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
    // The panel is closed and rotation back on before this test, so the button dismisses the panel
    // even for a task without a link.
    if (curAdsUrl.empty() || !Services::Has<platform::IUrlOpener>()) {
        return;
    }
    // A link that already has a query continues with "&". Encoding keeps an "&" inside a value
    // from splitting it.
    const std::string separator = curAdsUrl.find('?') == std::string::npos ? "?" : "&";
    Services::Get<platform::IUrlOpener>().Open(curAdsUrl + separator +
                                               "aid=" + platform::PercentEncode(curAid) +
                                               "&device_id=" + platform::PercentEncode(GAID));
}
