/*
 * Copies the current save out as a code and takes one back in. A pasted code is decoded and kept
 * in pasted_ while the question is open; ReplaceGame applies it and KeepGame drops it, so the
 * running save stays untouched until the player confirms.
 */
#include "ui/SaveCodeView.h"

#include "platform/services/ISaveTransfer.h"
#include "platform/services/ISettingsStore.h"
#include "platform/services/Services.h"
#include "ui/CanvasManager.h"

using platform::Services;

void SaveCodeView::Tell(std::string_view key) {
    if (CanvasManager* canvas = canvasManager()) {
        canvas->ShowWarning(key);
    }
}

void SaveCodeView::CopyCode() {
    if (!Services::Has<platform::ISaveTransfer>()) {
        return;
    }
    const std::string code = SaveCode::Encode(SaveCode::Current());
    // The message appears only when the copy is reported as done.
    if (Services::Get<platform::ISaveTransfer>().Copy(code)) {
        Tell("SaveCodeCopied");
    }
}

void SaveCodeView::PasteCode() {
    if (!Services::Has<platform::ISaveTransfer>()) {
        return;
    }
    // The clipboard may answer later (a browser asks the player): the page may be gone by then.
    engine::Handle<SaveCodeView> self(this);
    Services::Get<platform::ISaveTransfer>().Paste([self](std::optional<std::string> text) {
        if (SaveCodeView* view = self.Get()) {
            view->Pasted(std::move(text));
        }
    });
}

void SaveCodeView::Pasted(std::optional<std::string> text) {
    if (!text) {
        Tell("SaveCodeNothing");
        return;
    }
    SaveCode::Reading reading = SaveCode::Decode(*text);
    // A code that does not decode leaves pasted_ as it was and opens no question.
    if (reading.problem != SaveCode::Problem::None) {
        Tell(SaveCode::ProblemKey(reading.problem));
        return;
    }
    pasted_ = std::move(reading.save);
    if (engine::GameObject* question = Question.Get()) {
        question->SetActive(true);
    }
}

void SaveCodeView::ReplaceGame() {
    if (engine::GameObject* question = Question.Get()) {
        question->SetActive(false);
    }
    // Without a decoded save there is nothing to apply, so a second press after pasted_ was reset
    // does nothing.
    if (!pasted_) {
        return;
    }
    SaveCode::Replace(*pasted_);
    pasted_.reset();
    // The store is saved before the restart, so that the new game is already written when it
    // starts again.
    Services::Get<platform::ISettingsStore>().Save();
    // The game's objects still hold the old save: it starts again from the new one.
    Services::Get<platform::ISaveTransfer>().Restart();
}

void SaveCodeView::KeepGame() {
    pasted_.reset();
    if (engine::GameObject* question = Question.Get()) {
        question->SetActive(false);
    }
}
