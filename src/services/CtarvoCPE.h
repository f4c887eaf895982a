#pragma once

#include <optional>
#include <string>
#include <vector>

#include "game/NorvaneHelper.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Label.h"
#include "platform/engine/UiImage.h"

/// How far the player is with a task, as the task server reports it.
enum class CompleteStatus { None = 0, NotComplete = 1, Completed = 2 };
enum class RewardKey { NormalReward = 0, NewReward = 1 };
enum class RewardType { GameReward = 0, AliPay = 1, WeChat = 2 };
enum class GAIDState { Pending = 0, Unsupported = 1, Success = 2 };

/// One task of the task server's reply.
struct AdsItem {
    std::string image, aid, appname, title, description, ads_url, device_id;
    int complete = 0;
    int isreward = 0;
    int reward_key = 0;
    float reward_value = 0;
    int reward_type = 0;
    /// The claim record: "GameReward_NormalReward_20".
    std::string SetPrefToString() const;
};

/// The task server's reply.
struct RootAdsData {
    std::optional<std::vector<AdsItem>> ads;
    std::string locked, game_version;
    int GetAdsCount() const { return ads ? static_cast<int>(ads->size()) : 0; }
    const AdsItem* GetAdsByIndex(int i) const {
        return ads && i >= 0 && i < GetAdsCount() ? &(*ads)[i] : nullptr;
    }
    /// The most diamonds one task may pay. A reward that is not a finite amount above 0 and up
    /// to this is the server's mistake or an attack: its task is dropped with a log line.
    static constexpr double MaxRewardValue = 1000;
    /// The most tasks one reply may list; the rest are dropped with a log line.
    static constexpr std::size_t MaxTasks = 100;
    /// Nothing when the text is not a JSON object of this shape. Tasks whose reward is refused
    /// are left out, so they are neither shown nor paid.
    static std::optional<RootAdsData> Parse(const std::string& text);
};

/// The bridge to the maker's engagement plugin (IEngagementPlugin): the advertising id, once.
class TarvoCPE {
public:
    std::function<void()> OnGetGAIDSuccessfully;
    GAIDState TryGetGAID(std::string& id);

private:
    std::optional<std::string> aaid_;
};

/// The maker's engagement tasks: asks the task server with the advertising id, rotates the open
/// tasks on its button ("Canvas/CpeBtn"), opens a task's store page from the task panel
/// ("Canvas/CpeAdsPanel") and pays each completed task once through the claim panel
/// ("Canvas/CpeRewardPanel"). A paid task's claim record ("CPE_Completed_" + its id) commits
/// with the payment in one save, so it is never paid twice, also across a restart.
class CtarvoCPE : public NorvaneHelper {
public:
    static constexpr std::string_view ClaimPrefix = "CPE_Completed_";

    engine::Handle<engine::GameObject> AdButton, AdsPanel, RewardPanel;
    engine::Handle<engine::UiImage> AdImage, BigAdsImage, RewardBigAdsImage;
    engine::Handle<engine::Label> AdsDec, RewardNumText, DownloadText, RewardDec, RewardNum;
    engine::Handle<engine::GameObject> DownloadTextObj, AlreadyText;

    float intervalTime = 5;
    float curTime = 0;
    bool isStartChangeTexture = false;
    RootAdsData rootAdsData;
    std::string curAdsUrl, curAid;
    int curIndex = -1;
    int rewardIndex = -1;
    std::string RequestUrl, GAID;
    bool initGAIDComplete = false, initAdsComplete = false;
    std::vector<int> ReceivedRewardList;
    std::vector<int> AdsList;
    /// Requests sent (tests, dump).
    int requests = 0;

    static TarvoCPE& GetTarvoCPE();

    void Start() override;
    void Update(float dt) override;
    void OnApplicationPause(bool paused) override;

    void SendRequest();
    void OnReply(const std::string& text);
    void SortAds();
    void OpenRewardPanel();
    bool FillRewardPanel(int k);
    void ShowAdsPanel();
    void Close();
    void OnDownloadButtonClick();
    void OnClickClaimReward();
    static bool IsClaimed(const AdsItem& item);

private:
    void TryRequest();
    void Rotate();
    void Pay(const AdsItem& item);
};
