// A pasted save code: whatever a player pastes, reading it gives a save or a reason and never
// more; a save it gives is made of finite numbers and four record files, writes out to the
// same code contents again, and once imported is exactly what the game exports.
//
// The fuzzer's bytes are read twice: as a pasted code, and as the contents of a code with a
// correct checksum around them (random bytes would almost never get past the checksum).

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <variant>

#include "FuzzSupport.h"
#include "core/SaveAction.h"
#include "core/XmlManager.h"
#include "platform/desktop/OpensslCipher.h"
#include "platform/headless/MemorySettingsStore.h"
#include "services/SaveCode.h"

namespace {

std::uint32_t Crc32(std::string_view bytes) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (unsigned char b : bytes) {
        crc ^= b;
        for (int k = 0; k < 8; ++k) {
            crc = (crc & 1) ? 0xEDB88320u ^ (crc >> 1) : crc >> 1;
        }
    }
    return crc ^ 0xFFFFFFFFu;
}

/// A code of the current version around contents, with their right checksum.
std::string CodeAround(std::string_view contents) {
    char crc[9];
    std::snprintf(crc, sizeof crc, "%08x", Crc32(contents));
    return std::string(SaveCode::Prefix) + std::to_string(SaveCode::Version) + ":" + crc + ":" +
           platform::Services::Get<platform::ICipher>().Base64Encode(contents);
}

void Check(const SaveCode::Reading& reading) {
    if (reading.problem != SaveCode::Problem::None) {
        FUZZ_REQUIRE(reading.save == SaveCode::Save{});
        return;
    }
    const SaveCode::Save& save = reading.save;
    FUZZ_REQUIRE(save.files.size() == std::size(SaveCode::RecordFiles));
    for (const auto& [key, value] : save.settings) {
        FUZZ_REQUIRE(!key.empty());
        if (const float* number = std::get_if<float>(&value)) {
            FUZZ_REQUIRE(std::isfinite(*number));
        }
    }
    // Written out and read again, it is the same save.
    const SaveCode::Reading again = SaveCode::Decode(SaveCode::Encode(save));
    FUZZ_REQUIRE(again.problem == SaveCode::Problem::None);
    FUZZ_REQUIRE(again.save == save);

    // Imported, it is what the game then exports.
    using platform::Services;
    Services::Set<platform::ISettingsStore>(std::make_unique<platform::MemorySettingsStore>());
    Services::Set<platform::IFiles>(std::make_unique<fuzzing::MemoryFiles>());
    SaveAction::Reset();
    XmlManager::Reset();
    SaveCode::Replace(save);
    FUZZ_REQUIRE(SaveCode::Current() == save);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using platform::Services;
    Services::Set<platform::ILog>(std::make_unique<fuzzing::QuietLog>());
    Services::Set<platform::ICipher>(std::make_unique<platform::OpensslCipher>());
    const std::string_view text = fuzzing::Text(data, size);
    Check(SaveCode::Decode(text));
    Check(SaveCode::Decode(CodeAround(text)));
    Services::Reset();
    return 0;
}
