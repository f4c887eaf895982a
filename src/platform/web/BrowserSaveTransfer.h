#pragma once

#include "platform/services/ISaveTransfer.h"

namespace platform {

/// Save codes in the browser: the page's own text box shows the code to copy (and copies it to
/// the clipboard where the browser allows) and takes a pasted one; a restart saves into
/// IndexedDB and loads the page again.
class BrowserSaveTransfer final : public ISaveTransfer {
public:
    bool Copy(std::string_view code) override;
    std::optional<std::string> Paste() override;
    void Restart() override;
};

}  // namespace platform
