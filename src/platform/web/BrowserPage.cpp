/*
 * Joins the C++ side to the page's JavaScript: the browser_page functions call EM_JS functions
 * that run in the page. Visibility comes the other way: WatchVisibility stores the callback before
 * it adds the listeners, and their events enter through lapdogs_page_visibility. Text from the
 * page is allocated with malloc there, copied into a std::string here and then freed.
 */
#include "platform/web/BrowserPage.h"

#include <emscripten.h>

#include <cstdlib>
#include <utility>

namespace {

std::function<void(bool)>& VisibilityChanged() {
    static std::function<void(bool)> changed;
    return changed;
}

bool& Hidden() {
    static bool hidden = false;
    return hidden;
}

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void lapdogs_page_visibility(int hidden) {
    // Leaving the page can fire both pagehide and visibilitychange. The first turns the state from
    // false to true and is passed on; the second finds it already true and stops here.
    if (Hidden() == (hidden != 0)) {
        return;
    }
    Hidden() = hidden != 0;
    if (VisibilityChanged()) {
        VisibilityChanged()(Hidden());
    }
}

// The page's JavaScript is laid out by hand: clang-format takes it for C++ and breaks its
// operators ("===").
// clang-format off
EM_JS(void, lapdogs_watch_visibility, (), {
    document.addEventListener(
        "visibilitychange",
        function() { _lapdogs_page_visibility(document.visibilityState === "hidden" ? 1 : 0); });
    window.addEventListener(
        "pagehide", function() { _lapdogs_page_visibility(1); });
    window.addEventListener(
        "pageshow",
        function() { _lapdogs_page_visibility(document.visibilityState === "hidden" ? 1 : 0); });
});

// An empty "lang" parameter counts as false in JavaScript, so it falls through to the browser's
// language like an absent one. The caller must free the returned text.
EM_JS(char*, lapdogs_page_language, (), {
    var asked = new URLSearchParams(window.location.search).get("lang");
    var language = asked || navigator.language || "en";
    var size = lengthBytesUTF8(language) + 1;
    var text = _malloc(size);
    stringToUTF8(language, text, size);
    return text;
});

// Resolving "./" drops the file name, query and fragment: a page at /game/index.html?lang=de gives
// /game/.
EM_JS(char*, lapdogs_own_address, (), {
    var address = new URL("./", window.location.href).href;
    var size = lengthBytesUTF8(address) + 1;
    var text = _malloc(size);
    stringToUTF8(address, text, size);
    return text;
});

EM_JS(int, lapdogs_open_tab, (const char* url), {
    var opened = window.open(UTF8ToString(url), "_blank", "noopener,noreferrer");
    // With noopener the browser answers null even when the tab opened.
    return 1;
});

// Does nothing while the page has set no Module.onFrameDrawn.
EM_JS(void, lapdogs_frame_drawn, (double cppMs), {
    if (Module.onFrameDrawn) {
        Module.onFrameDrawn(cppMs);
    }
});
// clang-format on

namespace platform::browser_page {

void WatchVisibility(std::function<void(bool hidden)> changed) {
    VisibilityChanged() = std::move(changed);
    lapdogs_watch_visibility();
}

std::string Language() {
    char* text = lapdogs_page_language();
    std::string language(text);
    std::free(text);
    return language;
}

std::string OwnAddress() {
    char* text = lapdogs_own_address();
    std::string address(text);
    std::free(text);
    return address;
}

bool OpenInNewTab(const std::string& url) {
    return lapdogs_open_tab(url.c_str()) != 0;
}

double NowMs() {
    return emscripten_get_now();
}

void FrameDrawn(double cppMs) {
    lapdogs_frame_drawn(cppMs);
}

}  // namespace platform::browser_page
