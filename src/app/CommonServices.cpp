#include "app/CommonServices.h"

#include <filesystem>
#include <random>
#include <stdexcept>

#include "core/ConfigFileMgr.h"
#include "platform/desktop/DataFolder.h"
#include "platform/desktop/DirectoryAssets.h"
#include "platform/desktop/DiskFiles.h"
#include "platform/desktop/FribidiTextShaper.h"
#include "platform/desktop/OpensslCipher.h"
#include "platform/desktop/SqliteSettingsStore.h"
#include "platform/headless/SeededRandom.h"
#include "platform/services/Services.h"

std::string InstallCoreServices(const AppOptions& options) {
    using platform::Services;
    const std::string dataFolder = platform::ResolveDataFolder(options.dataDir);
    std::error_code error;
    std::filesystem::create_directories(dataFolder, error);
    if (error) {
        throw std::runtime_error("cannot create the data folder " + dataFolder + ": " +
                                 error.message());
    }
    Services::Set<platform::IAssets>(
        std::make_unique<platform::DirectoryAssets>(options.assetsDir));
    Services::Set<platform::IFiles>(std::make_unique<platform::DiskFiles>(dataFolder))
        .RemoveLeftovers();
    Services::Set<platform::ICipher>(std::make_unique<platform::OpensslCipher>());
    Services::Set<platform::ISettingsStore>(
        std::make_unique<platform::SqliteSettingsStore>(dataFolder + "/settings.db"));
    Services::Set<platform::ITextShaper>(std::make_unique<platform::FribidiTextShaper>());
    const std::uint32_t seed = options.seed ? *options.seed : std::random_device{}();
    Services::Set<platform::IRandom>(std::make_unique<platform::SeededRandom>(seed));
    if (!options.lang.empty()) {
        ConfigFileMgr::SetDeviceLanguage(options.lang);
    }
    return dataFolder;
}
