/*
 * Asks the player for a rating, records a final answer in the settings store and hands the outcome
 * to the caller. Request consults CanRequest first, so the dialog function runs only while the
 * stored flag is missing or zero.
 */
#include "platform/desktop/DesktopStoreReview.h"

#include <SDL.h>

#include "platform/services/IMainThreadQueue.h"
#include "platform/services/ISettingsStore.h"
#include "platform/services/Services.h"

namespace platform {

DesktopStoreReview::DesktopStoreReview(ISettingsStore& store, Dialog dialog)
    : store_(store), dialog_(dialog ? std::move(dialog) : Dialog(&AskWithMessageBox)) {}

bool DesktopStoreReview::CanRequest() const {
    return store_.GetInt(DoneKey).value_or(0) == 0;
}

void DesktopStoreReview::Request(std::function<void(Outcome)> done) {
    const Outcome outcome = CanRequest() ? dialog_() : Outcome::Later;
    // Feedback and Later leave the flag unset, so the question can come up again.
    if (outcome == Outcome::Rate || outcome == Outcome::Never) {
        store_.SetInt(DoneKey, 1);
    }
    // The answer owns its callback and outcome and does not hold this, so it can run from the
    // queue after Request has returned.
    auto answer = [done = std::move(done), outcome] {
        if (done) {
            done(outcome);
        }
    };
    if (Services::Has<IMainThreadQueue>()) {
        Services::Get<IMainThreadQueue>().Post(std::move(answer));
    } else {
        answer();
    }
}

IStoreReview::Outcome DesktopStoreReview::AskWithMessageBox() {
    const SDL_MessageBoxButtonData buttons[] = {
        {0, int(Outcome::Feedback), "Send feedback"},
        {0, int(Outcome::Never), "Never"},
        {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, int(Outcome::Later), "Later"},
        {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, int(Outcome::Rate), "Rate now"},
    };
    SDL_MessageBoxData data{};
    data.flags = SDL_MESSAGEBOX_INFORMATION;
    data.window = SDL_GL_GetCurrentWindow();
    data.title = "Enjoying Lapdogs?";
    data.message = "If the puppies make you smile, would you rate Lapdogs?";
    data.numbuttons = int(SDL_arraysize(buttons));
    data.buttons = buttons;
    // Button ids are the Outcome values themselves, cast back below. A box closed without a choice
    // leaves a negative id, which counts as Later.
    int chosen = -1;
    if (SDL_ShowMessageBox(&data, &chosen) != 0 || chosen < 0) {
        return Outcome::Later;
    }
    return Outcome(chosen);
}

}  // namespace platform
