/*
 * Puts a per-key memory in front of another settings store, which it owns. A getter asks that
 * store only when the key's entry lacks the answer for its kind of read, then keeps the answer,
 * even when it is nothing. Writes and deletes reach the store first and then reset the entry, and
 * a rollback empties the whole memory.
 */
#include "platform/services/CachedSettingsStore.h"

#include <utility>

namespace platform {

CachedSettingsStore::CachedSettingsStore(std::unique_ptr<ISettingsStore> behind)
    : behind_(std::move(behind)) {}

// Const because the getters fill the mutable map. The reference survives rehashing when other keys
// are added, but not the clear in Rollback().
CachedSettingsStore::Known& CachedSettingsStore::Entry(std::string_view key) const {
    auto it = known_.find(key);
    if (it == known_.end()) {
        it = known_.emplace(std::string(key), Known{}).first;
    }
    return it->second;
}

CachedSettingsStore::Known& CachedSettingsStore::Written(std::string_view key) {
    Known& known = Entry(key);
    known = Known{};
    // An outer optional holding an empty inner one means "known to be nothing": after SetInt("a",
    // 5), GetFloat("a") gives nothing without asking the store. Presence is still unknown here, so
    // the callers set it.
    known.intValue.emplace();
    known.floatValue.emplace();
    known.text.emplace();
    return known;
}

std::optional<int> CachedSettingsStore::GetInt(std::string_view key) const {
    Known& known = Entry(key);
    if (!known.intValue) {
        ++readsBehind_;
        known.intValue = behind_->GetInt(key);
    }
    return *known.intValue;
}

std::optional<float> CachedSettingsStore::GetFloat(std::string_view key) const {
    Known& known = Entry(key);
    if (!known.floatValue) {
        ++readsBehind_;
        known.floatValue = behind_->GetFloat(key);
    }
    return *known.floatValue;
}

std::optional<std::string> CachedSettingsStore::GetString(std::string_view key) const {
    Known& known = Entry(key);
    if (!known.text) {
        ++readsBehind_;
        known.text = behind_->GetString(key);
    }
    return *known.text;
}

bool CachedSettingsStore::HasKey(std::string_view key) const {
    Known& known = Entry(key);
    if (!known.present) {
        ++readsBehind_;
        known.present = behind_->HasKey(key);
    }
    return *known.present;
}

std::optional<std::string> CachedSettingsStore::StoredText(std::string_view key) const {
    if (!HasKey(key)) {
        return std::nullopt;
    }
    // The text is not remembered, so each call for a present key asks the store again.
    ++readsBehind_;
    return behind_->StoredText(key);
}

void CachedSettingsStore::SetInt(std::string_view key, int value) {
    // The store goes first: if it throws, the remembered answers stay as they were.
    behind_->SetInt(key, value);
    Known& known = Written(key);
    known.intValue.emplace(value);
    known.present = true;
}

void CachedSettingsStore::SetFloat(std::string_view key, float value) {
    behind_->SetFloat(key, value);
    Known& known = Written(key);
    known.floatValue.emplace(value);
    known.present = true;
}

void CachedSettingsStore::SetString(std::string_view key, std::string_view value) {
    behind_->SetString(key, value);
    Known& known = Written(key);
    known.text.emplace(std::string(value));
    known.present = true;
}

void CachedSettingsStore::DeleteKey(std::string_view key) {
    behind_->DeleteKey(key);
    Written(key).present = false;
}

void CachedSettingsStore::Rollback() {
    behind_->Rollback();
    // Entries don't record whether they came from an uncommitted write, so all of them go.
    known_.clear();
}

}  // namespace platform
