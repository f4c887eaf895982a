#pragma once

#include "core/BigNumber.h"
#include "core/ConfigRow.h"

/// What a unit costs to buy: the shop's entries and the quick-buy button ask the same rule.
class BuildPrice {
public:
    /// The coin price of a level (its "BuildInfo" row) after buyNum coin purchases of it:
    /// "Price", grown by "PriceX" per purchase and cut by the discount from the second purchase
    /// on, in units of "PriceUnit".
    static BigNumber CoinPrice(const ConfigRow& row, int buyNum);
};
