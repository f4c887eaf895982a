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
#include "core/i18n.h"
#include "game/DataManager.h"
#include "game/ManagerUserInfo.h"
#include "platform/desktop/DirectoryAssets.h"
#include "platform/desktop/DiskFiles.h"
#include "platform/desktop/OpensslCipher.h"
#include "platform/headless/MemoryAssets.h"
#include "platform/headless/MemorySettingsStore.h"
#include "platform/services/ILog.h"
#include "platform/services/Services.h"
#include "services/SoundManager.h"
#include "services/TrakkoMgr.h"

namespace testing_support {

inline constexpr const char* RecordKey = "73060744198030661774089036611740";

/// A log that keeps its lines, so a test can check what was reported.
class CapturingLog final : public platform::ILog {
public:
    void Debug(std::string_view line) override { lines.emplace_back(line); }
    void Error(std::string_view line) override { errors.emplace_back(line); }
    bool HasError(std::string_view part) const;
    std::vector<std::string> lines;
    std::vector<std::string> errors;
};

/// A unique folder under the system's temporary folder, removed with everything in it.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::string& Path() const { return path_; }
    std::string File(std::string_view name) const { return path_ + "/" + std::string(name); }

private:
    std::string path_;
};

std::string ReadFile(const std::string& path);
void WriteFile(const std::string& path, std::string_view content);

/// Resets every static holder of the foundation and the player state.
void ResetGameState();
/// The services the record files need, over a fresh data folder: in-memory resources (holding
/// the build settings), the OpenSSL cipher, files on disk and an in-memory settings store.
class RecordWorld {
public:
    RecordWorld();
    ~RecordWorld();

    std::string RecordFile(std::string_view name) const {
        return folder.File(std::string(name) + ".xml");
    }

    TempFolder folder;
    CapturingLog* log = nullptr;
    platform::MemoryAssets* assets = nullptr;
    platform::MemorySettingsStore* store = nullptr;
};

}  // namespace testing_support
