#pragma once

#include <functional>
#include <string>

#include "platform/services/IStoreReview.h"

namespace platform {

class ISettingsStore;

/// The store's rating prompt on the desktop: a small dialog with the four choices. After
/// "Rate" or "Never" it is not offered again, remembered in the settings store under
/// "DesktopStoreReviewDone". The dialog is asked through a function so tests can answer it;
/// the default shows an SDL message box (and answers "Later" when none can be shown).
class DesktopStoreReview final : public IStoreReview {
public:
    using Dialog = std::function<Outcome()>;
    static constexpr const char* DoneKey = "DesktopStoreReviewDone";

    explicit DesktopStoreReview(ISettingsStore& store, Dialog dialog = {});

    bool CanRequest() const override;
    /// Shows the dialog (unless CanRequest is false, then answers Later); done runs through
    /// the main-thread queue when one is installed.
    void Request(std::function<void(Outcome)> done) override;

    /// The SDL message box with the four choices.
    static Outcome AskWithMessageBox();

private:
    ISettingsStore& store_;
    Dialog dialog_;
};

}  // namespace platform
