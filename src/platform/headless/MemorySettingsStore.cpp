/*
 * Keeps typed settings and journal texts in two separate ordered maps that live as long as the
 * object. The typed getters share one lookup that checks the stored kind, so a key answers only
 * for the kind last written to it. Setting writes and deletes advance a shared counter, while
 * journal changes leave it alone.
 */
#include "platform/headless/MemorySettingsStore.h"

namespace platform {

template <typename T>
std::optional<T> MemorySettingsStore::Read(std::string_view key) const {
    auto it = values_.find(key);
    // Nothing is converted: after SetInt("a", 5), GetFloat("a") gives nothing although HasKey("a")
    // is true. The kind check must come before std::get, which throws on another kind.
    if (it == values_.end() || !std::holds_alternative<T>(it->second)) {
        return std::nullopt;
    }
    return std::get<T>(it->second);
}

std::optional<int> MemorySettingsStore::GetInt(std::string_view key) const {
    return Read<int>(key);
}

std::optional<float> MemorySettingsStore::GetFloat(std::string_view key) const {
    return Read<float>(key);
}

std::optional<std::string> MemorySettingsStore::GetString(std::string_view key) const {
    return Read<std::string>(key);
}

std::vector<std::string> MemorySettingsStore::Keys() const {
    std::vector<std::string> keys;
    keys.reserve(values_.size());
    // The map is ordered, so the names come out sorted.
    for (const auto& [key, value] : values_) {
        keys.push_back(key);
    }
    return keys;
}

bool MemorySettingsStore::HasKey(std::string_view key) const {
    return values_.find(key) != values_.end();
}

void MemorySettingsStore::SetInt(std::string_view key, int value) {
    ++writes_;
    // Replaces the value together with its kind, so an earlier float or text under this key is
    // gone.
    values_.insert_or_assign(std::string(key), Value(value));
}

void MemorySettingsStore::SetFloat(std::string_view key, float value) {
    ++writes_;
    values_.insert_or_assign(std::string(key), Value(value));
}

void MemorySettingsStore::SetString(std::string_view key, std::string_view value) {
    ++writes_;
    values_.insert_or_assign(std::string(key), Value(std::string(value)));
}

void MemorySettingsStore::DeleteKey(std::string_view key) {
    // Counted before the lookup, so deleting an absent key still advances WriteCount().
    ++writes_;
    auto it = values_.find(key);
    if (it != values_.end()) {
        values_.erase(it);
    }
}

void MemorySettingsStore::SetJournalEntry(std::string_view name, std::string_view content) {
    journal_.insert_or_assign(std::string(name), std::string(content));
}

void MemorySettingsStore::DeleteJournalEntry(std::string_view name) {
    auto it = journal_.find(name);
    if (it != journal_.end()) {
        journal_.erase(it);
    }
}

std::optional<std::string> MemorySettingsStore::GetJournalEntry(std::string_view name) const {
    auto it = journal_.find(name);
    return it == journal_.end() ? std::nullopt : std::optional<std::string>(it->second);
}

}  // namespace platform
