// A spin killed at any durable write never loses what paid for it and never pays twice: the
// game is stopped at every write of a diamond spin and of an ad spin, started again on what
// it left, and the wheel opened; the player ends with the spin both paid for and paid out,
// or with neither.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "game/ManagerUserInfo.h"
#include "saves/StoppingServices.h"
#include "wheel/DialWorld.h"

using saves_support::KilledProcess;

namespace {

using wheel_test::Amount;

/// The wheel's world on a data folder with the desktop's settings database and record files,
/// both counted by one stopper; a player with 40 diamonds and three ad spins.
class KillWorld : public wheel_test::DialWorld {
public:
    explicit KillWorld(const std::string& folder) {
        using platform::Services;
        Services::Set<platform::IFiles>(
            std::make_unique<saves_support::StoppingFiles>(folder, stopper));
        auto& settings = Services::Set<platform::ISettingsStore>(
            std::make_unique<saves_support::StoppingStore>(folder + "/settings.db", stopper));
        store = nullptr;
        if (!settings.HasKey("NewPlayer")) {
            settings.SetInt("NewPlayer", 1);
            settings.SetString("LoginTime", "1767261600");
            settings.SetInt("GetMaxBuildLv", 12);
            settings.SetInt("Level", 10);
            settings.SetString("Diamond", "40");
            settings.SetInt("DiamondUnit", 1);
            settings.Save();
        }
    }
    saves_support::Stopper stopper;
};

/// What the player holds once the game is started again and the wheel opened (turning and
/// paying a spin that was cut short): diamonds and ad spins left.
struct Settled {
    double diamonds = 0;
    int adSpins = 0;
    bool operator==(const Settled&) const = default;
};

void PrintTo(const Settled& s, std::ostream* out) {
    *out << s.diamonds << " diamonds, " << s.adSpins << " ad spins";
}

Settled Settle(const std::string& folder) {
    KillWorld world(folder);
    world.Open();
    world.OpenWheel();
    world.FinishTurn();
    return {Amount(DataManager::diamond), ManagerUserInfo::GetIntDataByKey("DialAdsCount")};
}

struct SpinCase {
    const char* name;
    std::function<void(KillWorld&)> spin;
    Settled none, paid;
};

void PrintTo(const SpinCase& c, std::ostream* out) {
    *out << c.name;
}

// Both spins land on the 20 diamonds.
const SpinCase Cases[] = {
    {"DiamondSpin", [](KillWorld& w) { w.BuySpin(5); }, {40, 3}, {55, 3}},
    {"AdSpin", [](KillWorld& w) { w.AdSpin(5); }, {40, 3}, {60, 2}},
};

class DialKilled : public ::testing::TestWithParam<SpinCase> {
protected:
    /// Plays the spin to the end of its turn, killed after `writes` durable writes (never
    /// when negative); returns whether it ran to its end, and how many writes it made.
    bool Play(const std::string& folder, int writes, int& made) {
        KillWorld world(folder);
        world.Open();
        world.OpenWheel();
        const int before = world.stopper.Done();
        if (writes >= 0) {
            world.stopper.AllowMore(writes);
        }
        bool finished = true;
        try {
            GetParam().spin(world);
            world.FinishTurn();
            ManagerUserInfo::SaveData();
        } catch (const KilledProcess&) {
            finished = false;
        }
        made = world.stopper.Done() - before;
        world.stopper.Kill();
        return finished;
    }
    testing_support::TempFolder runs;
};

}  // namespace

TEST_P(DialKilled, EndsWithTheSpinPaidForAndPaidOutOrNeither) {
    const SpinCase& c = GetParam();
    int total = 0;
    ASSERT_TRUE(Play(runs.File("whole"), -1, total));
    ASSERT_GT(total, 0);
    EXPECT_EQ(Settle(runs.File("whole")), c.paid);
    for (int n = 0; n < total; ++n) {
        const std::string folder = runs.File("killed-after-" + std::to_string(n));
        int made = 0;
        EXPECT_FALSE(Play(folder, n, made)) << "killed after " << n << " of " << total;
        const Settled found = Settle(folder);
        EXPECT_TRUE(found == c.none || found == c.paid)
            << "killed after " << n << " of " << total
            << " writes: " << testing::PrintToString(found);
    }
}

INSTANTIATE_TEST_SUITE_P(Spins, DialKilled, ::testing::ValuesIn(Cases),
                         [](const auto& info) { return std::string(info.param.name); });
