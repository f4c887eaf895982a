/*
 * Plays the part of an offer network: it shows a page of sample offers, credits rewards to a
 * balance in the settings store and lets the game query and spend that balance. Connect and
 * AttachScene must both come before Show, which otherwise does nothing. Show builds the page and
 * wires its buttons to Complete and Close, so a click and a direct call take the same path. The
 * page handle, the completed flags and the dismissed callback belong to one showing and are set
 * afresh by the next, while the balance outlasts them in the store.
 */
#include "platform/desktop/DesktopOfferwall.h"

#include <limits>
#include <utility>

#include "platform/desktop/StandInDialog.h"
#include "platform/engine/Button.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/Label.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Scene.h"
#include "platform/engine/UiImage.h"
#include "platform/services/ISettingsStore.h"
#include "platform/services/Services.h"

namespace platform {

namespace {

constexpr const char* BalanceKey = "DesktopOfferwall.balance";

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using stand_in::Box;
using stand_in::Caption;

}  // namespace

DesktopOfferwall::DesktopOfferwall(ISettingsStore& store, std::string currency)
    : store_(store),
      currency_(std::move(currency)),
      offers_{{"OfferwallInstall", "Install Garden Story and open it", 5},
              {"OfferwallReachLevel", "Reach level 10 in Puzzle Harbour", 15},
              {"OfferwallSurvey", "Answer a short survey", 25}} {}

// Falls back to English when no lookup is set, when it has no such key, and when it returns an
// empty text, so a caption is not left blank by a gap in the translation.
std::string DesktopOfferwall::Text(std::string_view key, std::string_view english) const {
    if (texts_) {
        if (std::optional<std::string> text = texts_(key); text && !text->empty()) {
            return *text;
        }
    }
    return std::string(english);
}

// The placement makes no difference here. Show relies on this check to have a scene to draw in and
// to keep a second page from opening over the first.
bool DesktopOfferwall::IsContentReady(std::string_view placement) const {
    return connected_ && scene_ && !page_;
}

int DesktopOfferwall::balance() const {
    // The network's own record: a damaged or negative value is reported as it is, and the
    // game refuses it.
    return store_.GetInt(BalanceKey).value_or(0);
}

void DesktopOfferwall::SetBalance(int amount) {
    store_.SetInt(BalanceKey, amount);
}

void DesktopOfferwall::QueryBalance(std::function<void(std::string, int)> done) {
    // While disconnected the callback is not called at all, unlike in SpendBalance, which answers
    // with nothing.
    if (connected_ && done) {
        done(currency_, balance());
    }
}

void DesktopOfferwall::SpendBalance(int amount,
                                    std::function<void(std::optional<std::string>)> done) {
    const int have = balance();
    // Refusing amounts below 1 keeps a negative spend from raising the balance. With 20 in the
    // balance, 15 is accepted and leaves 5, while 25 is refused and changes nothing.
    if (!connected_ || amount < 1 || amount > have) {
        if (done) {
            done(std::nullopt);
        }
        return;
    }
    // The new balance is stored before the callback runs, so a query made from inside it already
    // sees the reduced amount.
    SetBalance(have - amount);
    if (done) {
        done(currency_);
    }
}

void DesktopOfferwall::AttachScene(engine::Scene* scene) {
    // On a change of scene the page is only let go, not destroyed, and its dismissed callback is
    // dropped without being called. Attaching the same scene again leaves an open page alone.
    if (scene != scene_ && page_) {
        page_.Reset();
        dismissed_ = nullptr;
    }
    scene_ = scene;
}

void DesktopOfferwall::Complete(std::size_t index) {
    // The flags are empty until the first Show, so an offer cannot be completed before a page has
    // been shown.
    if (index >= offers_.size() || index >= completed_.size() || completed_[index]) {
        return;
    }
    completed_[index] = true;
    // The sum is made in a wider type because it can pass the range of int: 2147483640 plus a
    // reward of 15 is 2147483655, which is then held at 2147483647 instead of overflowing.
    const long long next = (long long)balance() + offers_[index].reward;
    SetBalance(int(std::min<long long>(next, std::numeric_limits<int>::max())));
    if (GameObject* page = page_.Get()) {
        // This path repeats the object names given in Show; renaming one there would leave the
        // button enabled and its label unchanged, though the reward would still be credited.
        if (GameObject* button =
                page->FindChild("Panel/Offer" + std::to_string(index) + "/Complete")) {
            if (auto* b = button->GetComponent<engine::Button>()) {
                b->interactable = false;
            }
            if (auto* label = button->GetComponentInChildren<engine::Label>()) {
                label->SetText(Text("OfferwallDone", "Done"));
            }
        }
    }
}

void DesktopOfferwall::Close() {
    if (GameObject* page = page_.Get(); page && scene_) {
        page->SetActive(false);
        scene_->Destroy(page);
    }
    page_.Reset();
    // The callback is taken out of the member before it runs, so a second Close does not call it
    // again. The page handle is already empty too, so the callback may call Show and its new
    // callback is kept.
    if (auto dismissed = std::exchange(dismissed_, nullptr)) {
        dismissed();
    }
}

void DesktopOfferwall::Show(std::string_view placement, std::function<void()> dismissed) {
    // A refused showing returns without calling dismissed, so a caller that waits for it should
    // ask IsContentReady first.
    if (!IsContentReady(placement)) {
        return;
    }
    dismissed_ = std::move(dismissed);
    completed_.assign(offers_.size(), false);
    engine::Scene& scene = *scene_;
    GameObject& root = stand_in::Overlay(scene, "OfferwallPage", PageSortingOrder);
    page_ = engine::Handle<GameObject>(&root);

    const Color white{1, 1, 1, 1};
    const Color ink{0.15f, 0.15f, 0.2f, 1};
    GameObject& panel = Box(scene, root, "Panel", {0, 0}, {640, 860}, {0.96f, 0.96f, 0.98f, 1});
    GameObject& stripe =
        Box(scene, panel, "TestStripe", {0, 384}, {640, 92}, {0.2f, 0.45f, 0.85f, 1});
    Caption(scene, stripe, "Title", {0, 0}, {600, 70}, Text("OfferwallTitle", "OFFERS — TEST PAGE"),
            42, white)
        .fontName = "DejaVuSans-Bold";
    auto& note = Caption(scene, panel, "Note", {0, 290}, {580, 80},
                         Text("OfferwallNote",
                              "A stand-in for the offer network: completing an offer here "
                              "credits its reward, nothing is installed."),
                         24, {0.35f, 0.35f, 0.4f, 1});
    note.wrap = true;
    // For the currency "Diamond" the key is "OfferwallDiamond", and the unit reads "Diamond" when
    // there is no translation.
    const std::string unit = Text("Offerwall" + currency_, currency_);
    for (std::size_t i = 0; i < offers_.size(); ++i) {
        // Three offers land at 170, 0 and -170; rows 140 high leave a gap of 30 between them.
        const float y = 170 - 170 * float(i);
        GameObject& row =
            Box(scene, panel, "Offer" + std::to_string(i), {0, y}, {580, 140}, {1, 1, 1, 1});
        // The texts take the row's left part, up to a gap before the Complete button.
        Caption(scene, row, "Title", {-100, 26}, {360, 50},
                Text(offers_[i].titleKey, offers_[i].title), 28, ink);
        Caption(scene, row, "Reward", {-100, -30}, {360, 44},
                "+" + std::to_string(offers_[i].reward) + " " + unit, 28, {0.2f, 0.55f, 0.3f, 1})
            .fontName = "DejaVuSans-Bold";
        GameObject& button =
            Box(scene, row, "Complete", {190, 0}, {180, 80}, {0.2f, 0.7f, 0.35f, 1});
        Caption(scene, button, "Label", {0, 0}, {160, 60}, Text("OfferwallComplete", "Complete"),
                30, white)
            .fontName = "DejaVuSans-Bold";
        // The index is captured by value because the loop variable is gone by the time of a click.
        // The listener also holds this service's address, so the service has to outlive the page.
        button.AddComponent<engine::Button>().AddListener([this, i] { Complete(i); });
    }
    GameObject& close = Box(scene, panel, "Close", {0, -360}, {300, 90}, {0.5f, 0.5f, 0.56f, 1});
    Caption(scene, close, "Label", {0, 0}, {280, 70}, Text("Close", "Close"), 36, white).fontName =
        "DejaVuSans-Bold";
    close.AddComponent<engine::Button>().AddListener([this] { Close(); });
}

}  // namespace platform
