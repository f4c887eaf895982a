/*
 * Builds the task button, the object that carries CtarvoCPE, and its two windows, then gives that
 * component references to the labels, pictures and objects it works with. BuildCpeButton runs
 * first, since BuildCtarvoCPE wires up the button and picture it returns. Presses reach the
 * component directly from the task button, or through a panel view for the two windows. Each
 * listener keeps a handle and resolves it at press time, so a press whose target is gone does
 * nothing.
 */
#include "scene/build/CtarvoCPEBuilder.h"

#include "scene/build/UiFactory.h"
#include "services/CpeAdsPanelView.h"
#include "services/CpeRewardPanelView.h"
#include "services/CtarvoCPE.h"

namespace scene_parts {

namespace {

using namespace ui_factory;
using Align = engine::Label::Alignment;

// Returns the button with no listener, so the caller has to add one. `captionKey` is a
// localization key, not the text shown.
engine::Button& CaptionButton(engine::Scene& scene, engine::GameObject& panel, std::string name,
                              std::string captionKey) {
    auto& button = MakeButton(scene, panel, std::move(name),
                              {Bottom, {0, 44}, {300, 96}, {0.5f, 0}}, "Sprites/BtnFree");
    LocalizedText(Stretch(scene, button.gameObject(), "Label", 12), std::move(captionKey), 30)
        .fontName = "DejaVuSans-Bold";
    return button;
}

// `y` counts from the parent's top edge, negative downwards, and the pivot is the picture's own
// top edge: with -120 the 260-unit square spans 120 to 380 below that edge. It starts with no
// sprite.
engine::UiImage& Picture(engine::Scene& scene, engine::GameObject& parent, float y) {
    auto& image = Image(Element(scene, parent, "Picture", {Top, {0, y}, {260, 260}, {0.5f, 1}}), "",
                        {1, 1, 1, 1});
    // A task picture that is not square keeps its proportions inside the square.
    image.preserveAspect = true;
    return image;
}

}  // namespace

CpeButton BuildCpeButton(engine::Scene& scene, engine::GameObject& canvas) {
    auto& button = MakeButton(scene, canvas, "CpeBtn", {Left, {16, -120}, {96, 96}, {0, 0.5f}},
                              "Sprites/UI/Button", Gold);
    engine::UiImage& picture =
        Image(Stretch(scene, button.gameObject(), "Picture", 8), "", {1, 1, 1, 1});
    button.gameObject().SetActive(false);
    return {button, picture};
}

void BuildCtarvoCPE(engine::Scene& scene, engine::GameObject& canvas, const CpeButton& entry) {
    auto& cpe = scene.CreateObject("CtarvoCPE").AddComponent<CtarvoCPE>();
    // Copied into the listener and both views, so none of them holds a raw pointer to the
    // component.
    engine::Handle<CtarvoCPE> self(&cpe);

    // The task button opens the task panel.
    cpe.AdImage = Ref(entry.picture);
    PlaysClick(entry.button).AddListener([self] {
        if (CtarvoCPE* c = self.Get()) {
            c->ShowAdsPanel();
        }
    });
    // The whole object rather than the Button, so showing or hiding it takes the picture along.
    cpe.AdButton = Ref(entry.button.gameObject());

    // The task panel.
    const auto [ads, adsPanel] = Window(scene, canvas, "CpeAdsPanel", "MoreGamesTitle", {600, 860});
    auto& adsView = ads.AddComponent<CpeAdsPanelView>();
    adsView.cpe = self;
    engine::Handle<CpeAdsPanelView> adsSelf(&adsView);
    CloseButton(scene, adsPanel).AddListener([adsSelf] {
        if (CpeAdsPanelView* v = adsSelf.Get()) {
            v->OnClose();
        }
    });
    cpe.BigAdsImage = Ref(Picture(scene, adsPanel, -120));
    // Centred at -110 and 90 high, the description ends at -155, just where the 50-high reward
    // line centred at -180 begins. Moving or resizing one means adjusting the other.
    cpe.AdsDec = Ref(Text(Element(scene, adsPanel, "AdsDec", {Center, {0, -110}, {520, 90}}), "",
                          28, Align::Center, Ink));
    cpe.AdsDec->wrap = true;
    cpe.RewardNumText =
        Ref(Text(Element(scene, adsPanel, "RewardNumText", {Center, {0, -180}, {300, 50}}), "", 36,
                 Align::Center, Ink));
    // Starts 150 above the panel's bottom, 10 clear of the download button, whose top is at 44 +
    // 96 = 140.
    engine::GameObject& tips =
        Element(scene, adsPanel, "AdsTips", {Bottom, {0, 150}, {520, 90}, {0.5f, 0}});
    LocalizedText(tips, "CpeTips", 22, Ink).wrap = true;
    auto& download = MakeButton(scene, adsPanel, "DownloadBtn",
                                {Bottom, {0, 44}, {300, 96}, {0.5f, 0}}, "Sprites/BtnFree");
    engine::GameObject& downloadText = Stretch(scene, download.gameObject(), "DownloadText", 12);
    cpe.DownloadText = Ref(Text(downloadText, "", 30, Align::Center, White));
    cpe.DownloadTextObj = Ref(downloadText);
    // Takes the same area of the button as DownloadText, so only one of the two may be active or
    // they are drawn over each other. CtarvoCPE gets both objects to switch between them.
    engine::GameObject& already = Stretch(scene, download.gameObject(), "AlreadyText", 12);
    LocalizedText(already, "CpeGoingOn", 24);
    already.SetActive(false);
    cpe.AlreadyText = Ref(already);
    PlaysClick(download).AddListener([adsSelf] {
        if (CpeAdsPanelView* v = adsSelf.Get()) {
            v->OnDownload();
        }
    });
    // The window's root, which also carries the view, not the inner `adsPanel` that holds the
    // widgets.
    cpe.AdsPanel = Ref(ads);

    // The claim panel.
    const auto [reward, rewardPanel] =
        Window(scene, canvas, "CpeRewardPanel", "CpeRewardTitle", {600, 760});
    auto& rewardView = reward.AddComponent<CpeRewardPanelView>();
    rewardView.cpe = self;
    engine::Handle<CpeRewardPanelView> rewardSelf(&rewardView);
    cpe.RewardBigAdsImage = Ref(Picture(scene, rewardPanel, -120));
    cpe.RewardDec =
        Ref(Text(Element(scene, rewardPanel, "RewardDec", {Center, {0, -100}, {520, 110}}), "", 26,
                 Align::Center, Ink));
    cpe.RewardDec->wrap = true;
    cpe.RewardNum =
        Ref(Text(Element(scene, rewardPanel, "RewardNum", {Center, {0, -180}, {300, 50}}), "", 38,
                 Align::Center, Ink));
    // Shared by the claim button and the close button: closing this window claims too, so neither
    // button leaves the reward behind.
    auto claim = [rewardSelf] {
        if (CpeRewardPanelView* v = rewardSelf.Get()) {
            v->OnClaim();
        }
    };
    CaptionButton(scene, rewardPanel, "ClaimBtn", "CpeClaim").AddListener(claim);
    CloseButton(scene, rewardPanel).AddListener(claim);
    cpe.RewardPanel = Ref(reward);
}

}  // namespace scene_parts
