#pragma once

#include "core/IModel.h"
#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Scene.h"

class PlaneGameManager;
class BlocksManager;
class CanvasManager;
class ShopManager;
class SoundManager;

/// The common base of the game's components. Each getter returns the cached manager while its
/// object exists; otherwise it looks for the first active one in the scene, caches it and
/// returns it, or nullptr when there is none. Each manager is a single object of the main scene.
class NorvaneHelper : public engine::Component {
public:
    PlaneGameManager* planeGameManager();
    BlocksManager* blocksManager();
    CanvasManager* canvasManager();
    ShopManager* shopManager();
    SoundManager* soundManager();

    /// List entries override this to receive the record they show.
    virtual void InitModelData(IModel& _model) {}

protected:
    /// The getters' shared rule; instantiated where T is a complete type.
    template <typename T>
    T* Cached(engine::Handle<T>& cache) {
        if (T* alive = cache.Get()) {
            return alive;
        }
        T* found = scene().FindObjectOfType<T>();
        cache = engine::Handle<T>(found);
        return found;
    }

private:
    engine::Handle<PlaneGameManager> planeGameManager_;
    engine::Handle<BlocksManager> blocksManager_;
    engine::Handle<CanvasManager> canvasManager_;
    engine::Handle<ShopManager> shopManager_;
    engine::Handle<SoundManager> soundManager_;
};
