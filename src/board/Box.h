#pragma once

#include <string>

#include "core/ModelBlock.h"
#include "game/NorvaneHelper.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Sequence.h"

/// A gift box on a block. It comes down onto the block, opens by itself ten seconds after it
/// was placed (or a second after a tap) and turns into an idle unit of its level. Its block's
/// record already holds that unit, so a box left unopened is a unit at the next start.
class Box : public NorvaneHelper {
public:
    /// Seconds from placing to opening by itself, and from "isOpen" to the unit.
    static constexpr float OpenDelay = 10;
    static constexpr float OpenSeconds = 1;
    /// Local height the box starts at above its block, and where it comes to rest.
    static constexpr float DropHeight = 50;
    static constexpr float RestHeight = 2.5f;

    /// The block record written when the box was placed.
    ModelBlock info;
    /// "box" (a pending reward box) or "box_normal" (an air drop).
    std::string type;
    /// The parachute of an air drop, folded away when the box lands (none for reward boxes).
    engine::Handle<engine::GameObject> parachute;
    /// Seconds the fall onto the block lasts.
    float fallSeconds = 0.5f;

    /// Starts OpenBox: the box opens by itself.
    void Awake() override;
    /// The fall onto the block.
    void Update(float dt) override;
    /// A tap opens the box at once, unless a window holds the screen.
    void OnPointerUp() override;

    /// Waits OpenDelay seconds, then opens the box.
    engine::Sequence OpenBox();
    /// "isOpen", a second, then the unit on the block and the box gone. Runs once per box.
    engine::Sequence Open();
    /// The box is opening (or has opened): a second tap does nothing.
    bool isOpening() const { return opening_; }

private:
    bool opening_ = false;
    float fallen_ = 0;
    bool landed_ = false;
};
