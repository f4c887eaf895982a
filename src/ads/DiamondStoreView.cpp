/*
 * Builds the store's rows in Start, and on each opening and closing updates the window flags
 * shared with the HUD canvas. OnEnable notes whether the exchange was open underneath and whether
 * this window is a second layer; OnDisable uses both notes to decide what to leave marked and
 * visible. CloseCallBack merely deactivates the window, which leaves the cleanup to OnDisable.
 */
#include "ads/DiamondStoreView.h"

#include <string>

#include "ads/DiamondItemView.h"
#include "game/DataManager.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Scene.h"
#include "platform/engine/UiImage.h"
#include "ui/CanvasManager.h"
#include "ui/ViewText.h"
#include "ui/WindowLayer.h"

namespace {

/// Rows from the top of the rows' parent, canvas pixels.
constexpr float RowStep = 112;

bool IsOpen(const engine::Handle<engine::GameObject>& window) {
    const engine::GameObject* object = window.Get();
    return object && object->activeInHierarchy();
}

}  // namespace

void DiamondStoreView::Start() {
    isDiscount = false;
    view_text::SetShown(Discount, false);
    DataManager::InitGemInfo();
    engine::GameObject* rows = Panel.Get();
    if (!rows) {
        return;
    }
    // Rows stop at the shorter list, so neither index runs out: with six pictures, eight packs
    // give six rows and four packs give four.
    const std::size_t count = std::min(DataManager::GemConfigList.size(), picNames.size());
    for (std::size_t i = 0; i < count; ++i) {
        engine::GameObject& item = scene().Instantiate("Prefabs/UI/DiamondItem", rows);
        item.SetName(std::to_string(i));
        item.transform().SetLocalScale({1, 1, 1});
        if (auto* rect = item.GetComponent<engine::RectTransform>()) {
            rect->SetAnchors({0.5f, 1}, {0.5f, 1});
            rect->SetPivot({0.5f, 1});
            // Anchor and pivot sit at the top centre, so y falls by one step per row: row 2 lands
            // at -224.
            rect->SetAnchoredPosition({0, -float(i) * RowStep});
        }
        if (auto* view = item.GetComponent<DiamondItemView>()) {
            view->InitData(DataManager::GemConfigList[i], false);
        }
        if (engine::GameObject* first = item.GetChild(0)) {
            if (auto* image = first->GetComponent<engine::UiImage>()) {
                image->SetSprite("Sprites/diamond_items_" + std::to_string(picNames[i]));
            }
        }
    }
}

void DiamondStoreView::OnEnable() {
    CanvasManager* canvas = canvasManager();
    if (canvas) {
        view_text::RaiseBelow(gameObject(), canvas->banner.Get());
    }
    // Cleared before the early return, so an earlier opening's answer cannot survive into this
    // one.
    openedOverExchange_ = false;
    if (!canvas) {
        return;
    }
    if (canvas->isOtherLayerOpen) {
        // The exchange is open below: this window is its second layer.
        openedOverExchange_ = IsOpen(exchange);
    }
    isSecoundView = window_layer::OpenOver(canvas);
}

void DiamondStoreView::OnDisable() {
    CanvasManager* canvas = canvasManager();
    if (!canvas || gameObject().IsDestroyQueued()) {
        return;
    }
    // A purchase still out keeps its answer: a late completion pays the pack all the same.
    view_text::SetShown(canvas->Loading, false);
    // The exchange below keeps the second layer marked.
    window_layer::CloseOver(canvas, isSecoundView, openedOverExchange_ && IsOpen(exchange));
    // The left coin text is left alone only when this was a second layer and no offline view is
    // showing.
    if (!isSecoundView || canvas->isShowOfflinewView) {
        view_text::SetShown(canvas->coinTextLeft, false);
    }
}

void DiamondStoreView::CloseCallBack() {
    gameObject().SetActive(false);
}
