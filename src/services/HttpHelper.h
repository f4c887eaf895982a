#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace services {

/// How a request is sent.
namespace MethodTypeInfo {
inline constexpr std::string_view GET = "get";
inline constexpr std::string_view POST = "post";
}  // namespace MethodTypeInfo

/// What the callback receives: the reply as text or its raw bytes.
namespace ResponseTypeInfo {
inline constexpr std::string_view TEXT = "text";
inline constexpr std::string_view BYTE = "byte";
}  // namespace ResponseTypeInfo

using FormData = std::vector<std::pair<std::string, std::string>>;

/// One request worker; reused once its request is answered.
struct HttpHelperItem {
    std::function<void(const std::string&)> callback;
    std::string responseType;
    std::string url;
    FormData formData;
    bool isDone = true;
};

/// The game's requests to the maker's servers, over the platform's HTTP client. The callback
/// runs on the main thread with the reply (text or bytes alike in a string), or with the text
/// "error" when no good reply came (the reason is logged). Without an HTTP client, or with an
/// empty address, every request answers "error" at once.
class HttpHelper {
public:
    static constexpr std::string_view Error = "error";
    static void Request(std::string_view url, std::string_view method, const FormData& formData,
                        std::function<void(const std::string&)> callback,
                        std::string_view responseType);
    /// A GET address with the form appended as an escaped query ("?" or "&" first).
    static std::string QueryUrl(std::string_view url, const FormData& formData);
    /// The workers made so far (tests).
    static std::vector<std::shared_ptr<HttpHelperItem>>& poolItemList();
    /// Forgets the workers: a request still out keeps its own and answers as before.
    static void Reset() { poolItemList().clear(); }
};

}  // namespace services
