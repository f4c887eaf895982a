#pragma once

#include <functional>
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"
#include "platform/services/IPurchases.h"

namespace engine {
class Scene;
}

namespace platform {

/// The phone store's purchase sheet on the desktop: a dialog drawn over the scene on a canvas
/// of its own, clearly marked as a test purchase, with Buy, Fail and Cancel. Nothing is
/// charged. The Cancel button is the dialog's close button, so Escape cancels. A purchase asked
/// for while no scene is attached, or while another dialog is open, fails at once.
///
/// Object paths: PurchaseDialog/Panel/Buy, PurchaseDialog/Panel/Fail, PurchaseDialog/Panel/Close.
class DesktopPurchases final : public IPurchases {
public:
    /// Sorting order of the dialog's canvas: above every layer of the game.
    static constexpr int DialogSortingOrder = 10000;

    void Initialize() override { initialized_ = true; }
    bool IsInitialized() const override { return initialized_; }
    void Buy(std::string_view productName, std::function<void(PurchaseOutcome)> done) override;

    /// The scene dialogs are shown in; nullptr detaches it (before the scene goes).
    void AttachScene(engine::Scene* scene);
    /// Ends the open dialog as its button would; false when none is open.
    bool Answer(PurchaseOutcome outcome);
    bool dialogOpen() const { return bool(done_); }

private:
    void ShowDialog(const std::string& productName);
    void CloseDialog();

    engine::Scene* scene_ = nullptr;
    bool initialized_ = false;
    std::function<void(PurchaseOutcome)> done_;
    engine::Handle<engine::GameObject> dialog_;
};

}  // namespace platform
