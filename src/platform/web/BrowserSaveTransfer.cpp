#include "platform/web/BrowserSaveTransfer.h"

#include <emscripten.h>

#include <cstdlib>
#include <map>
#include <optional>
#include <string>

#include "platform/web/BrowserStorage.h"

// (The page's functions stay outside any namespace: EM_JS gives them C names.)
// The page's JavaScript is laid out by hand: clang-format takes it for C++ and breaks its
// operators ("===").
// clang-format off
// The clipboard first; where the browser refuses it (no permission, no secure page), the
// page's text box.
EM_JS(int, lapdogs_offer_code, (const char* code), {
    var text = UTF8ToString(code);
    function show() {
        window.prompt("Your Lapdogs save code: copy it, then paste it on the other device.", text);
    }
    if (navigator.clipboard && navigator.clipboard.writeText) {
        navigator.clipboard.writeText(text).catch(show);
    } else {
        show();
    }
    return 1;
});

EM_JS(void, lapdogs_ask_code, (int ticket), {
    function answer(text) {
        var copy = 0;
        if (text) {
            var size = lengthBytesUTF8(text) + 1;
            copy = _malloc(size);
            stringToUTF8(text, copy, size);
        }
        _lapdogs_code_pasted(ticket, copy);
    }
    function ask() {
        answer(window.prompt("Paste a Lapdogs save code:", ""));
    }
    if (!navigator.clipboard || !navigator.clipboard.readText) {
        ask();
        return;
    }
    navigator.clipboard.readText().then(function(text) {
        // Something else on the clipboard: the text box takes the code instead.
        if (text && text.trim().indexOf("LAPDOGS-SAVE:") === 0) {
            answer(text);
        } else {
            ask();
        }
    }, ask);
});
// clang-format on

namespace {

struct Answer {
    platform::IMainThreadQueue* queue = nullptr;
    platform::ISaveTransfer::Pasted done;
};

/// The pastes the browser has still to answer, by ticket.
std::map<int, Answer>& Waiting() {
    static std::map<int, Answer> waiting;
    return waiting;
}

int& Tickets() {
    static int tickets = 0;
    return tickets;
}

}  // namespace

/// The browser's answer to a paste (from its event loop): handed to the game's next frame.
extern "C" EMSCRIPTEN_KEEPALIVE void lapdogs_code_pasted(int ticket, char* text) {
    std::optional<std::string> pasted;
    if (text) {
        pasted = std::string(text);
        std::free(text);
    }
    const auto it = Waiting().find(ticket);
    if (it == Waiting().end()) {
        return;
    }
    Answer answer = std::move(it->second);
    Waiting().erase(it);
    answer.queue->Post([done = std::move(answer.done), pasted = std::move(pasted)]() mutable {
        done(std::move(pasted));
    });
}

namespace platform {

bool BrowserSaveTransfer::Copy(std::string_view code) {
    return lapdogs_offer_code(std::string(code).c_str()) != 0;
}

void BrowserSaveTransfer::Paste(Pasted done) {
    const int ticket = ++Tickets();
    Waiting()[ticket] = Answer{queue_, std::move(done)};
    lapdogs_ask_code(ticket);
}

void BrowserSaveTransfer::Restart() {
    BrowserStorage::PersistAndReload();
}

}  // namespace platform
