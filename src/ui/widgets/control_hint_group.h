#pragma once
// A bar of control hints that follows one input device: it learns the device's name and kind
// and passes the kind to its hints, which then show that device's icons. Screens show only the
// hints that fit their state, and relabel, re-bind, enable or hide single hints by id. Kind 103
// (no recognised device) is stored but never passed on, so the hints keep the last real kind.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/event.h"
#include "platform/ui/layout_group.h"
#include "ui/popup_base.h"
#include "ui/text/label_alias.h"
#include "ui/widgets/control_hint.h"

namespace riposte {

class ControlHintGroup : public PopupBase {
 public:
  using KindEvent = engine::Event<int>;

  // Set in the prefab; the layout falls back to the bar's own at the first show.
  engine::Ref<engine::HorizontalLayoutGroup> layout;
  engine::Ref<LabelAlias> title;

  engine::Ref<engine::HorizontalLayoutGroup> GetLayout() const { return layout; }
  int32_t GetDeviceIndex() const { return device_index_; }
  KindEvent& KindChanged() { return kind_changed_; }
  int32_t GetPadding() const { return padding_; }
  const std::string& GetDeviceName() const { return device_name_; }
  int32_t GetDeviceKind() const { return device_kind_; }
  const std::vector<engine::Ref<ControlHint>>& GetHints() const { return hints_; }

  void SetDeviceIndex(int32_t index);
  void SetPadding(int32_t value);
  engine::TextAnchor Alignment() const;
  void SetAlignment(engine::TextAnchor anchor);
  std::string Title() const;
  void SetTitle(const std::string& alias);
  bool IsTitleShown() const;
  void ShowTitle(bool show);
  void SetDeviceKind(int32_t kind);

  // Finds the bar's hints now when it has not been shown yet, so a hidden bar can be set up.
  void PrepareEntries();
  void ShowOnly(const std::vector<int32_t>& ids);
  void HideAll();
  engine::Ref<ControlHint> FindEntry(int32_t id) const;
  engine::Ref<ControlHint> FindEntryByCodes(const std::vector<int32_t>& codes) const;
  void SetEntryActive(int32_t id, bool active);
  void SetEntryText(int32_t id, const std::string& alias, int mode);
  void SetEntryExtraActive(int32_t id, bool active);
  void SetEntryState(int32_t id, bool shown);
  void SetEntryCodes(int32_t id, std::vector<int32_t> codes);
  void SetEntryEnabled(int32_t id, bool enabled);
  bool IsEntryBlocked(int32_t id) const;
  void SetEntryActiveByCode(int32_t code, bool active);

  void OnDeviceRecord(int index, std::string name, int kind);
  std::string DumpState() const override;

 protected:
  void OnFirstShow() override;
  void OnRelease() override;

 private:
  void CollectHints();
  void RefreshDevice();
  void ApplyPadding();

  int32_t device_index_ = -1;
  KindEvent kind_changed_;
  int32_t padding_ = 0;
  std::string device_name_;
  int32_t device_kind_ = 103;
  std::vector<engine::Ref<ControlHint>> hints_;
  bool subscribed_ = false;
};

}  // namespace riposte
