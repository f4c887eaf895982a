/*
 * Fills the Services registry that the rest of the program reads, and writes the settings back on
 * the way out. InstallCoreServices opens the data folder first, because the record files and the
 * settings database are both built on its path. MakeFiles and MakeStore hide the platform
 * difference: the browser build wraps the same disk classes in a layer that also persists them.
 * QuitSaving belongs at the end of a run and takes the store from the registry, so it also works
 * when installation stopped early.
 */
#include "app/CommonServices.h"

#include <iostream>
#include <random>

#include "core/ConfigFileMgr.h"
#include "platform/desktop/DataFolder.h"
#include "platform/desktop/DirectoryAssets.h"
#include "platform/desktop/DiskFiles.h"
#include "platform/desktop/FribidiTextShaper.h"
#include "platform/desktop/SqliteSettingsStore.h"
#include "platform/desktop/StderrLog.h"
#include "platform/headless/SeededRandom.h"
#include "platform/services/CachedSettingsStore.h"
#include "platform/services/Services.h"
#ifdef __EMSCRIPTEN__
#include "platform/web/BrowserStorage.h"
#include "platform/web/MbedtlsCipher.h"
#include "platform/web/SyncedStorage.h"
#else
#include "platform/desktop/OpensslCipher.h"
#endif

namespace {

#ifdef __EMSCRIPTEN__
// In the browser the data folder lives in memory and is copied into IndexedDB after every
// commit and record write; the cipher is mbed TLS's (WebCrypto has no ECB).
using RecordCipher = platform::MbedtlsCipher;

std::unique_ptr<platform::IFiles> MakeFiles(const std::string& folder) {
    auto files = std::make_unique<platform::DiskFiles>(folder);
    // Called while the concrete DiskFiles is still at hand, before the wrapper takes ownership of
    // it.
    files->RemoveLeftovers();
    return std::make_unique<platform::SyncedFiles>(std::move(files),
                                                   platform::BrowserStorage::Persist);
}

std::unique_ptr<platform::ISettingsStore> MakeStore(const std::string& path) {
    // The syncing layer is outermost, around the cache, which in turn owns the SQLite store.
    return std::make_unique<platform::SyncedSettingsStore>(
        std::make_unique<platform::CachedSettingsStore>(
            std::make_unique<platform::SqliteSettingsStore>(path)),
        platform::BrowserStorage::Persist);
}
#else
using RecordCipher = platform::OpensslCipher;

std::unique_ptr<platform::IFiles> MakeFiles(const std::string& folder) {
    auto files = std::make_unique<platform::DiskFiles>(folder);
    files->RemoveLeftovers();
    return files;
}

// The game reads some settings every frame; the cache answers them without a query.
std::unique_ptr<platform::ISettingsStore> MakeStore(const std::string& path) {
    return std::make_unique<platform::CachedSettingsStore>(
        std::make_unique<platform::SqliteSettingsStore>(path));
}
#endif

}  // namespace

platform::DataFolder InstallCoreServices(const AppOptions& options) {
    using platform::Services;
    // Either the option or the environment is enough to make the log verbose.
    Services::Set<platform::ILog>(std::make_unique<platform::StderrLog>(
        options.verbose || platform::StderrLog::VerboseFromEnvironment()));
    platform::DataFolder data(platform::ResolveDataFolder(options.dataDir));
    const std::string& dataFolder = data.path();
    Services::Set<platform::IAssets>(
        std::make_unique<platform::DirectoryAssets>(options.assetsDir));
    Services::Set<platform::IFiles>(MakeFiles(dataFolder));
    Services::Set<platform::ICipher>(std::make_unique<RecordCipher>());
    auto& store = Services::Set<platform::ISettingsStore>(MakeStore(dataFolder + "/settings.db"));
    // A missing value counts as 0. Only then is 1 written and committed at once; a stored 2, say,
    // is left alone.
    if (options.tutorialDone && store.GetInt("NewPlayer").value_or(0) == 0) {
        store.SetInt("NewPlayer", 1);
        store.Commit();
    }
    Services::Set<platform::ITextShaper>(std::make_unique<platform::FribidiTextShaper>());
    // The test is for presence, not value, so a given seed of 0 is used as it is. Without one,
    // each run draws its own.
    const std::uint32_t seed = options.seed ? *options.seed : std::random_device{}();
    Services::Set<platform::IRandom>(std::make_unique<platform::SeededRandom>(seed));
    if (!options.lang.empty()) {
        ConfigFileMgr::SetDeviceLanguage(options.lang);
    }
    return data;
}

int QuitSaving(int exitCode) {
    using platform::Services;
    using Problem = platform::ISettingsStore::SaveProblem;
    // A run that failed before the store was installed has nothing to save and keeps its code.
    if (!Services::Has<platform::ISettingsStore>()) {
        return exitCode;
    }
    auto& store = Services::Get<platform::ISettingsStore>();
    store.Save();
    // Read after Save, whose call here yields no result of its own.
    const Problem problem = store.Problem();
    if (problem == Problem::None) {
        return exitCode;
    }
    const char* reason = problem == Problem::DiskFull   ? "the disk is full"
                         : problem == Problem::ReadOnly ? "the save is read-only"
                                                        : "the settings database cannot be written";
    std::cerr << "lapdogs: progress since the last save is lost: " << reason << '\n';
    // With SaveFailureExit at 3, a 0 becomes 3 while an earlier failure such as 2 stays 2.
    return exitCode == 0 ? SaveFailureExit : exitCode;
}
