/*
 * Moves a balance from the offerwall service to the reward panel through a chain of callbacks:
 * closing the offers queries the balance, OnBalance records it and asks to spend it whole, and
 * OnSpent hands the recorded amount to UIQuilloManager. CurrencyAmount carries the number between
 * the last two steps, because the spend answer brings only a currency name. Each callback holds a
 * handle to the manager and does nothing once that is gone.
 */
#include "ads/QuilloManager.h"

#include "ads/UIQuilloManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/services/IMiscServices.h"
#include "platform/services/Services.h"

namespace {

platform::IOfferwall* Service() {
    using platform::Services;
    return Services::Has<platform::IOfferwall>() ? &Services::Get<platform::IOfferwall>() : nullptr;
}

}  // namespace

void QuilloManager::Awake() {
    // A second instance destroys its own object and leaves Instance to the first, which is why
    // OnDestroy compares before clearing.
    if (Instance && Instance.Get() != this) {
        scene().Destroy(gameObject());
        return;
    }
    Instance = engine::Handle<QuilloManager>(this);
}

void QuilloManager::OnDestroy() {
    if (Instance.Get() == this) {
        Instance = {};
    }
}

bool QuilloManager::isQuilloConnect() {
    platform::IOfferwall* wall = Service();
    if (!wall) {
        return false;
    }
    if (wall->IsConnected()) {
        return true;
    }
    // The connection is only requested here, so the caller gets false now and has to ask again
    // later, as QuilloButtonScript does on each update.
    wall->Connect();
    return false;
}

void QuilloManager::GetCurrencyBalance() {
    if (!isQuilloConnect()) {
        return;
    }
    engine::Handle<QuilloManager> self(this);
    Service()->QueryBalance([self](std::string currency, int balance) {
        if (QuilloManager* manager = self.Get()) {
            manager->OnBalance(currency, balance);
        }
    });
}

bool QuilloManager::IsContentReady(std::string_view placementName) {
    // The connection is checked first, so Get is reached only when the service exists.
    return placementName == Offerwall && isQuilloConnect() &&
           platform::Services::Get<platform::IOfferwall>().IsContentReady(placementName);
}

void QuilloManager::ShowQuilloPlacement(std::string_view placementName) {
    if (!IsContentReady(placementName)) {
        return;
    }
    // What was earned while the offers were open is collected when they close.
    engine::Handle<QuilloManager> self(this);
    Service()->Show(placementName, [self] {
        if (QuilloManager* manager = self.Get()) {
            manager->GetCurrencyBalance();
        }
    });
}

void QuilloManager::OnBalance(const std::string& currencyName, int balance) {
    if (balance < 0 || balance > MaxBalance) {
        platform::Services::Log().Error("offerwall: refused a balance of " +
                                        std::to_string(balance) + " " + currencyName);
        return;
    }
    // Stored before the spend request, since OnSpent reads it. A 0 is stored too, but only 1 to
    // 1000000 is spent.
    CurrencyAmount = balance;
    CurrencyName = currencyName;
    if (balance < 1) {
        return;
    }
    engine::Handle<QuilloManager> self(this);
    Service()->SpendBalance(balance, [self](std::optional<std::string> spent) {
        QuilloManager* manager = self.Get();
        if (!manager) {
            return;
        }
        if (spent) {
            manager->OnSpent(*spent);
        } else {
            manager->OnSpendFailed();
        }
    });
}

void QuilloManager::OnSpent(const std::string& currencyName) {
    CurrencyName = currencyName;
    if (UIQuilloManager* panel = UIQuilloManager::Instance.Get()) {
        panel->ShowRewardPanel(CurrencyName, CurrencyAmount);
    }
}

void QuilloManager::OnSpendFailed() {
    CurrencyAmount = 0;
}
