/*
 * Sends requests through the platform's HTTP client and reports each outcome to a callback as a
 * string. Request takes an idle worker from a shared pool, or adds one, and stores the call in it
 * until the reply comes. The worker is marked idle again before the callback runs, so the pool
 * grows only as far as requests overlap.
 */
#include "services/HttpHelper.h"

#include "platform/services/IHttp.h"
#include "platform/services/Services.h"
#include "platform/services/UrlEncode.h"

namespace services {

namespace {

using platform::Services;

// The caller must clear isDone itself, or the next request would get the same worker.
std::shared_ptr<HttpHelperItem> FreeWorker() {
    auto& pool = HttpHelper::poolItemList();
    for (auto& item : pool) {
        if (item->isDone) {
            return item;
        }
    }
    pool.push_back(std::make_shared<HttpHelperItem>());
    return pool.back();
}

}  // namespace

std::vector<std::shared_ptr<HttpHelperItem>>& HttpHelper::poolItemList() {
    static std::vector<std::shared_ptr<HttpHelperItem>> pool;
    return pool;
}

// Each pair ends with "&", the last one too: "list" with a=1 and b=2 becomes "list?a=1&b=2&".
std::string HttpHelper::QueryUrl(std::string_view url, const FormData& formData) {
    std::string out(url);
    out += url.find('?') == std::string_view::npos ? '?' : '&';
    for (const auto& [name, value] : formData) {
        out += platform::PercentEncode(name);
        out += '=';
        out += platform::PercentEncode(value);
        out += '&';
    }
    return out;
}

void HttpHelper::Request(std::string_view url, std::string_view method, const FormData& formData,
                         std::function<void(const std::string&)> callback,
                         std::string_view responseType) {
    if (url.empty() || !Services::Has<platform::IHttp>()) {
        Services::Log().Debug("HttpHelper: no server to ask");
        callback(std::string(Error));
        return;
    }
    std::shared_ptr<HttpHelperItem> item = FreeWorker();
    item->isDone = false;
    item->callback = std::move(callback);
    item->responseType = std::string(responseType);
    item->url = std::string(url);
    item->formData = formData;
    auto done = [item](const platform::HttpResponse& response) {
        // The callback is moved out and the worker freed first, because the callback may start a
        // request that reuses this worker and overwrites its fields.
        auto callback = std::move(item->callback);
        item->callback = nullptr;
        item->formData.clear();
        item->isDone = true;
        if (!response.ok) {
            Services::Log().Error("HttpHelper: " + item->url + " failed: " + response.error);
            callback(std::string(Error));
            return;
        }
        callback(response.body);
    };
    auto& http = Services::Get<platform::IHttp>();
    if (method == MethodTypeInfo::GET) {
        if (responseType == ResponseTypeInfo::BYTE) {
            http.Download(QueryUrl(url, formData), std::move(done));
        } else {
            http.Get(QueryUrl(url, formData), std::move(done));
        }
    } else {
        // Any method other than GET is sent as a form post.
        http.PostForm(url, formData, std::move(done));
    }
}

}  // namespace services
