/*
 * Holds what tests of the record files share: a searchable log, a temporary folder, whole-file
 * reading and writing, and one function that empties the static holders. RecordWorld joins them by
 * clearing the state, installing services over its own folder, and clearing both again at the end.
 */
#include "support/RecordWorld.h"

#include "ads/DiamondStoreView.h"
#include "core/XmlManager.h"
#include "services/CtarvoCPE.h"
#include "services/HttpHelper.h"
#include "ui/ExchangeView.h"

namespace testing_support {

// A plain substring search over the Error() lines only; an empty part matches as soon as one error
// was logged.
bool CapturingLog::HasError(std::string_view part) const {
    for (const std::string& line : errors) {
        if (line.find(part) != std::string::npos) {
            return true;
        }
    }
    return false;
}

TempFolder::TempFolder() {
    // mkdtemp writes its unique suffix over the six X in this buffer, so the text has to be
    // writable.
    std::string pattern = (std::filesystem::temp_directory_path() / "lapdogs-test-XXXXXX").string();
    path_ = ::mkdtemp(pattern.data());
}

TempFolder::~TempFolder() {
    // With an error_code, remove_all reports file errors there instead of throwing out of a
    // destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

// A missing file and an empty one both read as "".
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteFile(const std::string& path, std::string_view content) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << content;
}

// A static holder left out of this list would carry its values into the next test of the same
// process.
void ResetGameState() {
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
    CtarvoCPE::Reset();
    DiamondStoreView::Reset();
    ExchangeView::Reset();
    services::HttpHelper::Reset();
}

RecordWorld::RecordWorld() {
    ResetGameState();
    platform::Services::Reset();
    log = &platform::Services::Set<platform::ILog>(std::make_unique<CapturingLog>());
    assets =
        &platform::Services::Set<platform::IAssets>(std::make_unique<platform::MemoryAssets>());
    assets->Put("settings", std::string(R"({"recordKey": ")") + RecordKey + "\"}");
    platform::Services::Set<platform::ICipher>(std::make_unique<platform::OpensslCipher>());
    platform::Services::Set<platform::IFiles>(std::make_unique<platform::DiskFiles>(folder.Path()));
    store = &platform::Services::Set<platform::ISettingsStore>(
        std::make_unique<platform::MemorySettingsStore>());
}

RecordWorld::~RecordWorld() {
    ResetGameState();
    platform::Services::Reset();
}

}  // namespace testing_support
