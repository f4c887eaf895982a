// The runner operations of a unit: sending a runner onto the track, calling it back (the walk
// back to the unit) and removing it at once when the unit merges.
#include <string>

#include "board/Block.h"
#include "board/Build.h"
#include "board/Guide.h"
#include "board/Role.h"
#include "core/GlobalKeyValue.h"
#include "core/ManagerBlock.h"
#include "core/SaveAction.h"
#include "game/DataManager.h"
#include "game/PlaneGameManager.h"
#include "platform/engine/Animator.h"
#include "platform/engine/BoxCollider.h"
#include "platform/engine/Scene.h"
#include "services/SoundManager.h"
#include "ui/CanvasManager.h"

namespace {

/// Runners are born at this height above the unit's block.
constexpr float RunnerHeight = 2.5f;

Role* RoleOf(const engine::Handle<engine::GameObject>& role) {
    engine::GameObject* runner = role.Get();
    return runner ? runner->GetComponent<Role>() : nullptr;
}

}  // namespace

Block* Build::OwnBlock() const {
    engine::GameObject* parent = gameObject().parent();
    return parent ? parent->GetComponent<Block>() : nullptr;
}

void Build::CreateRoleOnCycle(engine::GameObject* start, int isInit) {
    if (hasRole || DataManager::roleNum >= DataManager::roleMaxNum) {
        return;
    }
    // The working block and the income per second are saved as one.
    SaveAction action;
    engine::GameObject* runners = scene().FindWithTag("ObjectManager");
    engine::GameObject& runner = scene().Instantiate("Prefabs/Role", runners);
    engine::Vector3 here = transform().position();
    runner.transform().SetPosition({here.x, RunnerHeight, here.z});
    runner.transform().SetLocalScale({scale, scale, scale});
    Role& r = *runner.GetComponent<Role>();
    r.level = level;
    role = engine::Handle<engine::GameObject>(&runner);

    gameObject().SetTag("Object");
    transform().SetLocalPosition(localPosition);
    hasRole = true;
    ChangeShared();

    // A runner restored at start is running in its record already: a returning player's start
    // rewrites no record.
    if (isInit != 1 || info.BuildState != 1) {
        info.BuildState = 1;
        ManagerBlock::SetBlockXmlData(info);
    }
    if (isInit != 1) {
        if (SoundManager* sound = soundManager()) {
            sound->SoundOnRoad();
        }
    }
    if (Block* block = OwnBlock()) {
        block->info = info;
    }

    r.circleTime = GlobalKeyValue::GetFloatDataByKey(buildInfo, "CircleTime", 0);
    r.profitSec = GlobalKeyValue::GetBigNumberByKey(buildInfo, "ProfitSec", "Units", 1);
    r.value = BigNumber(r.profitSec.number * double(r.circleTime), r.profitSec.units);

    if (isInit == 1) {
        // Restored runners all start together; slightly different speeds during their first
        // second spread them along the track. The income per second was restored with the
        // player state.
        r.isStart = true;
        if (engine::Animator* track = r.animator(); track && r.circleTime > 0) {
            track->speed = Role::LapSeconds / r.circleTime + 0.1f * float(info.BlockId);
        }
    } else {
        if (CanvasManager* canvas = canvasManager()) {
            canvas->UpdateIncomeSec("+", r.profitSec);
        }
        engine::GameObject* effect = start ? start->GetChild(0) : nullptr;
        if (auto* particles = effect ? effect->GetComponent<engine::Particles>() : nullptr) {
            particles->Play();
        }
        // The tutorial's track step counts the first runner the player sends.
        Guide::RunnerSent(scene());
    }
}

void Build::CallRoleBack() {
    // A runner already walking back has been paid off; pressing again changes nothing.
    if (isReturn) {
        return;
    }
    SaveAction action;
    engine::Vector3 p = transform().position();
    p.y += y_Offset;
    transform().SetPosition(p);
    isReturn = true;
    Role* r = RoleOf(role);
    if (r) {
        if (CanvasManager* canvas = canvasManager()) {
            canvas->UpdateIncomeSec("-", r->profitSec);
        }
    }
    info.BuildState = 0;
    ManagerBlock::SetBlockXmlData(info);
    if (Block* block = OwnBlock()) {
        block->info = info;
    }
    if (r) {
        r->StopOnTrack();
    }
}

engine::Sequence Build::TagAsIdleAfterFixedStep() {
    co_await engine::NextFixedStep();
    gameObject().SetTag("Build");
}

void Build::cancleAppoint() {
    CallRoleBack();
    gameObject().SetTag("Build");
}

void Build::destroyImmediately() {
    engine::GameObject* runner = role.Get();
    Role* r = RoleOf(role);
    // Only a runner that has set itself up was counted on the track.
    if (r && r->counted()) {
        Role::SetPathSlot(planeGameManager(), DataManager::roleNum - 1, false);
        DataManager::roleNum -= 1;
        Role::ShowCapacityLabel(canvasManager());
    }
    hasRole = false;
    isReturn = false;
    returnStarted_ = false;
    ChangeShared();
    if (runner) {
        scene().Destroy(runner);
    }
    role.Reset();
}

void Build::Update(float dt) {
    if (!isReturn) {
        return;
    }
    engine::GameObject* runner = role.Get();
    Block* block = OwnBlock();
    if (!runner || !block) {
        return;
    }
    if (!returnStarted_) {
        returnStarted_ = true;
        runner->transform().SetParent(&block->transform(), true);
        if (auto* box = runner->GetComponent<engine::BoxCollider>()) {
            box->SetTrigger(false);
        }
    }
    engine::Vector3 at = engine::Vector3::MoveTowards(runner->transform().localPosition(),
                                                      localPosition, ReturnSpeed * dt);
    runner->transform().SetLocalPosition(at);
    runner->transform().SetLocalRotation(engine::Quaternion::Identity());
    if (at == localPosition) {
        destroyImmediately();
    }
}
