/*
 * Runs a one-line notice on a countdown: showing a text sets the time it gets, and the frame
 * update spends that time and hides the card when it runs out. A sale adds a second countdown for
 * taking it back, and the stored sale is what marks the offer as open. Each way the offer ends
 * goes through EndUndo, which clears the sale, its time and the button together.
 */
#include "ui/NoticeLine.h"

#include <algorithm>

#include "board/Block.h"
#include "board/BlocksManager.h"
#include "core/SaveAction.h"
#include "game/DataManager.h"
#include "game/ManagerUserInfo.h"
#include "platform/engine/Input.h"
#include "platform/engine/RectTransform.h"
#include "ui/CanvasManager.h"
#include "ui/ViewText.h"

namespace {

/// Letters, not bytes: a German or Arabic text is read at the same pace as an English one.
std::size_t Letters(std::string_view text) {
    return std::size_t(std::count_if(text.begin(), text.end(), [](char c) {
        // In UTF-8 the bytes that continue a character start with the bits 10, so skipping them
        // counts "ä" (C3 A4) once.
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

}  // namespace

float NoticeLine::SecondsFor(std::string_view line) {
    const float letters = float(Letters(line));
    // 40 letters give 1 + 2 = 3 seconds; 10 give 1.5, raised to 2; from 100 letters on it stays 6.
    return std::clamp(1 + letters / 20, 2.0f, 6.0f);
}

void NoticeLine::Show(std::string_view line, float seconds) {
    // An earlier sale's offer ends here, so its Undo button never stands beside an unrelated text.
    EndUndo();
    SetTextRoom(false);
    view_text::SetLabel(text, line);
    left_ = std::max(SecondsFor(line), seconds);
    if (!gameObject().activeSelf()) {
        gameObject().SetActive(true);
    }
}

void NoticeLine::ShowSale(const Sale& sale) {
    const std::string name = view_text::Localized("Building" + std::to_string(sale.level));
    BigNumber price = sale.price;
    std::string line = view_text::Format(view_text::Localized("SoldNotice"), name);
    if (auto at = line.find("{1}"); at != std::string::npos) {
        line.replace(at, 3, price.ToString());
    }
    Show(line);
    // Set only after Show, which would clear the offer again.
    sale_ = sale;
    undoLeft_ = UndoSeconds;
    // The card must outlast the offer, since hiding it ends the offer: a 2-second text stays 4.
    left_ = std::max(left_, UndoSeconds);
    view_text::SetShown(undoBtn, true);
    SetTextRoom(true);
}

void NoticeLine::SetTextRoom(bool besideUndo) {
    // The text fills the card, less its margin, and leaves the Undo button its room.
    engine::Label* label = text.Get();
    engine::RectTransform* rect = label ? label->gameObject().transform().rectTransform() : nullptr;
    if (!rect) {
        return;
    }
    const float room = besideUndo ? UndoRoom : 0;
    // Beside the button the text is 28 + 220 = 248 narrower and moves 110 left, which keeps 14
    // free on its left and 234 on its right.
    rect->SetSizeDelta({-2 * Margin - room, -2 * Margin});
    rect->SetAnchoredPosition({-room / 2, 0});
}

void NoticeLine::Undo() {
    if (!sale_) {
        return;
    }
    // A copy, because EndUndo empties sale_.
    const Sale sale = *sale_;
    EndUndo();
    BlocksManager* board = blocksManager();
    Block* block = board ? board->BlockAt(sale.blockId) : nullptr;
    CanvasManager* canvas = canvasManager();
    BigNumber coins = DataManager::coins;
    BigNumber price = sale.price;
    if (!block || !block->IsFree() || !canvas || !coins.IsBiggerThan(price)) {
        return;
    }
    {
        // The dog, the coins and the lifetime income go back together, or not at all.
        SaveAction action;
        canvas->UpdateCoin("-", price);
        DataManager::incomeAll.Minus(price);
        ManagerUserInfo::SetBigNumberByKey("IncomeAll", DataManager::incomeAll);
        board->CreateBuilding(block->gameObject(), sale.blockId, sale.level);
    }
    left_ = 0;
    gameObject().SetActive(false);
}

void NoticeLine::Update(float dt) {
    if (sale_) {
        // Another press anywhere but on Undo is another action: the sale stands.
        bool onUndo = false;
        if (engine::GameObject* button = undoBtn.Get()) {
            if (auto* rect = button->transform().rectTransform()) {
                const engine::Rect r = rect->ScreenRect();
                const engine::Vector2 at = engine::Input::pointerPosition;
                onUndo =
                    at.x >= r.x && at.x <= r.x + r.width && at.y >= r.y && at.y <= r.y + r.height;
            }
        }
        undoLeft_ -= dt;
        // A press on the button is let through, or Undo could find the sale already cleared.
        if (undoLeft_ <= 0 || (engine::Input::primaryPressedThisFrame && !onUndo) ||
            !SaleBlockFree()) {
            EndUndo();
        }
    }
    left_ -= dt;
    if (left_ <= 0) {
        EndUndo();
        gameObject().SetActive(false);
    }
}

void NoticeLine::EndUndo() {
    sale_.reset();
    undoLeft_ = 0;
    view_text::SetShown(undoBtn, false);
}

bool NoticeLine::SaleBlockFree() {
    if (!sale_) {
        return false;
    }
    BlocksManager* board = blocksManager();
    Block* block = board ? board->BlockAt(sale_->blockId) : nullptr;
    // A missing board or block counts as taken, which ends the offer.
    return block && block->IsFree();
}
