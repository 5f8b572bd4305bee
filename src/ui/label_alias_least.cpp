/*
 * Both setters settle alias_ first and write the text only when it differs from what already
 * shows.
 */
#include "ui/label_alias_least.h"

namespace riposte {

void LabelAlias::SetText(const std::string& text) {
  alias_.clear();
  if (text != this->text()) set_text(text);
}

void LabelAlias::SetAlias(const std::string& alias) {
  alias_ = alias;
  if (alias != text()) set_text(alias);
}

void LabelAlias::Clear() {
  alias_.clear();
  if (!text().empty()) set_text(std::string());
}

}  // namespace riposte
