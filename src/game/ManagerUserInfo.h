#pragma once

#include <string>

/// Typed access to the settings store, with a fixed default per key.
class ManagerUserInfo {
public:
    /// The name of the player-level table.
    static inline const std::string _root = "UserInfo";
    /// The number of rows of the player-level table, set whenever that table is read.
    static inline int MaxLevel = 0;
};
