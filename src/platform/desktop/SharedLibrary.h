#pragma once

#include <string>

namespace platform {

/// A system library opened while the program runs instead of at its start. The window's sound
/// and HTTP libraries bring some fifty more libraries with them; loading those only when the
/// first sound device or request is wanted (on the thread that wants it) keeps them out of the
/// window's start. The library stays loaded for the rest of the process.
class SharedLibrary {
public:
    /// Opens the library by its file name ("libcurl.so.4"); Ok() says whether that worked.
    explicit SharedLibrary(const char* fileName);
    SharedLibrary(const SharedLibrary&) = delete;
    SharedLibrary& operator=(const SharedLibrary&) = delete;

    bool Ok() const { return handle_ != nullptr; }
    /// Why the library or a function could not be found (empty while all went well).
    const std::string& Error() const { return error_; }

    /// The library's function `name` as a pointer of the declared type (decltype of the
    /// header's declaration, so that the program itself never refers to it); null when it is
    /// missing, with the reason in Error().
    template <typename Function>
    Function* Get(const char* name) {
        return reinterpret_cast<Function*>(Find(name));
    }

private:
    void* Find(const char* name);

    void* handle_ = nullptr;
    std::string error_;
};

}  // namespace platform

/// `library`'s function `name`, typed as the library's header declares it and looked up under
/// that same name: LAPDOGS_LIBRARY_FUNCTION(curl, curl_easy_init).
#define LAPDOGS_LIBRARY_FUNCTION(library, name) (library).Get<decltype(name)>(#name)
