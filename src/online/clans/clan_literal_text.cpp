// Kept apart from the texts' expansion, so the clan readers' fuzz target links without the views.
#include "online/clans/clan_texts.h"
#include "ui/text/label_alias.h"
#include "ui/text/localization.h"

namespace riposte {

void ClanTexts::ShowLiteral(LabelAlias& label, const std::string& text) {
  label.SetAlias("");
  if (label.useLanguageFont) {
    if (auto font = Localization::GetFont(label.fontType)) label.set_font(font);
  }
  label.SetPlainText(text);
}

}  // namespace riposte
