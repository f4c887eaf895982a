#include "platform/web/BrowserSaveTransfer.h"

#include <emscripten.h>

#include <cstdlib>
#include <string>

#include "platform/web/BrowserStorage.h"

// (The page's functions stay outside any namespace: EM_JS gives them C names.)
// The page's JavaScript is laid out by hand: clang-format takes it for C++ and breaks its
// operators ("===").
// clang-format off
EM_JS(int, lapdogs_offer_code, (const char* code), {
    var text = UTF8ToString(code);
    if (navigator.clipboard && navigator.clipboard.writeText) {
        navigator.clipboard.writeText(text).catch(function(){});
    }
    window.prompt("Your Lapdogs save code: copy it, then paste it on the other device.", text);
    return 1;
});

EM_JS(char*, lapdogs_ask_code, (), {
    var text = window.prompt("Paste a Lapdogs save code:", "");
    if (text === null || text === "") {
        return 0;
    }
    var size = lengthBytesUTF8(text) + 1;
    var copy = _malloc(size);
    stringToUTF8(text, copy, size);
    return copy;
});
// clang-format on

namespace platform {

bool BrowserSaveTransfer::Copy(std::string_view code) {
    return lapdogs_offer_code(std::string(code).c_str()) != 0;
}

std::optional<std::string> BrowserSaveTransfer::Paste() {
    char* text = lapdogs_ask_code();
    if (!text) {
        return std::nullopt;
    }
    std::string pasted(text);
    std::free(text);
    return pasted;
}

void BrowserSaveTransfer::Restart() {
    BrowserStorage::PersistAndReload();
}

}  // namespace platform
