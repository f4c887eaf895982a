#include "core/SaveAction.h"

#include <exception>
#include <map>
#include <utility>
#include <vector>

#include "platform/services/IFiles.h"
#include "platform/services/ISettingsStore.h"
#include "platform/services/Services.h"

using platform::Services;

namespace {

struct OpenActions {
    int depth = 0;
    bool saveRequested = false;
    /// The store's write count when the outermost action opened.
    std::uint64_t writesAtOpen = 0;
    /// The files of the open action in the order first written: (path, content).
    std::vector<std::pair<std::string, std::string>> staged;
    /// What each record file holds on disk, as far as this run knows.
    std::map<std::string, std::string, std::less<>> onDisk;
};

OpenActions& State() {
    static OpenActions state;
    return state;
}

platform::ISettingsStore& Store() {
    return Services::Get<platform::ISettingsStore>();
}

/// The journal names a file by its place in the data folder, so a moved folder still recovers.
std::string JournalName(const std::string& path) {
    const std::string folder = Services::Get<platform::IFiles>().PrivateDirectory() + "/";
    return path.rfind(folder, 0) == 0 ? path.substr(folder.size()) : path;
}

}  // namespace

SaveAction::SaveAction() : exceptionsAtOpen_(std::uncaught_exceptions()) {
    if (State().depth++ == 0) {
        State().writesAtOpen = Store().WriteCount();
    }
}

SaveAction::~SaveAction() noexcept(false) {
    OpenActions& state = State();
    if (std::uncaught_exceptions() > exceptionsAtOpen_) {
        // The action stopped half-way: nothing of it may be saved, now or with a later commit.
        if (--state.depth == 0) {
            state.staged.clear();
            state.saveRequested = false;
            Store().Rollback();
        }
        return;
    }
    if (--state.depth == 0) {
        Close();
    }
}

bool SaveAction::IsOpen() {
    return State().depth > 0;
}

void SaveAction::Close() {
    OpenActions& state = State();
    std::vector<std::pair<std::string, std::string>> staged = std::move(state.staged);
    state.staged.clear();
    const bool save = std::exchange(state.saveRequested, false);
    platform::ISettingsStore& store = Store();
    // An action that changed nothing (a drop that did not count, a restored runner) costs no
    // commit.
    if (staged.empty() && !save && store.WriteCount() == state.writesAtOpen) {
        return;
    }
    for (const auto& [path, content] : staged) {
        store.SetJournalEntry(JournalName(path), content);
    }
    // The commit point: from here on the action is saved, whatever happens next. A commit that
    // fails (a full disk) writes no file: the files wait for the next commit that succeeds, so
    // no record ever shows an action whose balances are not saved.
    if (!store.Commit()) {
        state.staged = std::move(staged);
        state.saveRequested = save;
        return;
    }
    auto& files = Services::Get<platform::IFiles>();
    for (auto& [path, content] : staged) {
        // A file that cannot be written keeps its journal entry, and the next start writes it.
        if (files.WriteText(path, content)) {
            store.DeleteJournalEntry(JournalName(path));
            state.onDisk.insert_or_assign(path, std::move(content));
        }
    }
    if (save) {
        store.Save();
    }
}

void SaveAction::StageFile(const std::string& path, std::string content) {
    OpenActions& state = State();
    if (state.depth == 0) {
        SaveAction single;
        StageFile(path, std::move(content));
        return;
    }
    for (auto& [stagedPath, stagedContent] : state.staged) {
        if (stagedPath == path) {
            stagedContent = std::move(content);
            return;
        }
    }
    auto known = state.onDisk.find(path);
    if (known != state.onDisk.end() && known->second == content) {
        return;
    }
    state.staged.emplace_back(path, std::move(content));
}

void SaveAction::NoteFileContent(const std::string& path, const std::string& content) {
    State().onDisk.insert_or_assign(path, content);
}

void SaveAction::RecoverFile(const std::string& path) {
    platform::ISettingsStore& store = Store();
    const std::string name = JournalName(path);
    std::optional<std::string> content = store.GetJournalEntry(name);
    if (!content) {
        return;
    }
    Services::Log().Debug("record file " + path +
                          " is brought up to date with the last saved action");
    if (Services::Get<platform::IFiles>().WriteText(path, *content)) {
        store.DeleteJournalEntry(name);
        store.Commit();
    }
}

void SaveAction::Save() {
    if (IsOpen()) {
        State().saveRequested = true;
        return;
    }
    Store().Save();
}

void SaveAction::CommitIfDue() {
    if (!IsOpen()) {
        Store().CommitIfDue();
    }
}

void SaveAction::Reset() {
    OpenActions& state = State();
    state.depth = 0;
    state.saveRequested = false;
    state.staged.clear();
    state.onDisk.clear();
}
