#pragma once
// One ready-made controller icon per control code in each of the two looks, so list views can
// hand whole sets of icon objects to their layouts without building them. Made from its prefab
// on first use and kept for the process across scene loads. Main thread.
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <vector>

#include "platform/engine/behaviour.h"
#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"
#include "ui/widgets/control_icon.h"

namespace riposte {

class ControlIconPool : public engine::MonoBehaviour {
 public:
  static constexpr const char* kPrefabPath = "builtin/riposte/ui/control_icon_pool";
  static constexpr const char* kObjectName = "ControlIconPool";
  using Objects = std::vector<engine::Ref<engine::GameObject>>;

  // Set in the prefab: where the icons of each look hang.
  engine::Ref<engine::Transform> alternateParent;  // state 1
  engine::Ref<engine::Transform> normalParent;     // state 0

  static engine::Ref<ControlIconPool> Instance();
  static void EnsureInstance();
  static bool Exists();
  static void RegisterPrefab();
  static void ResetForTests();

  // States 1 and 0; anything else none.
  const std::vector<engine::Ref<ControlIcon>>* GetList(int32_t state) const;
  std::optional<Objects> GetIconObjects(int32_t state) const;
  // The first icon of each code in order; codes without an icon are left out.
  std::optional<Objects> GetIconObjectsForCodes(int32_t state, const std::vector<int32_t>& codes) const;
  std::optional<Objects> GetIconObjectsForCodes(int32_t state, std::initializer_list<int32_t> codes) const {
    return GetIconObjectsForCodes(state, std::vector<int32_t>(codes));
  }
  void Refresh();

  void Start() override { Refresh(); }
  void OnDestroy() override;

 private:
  static void Fill(int32_t state, const engine::Ref<engine::Transform>& parent,
                   std::vector<engine::Ref<ControlIcon>>& list);

  std::vector<engine::Ref<ControlIcon>> alternate_;
  std::vector<engine::Ref<ControlIcon>> normal_;
};

}  // namespace riposte
