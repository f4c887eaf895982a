#pragma once

#include <functional>
#include <string>

namespace platform {

/// The player's data folder in the browser: an in-memory folder mirrored into the page's
/// IndexedDB (emscripten's IDBFS). Load() fills it from IndexedDB before the game opens it;
/// Persist() copies what changed back, in the background, after every commit and record write
/// and when the page is hidden or left, so a closed tab loses at most what a killed desktop
/// game would. Persists asked for while one runs are folded into one more after it.
class BrowserStorage {
public:
    /// Mounts the folder (made if missing) and loads it; `loaded` is called once it is filled,
    /// from the browser's event loop. A failed load is logged and the game starts afresh.
    static void Load(const std::string& folder, std::function<void()> loaded);
    /// Copies the folder's changes into IndexedDB soon; returns at once.
    static void Persist();
    /// Copies the folder's changes into IndexedDB, then loads the page again (the game starts
    /// afresh from what was saved).
    static void PersistAndReload();
    /// How many copies into IndexedDB have finished (the page's tests wait on it).
    static int FinishedPersists();
};

}  // namespace platform
