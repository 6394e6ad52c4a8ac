#pragma once
// Names of the two save copies; each is also the copy's file name in the save folder.
#include <string>

namespace game {

struct GameSaverConstant {
  // The main copy.
  static inline const std::string g_identifier = "SaveData_1";
  // The backup copy, written right after every successful write of the main copy.
  static inline const std::string g_identifierBackUp = g_identifier + "_BackUp";
};

}  // namespace game
