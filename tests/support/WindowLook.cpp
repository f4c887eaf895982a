/*
 * Checks a drawn window against its object tree. The panel's canvas rectangle is mapped to target
 * pixels, where its bounds and colours are tested; then each visible label is tested for its text,
 * drawn size and translation. The pixels must come from a frame that this same renderer drew,
 * since its fit does the mapping.
 */
#include "support/WindowLook.h"

namespace testing_support {

std::vector<engine::Label*> ShownLabels(engine::GameObject& root) {
    std::vector<engine::Label*> labels;
    // A std::function, so that the lambda can call itself. An inactive object ends its branch, and
    // a parent's label comes before its children's.
    std::function<void(engine::GameObject&)> collect = [&](engine::GameObject& o) {
        if (!o.activeInHierarchy()) {
            return;
        }
        if (auto* label = o.GetComponent<engine::Label>()) {
            labels.push_back(label);
        }
        for (std::size_t i = 0; i < o.childCount(); ++i) {
            collect(*o.GetChild(i));
        }
    };
    collect(root);
    return labels;
}

engine::Rect TargetRect(const platform::SdlRenderer& renderer, const engine::Rect& canvasRect) {
    const platform::CanvasFit& fit = renderer.Fit();
    // With an offset of 100 and a scale of 0.5, a canvas x of 40 lands at 120 and a width of 80
    // becomes 40.
    return {fit.offsetX + canvasRect.x * fit.scale, fit.offsetY + canvasRect.y * fit.scale,
            canvasRect.width * fit.scale, canvasRect.height * fit.scale};
}

void ExpectWindowReadsWell(engine::GameObject& panel, const std::vector<std::uint32_t>& pixels,
                           const platform::SdlRenderer& renderer) {
    ExpectWindowReadsWell(panel, pixels, renderer, OffscreenTarget::Width, OffscreenTarget::Height);
}

void ExpectWindowReadsWell(engine::GameObject& panel, const std::vector<std::uint32_t>& pixels,
                           const platform::SdlRenderer& renderer, int width, int height) {
    const engine::Rect rect = TargetRect(renderer, panel.transform().rectTransform()->ScreenRect());
    // Half a pixel of rounding either way.
    EXPECT_GE(rect.x, -0.5f);
    EXPECT_GE(rect.y, -0.5f);
    EXPECT_LE(rect.x + rect.width, float(width) + 0.5f);
    EXPECT_LE(rect.y + rect.height, float(height) + 0.5f);
    EXPECT_GT(DistinctColours(pixels, width, height, rect), 60);
    const std::vector<engine::Label*> labels = ShownLabels(panel);
    // Ends only this function; the calling test goes on.
    ASSERT_FALSE(labels.empty());
    for (engine::Label* label : labels) {
        const std::string& text = label->text();
        EXPECT_FALSE(text.empty()) << label->gameObject().Path();
        EXPECT_GE(renderer.DrawnTextSize(*label), MinReadableTextSize)
            << label->gameObject().Path() << ": " << text;
        // Looks the shown text up as if it were a key. No entry means it is not a key, and an
        // entry equal to the text is a word that translates to itself; any other entry means the
        // raw key is showing.
        const auto translated = ConfigFileMgr::GetContentByKey(text);
        EXPECT_TRUE(!translated || *translated == text)
            << label->gameObject().Path() << " shows the key " << text;
    }
}

}  // namespace testing_support
