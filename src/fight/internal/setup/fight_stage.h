#pragma once
// The fight's stage record: its name (the rules' default stage until a set-up names one), a
// second name, a list of texts, two points and a handful of numbers, all empty or zero at first.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/points.h"

namespace riposte {

struct FightStage {
  // The stage every fight stands on when nothing names another; the rules may replace it.
  static constexpr const char* kBuiltInDefaultName = "dojo";
  static const std::string& DefaultName();
  static void SetDefaultName(std::string name);

  FightStage() : name(DefaultName()) {}

  std::string name;
  std::optional<std::string> secondName;
  std::vector<std::string> texts;
  Point3 first;
  Point3 second;
  float values[4] = {0.0f, 0.0f, 0.0f, 0.0f};
  int32_t number = 0;
  float extraA = 0.0f;
  float extraB = 0.0f;
};

}  // namespace riposte
