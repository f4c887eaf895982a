#include "game/PlaneGameManager.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "ads/QuilloManager.h"
#include "board/BlocksManager.h"
#include "core/ConfigFileMgr.h"
#include "core/GameSettings.h"
#include "core/ManagerBlock.h"
#include "core/XmlManager.h"
#include "game/DailyTasks.h"
#include "game/DataManager.h"
#include "game/ManagerUserInfo.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Label.h"
#include "platform/engine/Scene.h"
#include "platform/services/IGameServices.h"
#include "platform/services/IRandom.h"
#include "platform/services/ISettingsStore.h"
#include "platform/services/InvariantNumbers.h"
#include "platform/services/Services.h"
#include "services/SoundManager.h"
#include "services/TrakkoMgr.h"
#include "ui/CanvasManager.h"

namespace {

/// The name under which the lifetime income is reported.
constexpr std::string_view IncomeLeaderboard = "income";
/// How long a notice about the save found at start stays up, in seconds.
constexpr float StartNoticeSeconds = 6;

int DrawInclusive(int min, int max) {
    return platform::Services::Get<platform::IRandom>().Range(min, max + 1);
}

/// The pattern with "{0}" replaced by the argument (the texts use one placeholder at most).
std::string FormatPattern(std::string_view pattern, std::string_view argument) {
    std::string out(pattern);
    if (auto at = out.find("{0}"); at != std::string::npos) {
        out.replace(at, 3, argument);
    }
    return out;
}

/// A boost's time left as the HUD shows it: minutes and seconds ("2:05").
std::string BoostClock(int seconds) {
    const int minutes = seconds / 60, rest = seconds % 60;
    return std::to_string(minutes) + (rest < 10 ? ":0" : ":") + std::to_string(rest);
}

/// One boost's pill on the income line: shown while the boost runs, with its factor and the
/// time it has left ("Income x5 · 0:45"); re-formatted only when the whole seconds change.
void ShowBoostPill(engine::GameObject* pill, engine::Label* label, bool running, int factor,
                   float secondsLeft, std::string_view key, int& shownSeconds) {
    if (pill && pill->activeSelf() != running) {
        pill->SetActive(running);
    }
    if (!running || !label) {
        shownSeconds = -1;
        return;
    }
    const int left = int(std::ceil(secondsLeft));
    if (left == shownSeconds) {
        return;
    }
    shownSeconds = left;
    std::string text = FormatPattern(ConfigFileMgr::GetContentByKey(key).value_or("x{0} {1}"),
                                     std::to_string(factor));
    if (auto at = text.find("{1}"); at != std::string::npos) {
        text.replace(at, 3, BoostClock(left));
    }
    label->SetText(text);
}

}  // namespace

void PlaneGameManager::Awake() {
    Init();
    DrawRandomTime();
}

void PlaneGameManager::Init() {
    TrakkoMgr::TrackEvent("mainscene", "1");
    guideTime = 0;
    lastOnlineTime = ManagerUserInfo::GetFloatDataByKey("ONLINETIME");

    // The player's name comes from the game services; a failed sign-in names the player "Custom".
    if (platform::Services::Has<platform::IGameServices>()) {
        auto& services = platform::Services::Get<platform::IGameServices>();
        if (services.IsSignedIn()) {
            ManagerUserInfo::SetDataByKey("Name", std::string_view(services.UserName()));
        } else {
            // The sign-in usually answers after the HUD has shown the stored name, so the
            // answer refreshes the name label too (if the HUD is still there).
            engine::Handle<CanvasManager> hud = canvasManager();
            services.SignIn([hud](std::optional<std::string> name) {
                if (name) {
                    platform::Services::Log().Debug("UserLoginSucceeded");
                    ManagerUserInfo::SetDataByKey("Name", std::string_view(*name));
                } else {
                    platform::Services::Log().Debug("UserLoginFailed");
                    ManagerUserInfo::SetDataByKey("Name", std::string_view("Custom"));
                }
                if (CanvasManager* canvas = hud.Get()) {
                    canvas->ShowPlayerName();
                }
            });
        }
    }

    DataManager::InitXmlData();
    if (CanvasManager* canvas = canvasManager()) {
        canvas->InitData();
        // A settings database or a record file that could not be read was kept aside and
        // begun afresh: the player hears of it here, not only in the log, for long enough to
        // read it.
        const bool recordsReset = !XmlManager::TakeDamagedFiles().empty();
        if (!platform::Services::Get<platform::ISettingsStore>().MovedAsidePath().empty()) {
            canvas->ShowWarning("WarningSettingsReset", StartNoticeSeconds);
        } else if (recordsReset) {
            canvas->ShowWarning("WarningRecordsReset", StartNoticeSeconds);
        }
    }
    // The track always has two runner places beyond the level's own.
    DataManager::roleMaxNum += 2;
    ShowBannerAd();
    CanvasManager* hud = canvasManager();
    // The day's reset reads the last login before the offline check renews it.
    DailyTasks::InitDailyTask(hud, soundManager());
    if (hud) {
        hud->ShowOffLineWindow();
    }
    SetBuffIncomeText();

    // The stored income multiplier never includes a running boost.
    if (DataManager::buffIncomeTime > 0) {
        isIncomeUp = true;
        DataManager::buffIncome *= 5;
    }
    if (DataManager::buffSpeedTime > 0) {
        isSpeedUp = true;
    }
    InitPathView();
    InitBlock();
    // The first check has just renewed the stamp: this one finds at most a few seconds.
    if (hud) {
        hud->ShowOffLineWindow();
    }
    InitBallon();
    GamePlayGuide();
    if (QuilloManager* offerwall = QuilloManager::Instance.Get()) {
        offerwall->GetCurrencyBalance();
    }
    GAMESTART = true;
}

void PlaneGameManager::DrawRandomTime() {
    randomTime = DrawInclusive(3, 10);
}

void PlaneGameManager::SetBuffIncomeText() {
    CanvasManager* canvas = canvasManager();
    if (!canvas) {
        return;
    }
    ShowBoostPill(canvas->buffIncomeIcon.Get(), canvas->buffIncomeText.Get(),
                  isIncomeUp && DataManager::buffIncomeTime > 0, IncomeBoostFactor,
                  DataManager::buffIncomeTime, "IncomeBoostLeft", shownIncomeSeconds_);
}

void PlaneGameManager::ShowBannerAd() {
    if (auto* backdrop = Black.Get()) {
        backdrop->gameObject().SetActive(false);
    }
}

void PlaneGameManager::InitPathView() {
    CanvasManager* canvas = canvasManager();
    engine::GameObject* holder = canvas ? canvas->pathCapacity.Get() : nullptr;
    if (!holder) {
        return;
    }
    for (auto& marker : paths) {
        if (marker) {
            scene().Destroy(marker.Get());
        }
    }
    paths.clear();
    for (int i = 0; i < DataManager::roleMaxNum; ++i) {
        engine::GameObject& marker = scene().Instantiate("Prefabs/PathMarker", holder);
        marker.transform().SetLocalPosition({0, 1, 0.4f * float(i)});
        marker.transform().SetLocalScale({0.3f, 0.3f, 0.3f});
        marker.transform().SetLocalEulerAngles({90, 180, 0});
        paths.emplace_back(&marker);
    }
    holder->transform().SetLocalPosition({-3.73f, -0.8f, -0.2f * float(DataManager::roleMaxNum)});
    if (auto* label = canvas->pathContent.Get()) {
        label->SetText(std::to_string(DataManager::roleNum) + " / " +
                       std::to_string(DataManager::roleMaxNum));
    }
}

void PlaneGameManager::InitBlock() {
    if (BlocksManager* board = blocksManager()) {
        board->InitBlcoks(ManagerBlock::GetBlockXmlData());
    }
}

void PlaneGameManager::GetGiftBox() {
    if (BlocksManager* board = blocksManager(); board && !DataManager::boxLevel.empty()) {
        board->CreateGiftBox(DataManager::boxLevel.front(), "box");
    }
}

void PlaneGameManager::InitBallon() {
    DataManager::ballonShowInterval = BallonShowIntgerval;
    StartSequence(BallonCycle());
}

engine::Sequence PlaneGameManager::BallonCycle() {
    for (;;) {
        if (DataManager::ballonShowInterval != BallonShowIntgerval) {
            isNeedChangeShowIntval = true;
        }
        co_await engine::Wait(DataManager::ballonShowInterval);
        // A changed interval applies to one wait only.
        if (isNeedChangeShowIntval) {
            isNeedChangeShowIntval = false;
            DataManager::ballonShowInterval = BallonShowIntgerval;
        }
        engine::GameObject* balloon = ballon.Get();
        auto* animator =
            balloon ? balloon->GetComponentInChildren<engine::Animator>(true) : nullptr;
        if (animator) {
            animator->SetBool("isShow", true);
            int r = DrawInclusive(1, 99);
            animator->SetBool(r % 2 == 1 ? "isRight" : "isLeft", true);
        }
    }
}

void PlaneGameManager::StopBallon() {
    engine::GameObject* balloon = ballon.Get();
    auto* animator = balloon ? balloon->GetComponentInChildren<engine::Animator>(true) : nullptr;
    if (animator) {
        animator->SetBool("isShow", false);
        animator->SetBool("isLeft", false);
        animator->SetBool("isRight", false);
    }
}

void PlaneGameManager::Update(float dt) {
    if (!GAMESTART) {
        return;
    }
    CanvasManager* canvas = canvasManager();
    StepGuideHand(dt);

    // Pending boxes drop one a frame while a block is free and no window holds the screen.
    if (!DataManager::boxLevel.empty() && !(canvas && canvas->isUILayer)) {
        GetGiftBox();
    }

    StepBoosts(dt);

    timeSaveInterval += dt;
    if (int(timeSaveInterval) >= 1) {
        ManagerUserInfo::SetDataByKey("BuffIncomeTime", DataManager::buffIncomeTime);
        ManagerUserInfo::SetDataByKey("SpeedBuffTime", DataManager::buffSpeedTime);
        timeSaveInterval = 0;
    }

    ShowIncomePerSecond();
    SetBuffIncomeText();

    repostTime += dt;
    if (repostTime >= 120) {
        ReportScore();
        repostTime = 0;
    }

    // The drop timer stands still while the unit shop is open or the tutorial runs.
    if ((canvas && canvas->isOnShop) || isGuideStep) {
        return;
    }
    airDropBoxByRandomTime += dt;
    if (airDropBoxByRandomTime >= float(randomTime)) {
        // With the board full the drop is lost; the timer starts over either way.
        if (BlocksManager* board = blocksManager()) {
            board->CreateGiftBox(DataManager::GetBuildBoxLv(0, DataManager::lv), "box_normal");
        }
        platform::Services::Log().Debug("max build lv:" + std::to_string(DataManager::lv));
        airDropBoxByRandomTime = 0;
        DrawRandomTime();
    }
}

void PlaneGameManager::StepBoosts(float dt) {
    CanvasManager* canvas = canvasManager();
    engine::Particles* goldRain = canvas ? canvas->goldRainEffect.Get() : nullptr;

    if (DataManager::buffIncomeTime > 0 && isIncomeUp) {
        DataManager::buffIncomeTime -= dt;
        if (goldRain && !goldRain->IsPlaying()) {
            goldRain->Play();
        }
    } else if (isIncomeUp) {
        DataManager::buffIncomeTime = 0;
        ManagerUserInfo::SetDataByKey("BuffIncomeTime", 0.0f);
        isIncomeUp = false;
        DataManager::buffIncome /= 5;
        if (goldRain) {
            goldRain->Stop();
        }
    }

    engine::GameObject* speedIcon = canvas ? canvas->buffSpeedIcon.Get() : nullptr;
    if (DataManager::buffSpeedTime > 0 && isSpeedUp) {
        DataManager::buffSpeedTime -= dt;
        DataManager::buffSpeed = BaseSpeed * 4;
        SoundManager::SoundBGM();
    } else if (isSpeedUp) {
        DataManager::buffSpeedTime = 0;
        ManagerUserInfo::SetDataByKey("SpeedBuffTime", 0.0f);
        isSpeedUp = false;
        DataManager::buffSpeed = BaseSpeed;
        SoundManager::SoundBGM();
    }

    // The pill shows the boost the player bought (four times as fast) and its time, not the
    // dogs' base pace.
    ShowBoostPill(speedIcon, canvas ? canvas->buffSpeedText.Get() : nullptr,
                  isSpeedUp && DataManager::buffSpeedTime > 0, SpeedBoostFactor,
                  DataManager::buffSpeedTime, "SpeedBoostLeft", shownSpeedSeconds_);
}

void PlaneGameManager::ShowIncomePerSecond() {
    CanvasManager* canvas = canvasManager();
    if (!canvas) {
        return;
    }
    BigNumber shown(DataManager::incomeSec.number * double(DataManager::buffIncome) *
                        double(DataManager::buffSpeed),
                    DataManager::incomeSec.units);
    // Other writers of the label (the income operations) bump its version; the label is only
    // re-formatted when the figure or the writer changed.
    if (shown.number == shownIncomeNumber_ && shown.units == shownIncomeUnits_ &&
        canvas->incomeTextVersion() == shownIncomeVersion_) {
        return;
    }
    shownIncomeNumber_ = shown.number;
    shownIncomeUnits_ = shown.units;
    canvas->UpdateIncomeSecText(shown.ToString());
    shownIncomeVersion_ = canvas->incomeTextVersion();
}

std::int64_t PlaneGameManager::ScoreOfIncome(const BigNumber& incomeAll) {
    constexpr std::int64_t Max = std::numeric_limits<std::int64_t>::max();
    constexpr std::int64_t LastSafe = Max / 1000;       // 9 223 372 036 854 775
    double rounded = std::nearbyint(incomeAll.number);  // the default mode rounds half to even
    if (!(rounded < 9223372036854775808.0)) {           // 2^63: beyond every 64-bit integer
        return Max;
    }
    std::int64_t v = std::int64_t(rounded);
    for (int step = 1; step < incomeAll.units; ++step) {
        if (v > LastSafe) {
            return Max;
        }
        v *= 1000;
    }
    return v;
}

void PlaneGameManager::ReportScore() {
    if (!platform::Services::Has<platform::IGameServices>()) {
        return;
    }
    auto& services = platform::Services::Get<platform::IGameServices>();
    if (!services.IsSignedIn()) {
        return;
    }
    const auto& ids = GameSettings::Get().leaderboardIds;
    auto id = ids.find(IncomeLeaderboard);
    if (id == ids.end()) {
        platform::Services::Log().Debug(
            "ReportScore: no leaderboard id \"income\" in the settings");
        return;
    }
    services.ReportScore(id->second, ScoreOfIncome(DataManager::incomeAll));
}

void PlaneGameManager::OnApplicationPause(bool paused) {
    // Returning from an advertisement or a purchase dialog is not time away.
    if (isAd) {
        return;
    }
    CanvasManager* canvas = canvasManager();
    if (paused) {
        // Closing the offline window pays its base reward (the window does that as it closes).
        if (canvas && canvas->OfflineWindow && canvas->OfflineWindow->activeSelf()) {
            canvas->OfflineWindow->SetActive(false);
            if (QuilloManager* offerwall = QuilloManager::Instance.Get()) {
                offerwall->GetCurrencyBalance();
            }
        }
        isBack = true;
        // A phone may end a game in the background without a word: everything is saved now.
        ManagerUserInfo::SaveData();
    } else {
        // A game left open overnight gets its new day at the first return after midnight,
        // like a start: the reset reads the last login before the offline check renews it,
        // so later returns of the same day find today's stamp and do nothing.
        DailyTasks::InitDailyTask(canvas, soundManager());
        if (canvas) {
            canvas->ShowOffLineWindow();
        }
        // Offers finished on the phone while the game was away are collected on return.
        if (QuilloManager* offerwall = QuilloManager::Instance.Get()) {
            offerwall->GetCurrencyBalance();
        }
        DataManager::curOnLineTime = 0;
        isBack = false;
    }
}

std::string PlaneGameManager::DefaultText(float value) {
    char buffer[32];
    auto [end, error] = platform::ToChars(buffer, buffer + sizeof buffer, value);
    std::string text(buffer, error == std::errc() ? end : buffer);
    // "x1.5" reads "x1,5" in German.
    std::replace(text.begin(), text.end(), '.', BigNumber::decimalMark);
    return text;
}

void PlaneGameManager::ResetStatics() {
    isBack = false;
    isSpeedUp = false;
    isIncomeUp = false;
    lastOnlineTime = 0;
    guideTimeWait = 60;
    isAd = false;
}
