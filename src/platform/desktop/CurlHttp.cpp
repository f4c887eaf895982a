/*
 * Runs each HTTP request as a blocking libcurl transfer on its own thread and hands the result to
 * a queue. The public calls differ only in whether they pass a form to Start, which launches a
 * worker that calls Perform and then posts the completion. The worker list is guarded by a mutex,
 * while a shared stop flag reaches into running transfers through libcurl's progress callback. The
 * queue is held by reference and must outlive the client, because a worker may still post while
 * the destructor waits.
 */
#include "platform/desktop/CurlHttp.h"

#include <curl/curl.h>

#include <mutex>
#include <string>

#include "platform/desktop/SharedLibrary.h"
#include "platform/services/UrlEncode.h"

namespace platform {

namespace {

// State the two callbacks share with Perform, which keeps it on its stack for the whole transfer.
// OnProgress dereferences stop unchecked, so it must be set before the transfer starts.
struct Transfer {
    std::string body;
    std::size_t maxBytes = 0;
    bool tooLarge = false;
    const std::atomic<bool>* stop = nullptr;
};

std::size_t OnBytes(char* data, std::size_t size, std::size_t count, void* user) {
    auto& transfer = *static_cast<Transfer*>(user);
    const std::size_t n = size * count;
    // A body of exactly maxBytes passes. With a cap of 1000 and 900 bytes held, a chunk of 200 is
    // refused whole and the 900 stay in the body.
    if (transfer.body.size() + n > transfer.maxBytes) {
        transfer.tooLarge = true;
        return 0;  // ends the transfer with a write error
    }
    transfer.body.append(data, n);
    return n;
}

// A non-zero answer makes libcurl abort the transfer. libcurl also calls this while no data moves,
// though only about once a second, so a stop can take that long to be noticed.
int OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<Transfer*>(user)->stop->load() ? 1 : 0;
}

/// The functions of libcurl that a request uses. libcurl (with its TLS, compression and name
/// libraries, about twenty) is opened by the first request, on the worker that makes it, so that
/// the window starts without it and a game that asks nothing never loads it.
struct Curl {
    decltype(curl_global_init)* global_init = nullptr;
    decltype(curl_easy_init)* easy_init = nullptr;
    decltype(curl_easy_setopt)* easy_setopt = nullptr;
    decltype(curl_easy_perform)* easy_perform = nullptr;
    decltype(curl_easy_getinfo)* easy_getinfo = nullptr;
    decltype(curl_easy_cleanup)* easy_cleanup = nullptr;
    decltype(curl_easy_strerror)* easy_strerror = nullptr;
    /// Empty when every function is there.
    std::string error;
};

/// libcurl, opened and set up once for the process; Curl::error says when it is missing.
const Curl& Library() {
    // Initialisation of a local static runs once even when several workers arrive together; the
    // others wait for it. A failed load is remembered too, so later requests report the same error
    // without trying again.
    static const Curl curl = [] {
        // Static so that the library stays open after the lambda returns; the function pointers
        // copied into the result point into it.
        static SharedLibrary library("libcurl.so.4");
        Curl c;
        c.global_init = LAPDOGS_LIBRARY_FUNCTION(library, curl_global_init);
        c.easy_init = LAPDOGS_LIBRARY_FUNCTION(library, curl_easy_init);
        c.easy_setopt = LAPDOGS_LIBRARY_FUNCTION(library, curl_easy_setopt);
        c.easy_perform = LAPDOGS_LIBRARY_FUNCTION(library, curl_easy_perform);
        c.easy_getinfo = LAPDOGS_LIBRARY_FUNCTION(library, curl_easy_getinfo);
        c.easy_cleanup = LAPDOGS_LIBRARY_FUNCTION(library, curl_easy_cleanup);
        c.easy_strerror = LAPDOGS_LIBRARY_FUNCTION(library, curl_easy_strerror);
        c.error = library.Error();
        // A missing function would leave a pointer that cannot be called, so set-up runs only when
        // every lookup succeeded.
        if (c.error.empty()) {
            c.global_init(CURL_GLOBAL_DEFAULT);
        }
        return c;
    }();
    return curl;
}

}  // namespace

CurlHttp::CurlHttp(IMainThreadQueue& queue, HttpLimits limits) : queue_(queue), limits_(limits) {}

CurlHttp::~CurlHttp() {
    // The flag goes up before any join; otherwise each join could last until its transfer finished
    // or timed out.
    stopping_->store(true);
    // Holding the mutex while joining cannot deadlock, because the workers never take it.
    std::lock_guard lock(mutex_);
    for (Worker& worker : workers_) {
        if (worker.thread.joinable()) {
            worker.thread.join();
        }
    }
}

// The URL is copied because the view may not outlive this call, while the worker reads it later.
void CurlHttp::Get(std::string_view url, Completion done) {
    Start(std::string(url), std::nullopt, std::move(done));
}

// A form that is present, even an empty one, is what makes Perform send a POST; the other calls
// pass nullopt.
void CurlHttp::PostForm(std::string_view url, const Form& fields, Completion done) {
    Start(std::string(url), EncodeForm(fields), std::move(done));
}

// Works exactly like Get: the reply is gathered in memory, so maxBytes bounds downloads as well.
void CurlHttp::Download(std::string_view url, Completion done) {
    Start(std::string(url), std::nullopt, std::move(done));
}

void CurlHttp::Start(std::string url, std::optional<std::string> form, Completion done) {
    std::lock_guard lock(mutex_);
    // Threads of requests already answered are collected here, so the list stays short.
    for (auto it = workers_.begin(); it != workers_.end();) {
        if (it->finished->load()) {
            it->thread.join();
            it = workers_.erase(it);
        } else {
            ++it;
        }
    }
    auto finished = std::make_shared<std::atomic<bool>>(false);
    // The worker owns copies of everything except the queue, which it reaches through this; that
    // is valid because the destructor joins every worker before the members go.
    std::thread thread([this, url = std::move(url), form = std::move(form), done = std::move(done),
                        finished, stopping = stopping_, limits = limits_]() mutable {
        HttpResponse response = Perform(url, form, limits, *stopping);
        if (!stopping->load()) {
            queue_.Post(
                [done = std::move(done), response = std::move(response)] { done(response); });
        }
        // Set last, so a worker seen as finished has nothing left to do and the join in Start
        // returns almost at once instead of holding up the caller.
        finished->store(true);
    });
    workers_.push_back({std::move(thread), std::move(finished)});
}

HttpResponse CurlHttp::Perform(const std::string& url, const std::optional<std::string>& form,
                               const HttpLimits& limits, const std::atomic<bool>& stop) {
    HttpResponse response;
    const Curl& library = Library();
    if (!library.error.empty()) {
        response.error = "libcurl: " + library.error;
        return response;
    }
    CURL* curl = library.easy_init();
    if (!curl) {
        response.error = "could not start a request";
        return response;
    }
    Transfer transfer;
    transfer.maxBytes = limits.maxBytes;
    transfer.stop = &stop;
    char errorText[CURL_ERROR_SIZE] = {};
    library.easy_setopt(curl, CURLOPT_URL, url.c_str());
    // libcurl writes into this buffer until the handle is cleaned up, so it has to live at least
    // that long.
    library.easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText);
    // Without this libcurl may use signals for time-outs during name lookup, which is unsuitable
    // in a process with several threads. These calls go through a variadic pointer, so a numeric
    // option must be passed in the exact type libcurl expects, hence the L suffix and the
    // curl_off_t casts.
    library.easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    library.easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    // Redirects are restricted separately, so a server cannot send the request on to another
    // scheme such as file.
    library.easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    library.easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    library.easy_setopt(curl, CURLOPT_MAXREDIRS, limits.maxRedirects);
    library.easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, limits.connectTimeoutMs);
    library.easy_setopt(curl, CURLOPT_TIMEOUT_MS, limits.totalTimeoutMs);
    // Refuses a reply whose announced length is over the cap before its body is read; OnBytes
    // catches replies that announce none.
    library.easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits.maxBytes));
    library.easy_setopt(curl, CURLOPT_WRITEFUNCTION, OnBytes);
    library.easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
    // Progress callbacks are off by default, and without this line OnProgress would never run and
    // stopping would have no effect.
    library.easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    library.easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, OnProgress);
    library.easy_setopt(curl, CURLOPT_XFERINFODATA, &transfer);
    library.easy_setopt(curl, CURLOPT_USERAGENT, "Lapdogs");
    if (form) {
        library.easy_setopt(curl, CURLOPT_POST, 1L);
        // libcurl keeps this pointer without copying the data, so the form must stay unchanged
        // until the transfer ends.
        library.easy_setopt(curl, CURLOPT_POSTFIELDS, form->c_str());
        library.easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE,
                            static_cast<curl_off_t>(form->size()));
    }
    const CURLcode code = library.easy_perform(curl);
    long status = 0;
    // Must come before the cleanup, which frees the handle. The status stays 0 when no response
    // arrived.
    library.easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    library.easy_cleanup(curl);

    response.status = static_cast<int>(status);
    response.body = std::move(transfer.body);
    // The size check comes first because a refusal in OnBytes reaches here as a plain write error.
    // Status and body are kept in failures too: a 404 gives ok false, the error "HTTP status 404"
    // and whatever page the server sent.
    if (transfer.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
        response.error = "reply larger than " + std::to_string(limits.maxBytes) + " bytes";
    } else if (code == CURLE_OPERATION_TIMEDOUT) {
        response.error = "timed out";
    } else if (code == CURLE_TOO_MANY_REDIRECTS) {
        response.error = "too many redirects";
    } else if (code != CURLE_OK) {
        response.error = errorText[0] ? errorText : library.easy_strerror(code);
    } else if (status < 200 || status > 299) {
        response.error = "HTTP status " + std::to_string(status);
    }
    response.ok = response.error.empty();
    return response;
}

}  // namespace platform
