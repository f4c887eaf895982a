#include "board/FreeUp.h"

#include <algorithm>
#include <cmath>

#include "game/DataManager.h"
#include "platform/services/IRandom.h"
#include "platform/services/Services.h"

int FreeUp::GetFreeUpLv(int buildLv, int payType) {
    if (payType != 0) {
        return 0;
    }
    int d = buildLv - DataManager::maxBuildByCoinLv;
    if (d < 0 || d > 5) {
        return 0;
    }
    // A draw from 1 to 99: the chances are 15, 30 or 50 in 99.
    int r = platform::Services::Get<platform::IRandom>().Range(1, 100);
    if (int(std::floor(rateArray[std::size_t(d)] * 100)) < r) {
        return 0;
    }
    // There is no unit above the top level: the upgrade stops there (nothing at the top).
    return std::max(0, std::min(upLvArray[std::size_t(d)], MaxBuildLv - buildLv));
}
