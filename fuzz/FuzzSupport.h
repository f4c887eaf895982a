#pragma once

// Shared pieces of the fuzz targets: quiet, in-memory stand-ins for the services a parser
// reaches, so that every input runs in microseconds and leaves nothing behind.

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "core/BigNumber.h"
#include "game/DataManager.h"
#include "platform/services/ICipher.h"
#include "platform/services/IFiles.h"
#include "platform/services/ILog.h"
#include "platform/services/Services.h"

namespace fuzzing {

/// Drops every line: the parsers log what they refuse, and the fuzzer should not print it.
class QuietLog final : public platform::ILog {
public:
    void Debug(std::string_view) override {}
    void Error(std::string_view) override {}
};

/// Files in a map, under the private folder "/fuzz".
class MemoryFiles final : public platform::IFiles {
public:
    std::string PrivateDirectory() const override { return "/fuzz"; }
    bool Exists(std::string_view path) const override {
        return files_.count(std::string(path)) > 0;
    }
    std::optional<std::string> ReadText(std::string_view path) const override {
        auto it = files_.find(std::string(path));
        if (it == files_.end()) {
            return std::nullopt;
        }
        return it->second;
    }
    bool WriteText(std::string_view path, std::string_view content) override {
        files_[std::string(path)] = std::string(content);
        return true;
    }

private:
    std::map<std::string, std::string> files_;
};

/// Leaves the text as it is, so the fuzzer's bytes reach the record parser unencrypted.
class PlainCipher final : public platform::ICipher {
public:
    std::string Aes256EcbEncrypt(std::string_view plain, std::string_view) const override {
        return std::string(plain);
    }
    std::optional<std::string> Aes256EcbDecrypt(std::string_view cipherText,
                                                std::string_view) const override {
        return std::string(cipherText);
    }
    std::string Base64Encode(std::string_view bytes) const override { return std::string(bytes); }
    std::optional<std::string> Base64Decode(std::string_view text) const override {
        return std::string(text);
    }
};

/// The first suffixes of amounts ("", K, M, B, T, aa), installed once for the number type.
inline void InstallSuffixes() {
    if (!DataManager::UnitConfigList.empty()) {
        return;
    }
    for (const char* suffix : {"", "K", "M", "B", "T", "aa"}) {
        ConfigRow row;
        row.table = "UnitInfo";
        row.key = "Unit";
        row.cells["Part"] = suffix;
        DataManager::UnitConfigList.push_back(row);
    }
    BigNumber::UseUnitSuffixes(&DataManager::UnitConfigList);
}

inline std::string_view Text(const uint8_t* data, size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

/// A finding: the input broke a promise of the game's code. The fuzzer keeps the input.
[[noreturn]] inline void Broken(const char* promise, const char* file, int line) {
    std::fprintf(stderr, "%s:%d: broken promise: %s\n", file, line, promise);
    std::abort();
}

}  // namespace fuzzing

/// Checks a promise of the game's code on every input (a macro, to name the line).
#define FUZZ_REQUIRE(promise) \
    ((promise) ? static_cast<void>(0) : fuzzing::Broken(#promise, __FILE__, __LINE__))
