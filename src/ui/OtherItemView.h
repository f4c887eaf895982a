#pragma once

#include <memory>

#include "core/BigNumber.h"
#include "core/ModelBuff.h"
#include "game/NorvaneHelper.h"
#include "platform/engine/Button.h"
#include "platform/engine/Label.h"
#include "platform/engine/UiImage.h"

/// One permanent upgrade in the shop's boost list, bought with path coins: a runway level
/// raises the income multiplier, a discount level takes a fraction off unit prices. Object
/// references are set by the entry's template.
class OtherItemView : public NorvaneHelper {
public:
    static constexpr int RunwayType = 1, DiscountType = 2;
    static constexpr int BuyableState = 0, OwnedState = 1, LockedState = 2;

    engine::Handle<engine::Label> pathNameText;
    engine::Handle<engine::Label> descriptionText;
    engine::Handle<engine::Label> priceText;
    engine::Handle<engine::UiImage> priceImg;
    engine::Handle<engine::UiImage> iconImg;
    engine::Handle<engine::UiImage> lockImg;
    engine::Handle<engine::UiImage> hadImg;
    engine::Handle<engine::UiImage> grayImg;
    engine::Handle<engine::Button> buyBtn;
    BigNumber priceBigNumber;
    float buffValue = 0;
    /// The upgrade record shown (one of DataManager::buffInfoList).
    std::shared_ptr<ModelBuff> buffModel;

    /// Shows a ModelBuff; anything else shows nothing.
    void InitModelData(IModel& _model) override;
    /// Buys the shown upgrade with path coins and closes the shop.
    void BuyBtnCallBack();

    /// The icon sprite of an upgrade level ("Sprites/Runaway_<n>", "Sprites/Discount_<n>").
    static std::string IconPath(int buffType, int buffLv);

private:
    void Show(engine::Handle<engine::UiImage>& image, bool shown);
};
