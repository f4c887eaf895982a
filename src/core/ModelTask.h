#pragma once

#include <string>

#include "core/IModel.h"

/// One quest or daily task.
class ModelTask : public IModel {
public:
    std::string TaskId;
    int CurAchieveNum = 0;
    int NeedAchieveNum = 0;
    /// The unit level whose purchases the task counts; 0 for tasks that count something else.
    int NeedBuildLv = 0;
    /// 1 once the reward has been collected.
    int IsGet = 0;

    bool operator==(const ModelTask&) const = default;
};
