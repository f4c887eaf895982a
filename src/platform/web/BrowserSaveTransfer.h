#pragma once

#include "platform/services/IMainThreadQueue.h"
#include "platform/services/ISaveTransfer.h"

namespace platform {

/// Save codes in the browser: copied to the clipboard and pasted from it, where the browser
/// allows (a secure page; it may ask the player first); otherwise, or when the clipboard holds
/// something else, the page's own text box shows the code to copy or takes a pasted one. The
/// pasted text reaches the game through the main-thread queue. A restart saves into IndexedDB
/// and loads the page again.
class BrowserSaveTransfer final : public ISaveTransfer {
public:
    explicit BrowserSaveTransfer(IMainThreadQueue& queue) : queue_(&queue) {}
    bool Copy(std::string_view code) override;
    void Paste(Pasted done) override;
    void Restart() override;

private:
    IMainThreadQueue* queue_;
};

}  // namespace platform
