#include "ui/OtherItemView.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/GlobalKeyValue.h"
#include "core/SaveAction.h"
#include "game/DataManager.h"
#include "game/ManagerUserInfo.h"
#include "game/PlaneGameManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Scene.h"
#include "services/SoundManager.h"
#include "ui/CanvasManager.h"
#include "ui/ShopManager.h"
#include "ui/ViewText.h"

namespace {

/// Icons drawn per kind of upgrade; higher levels share the last one.
constexpr int IconCount = 6;
/// The price sits this far right of the button's centre, beside the price icon.
constexpr float PricedOffset = 22;

std::string ReplaceToken(std::string text, std::string_view token, std::string_view by) {
    if (auto at = text.find(token); at != std::string::npos) {
        text.replace(at, token.size(), by);
    }
    return text;
}

/// Moves the price within its button: right of the price icon, or centred without it.
void MoveX(const engine::Handle<engine::Label>& label, float x) {
    if (auto* l = label.Get()) {
        if (auto* rect = l->GetComponent<engine::RectTransform>()) {
            rect->SetAnchoredPosition({x, 0});
        }
    }
}

/// The upgrade's value as a whole or short percentage: 0.3 gives "30", 0.035 gives "3.5".
std::string Percent(float fraction) {
    return PlaneGameManager::DefaultText(float(std::round(double(fraction) * 10000) / 100));
}

}  // namespace

std::string OtherItemView::IconPath(int buffType, int buffLv) {
    const int index = std::clamp(buffLv - 1, 0, IconCount - 1);
    return std::string(buffType == DiscountType ? "Sprites/Discount_" : "Sprites/Runaway_") +
           std::to_string(index);
}

void OtherItemView::Show(engine::Handle<engine::UiImage>& image, bool shown) {
    if (auto* i = image.Get()) {
        engine::GameObject& object = i->gameObject();
        if (object.activeSelf() != shown) {
            object.SetActive(shown);
        }
    }
}

void OtherItemView::InitModelData(IModel& _model) {
    auto* record = dynamic_cast<ModelBuff*>(&_model);
    if (!record) {
        return;
    }
    buffModel.reset();
    for (const auto& model : DataManager::buffInfoList) {
        if (model.get() == record) {
            buffModel = std::static_pointer_cast<ModelBuff>(model);
        }
    }
    if (!buffModel) {
        return;
    }
    const ConfigRow row =
        GlobalKeyValue::GetXmlDataByKey("BuffInfo", "Buff" + std::to_string(record->BuffId));

    const std::string name(row.At("BuffName"));
    if (name.find("Runway") != std::string::npos) {
        view_text::SetLabel(pathNameText,
                            ReplaceToken(name, "Runway", view_text::Localized("Runway")));
    } else {
        view_text::SetLabel(pathNameText,
                            ReplaceToken(name, "Discount", view_text::Localized("Discount")));
    }

    Show(lockImg, false);
    Show(hadImg, false);
    Show(grayImg, false);
    if (auto* label = priceText.Get()) {
        label->gameObject().SetActive(true);
    }
    MoveX(priceText, 0);
    if (auto* button = buyBtn.Get()) {
        button->SetEnabled(true);
        button->interactable = true;
    }

    buffValue = GlobalKeyValue::GetFloatDataByKey(row, "BuffValue", 0);
    const std::string percent = Percent(buffValue);
    if (record->BuffType == DiscountType) {
        view_text::SetLabel(descriptionText,
                            view_text::Format(view_text::Localized("BuildingOff"), percent));
    } else {
        view_text::SetLabel(descriptionText,
                            view_text::Format(view_text::Localized("EarningsInc"), percent));
    }
    if (auto* icon = iconImg.Get()) {
        icon->SetSprite(IconPath(record->BuffType, record->BuffLv));
    }

    switch (record->BuffState) {
        case LockedState:
            Show(grayImg, true);
            Show(lockImg, true);
            Show(priceImg, false);
            if (auto* label = priceText.Get()) {
                label->gameObject().SetActive(false);
            }
            if (auto* button = buyBtn.Get()) {
                button->interactable = false;
            }
            break;
        case OwnedState:
            Show(hadImg, true);
            Show(priceImg, false);
            // The tick takes the price icon's place, the text stays beside it.
            MoveX(priceText, PricedOffset);
            view_text::SetLabel(priceText, view_text::Localized("Owned"));
            if (auto* button = buyBtn.Get()) {
                button->interactable = false;
            }
            break;
        default: {
            Show(priceImg, true);
            MoveX(priceText, PricedOffset);
            priceBigNumber = BigNumber(GlobalKeyValue::GetDoubleDataByKey(row, "Buff_price", 0),
                                       GlobalKeyValue::GetIntDataByKey(row, "Units", 0));
            BigNumber shown = priceBigNumber;
            view_text::SetLabel(priceText, shown.ToString());
            if (auto* button = buyBtn.Get()) {
                button->interactable = !shown.IsBiggerAndNotEquals(DataManager::pathCoins);
            }
            break;
        }
    }
}

void OtherItemView::BuyBtnCallBack() {
    if (!buffModel || buffModel->BuffState != BuyableState) {
        return;
    }
    // The button is drawn for the balance of when the list was filled: check it again, so
    // that the path coins never pay for more than they hold.
    BigNumber held = DataManager::pathCoins;
    if (!held.IsBiggerThan(priceBigNumber)) {
        return;
    }
    // The price and the owned level are saved together.
    SaveAction action;
    if (SoundManager* sound = soundManager()) {
        sound->SoundPayCash();
    }
    view_text::SetLabel(priceText, view_text::Localized("Owned"));
    Show(hadImg, true);
    Show(priceImg, false);
    MoveX(priceText, PricedOffset);

    CanvasManager* canvas = canvasManager();
    if (canvas) {
        canvas->UpdatePathCoin("-", priceBigNumber);
    }
    if (buffModel->BuffType == DiscountType) {
        DataManager::equipmentId2 = buffModel->BuffLv - 1;
        ManagerUserInfo::SetDataByKey("equipmentId2", DataManager::equipmentId2);
        DataManager::buffCutPrice = buffValue;
        ManagerUserInfo::SetDataByKey("CutPriceBuffNum", DataManager::buffCutPrice);
        if (canvas) {
            canvas->InitShowBuild();
        }
    } else {
        DataManager::equipmentId1 = buffModel->BuffLv - 1;
        ManagerUserInfo::SetDataByKey("equipmentId1", DataManager::equipmentId1);
        const float base = buffValue + 1;
        ManagerUserInfo::SetDataByKey("IncomeBuffNum", base);
        // A running income boost multiplies the new base as it did the old one, so that its
        // end divides back to the upgraded base and not below it.
        DataManager::buffIncome = PlaneGameManager::isIncomeUp ? base * 5 : base;
        if (canvas) {
            view_text::SetLabel(canvas->playerBuffText,
                                view_text::Format(view_text::Localized("PlayerBuff"),
                                                  PlaneGameManager::DefaultText(base)));
        }
    }
    DataManager::InitBuffInfo();

    if (canvas) {
        if (engine::GameObject* shop = canvas->store.Get()) {
            if (auto* manager = shop->GetComponent<ShopManager>()) {
                manager->CleanView();
            }
            shop->SetActive(false);
        }
        view_text::SetShown(canvas->coinTextLeft, false);
        // The shop closes on a purchase; the congratulation window shows what was bought.
        engine::Label* label = descriptionText.Get();
        canvas->ShowCongratulationViewWithIcon(IconPath(buffModel->BuffType, buffModel->BuffLv),
                                               label ? label->text() : std::string(), 100, 100,
                                               true, nullptr);
    }
}
