/*
 * Opens a library with dlopen, resolving its symbols at once, and looks up functions by name.
 */
#include "platform/desktop/SharedLibrary.h"

#include <dlfcn.h>

namespace platform {

SharedLibrary::SharedLibrary(const char* fileName) {
    handle_ = ::dlopen(fileName, RTLD_NOW | RTLD_LOCAL);
    if (!handle_) {
        const char* why = ::dlerror();
        error_ = why ? why : std::string("cannot open ") + fileName;
    }
}

void* SharedLibrary::Find(const char* name) {
    if (!handle_) {
        return nullptr;
    }
    void* function = ::dlsym(handle_, name);
    // Only the first failure is kept; later misses still return null but leave the message alone.
    if (!function && error_.empty()) {
        error_ = std::string("no function ") + name;
    }
    return function;
}

}  // namespace platform
