// The language table: it either loads the device language's texts or fails with a
// LocalizeError saying why.

#include <cstdint>
#include <memory>
#include <string>

#include "FuzzSupport.h"
#include "core/ConfigFileMgr.h"
#include "platform/headless/MemoryAssets.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) {
        return 0;
    }
    platform::Services::Set<platform::ILog>(std::make_unique<fuzzing::QuietLog>());
    auto& assets =
        platform::Services::Set<platform::IAssets>(std::make_unique<platform::MemoryAssets>());
    // The first byte picks the device language, the rest is the table.
    static const char* const Languages[] = {"en", "de", "ar", "fr", ""};
    assets.Put("Config/LocalizeXML", std::string(fuzzing::Text(data + 1, size - 1)));
    ConfigFileMgr::Reset();
    ConfigFileMgr::SetDeviceLanguage(Languages[data[0] % std::size(Languages)]);
    try {
        ConfigFileMgr::LoadLocalizeXML();
        for (const auto& [key, text] : ConfigFileMgr::dictionary) {
            FUZZ_REQUIRE(ConfigFileMgr::GetContentByKey(key) == text);
        }
        ConfigFileMgr::GetContentByKey("Building1");
    } catch (const LocalizeError&) {
    }
    ConfigFileMgr::Reset();
    return 0;
}
