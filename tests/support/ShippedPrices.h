#pragma once

#include <cmath>
#include <string>

#include "core/BigNumber.h"
#include "core/GlobalKeyValue.h"

namespace testing_support {

/// A unit level's coin price as the shipped balance table has it, for tests whose subject is
/// not the price itself: they follow the table when it is tuned.
struct ShippedPrice {
    double first = 0;   // coins for the first coin purchase of the level
    double growth = 1;  // factor of each further coin purchase
    /// The price after `bought` earlier coin purchases, without a discount.
    double After(int bought) const { return first * std::pow(growth, bought); }
};

inline ShippedPrice ShippedCoinPrice(int level) {
    const ConfigRow row =
        GlobalKeyValue::GetXmlDataByKey("BuildInfo", "Build" + std::to_string(level));
    const BigNumber first(GlobalKeyValue::GetDoubleDataByKey(row, "Price", 0),
                          GlobalKeyValue::GetIntDataByKey(row, "PriceUnit", 0));
    return {first.ToDouble(), GlobalKeyValue::GetDoubleDataByKey(row, "PriceX", 0)};
}

}  // namespace testing_support
