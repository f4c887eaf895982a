#pragma once

#include <string>

#include "core/BigNumber.h"
#include "core/ConfigRow.h"
#include "game/NorvaneHelper.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Label.h"
#include "platform/engine/UiImage.h"

/// One diamond pack of the store: its picture, diamonds, price and bonus badge, and the buy
/// button that asks the purchase service for the pack. Object references are set by the row's
/// template.
class DiamondItemView : public NorvaneHelper {
public:
    engine::Handle<engine::UiImage> Icon;
    engine::Handle<engine::Label> DiamondValueText;
    engine::Handle<engine::Label> PriceText;
    engine::Handle<engine::Label> BonusText;
    /// Badges: the bonus percentage and "hot".
    engine::Handle<engine::GameObject> Bonus;
    engine::Handle<engine::GameObject> Hot;
    BigNumber diamondValue;
    std::string price;
    bool isHot = false;
    double bonus = 0;

    /// Fills the row from a "GemInfo" row ("Diamond", "Price", "Bonus").
    void InitData(const ConfigRow& row, bool hot);
    /// The buy button: shows the loading overlay and asks for the pack while a purchase dialog
    /// is in front.
    void BuyDiamond();

    /// The purchase service's name of a pack of `diamonds`: "180 Diamonds Pack".
    static std::string ProductName(const BigNumber& diamonds);
};
