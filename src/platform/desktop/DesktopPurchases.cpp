/*
 * Stands in for a store's purchase sheet: Buy opens a dialog, and the chosen button's outcome goes
 * back to the caller through Answer. The pending callback done_ doubles as the mark that a
 * purchase is open, so there is one at a time. Initialize and AttachScene must come before Buy, or
 * it reports failure at once.
 */
#include "platform/desktop/DesktopPurchases.h"

#include <utility>

#include "platform/desktop/StandInDialog.h"
#include "platform/engine/Button.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/Label.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Scene.h"
#include "platform/engine/UiImage.h"

namespace platform {

using stand_in::Box;
using stand_in::Caption;

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;

}  // namespace

void DesktopPurchases::AttachScene(engine::Scene* scene) {
    if (scene != scene_ && done_) {
        // The dialog goes with its scene; the purchase it asked about did not happen.
        dialog_.Reset();
        Answer(PurchaseOutcome::Cancelled);
    }
    scene_ = scene;
}

void DesktopPurchases::Buy(std::string_view productName,
                           std::function<void(PurchaseOutcome)> done) {
    // Accepting a second purchase here would overwrite done_, and the first caller would never get
    // an answer.
    if (!scene_ || done_ || !initialized_) {
        if (done) {
            done(PurchaseOutcome::Failed);
        }
        return;
    }
    done_ = std::move(done);
    ShowDialog(std::string(productName));
}

bool DesktopPurchases::Answer(PurchaseOutcome outcome) {
    if (!done_) {
        return false;
    }
    // Both the pending callback and the dialog are cleared before the caller hears the outcome.
    // The callback may therefore start another purchase at once, and its new dialog is not closed
    // by this call.
    auto done = std::exchange(done_, nullptr);
    CloseDialog();
    done(outcome);
    return true;
}

void DesktopPurchases::CloseDialog() {
    if (GameObject* dialog = dialog_.Get(); dialog && scene_) {
        dialog->SetActive(false);
        scene_->Destroy(dialog);
    }
    dialog_.Reset();
}

void DesktopPurchases::ShowDialog(const std::string& productName) {
    engine::Scene& scene = *scene_;
    GameObject& root = stand_in::Overlay(scene, "PurchaseDialog", DialogSortingOrder);
    dialog_ = engine::Handle<GameObject>(&root);

    const Color white{1, 1, 1, 1};
    GameObject& panel = Box(scene, root, "Panel", {0, 0}, {600, 520}, {0.96f, 0.96f, 0.98f, 1});
    GameObject& stripe =
        Box(scene, panel, "TestStripe", {0, 214}, {600, 92}, {0.9f, 0.45f, 0.1f, 1});
    Caption(scene, stripe, "Title", {0, 0}, {560, 70}, "TEST PURCHASE", 44, white).fontName =
        "DejaVuSans-Bold";
    const Color ink{0.15f, 0.15f, 0.2f, 1};
    Caption(scene, panel, "Product", {0, 110}, {540, 60}, productName, 38, ink).fontName =
        "DejaVuSans-Bold";
    auto& note = Caption(scene, panel, "Note", {0, 30}, {540, 90},
                         "A stand-in for the store's purchase sheet. No money is charged.", 26,
                         {0.35f, 0.35f, 0.4f, 1});
    note.wrap = true;

    struct Choice {
        const char* name;
        const char* text;
        Vector2 position;
        Color color;
        PurchaseOutcome outcome;
    };
    const Choice choices[] = {
        {"Buy", "Buy", {0, -80}, {0.2f, 0.7f, 0.35f, 1}, PurchaseOutcome::Bought},
        {"Fail", "Fail", {-140, -190}, {0.85f, 0.25f, 0.25f, 1}, PurchaseOutcome::Failed},
        {"Close", "Cancel", {140, -190}, {0.5f, 0.5f, 0.56f, 1}, PurchaseOutcome::Cancelled},
    };
    for (const Choice& choice : choices) {
        // The two lower buttons are 260 wide and 280 apart, which leaves a gap of 20 and makes the
        // pair 540 across, as wide as Buy.
        Vector2 size =
            choice.outcome == PurchaseOutcome::Bought ? Vector2{540, 90} : Vector2{260, 80};
        GameObject& button = Box(scene, panel, choice.name, choice.position, size, choice.color);
        Caption(scene, button, "Label", {0, 0}, {size.x - 20, size.y - 16}, choice.text, 36, white)
            .fontName = "DejaVuSans-Bold";
        // Copied out for the listener because the choices array ends with this method, long before
        // a click.
        const PurchaseOutcome outcome = choice.outcome;
        button.AddComponent<engine::Button>().AddListener([this, outcome] { Answer(outcome); });
    }
}

}  // namespace platform
