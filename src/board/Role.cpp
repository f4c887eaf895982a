#include "board/Role.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "game/DataManager.h"
#include "game/PlaneGameManager.h"
#include "platform/engine/Label.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SpriteRenderer.h"
#include "platform/engine/Trail.h"
#include "services/SoundManager.h"
#include "ui/CanvasManager.h"
#include "ui/CoinPopUp.h"
#include "ui/LapPayPopup.h"

namespace {

/// The loop the runners follow: the track's corner markers, in running order.
constexpr std::string_view TrackCorners = "/Track/Path";
/// Where a coin pop-up appears, relative to the HUD's coin icon, and how large: just right of
/// the balance's panel, in the free room before the player's panel, low enough that it fades
/// before it reaches the screen's top edge and clear of the balance's digits.
constexpr engine::Vector3 CoinPopUpPlace{349, -14, 0};
constexpr float CoinPopUpScale = 0.7f;
/// The dog inside the runner, relative to the runner's own scale.
constexpr float ModelScale = 12;

}  // namespace

// Level 7 gives 7 % 5 = 2, yellow; multiples of 5 such as 40 fall to the default, magenta.
engine::Color Role::TrailColorOf(int level) {
    switch (level % 5) {
        case 1:
            return {0, 0, 1, 1};
        case 2:
            return {1, 0.9215686f, 0.0156863f, 1};
        case 3:
            return {0, 0.5f, 0.5f, 1};
        case 4:
            return {0, 1, 0, 1};
        default:
            return {1, 0, 1, 1};
    }
}

// Slots fill from the front. With 3 runners counted, Start fills index 3 before raising roleNum to
// 4; Build::destroyImmediately empties index 3 before lowering it again, whichever runner left.
void Role::SetPathSlot(PlaneGameManager* loop, int index, bool filled) {
    if (!loop || index < 0 || index >= int(loop->paths.size())) {
        return;
    }
    engine::GameObject* slot = loop->paths[std::size_t(index)].Get();
    auto* renderer = slot ? slot->GetComponent<engine::SpriteRenderer>() : nullptr;
    if (renderer) {
        renderer->SetSprite(filled ? "Sprites/path_1" : "Sprites/path_0");
    }
}

void Role::ShowCapacityLabel(CanvasManager* canvas) {
    if (engine::Label* label = canvas ? canvas->pathContent.Get() : nullptr) {
        label->SetText(std::to_string(DataManager::roleNum) + " / " +
                       std::to_string(DataManager::roleMaxNum));
    }
}

// The component is looked up again only when the kept handle no longer resolves, so callers must
// still handle null.
engine::Animator* Role::animator() const {
    if (engine::Animator* alive = animator_.Get()) {
        return alive;
    }
    animator_ = engine::Handle<engine::Animator>(GetComponent<engine::Animator>());
    return animator_.Get();
}

engine::Trail* Role::SpeedTrail() const {
    if (engine::Trail* alive = trail_.Get()) {
        return alive;
    }
    engine::GameObject* holder = gameObject().GetChild(0);
    trail_ = engine::Handle<engine::Trail>(
        holder ? holder->GetComponentInChildren<engine::Trail>(true) : nullptr);
    return trail_.Get();
}

void Role::Start() {
    // Clamping keeps the table index valid: level 0 uses the first model, level 41 the last.
    int index = std::clamp(level, 1, int(MeshName.size())) - 1;
    // The model becomes the runner's last child. InitRoleAnimation and StopOnTrack find it by that
    // position, so a child added after it would be taken for the model.
    engine::GameObject& model =
        scene().Instantiate("Dogs/Prefab/" + MeshName[std::size_t(index)], &gameObject());
    model.transform().SetLocalPosition({0, 0, 0});
    model.transform().SetLocalScale({ModelScale, ModelScale, ModelScale});

    if (engine::GameObject* holder = gameObject().GetChild(0)) {
        holder->SetActive(true);
        if (engine::Trail* trail = SpeedTrail()) {
            trail->Clear();
        }
    }
    InitRoleAnimation();

    // The slot index is the count before this runner, so this call has to precede the increment.
    SetPathSlot(planeGameManager(), DataManager::roleNum, true);
    DataManager::roleNum += 1;
    // Build::destroyImmediately gives back a slot only when this is set; a runner removed before
    // its Start ran has taken none.
    counted_ = true;
    ShowCapacityLabel(canvasManager());
    TrailColor();

    // Every runner enters the loop at its first corner, beside the start.
    if (engine::GameObject* corners = scene().Find(TrackCorners)) {
        std::vector<engine::Vector3> points;
        points.reserve(corners->childCount());
        for (const auto& corner : corners->children()) {
            points.push_back(corner->transform().position());
        }
        track_.SetCorners(points);
    }
    // Placing the runner here replaces the position above the unit at once, without waiting for
    // the next fixed step.
    trackTime_ = 0;
    FollowTrack();
}

void Role::InitRoleAnimation() {
    engine::Animator* track = animator();
    if (!track) {
        return;
    }
    // A restored runner keeps the slightly offset speed Build gave it until Update ends its first
    // second. Otherwise a circleTime of 2.9 gives 5.8 / 2.9 = speed 2.
    if (!isStart && circleTime > 0) {
        track->speed = LapSeconds / circleTime;
    }
    track->SetBool("isReturn", false);
    // The dog inside runs while the runner is on the track.
    engine::GameObject* model = gameObject().GetChild(gameObject().childCount() - 1);
    if (auto* legs = model ? model->GetComponent<engine::Animator>() : nullptr) {
        legs->Play("Run");
        legs->SetBool("isReturn", false);
    }
}

void Role::TrailColor() {
    engine::Trail* trail = SpeedTrail();
    if (!trail) {
        return;
    }
    engine::Color c = TrailColorOf(level);
    const engine::Trail::ColorKey colors[] = {{c, 0}, {c, 1}};
    const engine::Trail::AlphaKey alphas[] = {{1, 0}, {0.8f, 1}};
    trail->SetGradient(colors, 2, alphas, 2);
}

void Role::Update(float dt) {
    engine::Animator* track = animator();
    if (!track || circleTime <= 0) {
        return;
    }
    // During this phase the method returns early, so neither the speed boost nor the trail switch
    // below touches the runner until startTime reaches 1.
    if (isStart) {
        startTime += dt;
        if (startTime >= 1) {
            isStart = false;
            track->speed = LapSeconds / circleTime;
        }
        return;
    }
    // The speed trail shows exactly while the speed boost runs.
    if (engine::GameObject* holder = gameObject().GetChild(0)) {
        engine::Trail* trail = SpeedTrail();
        if (PlaneGameManager::isSpeedUp) {
            // Clearing only on the change from off to on drops old trail points while letting the
            // trail grow during the rest of the boost.
            if (!holder->activeSelf()) {
                holder->SetActive(true);
                if (trail) {
                    trail->Clear();
                }
            }
        } else {
            if (holder->activeSelf()) {
                holder->SetActive(false);
            }
            if (trail) {
                trail->Clear();
            }
        }
    }
    // Rewritten every frame, so a change of buffSpeed takes hold at the next one. With buffSpeed 2
    // and circleTime 5.8 the speed is 2 and a lap takes 2.9 seconds.
    track->speed = DataManager::buffSpeed * LapSeconds / circleTime;
}

void Role::FixedUpdate() {
    engine::Animator* track = animator();
    if (!track || !track->enabled() || track_.empty()) {
        return;
    }
    // Time is added up rather than computed from a start moment, so a speed change alters the pace
    // from here on without making the runner jump.
    trackTime_ += double(engine::Time::fixedDeltaTime) * double(track->speed);
    if (trackTime_ >= LapSeconds) {
        // The remainder carries into the next lap: 5.9 becomes 0.1, so no distance is lost at the
        // wrap.
        trackTime_ = std::fmod(trackTime_, double(LapSeconds));
    }
    FollowTrack();
}

void Role::FollowTrack() {
    if (track_.empty()) {
        return;
    }
    double fraction = trackTime_ / double(LapSeconds);
    engine::Vector3 d;
    float heading = 0;
    engine::Transform& place = transform();
    place.SetPosition(track_.PlaceAt(fraction, trackEdge_, d, heading));
    // The heading only changes at a corner; turning again to the same heading (while nothing
    // else turned the runner) would give the same rotation to the last bit.
    const engine::Vector3 angles{0, heading, 0};
    if (!turned_ || !SameBits(angles, place.localEulerAngles()) ||
        !SameBits(place.localRotation(), rotation_)) {
        place.SetLocalEulerAngles(angles);
        rotation_ = place.localRotation();
        turned_ = true;
    }
}

void Role::OnTriggerEnter(engine::BoxCollider& other) {
    engine::GameObject& finish = other.gameObject();
    engine::Animator* track = animator();
    // A runner that has left the track (called back) pays nothing more.
    if (!finish.CompareTag("Reward") || !track || !track->enabled()) {
        return;
    }
    // The boost applies at the moment of crossing and value stays unboosted: a value of 290 with
    // buffIncome 2 pays 580.
    BigNumber income(value.number * double(DataManager::buffIncome), value.units);
    engine::GameObject* effect = finish.GetChild(0);
    Reward(income, effect ? effect->GetComponent<engine::Particles>() : nullptr);
}

void Role::ShowCoinPopUp(engine::GameObject& parent, const BigNumber& pay) {
    CanvasManager* canvas = canvasManager();
    UnbuiltCoinPopUp* unbuilt = canvas ? &canvas->unbuiltCoinPopUp : nullptr;
    // Laps ending close together share one pop-up, which would otherwise cover the next.
    if (unbuilt && unbuilt->newest()) {
        if (unbuilt->Joinable()) {
            return;
        }
    } else if (parent.childCount() > 0) {
        auto* newest = parent.GetChild(parent.childCount() - 1)->GetComponent<CoinPopUp>();
        if (newest && newest->Joinable()) {
            newest->Add(pay);
            return;
        }
    }
    // The icon is always shown, so a pop-up left unbuilt ages and fades as a built one would.
    if (unbuilt && parent.activeInHierarchy() && scene().GoneBeforeSeen(CoinPopUp::Seconds)) {
        unbuilt->Make();
        return;
    }
    if (unbuilt) {
        unbuilt->Forget();
    }
    engine::GameObject& popUp = scene().Instantiate("Prefabs/UI/coin", &parent);
    popUp.transform().SetLocalPosition(CoinPopUpPlace);
    popUp.transform().SetLocalScale({CoinPopUpScale, CoinPopUpScale, CoinPopUpScale});
    if (auto* shown = popUp.GetComponent<CoinPopUp>()) {
        shown->Add(pay);
    }
}

void Role::Reward(const BigNumber& incomeValue, engine::Particles* particle) {
    CanvasManager* canvas = canvasManager();
    if (canvas) {
        if (auto* finish = canvas->destinationEffect.Get(); finish && !finish->IsPlaying()) {
            finish->Play();
        }
    }
    if (particle) {
        particle->Play();
    }
    ++laps_;
    coinsPaid_.Add(incomeValue);
    if (SoundManager* sound = soundManager()) {
        sound->SoundOnRoadReward();
    }
    if (!canvas) {
        return;
    }
    canvas->UpdateCoin("+", incomeValue);
    // The pay also shows beside the runner, so the player sees which dog earned it.
    LapPayPopup::Show(*canvas, transform().position(), incomeValue);
    if (engine::GameObject* parent = canvas->coinContant.Get()) {
        ShowCoinPopUp(*parent, incomeValue);
    }
    if (auto* bump = canvas->coinAnimation.Get()) {
        bump->Play();
    }
}

// Build::CallRoleBack calls this last. Disabling the animator makes FixedUpdate stop placing the
// runner, which leaves Build::Update free to walk it back to the unit.
void Role::StopOnTrack() {
    if (engine::Animator* track = animator()) {
        track->SetBool("isReturn", true);
        track->SetEnabled(false);
    }
    engine::GameObject* model = gameObject().GetChild(gameObject().childCount() - 1);
    if (auto* legs = model ? model->GetComponent<engine::Animator>() : nullptr) {
        legs->SetBool("isReturn", true);
    }
}
