#pragma once

#include "core/BigNumber.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Label.h"

/// The bar under the shop's boost list: the path-coin balance that pays the upgrades and the
/// button to the exchange. It shows while the boost list does. Object references are set by
/// the scene builder.
class BoostsBarView : public engine::Component {
public:
    /// The boost list whose visibility the bar follows.
    engine::Handle<engine::GameObject> list;
    /// What shows and hides (a child of the bar's object).
    engine::Handle<engine::GameObject> content;
    engine::Handle<engine::Label> balanceText;

    void Update(float dt) override;

private:
    double shownNumber_ = -1;
    int shownUnits_ = 0;
};
