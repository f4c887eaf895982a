/*
 * Serves the player's texts from one language table and keeps the number marks in step with the
 * language. A language name or locale code is reduced to one of three languages, and
 * GetSysLanguage narrows that to the two whose texts are loaded. The first lookup fills the shared
 * dictionary through LoadLocalizeXML, and later lookups read it without touching the resource. The
 * label setters sit on top of the lookup, so either of them may trigger the load. IAssets must be
 * registered before the first lookup, and ITextShaper before Arabic text is set.
 */
#include "core/ConfigFileMgr.h"

#include <cctype>
#include <cstdlib>

#include <pugixml.hpp>

#include "core/BigNumber.h"
#include "core/XmlText.h"
#include "platform/services/IAssets.h"
#include "platform/services/ITextShaper.h"
#include "platform/services/Services.h"

namespace {

constexpr std::string_view ResourceName = "Config/LocalizeXML";

// Only text is lowered, so prefix must be given in lower case. The cast keeps std::tolower defined
// for bytes above 127.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) {
        return false;
    }
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) {
            return false;
        }
    }
    return true;
}

}  // namespace

std::string ConfigFileMgr::LanguageFromLocale(std::string_view languageOrLocale) {
    if (StartsWithNoCase(languageOrLocale, "de")) {  // "de", "de_AT.UTF-8", "Deutsch"
        return "German";
    }
    if (StartsWithNoCase(languageOrLocale, "german")) {
        return "German";
    }
    if (StartsWithNoCase(languageOrLocale, "ar")) {  // "ar", "ar_EG", "Arabic"
        return "Arabic";
    }
    return "English";
}

// The number marks change at once, but a filled dictionary keeps its texts, because
// LoadLocalizeXML returns early while it holds any.
void ConfigFileMgr::SetDeviceLanguage(std::string_view languageOrLocale) {
    deviceLanguage_ = LanguageFromLocale(languageOrLocale);
    BigNumber::UseMarksOf(GetSysLanguage());
}

std::string ConfigFileMgr::DeviceLanguage() {
    if (deviceLanguage_) {
        return *deviceLanguage_;
    }
    // The POSIX order of precedence for the language of messages.
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        // An empty variable counts as unset, but any other value ends the search: LC_ALL=C with
        // LANG=de_DE gives English.
        if (value != nullptr && *value != '\0') {
            return LanguageFromLocale(value);
        }
    }
    return "English";
}

std::string ConfigFileMgr::GetSysLanguage() {
    return DeviceLanguage() == "German" ? "German" : "English";
}

void ConfigFileMgr::LoadLocalizeXML() {
    if (!dictionary.empty()) {
        return;
    }
    std::optional<std::string> text =
        platform::Services::Get<platform::IAssets>().LoadText(ResourceName);
    if (!text) {
        throw LocalizeError("the game ships no language table \"Config/LocalizeXML\"");
    }
    pugi::xml_document document;
    // Comments are kept in the tree so that the element check below sees and refuses them; by
    // default the parser would drop them silently.
    pugi::xml_parse_result parsed =
        document.load_buffer(text->data(), text->size(), pugi::parse_default | pugi::parse_comments,
                             pugi::encoding_utf8);
    if (!parsed) {
        throw LocalizeError(std::string("language table is not well-formed XML: ") +
                            parsed.description() + " at offset " + std::to_string(parsed.offset));
    }
    const std::string language = GetSysLanguage();
    // Amounts are grouped the way the texts around them are written.
    BigNumber::UseMarksOf(language);
    pugi::xml_node texts = document.child("language").child(language.c_str());
    // Without an element for the language the dictionary stays empty, so lookups find nothing and
    // each one loads the table again.
    if (!texts) {
        return;
    }
    for (const pugi::xml_node& entry : texts.children()) {
        if (entry.type() != pugi::node_element) {
            throw LocalizeError("language table, " + language +
                                ": holds something other than text elements");
        }
        if (!dictionary.emplace(entry.name(), InnerText(entry)).second) {
            throw LocalizeError("language table, " + language + ": key " + entry.name() +
                                " appears twice");
        }
    }
}

std::optional<std::string> ConfigFileMgr::GetContentByKey(std::string_view key) {
    if (dictionary.empty()) {
        LoadLocalizeXML();
    }
    auto it = dictionary.find(key);
    if (it == dictionary.end()) {
        return std::nullopt;
    }
    return it->second;
}

void ConfigFileMgr::SetUIText(ILocalizedLabel* text, std::string_view key) {
    // The lookup comes before the null check, so even a call without a label loads the table and
    // can throw.
    std::optional<std::string> content = GetContentByKey(key);
    if (text != nullptr) {
        text->SetText(content ? *content : std::string());
    }
}

void ConfigFileMgr::SetArabicUIText(ILocalizedLabel* text, std::string_view key,
                                    int WithLineWrapping) {
    std::optional<std::string> content = GetContentByKey(key);
    if (!content || text == nullptr) {
        return;
    }
    const auto& shaper = platform::Services::Get<platform::ITextShaper>();
    if (WithLineWrapping == 0) {
        text->SetText(shaper.Fix(*content, 0));
        return;
    }
    // The raw text goes in first so that the label's width is laid out before wrapping.
    text->SetText(*content);
    // Width and MeasureText are asked while the label still holds the raw text; the shaped lines
    // replace it only once wrapping is done.
    text->SetText(shaper.FixWithLineWrapping(
        *content, 1, text->Width(),
        [text](std::string_view line) { return text->MeasureText(line); }));
}

void ConfigFileMgr::Reset() {
    dictionary.clear();
    deviceLanguage_.reset();
    // English marks hold only until the next load or SetDeviceLanguage, which set them from the
    // language found then.
    BigNumber::UseMarksOf("English");
}
