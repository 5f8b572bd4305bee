/*
 * Puts a string on a label by the label's runtime type; a plain label has rich text switched off
 * first, so tags stay visible characters.
 */
#include "platform/ui/text.h"
#include "ui/text/label_alias.h"
#include "ui/text/server_text.h"
#include "ui/text/text_ex.h"

namespace riposte {

void ServerText::Show(engine::Text& label, const std::string& text) {
  if (auto* alias = dynamic_cast<LabelAlias*>(&label)) {
    alias->SetLiteral(text);
  } else if (auto* ex = dynamic_cast<TextEx*>(&label)) {
    ex->SetPlainText(text);
  } else {
    label.set_supportRichText(false);
    label.set_text(text);
  }
}

}  // namespace riposte
