#pragma once

#include <array>
#include <string>

#include "game/NorvaneHelper.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Sequence.h"

class UIGuideNpc;

/// The tutorial layer over the game screen: the coach speaks in six panels, the layer gives the
/// starting coins, points at the quick-buy button, hands over to the board hand for a merge and
/// for the way to the track, and closes itself. Progress lives in the settings keys
/// "NewPlayer" and "NewPlayerStep0" … "NewPlayerStep4", so a finished tutorial never returns and
/// a broken-off one starts again at its first panel. The layer object is active exactly while
/// the tutorial runs. Object references are set by the scene builder.
class Guide : public NorvaneHelper {
public:
    static constexpr int PanelCount = 6;
    /// Seconds between a panel's tap and the step it leads to.
    static constexpr float PanelDelay = 0.8f;
    /// Coins the first tutorial start gives (once: never again after a restart).
    static constexpr double StartCoins = 20000;
    /// The settings key that is 1 once the starting coins were paid.
    static constexpr const char* StartCoinsKey = "NewPlayerCoins";

    std::array<engine::Handle<UIGuideNpc>, PanelCount> npc;
    /// The layer's hand, pointing at the quick-buy button.
    engine::Handle<engine::GameObject> guide;
    /// The dark cover over the rest of the screen: four parts around a hole (the hole is
    /// empty except while the quick-buy button is to be pressed).
    engine::Handle<engine::GameObject> maskUI;
    std::array<engine::Handle<engine::RectTransform>, 4> maskParts;

    /// The tutorial layer running in the scene, or nullptr when no tutorial runs.
    static Guide* Running(engine::Scene& scene);
    /// The player pressed the quick-buy button.
    static void QuickBuyPressed(engine::Scene& scene);
    /// The unlock window of a new level was closed.
    static void UnlockWindowClosed(engine::Scene& scene);
    /// A runner was sent onto the track by the player.
    static void RunnerSent(engine::Scene& scene);

    /// Activation: resets the step keys, gives the coins once, shows the first panel.
    void OnEnable() override;
    /// The hand's bobbing at the quick-buy button, and the wait for the unlock window.
    void Update(float dt) override;

    void GuideStep_0();
    void GuideStep_1();
    void GuideStep_2();
    void GuideStep_3();
    void GuideStep_4();
    /// A panel's button was pressed.
    void NpcClicked(int step);
    /// Hides every panel (with their buttons) and the mask; the tutorial is over.
    void GuideDismiss();
    void NpcDismiss();

    /// The panel on screen (0 to 5), or -1.
    int ShownPanel() const;
    /// What the player is asked to do now: "panel", "buy", "merge", "track" or "wait".
    std::string Stage() const;

private:
    void ShowPanel(int index);
    void HidePanels();
    /// Shows the mask with a hole around `hole` (canvas pixels), or whole when hole is empty.
    void ShowMask(engine::Rect hole);
    void HideMask();
    engine::Sequence After(float seconds, void (Guide::*step)());

    float handClock_ = 0;
    bool pointingAtQuickBuy_ = false;
    // Step 2 waits for the player's first merge and the closing of its unlock window.
    bool waitingForUnlock_ = false;
    bool waitingForRunner_ = false;
};
