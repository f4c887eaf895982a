/*
 * Draws a leaderboard row by switching between two looks, the medal image or the rank text, so
 * that one is hidden when the other is shown.
 */
#include "ui/RankItemView.h"

#include <string>

void RankItemView::InitView(int rk, std::string_view ne, BigNumber sc) {
    const bool medal = rk >= 1 && rk <= 3;
    if (engine::Label* label = rankText.Get()) {
        label->gameObject().SetActive(!medal);
        label->SetText(std::to_string(rk));
    }
    if (engine::UiImage* image = rankIcon.Get()) {
        image->gameObject().SetActive(medal);
        if (medal) {
            // Reached only for 1 to 3, so the sprite is one of medal1, medal2 and medal3.
            image->SetSprite("Sprites/medal" + std::to_string(rk));
        }
    }
    if (engine::Label* label = nameText.Get()) {
        label->SetText(ne);
    }
    if (engine::Label* label = assertText.Get()) {
        label->SetText(sc.ToString());
    }
    // Comes last, since it replaces the number written above: -1 ends as "--", while 0 stays "0".
    if (rk < 0) {
        SetRankUnkonw("--");
    }
}

void RankItemView::SetRankUnkonw(std::string_view rk) {
    if (engine::Label* label = rankText.Get()) {
        label->gameObject().SetActive(true);
        label->SetText(rk);
    }
    if (engine::UiImage* image = rankIcon.Get()) {
        image->gameObject().SetActive(false);
    }
}

void RankItemView::SetName(std::string_view ne) {
    if (engine::Label* label = nameText.Get(); label && !ne.empty()) {
        label->SetText(ne);
    }
}
