// Kept apart from the texts' expansion, so the clan readers' fuzz target links without the views.
#include "online/clans/clan_texts.h"
#include "ui/text/label_alias.h"

namespace riposte {

void ClanTexts::ShowLiteral(LabelAlias& label, const std::string& text) {
  label.SetLiteral(text);
}

}  // namespace riposte
