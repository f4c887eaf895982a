#pragma once

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "board/Block.h"
#include "board/BlocksManager.h"
#include "core/ConfigFileMgr.h"
#include "core/ManagerBuild.h"
#include "core/ModelBuild.h"
#include "game/DataManager.h"
#include "game/PlaneGameManager.h"
#include "platform/desktop/DirectoryAssets.h"
#include "platform/desktop/DiskFiles.h"
#include "platform/desktop/OpensslCipher.h"
#include "platform/engine/Label.h"
#include "platform/engine/Scene.h"
#include "platform/headless/FakeServices.h"
#include "platform/headless/HeadlessDriver.h"
#include "platform/headless/MemorySettingsStore.h"
#include "platform/headless/SeededRandom.h"
#include "platform/headless/VirtualClock.h"
#include "platform/services/IRandom.h"
#include "platform/services/Services.h"
#include "scene/MainScene.h"
#include "support/MainSceneWorld.h"
#include "support/RecordWorld.h"
#include "ui/CanvasManager.h"
#include "ui/ShopItemView.h"
#include "ui/ShopManager.h"

namespace shop_test {

/// Draws that a test decides: queued values first, then `fallback` for every further draw.
class ScriptedRandom final : public platform::IRandom {
public:
    int Range(int minInclusive, int maxExclusive) override {
        ++draws;
        if (!queued.empty()) {
            int next = queued.front();
            queued.pop_front();
            return next;
        }
        return fallback < minInclusive ? minInclusive : fallback;
    }
    float RangeFloat(float minInclusive, float) override { return minInclusive; }
    std::deque<int> queued;
    int fallback = 99;
    int draws = 0;
};

/// The real main scene of a new player on the virtual clock, with fake outside services, a
/// fresh data folder and draws the test decides (by default never a free upgrade).
class ShopWorld : public testing_support::MainSceneWorld {
public:
    ShopWorld() {
        random = &platform::Services::Set<platform::IRandom>(std::make_unique<ScriptedRandom>());
        storeReview->canRequest = false;
        Start(2);
        canvas = scene->FindObjectOfType<CanvasManager>();
        board = scene->FindObjectOfType<BlocksManager>();
    }

    /// Sets the highest level reached (and the coin limit that follows from it), as merges
    /// would, and shows the HUD buttons of that level.
    void Reach(int highest) {
        DataManager::getMaxBuildLv = highest;
        DataManager::InitBuildInfo();
        canvas->InitCanvas();
        canvas->InitShowBuild();
    }
    void SetCoins(double number, int units) { DataManager::coins = BigNumber(number, units); }

    /// Opens the shop with the HUD's shop button.
    ShopManager& OpenShop() {
        driver->TapButton("Canvas/ShopBtn");
        driver->Frames(1);
        return *canvas->store->GetComponent<ShopManager>();
    }
    /// The entry of unit level `level` while its row is in view, else nullptr.
    ShopItemView* Entry(int level) const {
        engine::GameObject* row =
            scene->Find("Canvas/Store/Panel/BuildList/Content/" + std::to_string(level - 1));
        return row ? row->GetComponent<ShopItemView>() : nullptr;
    }
    std::string BuyPath(int level) const {
        return "Canvas/Store/Panel/BuildList/Content/" + std::to_string(level - 1) + "/BuyBtn";
    }
    static ModelBuild& Record(int level) {
        return dynamic_cast<ModelBuild&>(*DataManager::buildInfoList[std::size_t(level - 1)]);
    }
    /// Levels standing on the board, in block order (0 for an empty block).
    std::vector<int> BoardLevels() const {
        std::vector<int> levels;
        for (std::size_t i = 0; i < board->Blocks.size(); ++i) {
            Block* block = board->BlockAt(int(i));
            levels.push_back(block && !block->IsFree() ? block->info.BuildLv : 0);
        }
        return levels;
    }
    int UnitsOfLevel(int level) const {
        int n = 0;
        for (int l : BoardLevels()) {
            n += l == level;
        }
        return n;
    }
    /// Fills every free block with a level-1 unit.
    void FillBoard() {
        while (Block* block = board->FirstFreeBlock()) {
            board->CreateBuilding(block->gameObject(), block->BlockId, 1);
        }
        driver->Frames(1);
    }
    std::string WarningText() const {
        engine::GameObject* line = canvas->Warning.Get();
        if (!line || !line->activeSelf()) {
            return "";
        }
        return line->GetComponentInChildren<engine::Label>(true)->text();
    }

    ScriptedRandom* random = nullptr;
    CanvasManager* canvas = nullptr;
    BlocksManager* board = nullptr;
};

}  // namespace shop_test
