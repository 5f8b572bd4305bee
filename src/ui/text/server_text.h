#pragma once
// Names and texts from the server (players, clans, bosses, chat lines) are shown as they stand:
// never looked up as an alias, never expanded as a %reference or {n} argument, never read as
// markup. Every label, box and toast that shows one goes through here.
#include <string>
#include <vector>

namespace engine {
class Text;
}

namespace riposte {

class ServerText {
 public:
  // A message box's alias flags with its body shown as it stands; the other bytes are kept.
  static constexpr int BoxFlags(int aliasFlags = 0x01010101) { return (aliasFlags & ~0xFF) | 0x02; }

  // The alias's text in the player's language with {0}, {1}, ... replaced by the values, each
  // verbatim: the language's own references are expanded first, the values never.
  static std::string Fill(const std::string& alias, const std::vector<std::string>& values);
  // The text on the label as plain characters, in the language's font where the label has one.
  static void Show(engine::Text& label, const std::string& text);
};

}  // namespace riposte
