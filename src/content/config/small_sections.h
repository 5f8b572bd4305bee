#pragma once
// Small sections of the master configuration: counter definitions, debug switches, the fight
// camera and window motion.
#include <functional>
#include <string>
#include <vector>

#include <pugixml.hpp>

namespace riposte {

struct CounterDef {
  std::string name;
  int maximum = 0;
  std::string displayName;
  std::string text;
  void Load(pugi::xml_node element);
  // 0 .. maximum.
  int Clamp(int value) const;

  // The kind code rewards test (0: always applied).
  int kind = 0;
};

class CounterDefList {
 public:
  static CounterDefList& Instance();
  void Load(pugi::xml_node section);
  // The first definition of that name.
  const CounterDef* FindByName(const std::string& name) const;
  const std::vector<CounterDef>& GetDefs() const { return defs_; }
  void Clear() { defs_.clear(); }
  // The name map's resolve, installed by its owner; none: the display word as it stands.
  static void SetNameResolver(std::function<std::string(const std::string&)> resolve);

 private:
  std::vector<CounterDef> defs_;
};

class DebugSwitches {
 public:
  static DebugSwitches& Instance();
  void Load(pugi::xml_node section);
  bool IsEnabled() const { return enabled_; }
  // Switches 1 to 8; others false.
  bool Get(int number) const;
  void Reset() { *this = DebugSwitches(); }

 private:
  bool enabled_ = false;
  bool switches_[8] = {};
};

struct FightCameraSection {
  std::string FocusNodeA;
  std::string FocusNodeB;
  float EdgeTolerance = 0.0f;   // value a
  float MinVisibleWidth = -1.0f;  // value c; used only above 0
  float EdgeMargin = 0.0f;      // value b
  FightCameraSection();
  static FightCameraSection& Instance();
  void Load(pugi::xml_node section);
};
using CameraSettings = FightCameraSection;

class WindowMotionSection {
 public:
  struct Motion {
    float duration = 0.0f;
    float startX = 0.0f, startY = 0.0f;
    float endX = 0.0f, endY = 0.0f;
  };
  struct Extra {
    float values[3] = {0.0f, 0.0f, 0.0f};
  };
  static void Load(pugi::xml_node section);
  static Motion& GetMotion();
  static Extra& GetExtra();
  static void Reset();
};

}  // namespace riposte
