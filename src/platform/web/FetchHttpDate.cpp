#include "platform/web/FetchHttpDate.h"

#include <string>

#include "platform/web/BrowserPage.h"

namespace platform {

void FetchHttpDate::Ask(std::string_view url, Completion done) {
    std::string address = url.empty() ? browser_page::OwnAddress() : std::string(url);
    // A fragment would hide the query from the server; it has no place in the question.
    address = address.substr(0, address.find('#'));
    address += address.find('?') == std::string::npos ? '?' : '&';
    address += "lapdogs-time=" + std::to_string(std::uint64_t(browser_page::NowMs())) + "-" +
               std::to_string(++asked_);
    http_.Head(address,
               [done = std::move(done)](const HttpResponse& response, const std::string& headers) {
                   HttpDateReply reply;
                   // Any status is an answer: a server that refuses HEAD still says its time.
                   reply.answered = response.status != 0;
                   reply.date = FetchHttp::HeaderValue(headers, "Date");
                   reply.age = FetchHttp::HeaderValue(headers, "Age");
                   reply.error = response.error;
                   done(reply);
               });
}

}  // namespace platform
