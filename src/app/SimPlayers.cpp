#include "app/SimPlayers.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "ads/AdsManagerScript.h"
#include "board/Block.h"
#include "board/BlocksManager.h"
#include "board/Box.h"
#include "board/Build.h"
#include "board/Guide.h"
#include "board/Role.h"
#include "core/GlobalKeyValue.h"
#include "game/DataManager.h"
#include "game/PlaneGameManager.h"
#include "platform/desktop/EscapeKey.h"
#include "platform/engine/Animator.h"
#include "platform/engine/BoxCollider.h"
#include "platform/engine/Button.h"
#include "platform/engine/EventSystem.h"
#include "platform/engine/Scene.h"
#include "platform/headless/HeadlessDriver.h"
#include "scene/script/BoardPointer.h"
#include "scene/script/BoxPointer.h"
#include "ui/CanvasManager.h"
#include "ui/DialView.h"

namespace {

/// Frames a drag takes between the press and the release, and the most it waits afterwards
/// for the board to settle (as the headless script's drag).
constexpr int DragFrames = 6;
constexpr int SettleFrames = 60;
/// Actions at one look at most: a look that keeps finding work is cut off here.
constexpr int ActionsPerLook = 24;

constexpr double Day = 24 * 3600.0;

bool Active(engine::GameObject* object) {
    return object && object->activeInHierarchy();
}

}  // namespace

PlayerHands::PlayerHands(platform::HeadlessDriver& driver) : driver_(driver) {}

engine::GameObject* PlayerHands::Kept(engine::Handle<engine::GameObject>& kept, const char* path) {
    if (!kept) {
        kept = driver_.scene().Find(path);
    }
    return kept.Get();
}

SeenGame PlayerHands::Look() {
    engine::Scene& scene = driver_.scene();
    SeenGame seen;
    if (!board_) {
        board_ = scene.FindObjectOfType<BlocksManager>();
    }
    if (BlocksManager* board = board_.Get()) {
        seen.blocks.reserve(board->Blocks.size());
        for (int i = 0; i < int(board->Blocks.size()); ++i) {
            Block* block = board->BlockAt(i);
            if (!block) {
                continue;
            }
            SeenBlock b;
            b.index = i;
            b.level = block->info.BuildLv;
            b.running = block->info.BuildState == 1;
            for (const auto& child : block->gameObject().children()) {
                if (auto* gift = child->GetComponent<Box>(); gift && !child->IsDestroyQueued()) {
                    b.box = true;
                    b.boxOpening = gift->isOpening();
                }
            }
            seen.blocks.push_back(b);
        }
    }
    seen.runners = DataManager::roleNum;
    seen.runnerPlaces = DataManager::roleMaxNum;
    if (!hud_) {
        hud_ = scene.FindObjectOfType<CanvasManager>();
    }
    if (CanvasManager* hud = hud_.Get()) {
        BigNumber& coins = DataManager::coins;
        seen.canAffordQuickBuy = hud->showBuildModel && coins.IsBiggerThan(hud->showPriceBigNumber);
        BigNumber several = hud->showPriceBigNumber;
        several.number *= 3;
        seen.canAffordQuickBuys = seen.canAffordQuickBuy && coins.IsBiggerThan(several);
        seen.quickBuyLevel = hud->showBuildModel ? hud->showBuildModel->BuildLv : 0;
        seen.offlineWindowOpen = Active(hud->OfflineWindow.Get());
    }
    if (engine::GameObject* balloon = Kept(balloon_, "Ballon")) {
        auto* animator = balloon->GetComponent<engine::Animator>();
        seen.balloonFlying = animator && animator->GetBool("isShow");
    }
    seen.balloonPageOpen = Active(Kept(balloonPage_, "Canvas/CommonAdWindow"));
    seen.speedButtonShown = Active(Kept(speedButton_, "Canvas/SpeedBtn"));
    seen.spinShown = Active(Kept(spin_, "Canvas/Spin"));
    seen.questsMarked = Active(Kept(questsMark_, "Canvas/QuestsBtn/QuestsNew"));
    if (engine::GameObject* wheel = Kept(wheel_, "Canvas/DialView"); Active(wheel)) {
        seen.wheelOpen = true;
        seen.wheelAdSpin = Active(Kept(wheelAdSpin_, "Canvas/DialView/Panel/AdsBtn"));
        const auto* view = wheel->GetComponent<DialView>();
        seen.wheelTurning = view && !view->isRotate;
    }
    // The runners draw their speed trail exactly while the speed boost runs.
    seen.speedTrails = seen.runners > 0 && PlaneGameManager::isSpeedUp;
    seen.videoShowing = AdsManagerScript::IsShowing();
    if (const Guide* guide = Guide::Running(scene)) {
        seen.tutorial = true;
        seen.guidePanel = guide->ShownPanel();
    }
    return seen;
}

bool PlayerHands::Tap(const std::string& path) {
    engine::Scene& scene = driver_.scene();
    engine::GameObject* object = scene.Find(path);
    if (!Active(object)) {
        return false;
    }
    if (!object->GetComponent<engine::Button>() && object->GetComponent<engine::BoxCollider>()) {
        const engine::Vector2 at = driver_.ScreenOf(object->transform().position());
        if (scene.eventSystem().RaycastUi(at)) {
            return false;
        }
        driver_.Tap(at);
        return true;
    }
    try {
        driver_.TapButton(path);
    } catch (const std::runtime_error&) {
        // Covered or switched off: the player sees it cannot be tapped now.
        return false;
    }
    return true;
}

bool PlayerHands::Drag(int from, const std::string& to) {
    engine::Scene& scene = driver_.scene();
    auto press = board_pointer::UnitScreenPoint(scene, from);
    Build* unit = board_pointer::UnitOnBlock(scene, from);
    auto target = board_pointer::TargetPoint(scene, to);
    if (!press || !unit || !target) {
        return false;
    }
    auto drop =
        board_pointer::DropScreenPoint(scene, unit->transform().position(), *press, *target);
    if (!drop) {
        return false;
    }
    driver_.Drag(*press, *drop, DragFrames);
    std::vector<Build*> units;
    for (int frame = 0; frame < SettleFrames; ++frame) {
        units.clear();
        scene.FindObjectsOfType(units);
        const bool busy = std::any_of(units.begin(), units.end(), [](const Build* u) {
            return u->isOnMove || u->isMerging || u->gameObject().IsDestroyQueued();
        });
        if (!busy) {
            break;
        }
        driver_.Frames(1);
    }
    return true;
}

bool PlayerHands::Sell(int from) {
    BlocksManager* board = board_.Get();
    Block* block = board ? board->BlockAt(from) : nullptr;
    const int level = block ? block->info.BuildLv : 0;
    if (level <= 0 || !Drag(from, "trash") || block->info.BuildLv != 0) {
        return false;
    }
    // The bin pays the level's base price; counted from the table so that the laps paid
    // during the drag stay out of it.
    const ConfigRow row =
        GlobalKeyValue::GetXmlDataByKey("BuildInfo", "Build" + std::to_string(level));
    ++count_.sold;
    count_.soldCoins += BigNumber(GlobalKeyValue::GetDoubleDataByKey(row, "Price", 0),
                                  GlobalKeyValue::GetIntDataByKey(row, "PriceUnit", 1))
                            .ToDouble();
    return true;
}

bool PlayerHands::QuickBuy() {
    if (!Tap("Canvas/ShowBuild")) {
        return false;
    }
    ++count_.quickBuys;
    return true;
}

bool PlayerHands::TapBlock(int block) {
    engine::Scene& scene = driver_.scene();
    auto at = board_pointer::UnitScreenPoint(scene, block);
    if (!at) {
        at = box_pointer::BoxScreenPoint(scene, block);
    }
    if (!at) {
        return false;
    }
    driver_.Tap(*at);
    return true;
}

int PlayerHands::TapEach(const std::string& list, const std::string& button) {
    engine::GameObject* parent = driver_.scene().Find(list);
    if (!Active(parent)) {
        return 0;
    }
    std::vector<std::string> paths;
    for (const auto& entry : parent->children()) {
        if (engine::GameObject* b = entry->FindChild(button); Active(b)) {
            paths.push_back(list + "/" + entry->name() + "/" + button);
        }
    }
    int tapped = 0;
    for (const std::string& path : paths) {
        tapped += Tap(path);
        driver_.Frames(1);
    }
    return tapped;
}

void PlayerHands::Wait(float seconds) {
    driver_.WaitSeconds(seconds);
}

bool PlayerHands::CloseTopWindow() {
    const bool closed = platform::CloseTopmostWindow(driver_.scene(), scratch_);
    if (closed) {
        driver_.Frames(1);
    }
    return closed;
}

int PlayerModel::Play(PlayerHands& hands) {
    int videos = 0;
    for (int action = 0; action < ActionsPerLook; ++action) {
        const SeenGame seen = hands.Look();
        if (seen.videoShowing) {
            // The video plays to its end; the player waits for the game to come back.
            return videos;
        }
        // The coach speaks first: a tap on the bubble goes on to the next step.
        if (seen.guidePanel >= 0 &&
            hands.Tap("Canvas/GuideLayer/Npc" + std::to_string(seen.guidePanel) + "/Message")) {
            hands.Wait(1.0f);
            continue;
        }
        // What is in front first: the offline window and the balloon's page offer a video.
        if (seen.offlineWindowOpen) {
            const bool video = TakesVideo() && hands.Tap("Canvas/OfflineWindow/Panel/AdBtn");
            videos += video;
            if (!video && !hands.Tap("Canvas/OfflineWindow/Panel/Close")) {
                hands.CloseTopWindow();
            }
            continue;
        }
        if (seen.balloonPageOpen) {
            const bool video = TakesVideo() && hands.Tap("Canvas/CommonAdWindow/Panel/AdBtn");
            videos += video;
            if (!video && !hands.Tap("Canvas/CommonAdWindow/Panel/Close")) {
                hands.CloseTopWindow();
            }
            continue;
        }
        // The speed-up window was opened for its video; whatever came of it, back to the board.
        // The wheel: spin with a video while spins are left, wait while it turns, then close.
        if (seen.wheelOpen) {
            if (seen.wheelTurning) {
                hands.Wait(1.0f);
                continue;
            }
            if (seen.wheelAdSpin && TakesVideo() && hands.Tap("Canvas/DialView/Panel/AdsBtn")) {
                ++videos;
                continue;
            }
            hands.CloseTopWindow();
            continue;
        }
        // Any other window (a level-up, a reward, a warning) is closed to get back to the board.
        if (hands.CloseTopWindow()) {
            continue;
        }
        if (seen.balloonFlying && hands.Tap("Ballon")) {
            continue;
        }
        // A done task marks the quest button: claim everything that is ready.
        // The mark can stand for a task the window does not list (it lists the first nine):
        // a visit that found nothing to claim lets it be until the next visit or hour.
        if (seen.questsMarked && !questsEmpty_ && hands.Tap("Canvas/QuestsBtn/Open")) {
            hands.Wait(0.5f);
            questsEmpty_ = hands.TapEach("Canvas/QuestsView/Panel/List/Content", "ClaimBtn") == 0;
            hands.CloseTopWindow();
            continue;
        }
        // Now and then a look at the wheel's ad spins.
        if (seen.spinShown && ++looksSinceWheel_ >= WheelEveryLooks) {
            looksSinceWheel_ = 0;
            questsEmpty_ = false;
            if (hands.Tap("Canvas/Spin")) {
                continue;
            }
        }
        // Runners without their speed trail: a video buys the next minutes of speed.
        if (seen.speedButtonShown && !seen.speedTrails && seen.runners > 0 && !speedDeclined_ &&
            hands.Tap("Canvas/SpeedBtn")) {
            const bool video = TakesVideo() && hands.Tap("Canvas/SpeedUpWindow/Panel/FreeBtn");
            videos += video;
            // A player who lets this one go looks again after the next absence.
            speedDeclined_ = !video;
            if (!video) {
                hands.CloseTopWindow();
            }
            continue;
        }
        bool acted = false;
        for (const SeenBlock& b : seen.blocks) {
            if (b.box && !b.boxOpening) {
                acted = hands.TapBlock(b.index) || acted;
            }
        }
        if (acted) {
            continue;
        }

        // Merge: an idle dog onto another of its level (which may be out running).
        std::map<int, std::vector<const SeenBlock*>> byLevel;
        for (const SeenBlock& b : seen.blocks) {
            if (b.level > 0 && !b.box) {
                byLevel[b.level].push_back(&b);
            }
        }
        for (auto& [level, dogs] : byLevel) {
            // Two dogs of the top level make nothing: leave them running.
            if (dogs.size() < 2 || level >= Build::maxLevel) {
                continue;
            }
            auto idle = std::find_if(dogs.begin(), dogs.end(),
                                     [](const SeenBlock* b) { return !b->running; });
            if (idle == dogs.end()) {
                // Both out running: call one back to merge it at the next step.
                acted = hands.TapBlock(dogs.front()->index);
            } else {
                const SeenBlock* other = *idle == dogs[0] ? dogs[1] : dogs[0];
                // Onto an idle dog where there is one, so the pair never waits on a runner.
                for (const SeenBlock* d : dogs) {
                    if (d != *idle && !d->running) {
                        other = d;
                    }
                }
                acted = hands.Drag((*idle)->index, std::to_string(other->index));
            }
            if (acted) {
                break;
            }
        }
        if (acted) {
            continue;
        }

        // The track: the best idle dogs run; a better idle dog replaces the weakest runner.
        const SeenBlock* bestIdle = nullptr;
        const SeenBlock* weakestRunner = nullptr;
        int freeBlocks = 0;
        const SeenBlock* lowestIdle = nullptr;
        for (const SeenBlock& b : seen.blocks) {
            freeBlocks += b.Empty();
            if (b.IdleDog()) {
                if (!bestIdle || b.level > bestIdle->level) {
                    bestIdle = &b;
                }
                if (!lowestIdle || b.level < lowestIdle->level) {
                    lowestIdle = &b;
                }
            }
            if (b.running && (!weakestRunner || b.level < weakestRunner->level)) {
                weakestRunner = &b;
            }
        }
        if (bestIdle && seen.runners < seen.runnerPlaces && hands.Drag(bestIdle->index, "start")) {
            continue;
        }
        if (bestIdle && weakestRunner && seen.runners >= seen.runnerPlaces &&
            bestIdle->level > weakestRunner->level && hands.TapBlock(weakestRunner->index)) {
            continue;
        }
        // Even a player who never buys follows the coach's hand to the quick-buy button.
        if (!Buys() && !seen.tutorial) {
            // Without buying, a full board without a pair only moves on when a dog makes room
            // for the next gift box: the lowest one, but a puppy stays to pair with the box.
            const SeenBlock* sold = nullptr;
            for (const SeenBlock& b : seen.blocks) {
                if (b.IdleDog() && b.level > 1 && (!sold || b.level < sold->level)) {
                    sold = &b;
                }
            }
            if (!sold) {
                sold = lowestIdle;
            }
            if (freeBlocks == 0 && sold && hands.Sell(sold->index)) {
                continue;
            }
            break;
        }
        if (seen.canAffordQuickBuy) {
            if (freeBlocks > 0 && hands.QuickBuy()) {
                continue;
            }
            // A full board without a pair: the lowest idle dog makes room for a better one, or,
            // with coins for several buys, for a pair of the offered level that merges upwards.
            if (freeBlocks == 0 && lowestIdle &&
                (lowestIdle->level < seen.quickBuyLevel ||
                 (seen.canAffordQuickBuys && lowestIdle->level <= seen.quickBuyLevel + 2)) &&
                hands.Sell(lowestIdle->index)) {
                continue;
            }
        }
        break;
    }
    return videos;
}

std::vector<Visit> SpreadSessions(int count, double length) {
    std::vector<Visit> sessions;
    const double gap = count > 1 ? (PlayerModel::Awake - length) / (count - 1) : 0;
    for (int i = 0; i < count; ++i) {
        sessions.push_back({i * gap, length});
    }
    return sessions;
}

std::vector<Visit> IdlePlayer::Sessions() const {
    std::vector<Visit> sessions;
    for (double start = 0; start < Awake; start += 4 * 3600.0) {
        sessions.push_back({start, 180});
    }
    return sessions;
}

Visit PlayerModel::NextVisit(double now) const {
    const std::vector<Visit> sessions = Sessions();
    const double day = std::floor(now / Day) * Day;
    for (int d = 0; d < 2; ++d) {
        for (const Visit& session : sessions) {
            const Visit visit{day + d * Day + session.start, session.length};
            if (now < visit.start + visit.length) {
                return visit;
            }
        }
    }
    return {day + 2 * Day, 0};
}

const std::vector<std::string>& PlayerModelNames() {
    static const std::vector<std::string> names = {"dedicated", "regular", "casual",
                                                   "idle",      "nonstop", "nobuy"};
    return names;
}

std::unique_ptr<PlayerModel> MakePlayerModel(const std::string& name) {
    if (name == "dedicated") {
        return std::make_unique<DedicatedPlayer>();
    }
    if (name == "regular") {
        return std::make_unique<RegularPlayer>();
    }
    if (name == "casual") {
        return std::make_unique<CasualPlayer>();
    }
    if (name == "idle") {
        return std::make_unique<IdlePlayer>();
    }
    if (name == "nonstop") {
        return std::make_unique<NonstopPlayer>();
    }
    if (name == "nobuy") {
        return std::make_unique<NoBuyPlayer>();
    }
    return nullptr;
}
