#pragma once

#include <string>

/// One player action, saved as one commit.
///
/// Open one around everything a player action changes (block, build, task and buff records,
/// balances and keys):
///     void Build::Sell2Destroy() {
///         SaveAction action;
///         canvas->UpdateCoin("+", price);
///         ManagerBlock::SetBlockXmlData(info);
///     }   // the sale is saved here, whole
/// Actions nest: an inner one joins the outermost, and only the outermost one commits, as it
/// closes. Until then nothing of the action reaches the disk; record writes are only noted
/// (the stores' trees change at once, so the action reads what it wrote).
///
/// How the close works: the new content of each record file the action changed goes into the
/// settings store's journal and commits in one transaction with the action's values; then the
/// files are replaced (each atomically) and their journal entries dropped. A kill before the
/// commit leaves the saves as they were before the action; a kill after it leaves journal
/// entries, and the next start writes them into their files before any record is read
/// (RecoverFile). So a kill loses at most the action in progress, never a part of one.
///
/// A record write or SaveData() outside any action is an action of its own. Values written
/// outside actions (the online time every frame, lap earnings) commit between frames at least
/// once a second (CommitIfDue), and at SaveData(), in the background and on quit; writes made
/// between two commits are never split, so the two keys of a big number always stay together.
///
/// An action left by an exception is not saved: its values are rolled back and its files are
/// not written (the trees in memory keep the half action, so the game is expected to end, as
/// it does on an exception out of a frame). A commit that fails (a full disk) writes no file
/// either; the files wait for the next commit that succeeds.
class SaveAction {
public:
    SaveAction();
    /// The outermost close commits; a failing service may throw out of it.
    ~SaveAction() noexcept(false);
    SaveAction(const SaveAction&) = delete;
    SaveAction& operator=(const SaveAction&) = delete;

    /// True while an action is open.
    static bool IsOpen();

    // The record stores and the main loop call these; gameplay code only opens actions.

    /// The record file at path (in the data folder) gets content (the encrypted text) when the
    /// action commits; opens an action of its own when none is open. A file whose content did
    /// not change is not written at all.
    static void StageFile(const std::string& path, std::string content);
    /// Remembers what a record file holds, read from disk (so an unchanged write is skipped).
    static void NoteFileContent(const std::string& path, const std::string& content);
    /// Writes a record file from the journal entry a killed action left behind, if there is
    /// one. A store calls it before it reads its file.
    static void RecoverFile(const std::string& path);
    /// Commits everything written so far and syncs it in full; inside an action, at its close.
    static void Save();
    /// Between frames: commits the writes made outside actions once they are a second old.
    static void CommitIfDue();

    /// Forgets what was noted and open (tests, a fresh start).
    static void Reset();

private:
    static void Close();
    int exceptionsAtOpen_;
};
