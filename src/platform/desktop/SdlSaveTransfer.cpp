/*
 * Passes save codes through SDL's clipboard and replaces the running program with a fresh start of
 * itself. Paste calls its callback once, before returning, with nullopt when there is no text.
 * Restart does not return to its caller: the process becomes the new program or exits.
 */
#include "platform/desktop/SdlSaveTransfer.h"

#include <SDL.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/services/Services.h"

namespace platform {

bool SdlSaveTransfer::Copy(std::string_view code) {
    return SDL_SetClipboardText(std::string(code).c_str()) == 0;
}

void SdlSaveTransfer::Paste(Pasted done) {
    if (!SDL_HasClipboardText()) {
        done(std::nullopt);
        return;
    }
    char* text = SDL_GetClipboardText();
    std::string pasted = text ? text : "";
    SDL_free(text);
    if (pasted.empty()) {
        done(std::nullopt);
        return;
    }
    done(std::move(pasted));
}

void SdlSaveTransfer::Restart() {
    // The arguments as the program got them, NUL-separated.
    std::ifstream in("/proc/self/cmdline", std::ios::binary);
    const std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<std::string> words;
    for (std::size_t start = 0; start < all.size();) {
        const std::size_t end = all.find('\0', start);
        words.push_back(all.substr(start, end - start));
        start = end == std::string::npos ? all.size() : end + 1;
    }
    // These pointers lead into the strings of words, so that vector must stay unchanged until
    // execv has read them.
    std::vector<char*> argv;
    for (std::string& word : words) {
        argv.push_back(word.data());
    }
    argv.push_back(nullptr);
    // The window goes with the old program; the new one opens its own.
    SDL_Quit();
    ::execv("/proc/self/exe", argv.data());
    // Reached only if execv fails. SDL is already shut down by then, so the process ends without
    // running destructors.
    Services::Log().Error("the game could not start again; start it by hand to play the new save");
    std::_Exit(0);
}

}  // namespace platform
