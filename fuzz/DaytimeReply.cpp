// A time server's reply and a server entry of the settings: whatever arrives, the parser gives
// a calendar time within its ranges or nothing, and the verdict on the device clock is
// reached without overflow.

#include <cstdint>
#include <memory>
#include <string>

#include "FuzzSupport.h"
#include "services/InternetSyn.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    platform::Services::Set<platform::ILog>(std::make_unique<fuzzing::QuietLog>());
    const std::string_view text = fuzzing::Text(data, size);
    if (const auto time = InternetSyn::ParseDaytimeReply(text)) {
        FUZZ_REQUIRE(time->month >= 1 && time->month <= 12);
        FUZZ_REQUIRE(time->day >= 1 && time->day <= 31);
        FUZZ_REQUIRE(time->hour >= 0 && time->hour <= 23);
        FUZZ_REQUIRE(time->minute >= 0 && time->minute <= 59);
        FUZZ_REQUIRE(time->second >= 0 && time->second <= 60);
        // Device clocks far behind, close to and far ahead of the server's.
        for (std::int64_t device : {std::int64_t(0), std::int64_t(1798000000),
                                    std::int64_t(1) << 40, -(std::int64_t(1) << 40)}) {
            (void)InternetSyn::IsLegal(device, *time);
        }
    }
    if (const auto server = InternetSyn::ParseServer(text)) {
        FUZZ_REQUIRE(!server->host.empty());
        FUZZ_REQUIRE(server->port >= 1 && server->port <= 65535);
    }
    platform::Services::Reset();
    return 0;
}
