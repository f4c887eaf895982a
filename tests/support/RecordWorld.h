#pragma once

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "core/ConfigFileMgr.h"
#include "core/GameSettings.h"
#include "core/GlobalKeyValue.h"
#include "core/ManagerBlock.h"
#include "core/ManagerBuff.h"
#include "core/ManagerBuild.h"
#include "core/ManagerTask.h"
#include "core/SaveAction.h"
#include "core/XmlManager.h"
#include "core/i18n.h"
#include "game/DataManager.h"
#include "game/ManagerUserInfo.h"
#include "services/SoundManager.h"
#include "services/TrakkoMgr.h"
#include "platform/desktop/DirectoryAssets.h"
#include "platform/desktop/DiskFiles.h"
#include "platform/desktop/OpensslCipher.h"
#include "platform/headless/MemoryAssets.h"
#include "platform/headless/MemorySettingsStore.h"
#include "platform/services/ILog.h"
#include "platform/services/Services.h"

namespace testing_support {

inline constexpr const char* RecordKey = "73060744198030661774089036611740";

/// A log that keeps its lines, so a test can check what was reported.
class CapturingLog final : public platform::ILog {
public:
    void Debug(std::string_view line) override { lines.emplace_back(line); }
    void Error(std::string_view line) override { errors.emplace_back(line); }
    bool HasError(std::string_view part) const {
        for (const std::string& line : errors) {
            if (line.find(part) != std::string::npos) {
                return true;
            }
        }
        return false;
    }
    std::vector<std::string> lines;
    std::vector<std::string> errors;
};

/// A unique folder under the system's temporary folder, removed with everything in it.
class TempFolder {
public:
    TempFolder() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "lapdogs-test-XXXXXX").string();
        path_ = ::mkdtemp(pattern.data());
    }
    ~TempFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::string& Path() const { return path_; }
    std::string File(std::string_view name) const { return path_ + "/" + std::string(name); }

private:
    std::string path_;
};

inline std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

inline void WriteFile(const std::string& path, std::string_view content) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << content;
}

/// Resets every static holder of the foundation and the player state.
inline void ResetGameState() {
    ManagerBlock::Reset();
    ManagerBuff::Reset();
    ManagerBuild::Reset();
    ManagerTask::Reset();
    GlobalKeyValue::Reset();
    GameSettings::Reset();
    ConfigFileMgr::Reset();
    i18n::Reset();
    DataManager::Reset();
    ManagerUserInfo::Reset();
    SaveAction::Reset();
    XmlManager::Reset();
    SoundManager::Reset();
    TrakkoMgr::Reset();
}

/// The services the record files need, over a fresh data folder: in-memory resources (holding
/// the build settings), the OpenSSL cipher, files on disk and an in-memory settings store.
class RecordWorld {
public:
    RecordWorld() {
        ResetGameState();
        platform::Services::Reset();
        log = &platform::Services::Set<platform::ILog>(std::make_unique<CapturingLog>());
        assets =
            &platform::Services::Set<platform::IAssets>(std::make_unique<platform::MemoryAssets>());
        assets->Put("settings", std::string(R"({"recordKey": ")") + RecordKey + "\"}");
        platform::Services::Set<platform::ICipher>(std::make_unique<platform::OpensslCipher>());
        platform::Services::Set<platform::IFiles>(
            std::make_unique<platform::DiskFiles>(folder.Path()));
        store = &platform::Services::Set<platform::ISettingsStore>(
            std::make_unique<platform::MemorySettingsStore>());
    }
    ~RecordWorld() {
        ResetGameState();
        platform::Services::Reset();
    }

    std::string RecordFile(std::string_view name) const {
        return folder.File(std::string(name) + ".xml");
    }

    TempFolder folder;
    CapturingLog* log = nullptr;
    platform::MemoryAssets* assets = nullptr;
    platform::MemorySettingsStore* store = nullptr;
};

}  // namespace testing_support
