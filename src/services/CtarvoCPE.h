#pragma once

#include <optional>
#include <string>
#include <vector>

#include "game/NorvaneHelper.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Label.h"
#include "platform/engine/UiImage.h"
#include "services/AdsItem.h"
#include "services/RootAdsData.h"
#include "services/TarvoCPE.h"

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
    /// Forgets the bridge's advertising id and callback, as in a fresh process (tests).
    static void Reset();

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
