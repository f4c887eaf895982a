/*
 * Runs HTTP requests through emscripten's fetch and hands the replies to the main-thread queue.
 * The request methods all go through Start, which puts what the reply will need into a heap
 * Request and passes it along as the transfer's userData. OnSuccess and OnError meet in Finish,
 * which turns the transfer into an HttpResponse, and Answer posts it. Client and requests share
 * one alive flag, so a reply that arrives after the client's destruction is discarded.
 */
#include "platform/web/FetchHttp.h"

#include <emscripten/fetch.h>

#include <cctype>
#include <cstring>
#include <string_view>

#include "platform/services/UrlEncode.h"

namespace platform {

/// One transfer in flight: what to answer and where, kept until the browser is done with it.
struct FetchHttp::Request {
    std::string method;
    // Must outlive Start, since a POST hands the browser a pointer into it, not a copy.
    std::string body;
    std::size_t maxBytes = 0;
    IMainThreadQueue* queue = nullptr;
    std::shared_ptr<bool> alive;
    HeadersCompletion done;
    bool answered = false;
};

namespace {

bool IsWebAddress(std::string_view url) {
    return url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0;
}

}  // namespace

// Goes through the block line by line and returns the first match. With the name "Date", the line
// "date: Mon" has its colon at 4, the name's length, the letters agree in any case, and " Mon"
// loses its leading space.
std::string FetchHttp::HeaderValue(const std::string& headers, std::string_view name) {
    std::size_t start = 0;
    while (start < headers.size()) {
        std::size_t end = headers.find('\n', start);
        if (end == std::string::npos) {
            end = headers.size();
        }
        std::string_view line(headers.data() + start, end - start);
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        const std::size_t colon = line.find(':');
        // A line without a colon gives npos and is passed over. Comparing lengths first also keeps
        // "Age" from matching a longer name and both indexes below within range.
        if (colon == name.size()) {
            bool same = true;
            for (std::size_t i = 0; i < colon && same; ++i) {
                // tolower is undefined for negative values, which a plain char can hold for bytes
                // above 127.
                same = std::tolower(static_cast<unsigned char>(line[i])) ==
                       std::tolower(static_cast<unsigned char>(name[i]));
            }
            if (same) {
                std::string_view value = line.substr(colon + 1);
                while (!value.empty() && value.front() == ' ') {
                    value.remove_prefix(1);
                }
                return std::string(value);
            }
        }
        start = end + 1;
    }
    return {};
}

namespace {

void Answer(emscripten_fetch_t* fetch, HttpResponse response, std::string headers) {
    auto* request = static_cast<FetchHttp::Request*>(fetch->userData);
    if (!request->answered) {
        request->answered = true;
        if (*request->alive) {
            request->queue->Post([done = std::move(request->done), response = std::move(response),
                                  headers = std::move(headers), alive = request->alive] {
                // The client can be destroyed between the post and this run, so the flag is
                // checked again; the captured shared_ptr keeps it readable after the client is
                // gone.
                if (*alive) {
                    done(response, headers);
                }
            });
        }
    }
}

void Finish(emscripten_fetch_t* fetch, bool transferred) {
    auto* request = static_cast<FetchHttp::Request*>(fetch->userData);
    HttpResponse response;
    response.status = fetch->status;
    std::string headers;
    if (transferred && fetch->numBytes > request->maxBytes) {
        response.error = "reply larger than " + std::to_string(request->maxBytes) + " bytes";
    } else if (transferred || fetch->status != 0) {
        response.body.assign(fetch->data, static_cast<std::size_t>(fetch->numBytes));
        response.ok = fetch->status >= 200 && fetch->status < 300;
        if (!response.ok) {
            response.error = fetch->status == 0 ? std::string("no answer")
                                                : "HTTP status " + std::to_string(fetch->status);
        }
        const std::size_t length = emscripten_fetch_get_response_headers_length(fetch);
        if (length > 0) {
            // The reported length leaves out the closing null, so 10 characters need 11 bytes; the
            // resize then drops the null again.
            headers.assign(length + 1, '\0');
            emscripten_fetch_get_response_headers(fetch, headers.data(), headers.size());
            headers.resize(std::strlen(headers.c_str()));
        }
    } else {
        response.error = fetch->statusText[0] ? std::string(fetch->statusText)
                                              : std::string("no answer (network or time-out)");
    }
    Answer(fetch, std::move(response), std::move(headers));
    // Answer still reads the request, and the body is copied from the fetch's own buffer, so both
    // can be released only now.
    delete request;
    emscripten_fetch_close(fetch);
}

void OnSuccess(emscripten_fetch_t* fetch) {
    Finish(fetch, true);
}

void OnError(emscripten_fetch_t* fetch) {
    Finish(fetch, false);
}

/// A reply that announces or reaches more than the cap is cut off at once.
void OnProgress(emscripten_fetch_t* fetch) {
    auto* request = static_cast<FetchHttp::Request*>(fetch->userData);
    if (request->answered) {
        return;
    }
    const auto seen = static_cast<std::size_t>(fetch->dataOffset + fetch->numBytes);
    const auto announced = static_cast<std::size_t>(fetch->totalBytes);
    // totalBytes is 0 when the length is unknown, so the bytes received are checked as well. With
    // a cap of 1000, an announced 5000 trips the test before that much has arrived.
    if (seen > request->maxBytes || announced > request->maxBytes) {
        HttpResponse response;
        response.status = fetch->status;
        response.error = "reply larger than " + std::to_string(request->maxBytes) + " bytes";
        Answer(fetch, std::move(response), {});
        // Closing the transfer aborts it; the browser calls back no more.
        delete request;
        emscripten_fetch_close(fetch);
    }
}

}  // namespace

FetchHttp::FetchHttp(IMainThreadQueue& queue, HttpLimits limits) : queue_(queue), limits_(limits) {}

FetchHttp::~FetchHttp() {
    *alive_ = false;
}

void FetchHttp::Get(std::string_view url, Completion done) {
    Start("GET", std::string(url), {},
          [done = std::move(done)](const HttpResponse& response, const std::string&) {
              done(response);
          });
}

void FetchHttp::Head(std::string_view url, HeadersCompletion done) {
    Start("HEAD", std::string(url), {}, std::move(done));
}

void FetchHttp::PostForm(std::string_view url, const Form& fields, Completion done) {
    Start("POST", std::string(url), EncodeForm(fields),
          [done = std::move(done)](const HttpResponse& response, const std::string&) {
              done(response);
          });
}

void FetchHttp::Download(std::string_view url, Completion done) {
    Get(url, std::move(done));
}

void FetchHttp::Start(std::string method, std::string url, std::string body,
                      HeadersCompletion done) {
    if (!IsWebAddress(url)) {
        HttpResponse response;
        response.error = "only http and https addresses are fetched";
        // A refusal takes the queue as well, so callers get it the same way as a real reply.
        queue_.Post([done = std::move(done), response] { done(response, {}); });
        return;
    }
    // From here on the request belongs to the transfer's callbacks; destroying the client does not
    // free it.
    auto* request = new Request{std::move(method), std::move(body), limits_.maxBytes,
                                &queue_,           alive_,          std::move(done)};
    emscripten_fetch_attr_t attributes;
    emscripten_fetch_attr_init(&attributes);
    // The init call has zeroed the struct, so copying at most one byte less than the field leaves
    // a closing null.
    std::strncpy(attributes.requestMethod, request->method.c_str(),
                 sizeof attributes.requestMethod - 1);
    attributes.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    attributes.timeoutMSecs = static_cast<unsigned long>(limits_.totalTimeoutMs);
    attributes.onsuccess = OnSuccess;
    attributes.onerror = OnError;
    attributes.onprogress = OnProgress;
    attributes.userData = request;
    // Names and values alternate, and a null pointer ends the list.
    static const char* const FormHeaders[] = {"Content-Type", "application/x-www-form-urlencoded",
                                              nullptr};
    if (request->method == "POST") {
        attributes.requestHeaders = FormHeaders;
        attributes.requestData = request->body.data();
        attributes.requestDataSize = request->body.size();
    }
    emscripten_fetch(&attributes, url.c_str());
}

}  // namespace platform
