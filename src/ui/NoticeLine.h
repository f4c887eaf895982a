#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/BigNumber.h"
#include "game/NorvaneHelper.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Label.h"

/// The HUD's notice line (the warning card): one text above every window, shown long enough
/// to be read, at least two seconds and longer for long texts. A new notice replaces the one on
/// screen and starts its own time. A sale's notice carries an Undo button for four seconds:
/// it puts the dog back on its block and takes the coins back, as one action; any other press
/// in the meantime, or the block being taken, ends the offer. Lives on the card object; the
/// builder sets the references.
class NoticeLine : public NorvaneHelper {
public:
    /// A sale that can still be taken back.
    struct Sale {
        int blockId = 0;
        int level = 0;
        BigNumber price;
    };

    /// How long a sale can be taken back, seconds.
    static constexpr float UndoSeconds = 4;
    /// Canvas pixels between the card's edge and its text, and the width the Undo button takes.
    static constexpr float Margin = 14;
    static constexpr float UndoRoom = 220;

    engine::Handle<engine::Label> text;
    /// The Undo button at the card's right; shown only with a sale's notice.
    engine::Handle<engine::GameObject> undoBtn;

    /// Seconds a notice of this text stays: 2 at least, one more for every 20 letters beyond
    /// the first 20, at most 6.
    static float SecondsFor(std::string_view text);

    /// Shows a plain notice (no undo) for as long as its text needs, and at least `seconds`.
    void Show(std::string_view line, float seconds = 0);
    /// Shows "Sold Beagle +19,000" with the Undo button.
    void ShowSale(const Sale& sale);
    /// The Undo button: the sold dog back on its block, the coins (and the lifetime income they
    /// raised) back off the balance. Nothing when the offer has ended.
    void Undo();
    /// A sale can be taken back now.
    bool CanUndo() const { return sale_.has_value(); }
    /// The block a sale that can be taken back stood on: no gift box drops there meanwhile.
    std::optional<int> undoBlock() const {
        return sale_ ? std::optional<int>(sale_->blockId) : std::nullopt;
    }
    /// Seconds the notice on screen has left.
    float secondsLeft() const { return left_; }

    void Update(float dt) override;

private:
    void EndUndo();
    void SetTextRoom(bool besideUndo);
    /// The sold block still stands empty.
    bool SaleBlockFree();

    float left_ = 0;
    float undoLeft_ = 0;
    std::optional<Sale> sale_;
};
