#pragma once

#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"

/// The player profile, opened by the level badge and name on the HUD's player panel. Tappable
/// paths (all under "Canvas"):
///   TopBar/PlayerPanel/ProfileBtn                      opens the profile
///   UserInfoView/Panel/Tabs/Data|Badges|Settings       the three pages
///   UserInfoView/Panel/SettingLayer/SoundEffectBtn     effects on or off
///   UserInfoView/Panel/SettingLayer/SoundMusicBtn      music on or off
///   UserInfoView/Panel/Close
namespace scene_parts {

/// Builds the hidden "UserInfoView" under the HUD's "Canvas" and returns it.
engine::GameObject& BuildProfile(engine::Scene& scene, engine::GameObject& canvas);

}  // namespace scene_parts
