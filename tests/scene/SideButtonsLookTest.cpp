// The side buttons (the wheel, the quests, the free offers, More) stand over the track, and the
// runners pass beneath them: each is drawn on a plate of its own above the runners, with a
// shadow on the track under it, upright and in landscape alike.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "board/Role.h"
#include "platform/desktop/FribidiTextShaper.h"
#include "platform/desktop/SdlRenderer.h"
#include "platform/engine/DrawList.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Shadow.h"
#include "platform/engine/SpriteRenderer.h"
#include "platform/engine/Time.h"
#include "platform/engine/Trail.h"
#include "support/MainSceneWorld.h"
#include "support/OffscreenTarget.h"
#include "support/ReachableBoard.h"

namespace {

struct SideButtonCase {
    const char* name;
    const char* button;
    int width, height;
};

const SideButtonCase Cases[] = {
    {"Spin", "Canvas/Spin", 720, 1280},          {"Quests", "Canvas/QuestsBtn", 720, 1280},
    {"Free", "Canvas/Quillo", 720, 1280},        {"More", "Canvas/MoreBtn", 720, 1280},
    {"SpinLandscape", "Canvas/Spin", 1280, 720}, {"FreeLandscape", "Canvas/Quillo", 1280, 720},
};

/// A rectangle in output pixels.
struct PixelRect {
    int x0, y0, x1, y1;
};

class SideButtonsLook : public ::testing::TestWithParam<SideButtonCase> {
protected:
    void SetUp() override {
        screen =
            std::make_unique<testing_support::OffscreenTarget>(GetParam().width, GetParam().height);
        std::string error;
        ASSERT_TRUE(screen->Open(error)) << error;
        engine::Time::Reset();
        testing_support::SeedFullBoard(false);
        world.Start();
        renderer = std::make_unique<platform::SdlRenderer>(screen->Renderer(), &shaper);
        button = world.scene->Find(GetParam().button);
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(button->activeInHierarchy());
    }

    /// The button's rectangle in output pixels, inset by `inset` pixels of the canvas.
    PixelRect ButtonPixels(float inset) {
        renderer->Draw(*world.scene);  // fits the canvas to the target
        const engine::Rect r = button->transform().rectTransform()->ScreenRect();
        const platform::CanvasFit& fit = renderer->Fit();
        return {int(fit.offsetX + (r.x + inset) * fit.scale),
                int(fit.offsetY + (r.y + inset) * fit.scale),
                int(fit.offsetX + (r.x + r.width - inset) * fit.scale),
                int(fit.offsetY + (r.y + r.height - inset) * fit.scale)};
    }

    /// Steps the game until a runner's picture lies half under the button; false if none came
    /// within a minute of play.
    bool RunnerUnderTheButton() {
        const engine::Rect r = button->transform().rectTransform()->ScreenRect();
        std::vector<engine::WorldDrawItem> items;
        engine::DrawLists lists;
        for (int frame = 0; frame < 3600; ++frame) {
            world.driver->Frames(1);
            lists.CollectWorld(*world.scene, items);
            for (const engine::WorldDrawItem& item : items) {
                if (!item.renderer->gameObject().GetComponentInParent<Role>()) {
                    continue;
                }
                const float x = item.screen.x, y = item.screen.y;
                if (x > r.x + 20 && x < r.x + r.width - 20 && y > r.y + 20 &&
                    y < r.y + r.height - 20) {
                    return true;
                }
            }
        }
        return false;
    }

    std::vector<std::uint32_t> Draw(const std::string& name = "") {
        renderer->Draw(*world.scene);
        std::vector<std::uint32_t> pixels = screen->ReadPixels();
        if (!name.empty()) {
            const std::string path =
                testing_support::LookPicturePath(world.folder.Path(), "SideButton" + name);
            EXPECT_TRUE(testing_support::WritePng(pixels, screen->width, screen->height, path))
                << path;
        }
        return pixels;
    }

    /// Hides (or shows again) every runner and its trail.
    void ShowRunners(bool shown) {
        std::vector<engine::SpriteRenderer*> sprites;
        world.scene->FindObjectsOfType(sprites);
        for (engine::SpriteRenderer* sprite : sprites) {
            if (sprite->gameObject().GetComponentInParent<Role>()) {
                sprite->SetEnabled(shown);
            }
        }
        std::vector<engine::Trail*> trails;
        world.scene->FindObjectsOfType(trails);
        for (engine::Trail* trail : trails) {
            trail->SetEnabled(shown);
        }
    }

    /// The mean brightness (red + green + blue) of a rectangle of the pixels.
    double Brightness(const std::vector<std::uint32_t>& pixels, const PixelRect& r) const {
        double sum = 0;
        int count = 0;
        for (int y = std::max(0, r.y0); y < std::min(screen->height, r.y1); ++y) {
            for (int x = std::max(0, r.x0); x < std::min(screen->width, r.x1); ++x) {
                const std::uint32_t p = pixels[std::size_t(y) * std::size_t(screen->width) + x];
                sum += double(p & 0xFF) + double((p >> 8) & 0xFF) + double((p >> 16) & 0xFF);
                ++count;
            }
        }
        return count > 0 ? sum / count : 0;
    }

    testing_support::MainSceneWorld world;
    platform::FribidiTextShaper shaper;
    std::unique_ptr<testing_support::OffscreenTarget> screen;
    std::unique_ptr<platform::SdlRenderer> renderer;
    engine::GameObject* button = nullptr;
};

TEST_P(SideButtonsLook, RunnersPassUnderThePlateWhichCastsAShadowOnTheTrack) {
    ASSERT_TRUE(RunnerUnderTheButton()) << "no runner passed under " << GetParam().button;
    const PixelRect face = ButtonPixels(10);
    const std::vector<std::uint32_t> withRunner = Draw(GetParam().name);
    ShowRunners(false);
    const std::vector<std::uint32_t> withoutRunner = Draw();
    // Not a pixel of the runner shows through the button's face.
    int through = 0;
    for (int y = face.y0; y < face.y1; ++y) {
        for (int x = face.x0; x < face.x1; ++x) {
            const std::size_t i = std::size_t(y) * std::size_t(screen->width) + std::size_t(x);
            through += withRunner[i] != withoutRunner[i] ? 1 : 0;
        }
    }
    EXPECT_EQ(through, 0) << "pixels of the runner over " << GetParam().button;

    // Under the plate the ground lies in its shadow.
    const PixelRect plate = ButtonPixels(0);
    const int fall = std::max(2, (plate.y1 - plate.y0) / 16);
    const PixelRect under{plate.x0 + 8, plate.y1 + 1, plate.x1 - 8, plate.y1 + fall};
    auto* shadow = button->GetComponent<engine::Shadow>();
    ASSERT_NE(shadow, nullptr) << GetParam().button;
    shadow->SetEnabled(false);
    const double unshaded = Brightness(Draw(), under);
    shadow->SetEnabled(true);
    EXPECT_LT(Brightness(withoutRunner, under), unshaded * 0.8) << GetParam().button;
}

INSTANTIATE_TEST_SUITE_P(Buttons, SideButtonsLook, ::testing::ValuesIn(Cases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
