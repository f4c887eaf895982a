#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "core/ILocalizedLabel.h"

/// Fills a scene label from the language table when the label is created: its key is m_tag.
/// On an Arabic device the label also gets the Arabic-script font and shaped text.
// The class keeps the component's lower-case name so that scene code reads as it is designed.
class i18n {
public:
    /// The Arabic-script font's resource name once it has been found; kept for the process.
    static inline std::optional<std::string> arabicFont;
    /// Tells whether a font resource exists (set by the app from the engine's resources). Unset,
    /// no font is found, and the search is tried again at each call.
    static inline std::function<bool(std::string_view)> FontExists;

    /// The key of this label's text, set in the scene.
    std::string m_tag;
    /// The label on the same object; not owned, it lives as long as this component.
    ILocalizedLabel* m_text = nullptr;

    /// Called when the label object is created: takes its label and fills it.
    void Awake(ILocalizedLabel* label);
    /// (Re)fills the label: the Arabic font when there is one, then the text of m_tag. An error
    /// from the table is logged as "content missing <tag>" and the label keeps its text.
    void ChangeTextByFormat();
    /// The Arabic-script font on an Arabic device, else nothing.
    static std::optional<std::string> GetTextFont();

    /// Forgets the loaded font and the font lookup (tests, a fresh start).
    static void Reset();
};
