/*
 * Runs the prize wheel from payment to payout. Diamonds and finished videos both lead to RunDial,
 * which draws and stores a sector and starts the turn; the end of the turn reaches TurnEnded,
 * which clears the stored sector and pays. The idle flag isRotate admits one spin at a time.
 * OnEnable loads the stored ad spins before Init draws the controls, then resumes a spin still
 * owed. While the allowance is not full, Update refills it from a stored start time, so time spent
 * away counts as well.
 */
#include "ui/DialView.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "ads/AdsManagerScript.h"
#include "core/GlobalKeyValue.h"
#include "core/SaveAction.h"
#include "game/DataManager.h"
#include "game/ManagerUserInfo.h"
#include "game/PlaneGameManager.h"
#include "platform/services/IClock.h"
#include "platform/services/IRandom.h"
#include "platform/services/Services.h"
#include "services/SoundManager.h"
#include "ui/CanvasManager.h"
#include "ui/ViewText.h"
#include "ui/WindowLayer.h"

namespace {

// The refill start is stored on this same scale; the two are subtracted, so both must come from
// this conversion.
long long LocalNow() {
    return DataManager::ConvertDateTimeToLong(
        platform::Services::Get<platform::IClock>().LocalNow());
}

}  // namespace

// ---- Set-up -------------------------------------------------------------------------------

void DialView::Awake() {
    if (DataManager::DialConfigList.empty()) {
        DataManager::DialConfigList = GlobalKeyValue::GetXmlData("DialInfo");
    }
    // InitData and the weights use the first six rows without checking the size again, so a short
    // table has to stop here. Further rows are ignored.
    if (DataManager::DialConfigList.size() < std::size_t(Sectors)) {
        throw ConfigError("table DialInfo: " + std::to_string(Sectors) + " rows needed, " +
                          std::to_string(DataManager::DialConfigList.size()) + " found");
    }
    _last = 0;
    rotateAngle = 0;
    isRotate = true;
    RateList = CumulativeRates(
        {DataManager::DialConfigList.begin(), DataManager::DialConfigList.begin() + Sectors});
    InitData();
    Init();
}

void DialView::InitData() {
    engine::UiImage* wheel = imgPiece.Get();
    if (!wheel) {
        return;
    }
    for (int i = 0; i < Sectors; ++i) {
        engine::GameObject* sector = wheel->gameObject().GetChild(std::size_t(i));
        engine::GameObject* text = sector ? sector->GetChild(0) : nullptr;
        const ConfigRow& row = DataManager::DialConfigList[std::size_t(i)];
        if (auto* label = text ? text->GetComponent<engine::Label>() : nullptr) {
            label->SetText(SectorLabel(row, label->text()));
        }
        engine::GameObject* picture = sector ? sector->GetChild(1) : nullptr;
        auto* image = picture ? picture->GetComponent<engine::UiImage>() : nullptr;
        // An empty name belongs to a prize type that pays nothing; the picture already in the
        // scene then stays.
        if (const std::string sprite = SectorPicture(row); image && !sprite.empty()) {
            image->SetSprite(sprite);
        }
    }
}

void DialView::Init() {
    platform::Services::Log().Debug("Spin Init");
    clock = false;
    const bool adsLeft = adsCount > 0;
    if (auto* count = adsCountText.Get()) {
        count->gameObject().SetActive(adsLeft);
        count->SetText("(" + std::to_string(adsCount) + "/" + std::to_string(MaxAdSpins) + ")");
    }
    if (auto* button = adsBtn.Get()) {
        button->gameObject().SetActive(adsLeft);
    }
    if (auto* button = buyBtn.Get()) {
        engine::Transform& place = button->transform();
        const engine::Vector3 at = place.localPosition();
        place.SetLocalPosition({adsLeft ? 128.0f : 0.0f, at.y, at.z});
    }
    if (auto* timer = nextFreeTime.Get()) {
        const bool full = adsCount >= MaxAdSpins;
        timer->gameObject().SetActive(!full);
        clock = !full;
    }
    // A real wait is at least 1 second, so -1 matches none and the next Refill writes its labels
    // again.
    shownWait_ = -1;
}

// ---- Opening and closing ------------------------------------------------------------------

void DialView::OnEnable() {
    window_layer::Open(canvasManager(), window_layer::Level::Second);
    adsCount = ManagerUserInfo::GetIntDataByKey("DialAdsCount");
    Init();
    // Emptied before an owed spin is resumed below, because that spin's prize belongs to this
    // visit.
    showBannerTypes.clear();
    LoadRewardedAd();
    engine::Handle<DialView> self(this);
    adEvents_ = RewardedAdEvents::Subscribe(
        [self] {
            if (DialView* view = self.Get()) {
                view->OnRewardedAdCompleted();
            }
        },
        [self] {
            if (DialView* view = self.Get()) {
                view->OnRewardedAdSkipped();
            }
        });
    // A spin paid for but not yet paid out (the game ended during the turn) turns again.
    const int pending = ManagerUserInfo::GetIntDataByKey(SpinSectorKey);
    // The stored value is the sector plus one: 4 resumes sector 3. Any other non-zero value names
    // no sector and is cleared, so it never reaches the table.
    if (pending >= 1 && pending <= Sectors) {
        // StartTurn does not set the flag itself, and RunDial is bypassed because it would draw a
        // new sector.
        isRotate = false;
        StartTurn(pending - 1);
    } else if (pending != 0) {
        ManagerUserInfo::SetDataByKey(SpinSectorKey, 0);
    }
}

void DialView::OnDisable() {
    adEvents_.Reset();
    if (!isRotate) {
        // The stored sector keeps the prize for the next opening.
        if (auto* wheel = imgPiece.Get()) {
            if (auto* tweener = wheel->gameObject().GetComponent<engine::Tweener>()) {
                tweener->Kill(turn_);
            }
        }
        // The stopped turn does not get to TurnEnded, which otherwise marks the wheel idle.
        isRotate = true;
    }
    if (gameObject().IsDestroyQueued()) {
        return;
    }
    window_layer::Close(canvasManager(), window_layer::Level::Second);
}

void DialView::BtnCloseCallback() {
    if (!isRotate) {
        return;
    }
    if (CanvasManager* canvas = canvasManager()) {
        canvas->ShowBuffGetBanner(showBannerTypes);
        view_text::SetShown(canvas->coinTextLeft, false);
    }
    gameObject().SetActive(false);
}

// ---- Every frame --------------------------------------------------------------------------

void DialView::Update(float) {
    if (CanvasManager* canvas = canvasManager()) {
        view_text::SetShown(effectBtn, !canvas->isOtherLayerOpen);
    }
    if (clock && adsCount <= MaxAdSpins - 1) {
        Refill();
    }
}

void DialView::Refill() {
    const long long now = LocalNow();
    // Read anew each time: OnRewardedAdCompleted stores a new period start without touching this
    // member.
    adsTime = ManagerUserInfo::GetLongDataByKey("DialAdsTime");
    // A clock set back only makes the wait longer: the difference is negative, never a spin.
    if (now - adsTime < waitTime) {
        const long long wait = adsTime + waitTime - now;
        // Update runs every frame, but the text changes once a second, so the labels are written
        // only then.
        if (wait != shownWait_) {
            shownWait_ = wait;
            view_text::SetLabel(nextFreeTime, Long2Time(wait));
            view_text::SetLabel(adsCountText, "(" + std::to_string(adsCount) + "/" +
                                                  std::to_string(MaxAdSpins) + ")");
        }
        return;
    }
    // Whole periods only. With 1 ad spin left and 70000 seconds gone, this gives 2 periods and a
    // full allowance of 3.
    const long long periods = (now - adsTime) / waitTime;
    {
        SaveAction action;
        // The cap is applied in long long before narrowing, so a very long absence cannot overflow
        // the int.
        adsCount = int(std::min<long long>(adsCount + periods, MaxAdSpins));
        // Moves the start by whole periods instead of to now, which keeps the remainder: of 70000
        // seconds, 57600 are used and 12400 count towards the next period.
        adsTime += periods * waitTime;
        ManagerUserInfo::SetLongDataByKey("DialAdsTime", adsTime);
        ManagerUserInfo::SetDataByKey("DialAdsCount", adsCount);
    }
    view_text::SetLabel(nextFreeTime, Long2Time(adsTime + waitTime - now));
    // Redraws the controls for the new count and, once the allowance is full, stops the timer.
    Init();
}

std::string DialView::Long2Time(long long t) {
    char clockText[48];
    // Hours are not wrapped into days: 3725 seconds reads 01:02:05, and 90000 reads 25:00:00.
    std::snprintf(clockText, sizeof clockText, "%02lld:%02lld:%02lld", t / 3600, t % 3600 / 60,
                  t % 60);
    return view_text::Format(view_text::Localized("NextFreeSpin"), clockText);
}

// ---- Spinning -----------------------------------------------------------------------------

void DialView::BuyCallBack() {
    // Checked before charging, since RunDial returns silently while the wheel turns and the
    // diamonds would already be gone.
    if (!isRotate) {
        return;
    }
    CanvasManager* canvas = canvasManager();
    SoundManager* sound = soundManager();
    BigNumber cost(SpinPrice, 1);
    if (DataManager::diamond.IsBiggerThan(cost)) {
        // Lives until RunDial has stored the sector, so the charge and the spin it bought are
        // saved together.
        SaveAction action;
        if (sound) {
            sound->SoundPayCash();
        }
        if (canvas) {
            canvas->UpdateDiamond("-", cost);
        }
        RunDial();
        return;
    }
    if (sound) {
        sound->SoundUIClick();
    }
    if (canvas) {
        view_text::SetShown(canvas->diamondStore, true);
    }
}

void DialView::ShowRewardAdsCallBack() {
    if (SoundManager* sound = soundManager()) {
        sound->SoundUIClick();
    }
    // Only asks for the video; the ad spin is taken in OnRewardedAdCompleted, so an unfinished
    // video costs nothing.
    if (adsCount > 0 && isRotate) {
        ShowRewardedAd();
    }
}

void DialView::ShowRewardedAd() {
    if (CanvasManager* canvas = canvasManager()) {
        canvas->ShowRewardAd();
    }
}

void DialView::LoadRewardedAd() {
    AdsManagerScript::LoadRewardedAd();
}

void DialView::OnRewardedAdCompleted() {
    SaveAction action;
    // Lowered before the early return, so a video that starts no spin does not leave the flag up.
    PlaneGameManager::isAd = false;
    // The daily video task ("1901") is counted where every completed video is reported.
    // A video that finishes while the wheel already turns, or with no ad spin left, spends
    // nothing: the ad spin is only taken for a spin that starts.
    if (adsCount <= 0 || !isRotate) {
        return;
    }
    RunDial();
    // Tests the count before the deduction. Going from 3 to 2 starts a period; going from 2 to 1
    // leaves the running one alone, so the waiting already done is kept.
    if (adsCount > MaxAdSpins - 1) {
        // The allowance was full: the refill period starts now.
        ManagerUserInfo::SetLongDataByKey("DialAdsTime", LocalNow());
    }
    adsCount = std::max(adsCount - 1, 0);
    ManagerUserInfo::SetDataByKey("DialAdsCount", adsCount);
    Init();
}

void DialView::OnRewardedAdSkipped() {
    PlaneGameManager::isAd = false;
}

void DialView::RunDial() {
    if (!isRotate) {
        return;
    }
    isRotate = false;
    const int r = platform::Services::Get<platform::IRandom>().Range(1, 100);
    const int sector = SectorOfDraw(RateList, r);
    // Saved with what paid for the spin, so the prize survives the game ending mid-turn.
    ManagerUserInfo::SetDataByKey(SpinSectorKey, sector + 1);
    StartTurn(sector);
}

void DialView::StartTurn(int sector) {
    // Sector 2 gives 5 * 360 + 2 * 60 = 1920 degrees.
    rotateAngle = _cyclesNum * 360 + sector * SectorDegrees;
    engine::UiImage* wheel = imgPiece.Get();
    engine::Tweener* tweener =
        wheel ? wheel->gameObject().GetComponent<engine::Tweener>() : nullptr;
    // Without a wheel or tweener there is nothing to animate, so the spin ends and pays at once
    // instead of leaving the flag stuck.
    if (!tweener) {
        TurnEnded(sector);
        return;
    }
    // The wheel rests where the last spin left it; counted from that angle within one turn,
    // the way to the target is the five turns and the sector's angle.
    engine::Transform& place = wheel->transform();
    const engine::Vector3 at = place.localEulerAngles();
    // Dropping full turns does not move the wheel visibly: 1920 degrees becomes 120.
    place.SetLocalEulerAngles({at.x, at.y, std::fmod(at.z, 360.0f)});
    // The callback holds a handle, not a bare pointer, and does nothing if the view is gone when
    // the turn ends.
    engine::Handle<DialView> self(this);
    turn_ =
        tweener->RotateTo({0, 0, float(rotateAngle - _last)}, float(time), engine::Ease::OutCubic,
                          engine::RotateMode::FastBeyond360, [self, sector] {
                              if (DialView* view = self.Get()) {
                                  view->TurnEnded(sector);
                              }
                          });
}

void DialView::TurnEnded(int sector) {
    isRotate = true;
    turn_ = 0;
    if (auto* wheel = imgPiece.Get()) {
        _last = int(wheel->transform().localEulerAngles().x);
    }
    // Opened before the sector is cleared, so clearing and payment are saved as one; saved apart,
    // a game ending in between could lose the prize.
    SaveAction action;
    ManagerUserInfo::SetDataByKey(SpinSectorKey, 0);
    GetReward(sector);
}
