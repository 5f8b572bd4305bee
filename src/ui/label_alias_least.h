#pragma once
// A text label that shows either a literal text or the text of an alias key. Until the
// localisation is in place an alias shows as its key.
#include <string>

#include "platform/ui/text.h"

namespace riposte {

class LabelAlias : public engine::Text {
 public:
  // A literal text: no alias is looked up.
  void SetText(const std::string& text);
  const std::string& GetText() const { return text(); }
  void SetAlias(const std::string& alias);
  const std::string& GetAlias() const { return alias_; }
  void Clear();
  int GetBaseFontSize() const { return fontSize(); }
  void SetBaseFontSize(int size) { set_fontSize(size); }

 private:
  std::string alias_;
};

}  // namespace riposte
