#pragma once

#include "platform/services/ISaveTransfer.h"

namespace platform {

/// Save codes on the desktop: through the system clipboard (SDL's), and a restart that starts
/// this program again in the same process, with the arguments it was started with.
class SdlSaveTransfer final : public ISaveTransfer {
public:
    bool Copy(std::string_view code) override;
    void Paste(Pasted done) override;
    void Restart() override;
};

}  // namespace platform
