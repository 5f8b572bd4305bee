#pragma once
// The rows of the container dialog: a text row shows an entry of kind 0 as a line of its own
// colour, size and style; a link row shows an entry of kind 2 as a clickable line whose address
// opens only through the windows' one link check (https on a configured host), since the
// addresses come from scripts. Entry fields as the rows read them: title = the alias, text3 =
// the address, colour, intValue = the font size (used when above 0), extraFlag = italic,
// floatValue = the link row's minimum height.
#include <string>

#include "platform/engine/behaviour.h"
#include "platform/engine/coroutine_scheduler.h"
#include "platform/ui/button.h"
#include "ui/text/label_alias.h"
#include "ui/text/text_ex.h"
#include "ui/windows/display_item.h"

namespace riposte {

class TextRowView : public engine::MonoBehaviour {
 public:
  engine::Ref<LabelAlias> label;

  void Bind(const DisplayItem& entry);
  void Fit();
};

class LinkRowView : public engine::MonoBehaviour {
 public:
  static constexpr const char* kOpening = "<u>";
  static constexpr const char* kClosing = "</u>";
  static constexpr float kFitDelay = 0.02f;
  static constexpr float kTextMargin = 10.0f;

  engine::Ref<TextEx> label;
  engine::Ref<engine::Button> button;

  void Bind(const DisplayItem& entry);
  void Refresh();
  // Opens the address through the link check; false when the check refused it.
  bool Open();
  const std::string& Address() const { return address_; }
  bool Fitting() const { return static_cast<bool>(fit_) && !fit_.done(); }

  void OnDisable() override;

 private:
  engine::Routine FitLater();
  void SetLabelHeight(float height);

  std::string address_;
  float minimum_height_ = -1.0f;
  std::string link_alias_;
  engine::Coroutine fit_;
};

}  // namespace riposte
