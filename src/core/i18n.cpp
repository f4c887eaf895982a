/*
 * Fills a label on creation and again on request, font first and then text, taking the Arabic path
 * by device. The font name, once found, is shared by all labels until Reset.
 */
#include "core/i18n.h"

#include <exception>

#include "core/ConfigFileMgr.h"
#include "platform/services/Services.h"

namespace {
constexpr std::string_view ArabicFontResource = "arabicfont";
}

void i18n::Awake(ILocalizedLabel* label) {
    m_text = label;
    ChangeTextByFormat();
}

void i18n::ChangeTextByFormat() {
    if (std::optional<std::string> font = GetTextFont(); font && m_text != nullptr) {
        m_text->SetFont(*font);
    }
    // A label without a key still gets the font, but keeps the text it has.
    if (m_tag.empty()) {
        return;
    }
    try {
        if (ConfigFileMgr::IsArabicDevice()) {
            ConfigFileMgr::SetArabicUIText(m_text, m_tag, 0);
        } else {
            ConfigFileMgr::SetUIText(m_text, m_tag);
        }
    } catch (const std::exception&) {
        platform::Services::Log().Error("content missing " + m_tag);
    }
}

std::optional<std::string> i18n::GetTextFont() {
    if (!ConfigFileMgr::IsArabicDevice()) {
        return std::nullopt;
    }
    if (!arabicFont && FontExists && FontExists(ArabicFontResource)) {
        arabicFont = std::string(ArabicFontResource);
    }
    return arabicFont;
}

void i18n::Reset() {
    arabicFont.reset();
    FontExists = nullptr;
}
