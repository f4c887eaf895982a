// The balance tables: a table either reads into rows or fails with a ConfigError naming it, and
// every typed getter gives a finite number or its default for every cell.

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>

#include "FuzzSupport.h"
#include "core/GlobalKeyValue.h"
#include "game/ManagerUserInfo.h"
#include "platform/headless/MemoryAssets.h"

namespace {

void ReadEveryCell(const ConfigRow& row) {
    for (const auto& [column, text] : row.cells) {
        GlobalKeyValue::GetIntDataByKey(row, column, 0);
        FUZZ_REQUIRE(std::isfinite(GlobalKeyValue::GetFloatDataByKey(row, column, 0)));
        FUZZ_REQUIRE(std::isfinite(GlobalKeyValue::GetDoubleDataByKey(row, column, 0)));
        BigNumber amount = GlobalKeyValue::GetBigNumberByKey(row, column, column, 1);
        FUZZ_REQUIRE(std::isfinite(amount.number));
        FUZZ_REQUIRE(amount.units >= 1 && amount.units <= BigNumber::MaxUnits);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    platform::Services::Set<platform::ILog>(std::make_unique<fuzzing::QuietLog>());
    auto& assets =
        platform::Services::Set<platform::IAssets>(std::make_unique<platform::MemoryAssets>());
    const std::string text(fuzzing::Text(data, size));
    // The same text as an ordinary table and as the player-level table, which also counts rows.
    assets.Put("config/BuildInfo", text);
    assets.Put("config/UserInfo", text);
    GlobalKeyValue::Reset();
    for (const char* table : {"BuildInfo", "UserInfo"}) {
        try {
            for (const ConfigRow& row : GlobalKeyValue::GetXmlData(table)) {
                ReadEveryCell(row);
                ReadEveryCell(GlobalKeyValue::GetXmlDataByKey(table, row.key));
            }
        } catch (const ConfigError&) {
        }
    }
    FUZZ_REQUIRE(ManagerUserInfo::MaxLevel >= 0);
    GlobalKeyValue::Reset();
    ManagerUserInfo::Reset();
    return 0;
}
