/*
 * Shows the bar's content while the boost list is visible, and rewrites the balance only when its
 * number or unit differs from the last one written.
 */
#include "ui/BoostsBarView.h"

#include "game/DataManager.h"
#include "ui/ViewText.h"

void BoostsBarView::Update(float) {
    const engine::GameObject* boosts = list.Get();
    const bool shown = boosts && boosts->activeInHierarchy();
    view_text::SetShown(content, shown);
    const BigNumber& coins = DataManager::pathCoins;
    if (!shown || (coins.number == shownNumber_ && coins.units == shownUnits_)) {
        return;
    }
    shownNumber_ = coins.number;
    shownUnits_ = coins.units;
    BigNumber text = coins;
    view_text::SetLabel(balanceText, text.ToString());
}
