/*
 * Keeps a folder of Emscripten's in-memory file system in step with IndexedDB through IDBFS. Load
 * mounts the folder, copies the database into it and reports when that ends; Persist copies the
 * folder back out. Both copies finish later, from the browser's callbacks. Load must come first,
 * since it creates the page state that persisting and reloading use.
 */
#include "platform/web/BrowserStorage.h"

#include <emscripten.h>

#include <sys/stat.h>

#include <utility>

namespace {

std::function<void()>& Loaded() {
    static std::function<void()> loaded;
    return loaded;
}

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void lapdogs_storage_loaded() {
    // The exchange empties the slot before the call, so the callback runs once per Load and may
    // itself store a new one.
    if (auto loaded = std::exchange(Loaded(), nullptr)) {
        loaded();
    }
}

// The copy state lives on the page (Module.lapdogsStorage), where the browser's callbacks are.
// The page's JavaScript is laid out by hand: clang-format takes it for C++ and breaks its
// operators ("===").
// clang-format off
EM_JS(void, lapdogs_storage_mount, (const char* folder), {
    var path = UTF8ToString(folder);
    FS.mount(IDBFS, {}, path);
    Module.lapdogsStorage = {busy : false, again : false, finished : 0};
    FS.syncfs(
        true, function(error) {
            // A failed read still reports the end of loading, so the game starts with what the
            // folder holds.
            if (error) {
                console.warn("lapdogs: the saved game could not be read from IndexedDB: " + error);
            }
            _lapdogs_storage_loaded();
        });
});

EM_JS(void, lapdogs_storage_persist, (), {
    var state = Module.lapdogsStorage;
    if (!state) {
        return;
    }
    if (state.busy) {
        // The running copy may miss the newest writes, so another must follow. Three requests
        // during one copy set the same flag and cause one more copy, not three.
        state.again = true;
        return;
    }
    function run() {
        state.busy = true;
        FS.syncfs(
            false, function(error) {
                state.busy = false;
                state.finished++;
                if (error) {
                    console.warn("lapdogs: the game could not be saved to IndexedDB: " + error);
                }
                // A waiting request goes before the reload, which would otherwise discard writes
                // not yet copied out.
                if (state.again) {
                    state.again = false;
                    run();
                } else if (state.reloadWhenDone) {
                    window.location.reload();
                }
            });
    }
    run();
});

EM_JS(void, lapdogs_storage_reload_when_persisted, (),
      { Module.lapdogsStorage.reloadWhenDone = true; });

EM_JS(int, lapdogs_storage_finished, (),
      { return Module.lapdogsStorage ? Module.lapdogsStorage.finished : 0; });
// clang-format on

namespace platform {

void BrowserStorage::Load(const std::string& folder, std::function<void()> loaded) {
    ::mkdir(folder.c_str(), 0700);
    Loaded() = std::move(loaded);
    lapdogs_storage_mount(folder.c_str());
}

void BrowserStorage::Persist() {
    lapdogs_storage_persist();
}

void BrowserStorage::PersistAndReload() {
    lapdogs_storage_reload_when_persisted();
    lapdogs_storage_persist();
}

int BrowserStorage::FinishedPersists() {
    return lapdogs_storage_finished();
}

}  // namespace platform
