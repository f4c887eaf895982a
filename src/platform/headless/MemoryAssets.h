#pragma once

#include <map>
#include <string>

#include "platform/services/IAssets.h"

namespace platform {

/// Text resources held in memory, for tests that need a small table of their own.
class MemoryAssets final : public IAssets {
public:
    void Put(std::string resourcePath, std::string text) {
        texts_[std::move(resourcePath)] = std::move(text);
    }
    void Remove(const std::string& resourcePath) { texts_.erase(resourcePath); }

    std::optional<std::string> LoadText(std::string_view resourcePath) const override {
        auto it = texts_.find(resourcePath);
        if (it == texts_.end()) {
            return std::nullopt;
        }
        return it->second;
    }

private:
    std::map<std::string, std::string, std::less<>> texts_;
};

}  // namespace platform
