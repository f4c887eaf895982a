// The record loader: a record file (after decryption) either reads into records, field by
// field, or is found damaged and its store starts afresh; nothing is thrown out of an open, a
// read or a write, and a write after a read never breaks it.

#include <cstdint>
#include <memory>
#include <string>

#include "FuzzSupport.h"
#include "core/ManagerBlock.h"
#include "core/ManagerBuff.h"
#include "core/ManagerBuild.h"
#include "core/ManagerTask.h"
#include "core/XmlManager.h"
#include "platform/headless/MemoryAssets.h"
#include "platform/headless/MemorySettingsStore.h"

namespace {

void ResetStores() {
    ManagerBlock::Reset();
    ManagerBuild::Reset();
    ManagerBuff::Reset();
    ManagerTask::Reset();
    XmlManager::Reset();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) {
        return 0;
    }
    using platform::Services;
    Services::Set<platform::ILog>(std::make_unique<fuzzing::QuietLog>());
    Services::Set<platform::ICipher>(std::make_unique<fuzzing::PlainCipher>());
    auto& files = Services::Set<platform::IFiles>(std::make_unique<fuzzing::MemoryFiles>());
    // The settings store holds the save journal the record files are recovered from.
    Services::Set<platform::ISettingsStore>(std::make_unique<platform::MemorySettingsStore>());
    auto& assets = Services::Set<platform::IAssets>(std::make_unique<platform::MemoryAssets>());
    assets.Put("settings", R"({"recordKey": "73060744198030661774089036611740"})");
    ResetStores();

    // The first byte picks the store, the rest is the file as it decrypts.
    const std::string content(fuzzing::Text(data + 1, size - 1));
    {
        switch (data[0] % 4) {
            case 0: {
                files.WriteText(XmlManager::GetPersistentFilePath(ManagerBlock::path), content);
                ManagerBlock::LoadBlockInfoXml();
                const std::vector<ModelBlock> blocks = ManagerBlock::GetBlockXmlData();
                if (!blocks.empty()) {
                    ManagerBlock::SetBlockXmlData(blocks.front());
                    ManagerBlock::GetBlockXmlDataById(blocks.front().BlockId);
                }
                break;
            }
            case 1: {
                files.WriteText(XmlManager::GetPersistentFilePath(ManagerBuild::path), content);
                ManagerBuild::LoadBuildInfoXml({});
                const auto builds = ManagerBuild::GetBuildXmlData();
                if (!builds.empty()) {
                    ManagerBuild::SetBuildXmlData(*builds.front());
                }
                break;
            }
            case 2: {
                files.WriteText(XmlManager::GetPersistentFilePath(ManagerBuff::path), content);
                ManagerBuff::LoadBuffInfoXml({});
                ManagerBuff::GetBuffXmlData();
                break;
            }
            default: {
                files.WriteText(XmlManager::GetPersistentFilePath(ManagerTask::path), content);
                ManagerTask::LoadTaskInfoXml({});
                const auto tasks = ManagerTask::GetTaskXmlData();
                if (!tasks.empty()) {
                    ManagerTask::SetTaskXmlData(*tasks.front());
                }
                break;
            }
        }
    }
    ResetStores();
    return 0;
}
