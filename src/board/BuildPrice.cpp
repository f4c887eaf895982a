#include "board/BuildPrice.h"

#include <algorithm>
#include <cmath>

#include "core/GlobalKeyValue.h"
#include "game/DataManager.h"

BigNumber BuildPrice::CoinPrice(const ConfigRow& row, int buyNum) {
    const double p = GlobalKeyValue::GetDoubleDataByKey(row, "Price", 0);
    const int units = GlobalKeyValue::GetUnitsDataByKey(row, "PriceUnit", 0);
    // The first coin purchase of a level is at its base price, discount or not.
    if (buyNum <= 0) {
        return BigNumber(p, units);
    }
    const double x = GlobalKeyValue::GetDoubleDataByKey(row, "PriceX", 0);
    const double cut = double(1.0f - DataManager::buffCutPrice);
    const double grown = p * std::pow(x, buyNum) * cut;
    if (std::isfinite(grown) || !(p > 0 && x > 0 && cut > 0)) {
        return BigNumber(grown, units);
    }
    // Thousands of purchases grow the price past the double range; the growth then goes into
    // the exponent: the price is 10^decimals in units of "PriceUnit".
    const double decimals = std::log10(p) + buyNum * std::log10(x) + std::log10(cut);
    const double groups = std::floor(decimals / 3) - 1;  // leaves a mantissa of 1000 or more
    const int shownUnits = std::max(units, 1);
    if (groups > BigNumber::MaxUnits - shownUnits) {
        return BigNumber(1000000.0, BigNumber::MaxUnits);  // the largest amount there is
    }
    return BigNumber(std::pow(10.0, decimals - 3 * groups), shownUnits + static_cast<int>(groups));
}
