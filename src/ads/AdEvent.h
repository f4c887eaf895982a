#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

/// Who served a rewarded video and where it was shown. Every outcome carries one; no listener
/// in the game needs it, but the networks report it and the log may.
struct AdSource {
    std::string network;
    std::string location = "default";
};

/// A rewarded-video outcome event of one ad network: listeners are added and removed by id and
/// called on the main thread in the order they were added.
class AdEvent {
public:
    using Handler = std::function<void(const AdSource&)>;

    /// Adds a listener; returns the id that removes it.
    int Add(Handler handler) {
        listeners_.emplace_back(++lastId_, std::move(handler));
        return lastId_;
    }
    void Remove(int id) {
        std::erase_if(listeners_, [id](const auto& entry) { return entry.first == id; });
    }
    bool HasListeners() const { return !listeners_.empty(); }
    /// Calls every listener. A listener may add or remove listeners meanwhile: the call goes to
    /// those present when the event was raised.
    void Raise(const AdSource& source) const {
        auto listeners = listeners_;
        for (const auto& [id, handler] : listeners) {
            if (handler) {
                handler(source);
            }
        }
    }
    void Clear() { listeners_.clear(); }

private:
    std::vector<std::pair<int, Handler>> listeners_;
    int lastId_ = 0;
};
