#pragma once

#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "core/ILocalizedLabel.h"

/// The language table cannot be read: the resource is missing or malformed, or a language
/// element holds something other than unique elements.
class LocalizeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// The player-facing texts, looked up by key in the resource "Config/LocalizeXML" for the
/// device language. Static members only.
class ConfigFileMgr {
public:
    /// Key to text for the device language; filled at the first lookup, then kept.
    static inline std::map<std::string, std::string, std::less<>> dictionary;

    /// The text under key (case-sensitive), or nothing when the table has no such key. Loads the
    /// table first when the dictionary is empty; a broken table throws LocalizeError.
    static std::optional<std::string> GetContentByKey(std::string_view key);
    /// Sets the label's text to the key's text; an absent key clears the label.
    static void SetUIText(ILocalizedLabel* text, std::string_view key);
    /// Sets the label's text, shaped right to left; an absent key or label changes nothing.
    /// WithLineWrapping 0 shapes the text as one block (Western digits); otherwise the text is
    /// first laid out raw, then wrapped to the label's width and shaped (Arabic-Indic digits).
    static void SetArabicUIText(ILocalizedLabel* text, std::string_view key, int WithLineWrapping);
    /// "German" on a German device, else "English" (Arabic devices read the English texts).
    static std::string GetSysLanguage();
    /// Fills the dictionary from the device language's element, unless it already holds texts.
    static void LoadLocalizeXML();

    /// Sets the device language from a name or a locale code ("German", "de", "de_DE.UTF-8",
    /// "Arabic", "ar"); anything else is taken as English. Takes effect at the next load.
    static void SetDeviceLanguage(std::string_view languageOrLocale);
    /// "English", "German" or "Arabic": the set language, else the one of the environment's
    /// locale (LC_ALL, then LC_MESSAGES, then LANG).
    static std::string DeviceLanguage();
    static bool IsArabicDevice() { return DeviceLanguage() == "Arabic"; }
    /// Maps a language name or locale code to "English", "German" or "Arabic".
    static std::string LanguageFromLocale(std::string_view languageOrLocale);

    /// Empties the dictionary and forgets a set language (tests, a fresh start).
    static void Reset();

private:
    static inline std::optional<std::string> deviceLanguage_;
};
