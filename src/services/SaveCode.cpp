/*
 * Packs a whole save, typed settings plus the record files, into one text code and restores it.
 * The code is the prefix, the version, a colon, eight hex digits of checksum, a colon and the
 * Base64 of a JSON text. Current gathers what Encode writes; Import passes a code through Decode
 * and calls Replace only when no problem was found, so a refused code changes nothing stored.
 * Encode and ReadContents describe the same JSON and have to change together.
 */
#include "services/SaveCode.h"

#include <nlohmann/json.hpp>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>

#include "core/SaveAction.h"
#include "core/XmlManager.h"
#include "platform/services/ICipher.h"
#include "platform/services/IFiles.h"
#include "platform/services/ISettingsStore.h"
#include "platform/services/InvariantNumbers.h"
#include "platform/services/Services.h"

// Current reads these files and ReadContents demands exactly these names, so adding or renaming
// one makes codes written before the change read as damaged.
const std::string SaveCode::RecordFiles[4] = {"BlockInfoXML", "BuildInfoXML", "TaskInfoXML",
                                              "BuffInfoXML"};

namespace {

using platform::Services;
using Json = nlohmann::json;

/// CRC-32 (IEEE 802.3, as zip and PNG use it): enough to catch a code cut short or mistyped.
std::uint32_t Crc32(std::string_view bytes) {
    // Built once, on the first call: entry n is what eight single-bit steps make of the byte n, so
    // the loop below can take a whole byte at a time.
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> entries{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k) {
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            }
            entries[n] = c;
        }
        return entries;
    }();
    // Starting from all ones makes leading zero bytes count. The usual check text "123456789"
    // gives cbf43926.
    std::uint32_t crc = 0xFFFFFFFFu;
    for (unsigned char b : bytes) {
        crc = table[(crc ^ b) & 0xFF] ^ (crc >> 8);
    }
    return crc ^ 0xFFFFFFFFu;
}

// Padded to eight lower-case digits, so 255 becomes "000000ff". Decode relies on that fixed length
// and compares the digits as text, so upper-case digits would not match.
std::string Hex(std::uint32_t value) {
    char text[9];
    std::snprintf(text, sizeof text, "%08x", value);
    return text;
}

std::string FloatText(float value) {
    char buffer[32];
    const auto [end, error] = platform::ToChars(buffer, buffer + sizeof buffer, value);
    return error == std::errc() ? std::string(buffer, end) : std::string("0");
}

/// The contents' JSON back into a save; false when anything is not as Encode writes it.
bool ReadContents(const Json& contents, SaveCode::Save& save) {
    // The contains tests must come before the lookups, because operator[] on a const JSON object
    // requires the key to exist.
    if (!contents.is_object() || !contents.contains("settings") || !contents.contains("files") ||
        !contents["settings"].is_object() || !contents["files"].is_object()) {
        return false;
    }
    for (const auto& [key, entry] : contents["settings"].items()) {
        // Each setting is an object with one member whose name is the type, such as {"int": 5}; a
        // second member would leave the type open.
        if (key.empty() || !entry.is_object() || entry.size() != 1) {
            return false;
        }
        const auto only = entry.begin();
        const std::string& kind = only.key();
        const Json& value = only.value();
        if (kind == "int" && value.is_number_integer()) {
            const auto whole = value.get<std::int64_t>();
            // Checked before narrowing: 2147483648 is refused instead of wrapping to a negative
            // number.
            if (whole < INT32_MIN || whole > INT32_MAX) {
                return false;
            }
            save.settings[key] = static_cast<int>(whole);
        } else if (kind == "float" && value.is_string()) {
            // The number has to fill the whole text: "1.5x" parses up to the x and is refused.
            const std::string& text = value.get_ref<const std::string&>();
            float number = 0;
            const auto [end, error] =
                platform::FromChars(text.data(), text.data() + text.size(), number);
            // A stored time or multiplier that is no finite number would spoil every sum it
            // enters.
            if (error != std::errc() || end != text.data() + text.size() ||
                !std::isfinite(number)) {
                return false;
            }
            save.settings[key] = number;
        } else if (kind == "string" && value.is_string()) {
            save.settings[key] = value.get<std::string>();
        } else {
            return false;
        }
    }
    for (const std::string& name : SaveCode::RecordFiles) {
        const Json& files = contents["files"];
        if (!files.contains(name) || !files[name].is_string()) {
            return false;
        }
        save.files[name] = files[name].get<std::string>();
    }
    // All the expected names were found above, so an equal count proves that there are no extra
    // files.
    return contents["files"].size() == std::size(SaveCode::RecordFiles);
}

}  // namespace

std::string SaveCode::Encode(const Save& save) {
    Json settings = Json::object();
    for (const auto& [key, value] : save.settings) {
        if (const int* whole = std::get_if<int>(&value)) {
            // The type travels with the value because an int 1 and a float 1 go back through
            // different setters in Replace.
            settings[key] = {{"int", *whole}};
        } else if (const float* number = std::get_if<float>(&value)) {
            settings[key] = {{"float", FloatText(*number)}};
        } else {
            settings[key] = {{"string", std::get<std::string>(value)}};
        }
    }
    Json files = Json::object();
    for (const auto& [name, content] : save.files) {
        files[name] = content;
    }
    // Setting and file texts have to be valid UTF-8, or dump throws. The checksum is taken over
    // this JSON, not over its Base64, so Decode has to undo the Base64 before it can compare.
    const std::string contents = Json{{"settings", settings}, {"files", files}}.dump();
    return std::string(Prefix) + std::to_string(Version) + ":" + Hex(Crc32(contents)) + ":" +
           Services::Get<platform::ICipher>().Base64Encode(contents);
}

SaveCode::Reading SaveCode::Decode(std::string_view pasted) {
    Reading reading;
    // Tested before anything is copied; blanks and line breaks in the pasted text count towards
    // the limit.
    if (pasted.size() > MaxBytes) {
        reading.problem = Problem::Damaged;
        return reading;
    }
    std::string code;
    code.reserve(pasted.size());
    // A code may pick up line breaks or spaces on its way through a message. None of them belongs
    // to the format, so dropping them loses nothing.
    for (char c : pasted) {
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n') {
            code.push_back(c);
        }
    }
    if (code.rfind(Prefix, 0) != 0) {
        reading.problem = Problem::NotASaveCode;
        return reading;
    }
    std::string_view rest = std::string_view(code).substr(Prefix.size());
    const std::size_t versionEnd = rest.find(':');
    int version = 0;
    // Without a colon versionEnd is npos, and min keeps the end pointer inside the text; the test
    // below then refuses the code. That test also refuses "1a:", where parsing stops early, and
    // "0:".
    const auto [versionStop, versionError] =
        platform::FromChars(rest.data(), rest.data() + std::min(versionEnd, rest.size()), version);
    if (versionEnd == std::string_view::npos || versionError != std::errc() ||
        versionStop != rest.data() + versionEnd || version < 1) {
        reading.problem = Problem::Damaged;
        return reading;
    }
    // Judged before the checksum and the contents, whose layout a higher version may have changed,
    // so such a code is reported as newer and not as damaged.
    if (version > Version) {
        reading.problem = Problem::Newer;
        return reading;
    }
    rest.remove_prefix(versionEnd + 1);
    const std::size_t crcEnd = rest.find(':');
    // A missing second colon gives npos and fails here too, so the substr calls below can count on
    // it.
    if (crcEnd != 8) {
        reading.problem = Problem::Damaged;
        return reading;
    }
    const std::string crc(rest.substr(0, crcEnd));
    const std::optional<std::string> contents =
        Services::Get<platform::ICipher>().Base64Decode(rest.substr(crcEnd + 1));
    if (!contents || Hex(Crc32(*contents)) != crc) {
        reading.problem = Problem::Damaged;
        return reading;
    }
    const Json json = Json::parse(*contents, nullptr, false);
    if (json.is_discarded() || !ReadContents(json, reading.save)) {
        reading.problem = Problem::Damaged;
        // ReadContents fills the save as it goes and may fail halfway, so the settings already
        // taken are thrown away.
        reading.save = {};
    }
    return reading;
}

std::string_view SaveCode::ProblemKey(Problem problem) {
    switch (problem) {
        case Problem::NotASaveCode:
            return "SaveCodeForeign";
        case Problem::Damaged:
            return "SaveCodeDamaged";
        case Problem::Newer:
            return "SaveCodeNewer";
        // Problem::None ends here: the text for success.
        default:
            return "SaveCodeImported";
    }
}

SaveCode::Save SaveCode::Current() {
    // Comes first because everything below is read from the store and the files; progress not yet
    // written there would be missing from the code.
    SaveAction::Save();
    const platform::ISettingsStore& store = Services::Get<platform::ISettingsStore>();
    Save save;
    for (const std::string& key : store.Keys()) {
        // The type of a key is found by asking for an int, then a float, then a string. A key that
        // answers to none is left out.
        if (const auto whole = store.GetInt(key)) {
            save.settings[key] = *whole;
        } else if (const auto number = store.GetFloat(key)) {
            save.settings[key] = *number;
        } else if (auto text = store.GetString(key)) {
            save.settings[key] = std::move(*text);
        }
    }
    const platform::IFiles& files = Services::Get<platform::IFiles>();
    for (const std::string& name : RecordFiles) {
        // A file that cannot be read is stored as empty text, since ReadContents refuses a save
        // that lacks one of the names.
        save.files[name] = files.ReadText(XmlManager::GetPersistentFilePath(name)).value_or("");
    }
    return save;
}

void SaveCode::Replace(const Save& save) {
    platform::ISettingsStore& store = Services::Get<platform::ISettingsStore>();
    // Declared before the first change and alive until the function returns, so the key changes
    // and the staged files all fall within its lifetime.
    SaveAction action;
    for (const std::string& key : store.Keys()) {
        // Keys the new save does not have are removed, or values of the old save would survive and
        // mix with the imported ones.
        if (!save.settings.contains(key)) {
            store.DeleteKey(key);
        }
    }
    for (const auto& [key, value] : save.settings) {
        if (const int* whole = std::get_if<int>(&value)) {
            store.SetInt(key, *whole);
        } else if (const float* number = std::get_if<float>(&value)) {
            store.SetFloat(key, *number);
        } else {
            store.SetString(key, std::get<std::string>(value));
        }
    }
    for (const auto& [name, content] : save.files) {
        SaveAction::StageFile(XmlManager::GetPersistentFilePath(name), content);
    }
}

SaveCode::Problem SaveCode::Import(std::string_view code) {
    Reading reading = Decode(code);
    if (reading.problem == Problem::None) {
        Replace(reading.save);
    }
    return reading.problem;
}
