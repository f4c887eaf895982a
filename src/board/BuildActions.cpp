// What a unit does with the pointer and with what it touches when it is set down: pick-up and
// drag, release, and the board actions merge, move, swap and sell.
#include <string>

#include "board/Block.h"
#include "board/BlocksManager.h"
#include "board/Build.h"
#include "core/GlobalKeyValue.h"
#include "core/ManagerBlock.h"
#include "core/SaveAction.h"
#include "game/DailyTasks.h"
#include "game/DataManager.h"
#include "game/ManagerUserInfo.h"
#include "game/PlaneGameManager.h"
#include "platform/engine/Animator.h"
#include "platform/engine/BoxCollider.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Input.h"
#include "platform/engine/Scene.h"
#include "services/SoundManager.h"
#include "ui/BuildingUnlockVIew.h"
#include "ui/CanvasManager.h"

namespace {

/// Every unit faces the same way on its block.
const engine::Vector3 UnitEuler{0, 90, 0};
/// Where the experience pop-up of a merge appears above the target block, and its size.
const engine::Vector3 ExpEffectPlace{0, 9, 0};
const engine::Vector3 ExpEffectScale{0.5f, 0.5f, 0.5f};

void EmptyRecord(ModelBlock& record) {
    record.BuildLv = 0;
    record.BuildId = "0";
}

void SetButtonShown(const engine::Handle<engine::Button>& button) {
    if (engine::Button* b = button.Get()) {
        b->gameObject().SetActive(true);
    }
}

}  // namespace

void Build::OnPointerDown() {
    StartSequence(PressSequence());
}

void Build::OnPointerUp() {
    StartSequence(ReleaseSequence());
}

engine::Sequence Build::PressSequence() {
    if (PlaneGameManager* loop = planeGameManager()) {
        loop->StopGuideAnimation();
    }
    isOnMove = true;
    isCanChangePosition = true;
    CanvasManager* canvas = canvasManager();
    if (canvas && canvas->isUILayer) {
        co_return;
    }
    if (hasRole) {
        CallRoleBack();
        StartSequence(TagAsIdleAfterFixedStep());
        co_return;
    }
    if (auto* pickUp = GetComponent<engine::Animation>()) {
        pickUp->Play();
    }
    CompoundCheck();
    if (auto* body = GetComponent<engine::Rigidbody>()) {
        body->WakeUp();
    }
    engine::Camera* camera = scene().MainCamera();
    if (!camera) {
        co_return;
    }
    engine::Vector3 here = transform().position();
    m_TargetScreenVec = camera->WorldToScreenPoint(here);
    heldPlaneY_ = here.y;
    m_Offset = here - HeldPointUnder(*camera, engine::Input::pointerPosition);
    held_ = true;
}

void Build::FixedUpdate() {
    if (!held_ || !engine::Input::GetPrimaryButton()) {
        return;
    }
    engine::Camera* camera = scene().MainCamera();
    if (!camera) {
        return;
    }
    engine::Vector3 p = HeldPointUnder(*camera, engine::Input::pointerPosition) + m_Offset;
    // The held unit floats above the ground plane under the pointer.
    transform().SetPosition({p.x, y_Offset, p.z});
}

engine::Vector3 Build::HeldPointUnder(const engine::Camera& camera, engine::Vector2 pointer) const {
    // The board is seen from an angle, so a point at the press depth drifts from the ground
    // under the finger as the pointer moves (by the square of the sine of the camera's tilt):
    // the held unit follows the point of the unit's own height plane under the pointer instead,
    // which keeps it under the finger. Level with the plane, the press depth is all there is.
    if (auto onPlane = camera.ScreenPointOnPlaneY(pointer, heldPlaneY_)) {
        return *onPlane;
    }
    return camera.ScreenToWorldPoint({pointer.x, pointer.y, m_TargetScreenVec.z});
}

engine::Sequence Build::ReleaseSequence() {
    held_ = false;
    if (PlaneGameManager* loop = planeGameManager()) {
        loop->StopGuideAnimation();
    }
    CanvasManager* canvas = canvasManager();
    if (!hasRole && !(canvas && canvas->isUILayer)) {
        CompoundCheckDismiss();
        // Setting the unit down makes it touch what lies under it; the contacts decide the rest.
        engine::Vector3 p = transform().position();
        p.y -= y_Offset;
        transform().SetPosition(p);
    }
    co_await engine::NextFrame();
    transform().SetLocalPosition(m_Origin);
    if (auto* pickUp = GetComponent<engine::Animation>()) {
        pickUp->Stop();
    }
    isOnMove = false;
    // The body rests again until the next pick-up.
    if (auto* body = GetComponent<engine::Rigidbody>()) {
        body->Sleep();
    }
}

void Build::OnTriggerEnter(engine::BoxCollider& other) {
    // A unit that is merging or being sold is gone at the end of the frame.
    if (isMerging || gameObject().IsDestroyQueued()) {
        return;
    }
    engine::GameObject& touched = other.gameObject();
    Build* unit = touched.GetComponent<Build>();
    if (unit && touched.tag() == gameObject().tag() && unit->level == level) {
        StartSequence(Merge(engine::Handle<Build>(unit)));
    } else if (touched.CompareTag("Start")) {
        CreateRoleOnCycle(&touched, 0);
    } else if (touched.CompareTag("Trash")) {
        Sell2Destroy();
    } else if (unit && touched.CompareTag("Object") && gameObject().CompareTag("Build") &&
               unit->level == level) {
        StartSequence(Merge(engine::Handle<Build>(unit)));
    } else if (touched.CompareTag("Block") || touched.tag().find("Build") != std::string::npos) {
        ChangeLocation(touched);
    }
}

void Build::CompoundCheck() {
    BlocksManager* board = blocksManager();
    if (!board) {
        return;
    }
    for (int i = 0; i < int(board->Blocks.size()); ++i) {
        std::optional<ModelBlock> record = ManagerBlock::GetBlockXmlDataById(i);
        // A gift box keeps the level of the unit inside in its record, so boxes light too.
        if (record && record->BlockId != info.BlockId && record->BuildLv == level) {
            if (Block* block = board->BlockAt(i)) {
                block->Light();
            }
        }
    }
}

void Build::CompoundCheckDismiss() {
    BlocksManager* board = blocksManager();
    if (!board) {
        return;
    }
    for (int i = 0; i < int(board->Blocks.size()); ++i) {
        Block* block = board->BlockAt(i);
        engine::GameObject* frame = block ? block->lightFrame.Get() : nullptr;
        if (frame && frame->activeSelf()) {
            block->Dim();
        }
    }
}

engine::Sequence Build::Merge(engine::Handle<Build> other) {
    Build* b = other.Get();
    if (!b || isMerging || b->isMerging) {
        co_return;
    }
    // Only the unit being dragged completes a merge: its body is awake and it is moving.
    auto* body = GetComponent<engine::Rigidbody>();
    if (!body || body->IsSleeping() || level >= maxLevel || !isOnMove) {
        co_return;
    }
    Block* target = b->OwnBlock();
    Block* source = OwnBlock();
    if (!target || !source) {
        co_return;
    }
    {
        // Both blocks, the new highest level and the experience are saved as one.
        SaveAction action;
        isMerging = true;
        b->isMerging = true;
        b->transform().SetLocalPosition(b->m_Origin);
        if (auto* box = b->GetComponent<engine::BoxCollider>()) {
            box->SetTrigger(false);
        }

        const int next = level + 1;
        CanvasManager* canvas = canvasManager();
        const bool newLevel = next > DataManager::getMaxBuildLv;
        if (newLevel) {
            UnlockLevel(next, canvas);
        }
        ShowMergeEffect(*target);
        // The day's merge task counts this merge (once dogs above level 7 exist).
        DailyTasks::UpdateDailyTask("1900", canvas);
        PutNextLevel(*b, *source, *target, next);
        scene().Destroy(b->gameObject());
        scene().Destroy(gameObject());
        AfterMerge(newLevel, canvas);
    }
    co_await engine::NextFrame();
}

void Build::UnlockLevel(int next, CanvasManager* canvas) {
    DataManager::getMaxBuildLv = next;
    DataManager::InitBuildInfo();
    if (canvas) {
        canvas->InitCanvas();
        if (engine::GameObject* unlock = canvas->buildingUnlock.Get()) {
            unlock->SetActive(true);
            if (auto* view = unlock->GetComponent<BuildingUnlockVIew>()) {
                view->InitView(DataManager::getMaxBuildLv);
            }
        }
    }
    if (DataManager::getMaxBuildLv >= DataManager::catLvMin &&
        DataManager::getMaxBuildLv <= DataManager::catLvMax && DataManager::attributionEvent) {
        DataManager::attributionEvent("doglevel_" + std::to_string(DataManager::getMaxBuildLv),
                                      "1");
    }
}

void Build::ShowMergeEffect(Block& target) {
    BlocksManager* board = blocksManager();
    if (!board) {
        return;
    }
    if (engine::GameObject* effect = board->expEffect.Get()) {
        effect->transform().SetParent(&target.transform(), false);
        effect->transform().SetLocalPosition(ExpEffectPlace);
        effect->transform().SetLocalScale(ExpEffectScale);
        board->ShowExpEffect();
    }
}

void Build::PutNextLevel(Build& other, Block& source, Block& target, int next) {
    engine::GameObject& made =
        scene().Instantiate("Prefabs/BUILD/Build" + std::to_string(next), &target.gameObject());
    made.transform().SetLocalPosition(localPosition);
    made.transform().SetLocalScale(BlocksManager::BUILDSCALE);
    made.transform().SetLocalEulerAngles(UnitEuler);

    EmptyRecord(info);
    ManagerBlock::SetBlockXmlData(info);
    source.info = info;

    // A working unit on either side loses its runner and its income at once.
    if (hasRole) {
        cancleAppoint();
        destroyImmediately();
    }
    if (other.hasRole) {
        other.cancleAppoint();
        other.destroyImmediately();
    }

    ModelBlock record = other.info;
    record.BuildLv = next;
    record.BuildState = 0;
    if (Build* unit = made.GetComponent<Build>()) {
        unit->info = record;
    }
    ManagerBlock::SetBlockXmlData(record);
    target.info = record;
}

void Build::AfterMerge(bool newLevel, CanvasManager* canvas) {
    if (SoundManager* sound = soundManager()) {
        sound->SoundMerge(newLevel ? 1 : 0);
    }
    if (PlaneGameManager* loop = planeGameManager()) {
        loop->RefreshLevelData(exp, newLevel);
    }
    ManagerUserInfo::SetDataByKey("GetMaxBuildLv", DataManager::getMaxBuildLv);
    if (DataManager::getMaxBuildLv == 3 && canvas) {
        SetButtonShown(canvas->speedBtn);
        SetButtonShown(canvas->shopBtn);
    }
    CompoundCheckDismiss();
}

void Build::ChangeLocation(engine::GameObject& other) {
    ChangeShared();
    Block* here = OwnBlock();
    BlocksManager* board = blocksManager();
    // Only a unit being set down changes place. A unit's box reaches a little over the gap to
    // the next row, so a resting unit, or one set down beside a block, may touch a neighbour.
    if (!here || !board || !isOnMove) {
        return;
    }
    Block* free = other.CompareTag("Block") ? other.GetComponent<Block>() : nullptr;
    if (free && free->IsFree() && IsOver(*free)) {
        SaveAction action;
        ModelBlock targetRecord = free->info;
        targetRecord.BuildLv = info.BuildLv;
        targetRecord.BuildId = info.BuildId;
        ModelBlock oldRecord = info;
        EmptyRecord(oldRecord);
        info = targetRecord;
        transform().SetParent(&free->transform(), false);
        transform().SetLocalPosition(localPosition);
        m_Origin = localPosition;
        m_OriginPosition = transform().position();
        ManagerBlock::SetBlockXmlData(oldRecord);
        ManagerBlock::SetBlockXmlData(targetRecord);
        here->info = oldRecord;
        free->info = targetRecord;
        if (SoundManager* sound = soundManager()) {
            sound->SoundLocationSwitch();
        }
        return;
    }

    Build* unit = other.GetComponent<Build>();
    // Only two idle units of different levels swap; a working unit never takes part, on
    // either side of the contact.
    if (!unit || !isCanChangePosition || unit->info.BuildState != 0 || info.BuildState != 0 ||
        unit->level == level) {
        return;
    }
    SaveAction action;
    unit->isCanChangePosition = false;
    std::swap(info.BlockId, unit->info.BlockId);
    Block* mine = board->BlockAt(info.BlockId);
    Block* theirs = board->BlockAt(unit->info.BlockId);
    if (!mine || !theirs) {
        std::swap(info.BlockId, unit->info.BlockId);
        return;
    }
    for (auto [u, block] : {std::pair{this, mine}, std::pair{unit, theirs}}) {
        u->transform().SetParent(&block->transform(), false);
        u->transform().SetLocalPosition(u->localPosition);
        u->m_Origin = u->localPosition;
        u->m_OriginPosition = u->transform().position();
        ManagerBlock::SetBlockXmlData(u->info);
        block->info = u->info;
    }
    if (SoundManager* sound = soundManager()) {
        sound->SoundLocationSwitch();
    }
}

bool Build::IsOver(const Block& block) const {
    auto* box = block.GetComponent<engine::BoxCollider>();
    if (!box) {
        return false;
    }
    engine::Vector3 min, max;
    box->WorldBounds(min, max);
    engine::Vector3 p = transform().position();
    return p.x >= min.x && p.x <= max.x && p.z >= min.z && p.z <= max.z;
}

void Build::Sell2Destroy() {
    BigNumber price = GlobalKeyValue::GetBigNumberByKey(buildInfo, "Price", "PriceUnit", 1);
    CanvasManager* canvas = canvasManager();
    const int blockId = info.BlockId;
    {
        SaveAction action;
        if (canvas) {
            canvas->UpdateCoin("+", price);
        }
        EmptyRecord(info);
        ManagerBlock::SetBlockXmlData(info);
        if (Block* block = OwnBlock()) {
            block->info = info;
        }
    }
    scene().Destroy(gameObject());
    if (canvas) {
        canvas->TrashSmokeEffectShow();
        // Even the best dog goes at a touch of the bin; the notice lets a slip be taken back.
        canvas->ShowSaleNotice(blockId, level, price);
    }
}
