#pragma once

#include <string_view>

class CanvasManager;
class SoundManager;

/// The daily tasks ("1900" merges, "1901" watched videos) and the daily diamond gift, and the
/// HUD's two "new task" markers. Counting starts once a dog above level 7 was reached.
namespace DailyTasks {

/// Diamonds of the daily gift, paid once on each local calendar day the game is played.
inline constexpr int DailyGiftDiamonds = 10;
/// Dog level from which tasks count (the quest page opens at the next level).
inline constexpr int CountingAboveLevel = 7;

/// At each game start and each return from the background, before the offline check renews
/// "LoginTime": on the first start or return of a new local calendar day the daily records,
/// the offline bracket counters and the gift reset, and the gift is paid; then the markers show
/// when a task is finished and unclaimed.
void InitDailyTask(CanvasManager* canvas, SoundManager* sound);
/// Counts one event for the first unclaimed record of `taskID` (only above dog level 7).
void UpdateDailyTask(std::string_view taskID, CanvasManager* canvas);
/// The daily diamond gift, once per "IsGetDailyVipReward" reset.
void GetDailyVipReward(CanvasManager* canvas, SoundManager* sound);
/// Shows or hides both HUD markers.
void ShowMarkers(CanvasManager* canvas, bool shown);

}  // namespace DailyTasks
