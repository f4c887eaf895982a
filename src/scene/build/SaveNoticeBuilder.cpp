#include "scene/build/SaveNoticeBuilder.h"

#include "scene/build/UiFactory.h"
#include "ui/SaveNoticeView.h"

namespace scene_parts {

using namespace ui_factory;

void BuildSaveNotice(engine::Scene& scene, engine::GameObject& canvas) {
    // The holder stays active so its view keeps watching; the strip below it comes and goes.
    engine::GameObject& holder =
        Element(scene, canvas, "SaveNotice", {Top, {0, -165}, {680, 96}, {0.5f, 1}});
    engine::GameObject& strip = Stretch(scene, holder, "Panel");
    // A notice, not a window: presses go through it to what lies below.
    Image(strip, "Sprites/UI/Panel", {0.62f, 0.16f, 0.14f, 0.95f}).raycastTarget = false;
    engine::Label& text =
        Text(Stretch(scene, strip, "Text", 12), "", 26, engine::Label::Alignment::Center, White);
    text.wrap = true;
    text.fontName = "DejaVuSans-Bold";
    strip.SetActive(false);
    auto& notice = holder.AddComponent<SaveNoticeView>();
    notice.panel = Ref(strip);
    notice.text = Ref(text);
}

}  // namespace scene_parts
