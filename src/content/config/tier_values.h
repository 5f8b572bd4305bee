#pragma once
// Tier values of the game rules and the presentation tuning of the pre-fight panels and the
// highlighted list entries.
#include <string>
#include <vector>

#include <pugixml.hpp>

namespace riposte {

class TierValues {
 public:
  TierValues();
  static TierValues& Instance();
  void Load(pugi::xml_node section);
  void LoadTiers(pugi::xml_node section);

  const std::string& GetValueAttribute() const { return valueAttribute_; }
  float valueB = 0.0f, valueC = 0.0f, valueD = 0.0f, valueE = 0.0f, valueA = 0.0f, valueF = 0.0f;
  const std::vector<float>& GetTiers() const { return tiers_; }

 private:
  std::string valueAttribute_;
  std::vector<float> tiers_;
};

class PresentationTuning {
 public:
  struct Group0 {
    float g0a = 0.0f;
    float g0b = 0.0f;
    int g0c = 0;
  };
  struct Group1 {
    int g1a = 0;
    int g1b = 0;
    int g1c = 0;
    std::vector<std::string> texts;
  };
  struct Group2 {
    float g2a = 0.0f;
    float g2b = 0.0f;
  };
  struct Group3 {
    int g3a = 0, g3b = 0, g3c = 0, g3d = 0;
  };

  // Nothing for an absent section; a missing child throws ConfigError naming it (what was read
  // before stays).
  static void Load(pugi::xml_node section);
  static Group0& GetGroup0();
  static Group1& GetGroup1();
  static Group2& GetGroup2();
  static Group3& GetGroup3();
  static void Reset();
};
using FloatSettings = PresentationTuning;

}  // namespace riposte
