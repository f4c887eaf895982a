#include <algorithm>
#include <ctime>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include "ads/DiamondStoreView.h"
#include "app/AdStandIns.h"
#include "app/AppOptions.h"
#include "app/CommonServices.h"
#include "app/HeadlessSetup.h"
#include "app/HostFrame.h"
#include "board/Build.h"
#include "core/GlobalKeyValue.h"
#include "game/PlaneGameManager.h"
#include "platform/desktop/DesktopGameServices.h"
#include "platform/desktop/EscapeKey.h"
#include "platform/engine/BoxCollider.h"
#include "platform/engine/Button.h"
#include "platform/engine/EventSystem.h"
#include "platform/engine/Input.h"
#include "platform/engine/Scene.h"
#include "platform/headless/FakeServices.h"
#include "platform/headless/HeadlessDriver.h"
#include "platform/headless/VirtualClock.h"
#include "platform/services/ISettingsStore.h"
#include "platform/services/MainThreadQueue.h"
#include "platform/services/Services.h"
#include "scene/GameScenes.h"
#include "scene/MainScene.h"
#include "scene/build/QuitBuilder.h"
#include "scene/dump/StateDump.h"
#include "scene/script/BoardPointer.h"
#include "scene/script/BoxPointer.h"
#include "scene/script/ClockStart.h"
#include "scene/script/HeadlessScript.h"
#include "services/SaveCode.h"
#include "services/TrakkoMgr.h"
#include "ui/ExchangeView.h"

namespace {

/// A script line that parsed but cannot run (yet, or against this scene).
constexpr int ScriptFailure = 2;
/// Frames the launcher may take before the main scene stands.
constexpr int LauncherFrames = 10;
/// Frames a scripted drag takes between the press and the release.
constexpr int DragFrames = 6;
/// The most frames a drag waits after the release for the board to settle.
constexpr int SettleFrames = 60;

void Dump(engine::Scene& scene) {
    std::cout << DumpMainScene(scene).dump() << '\n' << std::flush;
}

script::ScriptError LineError(const script::Line& line, const std::string& what) {
    return script::ScriptError("line " + std::to_string(line.number) + ": " + what);
}

/// Where a press reaches the unit on a block; throws naming the line when there is none.
engine::Vector2 UnitPoint(const script::Line& line, platform::HeadlessDriver& driver, int block) {
    auto at = board_pointer::UnitScreenPoint(driver.scene(), block);
    // A gift box on the block is pressed where a unit would be.
    if (!at) {
        at = box_pointer::BoxScreenPoint(driver.scene(), block);
    }
    if (!at) {
        throw LineError(line, "no unit or gift box to press on block " + std::to_string(block));
    }
    return *at;
}

/// Presses the unit of block FROM, carries it to the target in a few frames and lets go.
void DragUnit(const script::Line& line, const script::Drag& drag,
              platform::HeadlessDriver& driver) {
    int from = 0;
    if (!ParseInt(drag.from, from)) {
        throw LineError(line, "drag starts at a block index, not \"" + drag.from + "\"");
    }
    engine::Vector2 press = UnitPoint(line, driver, from);
    Build* unit = board_pointer::UnitOnBlock(driver.scene(), from);
    // A gift box is pressed where a unit would be, but it stays on its block.
    if (!unit) {
        throw LineError(line, "a gift box stands on block " + std::to_string(from) +
                                  "; boxes open with press and release, they cannot be dragged");
    }
    auto target = board_pointer::TargetPoint(driver.scene(), drag.to);
    if (!target) {
        throw LineError(line, "no drop target \"" + drag.to + "\"");
    }
    auto drop = board_pointer::DropScreenPoint(driver.scene(), unit->transform().position(), press,
                                               *target);
    if (!drop) {
        throw LineError(line, "the scene has no camera");
    }
    driver.Drag(press, *drop, DragFrames);
    // The line is done when what the drop started has played out: the unit is set down and
    // back in its place, a merge has made its new unit, a sold unit is gone. Only then can the
    // next line pick up a unit.
    std::vector<Build*> units;
    for (int frame = 0; frame < SettleFrames; ++frame) {
        units.clear();
        driver.scene().FindObjectsOfType(units);
        const bool busy = std::any_of(units.begin(), units.end(), [](const Build* u) {
            return u->isOnMove || u->isMerging || u->gameObject().IsDestroyQueued();
        });
        if (!busy) {
            return;
        }
        driver.Frames(1);
    }
}

/// Taps a button by its path, or a world object with a collider (the balloon) where it is
/// seen on screen.
void TapPath(const std::string& path, platform::HeadlessDriver& driver) {
    engine::GameObject* object = driver.scene().Find(path);
    if (object && !object->GetComponent<engine::Button>() &&
        object->GetComponent<engine::BoxCollider>()) {
        const engine::Vector2 at = driver.ScreenOf(object->transform().position());
        if (engine::GameObject* cover = driver.scene().eventSystem().RaycastUi(at)) {
            throw std::runtime_error("\"" + path + "\" is covered by \"" + cover->Path() + "\"");
        }
        driver.Tap(at);
        return;
    }
    driver.TapButton(path);
}

/// `ad complete|skip|fail` ends the video on screen now with that outcome, or decides how the
/// next one ends (at the end of its count-down); it also brings videos back after
/// `ad unavailable`, which leaves both networks without a video until the next `ad` line.
void RunAd(const script::Ad& ad, AdStandIns& ads) {
    if (ad.outcome == "unavailable") {
        ads.SetUnavailable(true);
        return;
    }
    ads.SetUnavailable(false);
    const platform::AdOutcome outcome = ad.outcome == "complete" ? platform::AdOutcome::Completed
                                        : ad.outcome == "skip"   ? platform::AdOutcome::Skipped
                                                                 : platform::AdOutcome::Failed;
    if (!ads.stage->End(outcome)) {
        ads.stage->Decide(outcome);
    }
}

/// The desktop's Escape key: the topmost window's close button, else the quit question (or,
/// in a scene without one, the end of the run).
void PressEscape(platform::HeadlessDriver& driver) {
    static std::vector<engine::UiDrawItem> scratch;
    engine::Scene& scene = driver.scene();
    if (!platform::CloseTopmostWindow(scene, scratch) && !scene_parts::OpenQuitDialog(scene)) {
        scene.RequestQuit();
    }
    driver.Frames(1);
}

/// Ends the purchase dialog in front with the outcome, or decides the next one's.
void DecidePurchase(const script::Purchase& purchase) {
    using platform::PurchaseOutcome;
    auto* fake =
        dynamic_cast<platform::FakePurchases*>(&platform::Services::Get<platform::IPurchases>());
    if (!fake) {
        return;
    }
    fake->Decide(purchase.outcome == "complete" ? PurchaseOutcome::Bought
                 : purchase.outcome == "cancel" ? PurchaseOutcome::Cancelled
                                                : PurchaseOutcome::Failed);
}

/// Runs one parsed line; throws script::ScriptError for a line that cannot run.
void RunLine(const script::Line& line, platform::HeadlessDriver& driver, AdStandIns& ads) {
    std::visit(
        [&](const auto& command) {
            using T = std::decay_t<decltype(command)>;
            if constexpr (std::is_same_v<T, script::Frames>) {
                driver.Frames(command.count);
            } else if constexpr (std::is_same_v<T, script::Wait>) {
                driver.WaitSeconds(command.seconds);
            } else if constexpr (std::is_same_v<T, script::Tap>) {
                try {
                    TapPath(command.path, driver);
                } catch (const std::exception& error) {
                    throw script::ScriptError("line " + std::to_string(line.number) + ": " +
                                              error.what());
                }
            } else if constexpr (std::is_same_v<T, script::Background>) {
                driver.Background(command.seconds);
            } else if constexpr (std::is_same_v<T, script::Dump>) {
                Dump(driver.scene());
            } else if constexpr (std::is_same_v<T, script::Drag>) {
                DragUnit(line, command, driver);
            } else if constexpr (std::is_same_v<T, script::Press>) {
                driver.Press(UnitPoint(line, driver, command.block));
            } else if constexpr (std::is_same_v<T, script::Release>) {
                // The unit is held wherever the pointer took it, maybe under the HUD: there is
                // nothing to aim at, only to let go where the pointer is.
                if (!board_pointer::UnitOnBlock(driver.scene(), command.block) &&
                    !box_pointer::BoxOnBlock(driver.scene(), command.block)) {
                    throw LineError(line, "no unit or gift box to release on block " +
                                              std::to_string(command.block));
                }
                driver.Release(engine::Input::pointerPosition);
            } else if constexpr (std::is_same_v<T, script::Ad>) {
                RunAd(command, ads);
            } else if constexpr (std::is_same_v<T, script::Purchase>) {
                DecidePurchase(command);
            } else if constexpr (std::is_same_v<T, script::OfferwallCredit>) {
                if (auto* fake = dynamic_cast<platform::FakeOfferwall*>(
                        &platform::Services::Get<platform::IOfferwall>())) {
                    fake->balance += command.amount;
                }
            } else if constexpr (std::is_same_v<T, script::Escape>) {
                PressEscape(driver);
            } else if constexpr (std::is_same_v<T, script::Undo>) {
                // The button is only there while the sale can be taken back.
                if (engine::GameObject* undo = driver.scene().Find("Canvas/Warning/UndoBtn");
                    undo && undo->activeInHierarchy()) {
                    driver.TapButton("Canvas/Warning/UndoBtn");
                }
            }
        },
        line.command);
}

int RunScript(std::istream& in, platform::HeadlessDriver& driver, AdStandIns& ads) {
    std::string text;
    script::LineReader reader(in);
    try {
        while (reader.Next(text)) {
            for (const script::Line& line : script::ParseLine(text, reader.number())) {
                RunLine(line, driver, ads);
            }
            if (driver.scene().quitRequested()) {
                // The player chose to quit: the rest of the script is not played.
                return 0;
            }
        }
    } catch (const script::ScriptError& error) {
        std::cerr << "lapdogs: script error: " << error.what() << '\n';
        return ScriptFailure;
    }
    return 0;
}

}  // namespace

void InstallFakeServices(ClockStart start, platform::VirtualClock*& clock) {
    using platform::Services;
    clock = &Services::Set<platform::IClock>(
        std::make_unique<platform::VirtualClock>(start.utcSeconds, start.utcOffsetSeconds));
    // The leaderboard is the desktop's own: the player among this data folder's rivals.
    Services::Set<platform::IGameServices>(std::make_unique<platform::DesktopGameServices>(
        Services::Get<platform::ISettingsStore>(), *clock, "Player"));
    auto& review =
        Services::Set<platform::IStoreReview>(std::make_unique<platform::FakeStoreReview>());
    review.canRequest = false;
    Services::Set<platform::IUrlOpener>(std::make_unique<platform::FakeUrlOpener>());
    Services::Set<platform::IAttribution>(std::make_unique<platform::FakeAttribution>());
    Services::Set<platform::IAudio>(std::make_unique<platform::FakeAudio>());
    Services::Set<platform::IOfferwall>(std::make_unique<platform::FakeOfferwall>());
    Services::Set<platform::IPurchases>(std::make_unique<platform::FakePurchases>());
    Services::Set<platform::IEngagementPlugin>(std::make_unique<platform::FakeEngagementPlugin>());
    Services::Set<platform::IHttp>(std::make_unique<platform::FakeHttp>());
    Services::Set<platform::IDaytimeSocket>(std::make_unique<platform::FakeDaytimeSocket>());
    Services::Set<platform::IMainThreadQueue>(std::make_unique<platform::MainThreadQueue>());
}

namespace {

platform::VirtualClock* FakeServicesFrom(ClockStart start) {
    platform::VirtualClock* clock = nullptr;
    InstallFakeServices(start, clock);
    return clock;
}

/// The ad stand-ins, and the game's process-wide state as a fresh start finds it.
AdStandIns FreshGameState() {
    AdStandIns ads = InstallAdStandIns(true);
    PlaneGameManager::ResetStatics();
    TrakkoMgr::Reset();
    DiamondStoreView::Reset();
    ExchangeView::Reset();
    return ads;
}

engine::Scene& Started(engine::Scene& scene) {
    game_scenes::Start(scene);
    return scene;
}

}  // namespace

HeadlessGame::HeadlessGame(ClockStart start)
    : clock(FakeServicesFrom(start)),
      ads(FreshGameState()),
      driver(Started(scene), clock, HostFrame(scene, &ads, clock)) {
    for (int frame = 0; frame < LauncherFrames && scene.sceneName() != game_scenes::MainScene;
         ++frame) {
        driver.Frames(1);
    }
}

int RunHeadless(const AppOptions& options) {
    ClockStart start;
    try {
        start = options.now.empty() ? ClockStart{std::int64_t(std::time(nullptr)), 0}
                                    : ParseClockStart(options.now);
    } catch (const std::invalid_argument& error) {
        std::cerr << "lapdogs: " << error.what() << '\n';
        return ScriptFailure;
    }
    try {
        const platform::DataFolder data = InstallCoreServices(options);
        // A script speaks of the game itself: it starts once the launcher has made way for it.
        HeadlessGame game(start);
        platform::HeadlessDriver& driver = game.driver;

        if (options.script.empty()) {
            driver.Frames(options.frames);
            Dump(game.scene);
            return QuitSaving(0);
        }
        if (options.script == "-") {
            return QuitSaving(RunScript(std::cin, driver, game.ads));
        }
        std::ifstream file(options.script);
        if (!file) {
            std::cerr << "lapdogs: cannot read the script " << options.script << '\n';
            return ScriptFailure;
        }
        const int result = QuitSaving(RunScript(file, driver, game.ads));
        if (result == 0 && !options.saveCodeOut.empty()) {
            std::ofstream code(options.saveCodeOut, std::ios::trunc);
            code << SaveCode::Encode(SaveCode::Current()) << '\n';
            if (!code.flush()) {
                std::cerr << "lapdogs: cannot write " << options.saveCodeOut << '\n';
                return 1;
            }
        }
        return result;
    } catch (const std::exception& error) {
        std::cerr << "lapdogs: " << error.what() << '\n';
        return 1;
    }
}
