#include "scene/build/SaveNoticeBuilder.h"

#include "scene/build/UiFactory.h"
#include "ui/SaveNoticeView.h"

namespace scene_parts {

using namespace ui_factory;

void BuildSaveNotice(engine::Scene& scene, engine::GameObject& canvas) {
    engine::GameObject& strip =
        Element(scene, canvas, "SaveNotice", {Top, {0, -165}, {680, 96}, {0.5f, 1}});
    Image(strip, "Sprites/UI/Panel", {0.62f, 0.16f, 0.14f, 0.95f});
    engine::Label& text =
        Text(Stretch(scene, strip, "Text", 12), "", 26, engine::Label::Alignment::Center,
             {1, 1, 1, 1});
    text.wrap = true;
    text.fontName = "DejaVuSans-Bold";
    auto& notice = strip.AddComponent<SaveNoticeView>();
    notice.panel = Ref(strip);
    notice.text = Ref(text);
}

}  // namespace scene_parts
