// Apart from the label side, so the server readers' fuzz targets link without the views.
#include "ui/text/server_text.h"

#include "ui/text/localization.h"

namespace riposte {
namespace {

// Stand-ins the language's expansion leaves alone: no reference sign, no argument marker.
std::string Token(std::size_t index) { return "\x01" + std::to_string(index) + "\x02"; }

}  // namespace

std::string ServerText::Fill(const std::string& alias, const std::vector<std::string>& values) {
  std::vector<std::string> tokens;
  tokens.reserve(values.size());
  for (std::size_t i = 0; i < values.size(); ++i) tokens.push_back(Token(i));
  std::string text = Localization::Get(alias, tokens);
  // One pass, so a value holding a token's bytes is never replaced again.
  std::string out;
  out.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    if (text[i] == '\x01') {
      const std::size_t end = text.find('\x02', i + 1);
      if (end != std::string::npos) {
        std::size_t index = 0;
        bool digits = end > i + 1;
        for (std::size_t k = i + 1; k < end && digits; ++k) {
          if (text[k] < '0' || text[k] > '9') digits = false;
          else index = index * 10 + static_cast<std::size_t>(text[k] - '0');
          if (index > values.size()) digits = false;
        }
        if (digits && index < values.size()) {
          out += values[index];
          i = end + 1;
          continue;
        }
      }
    }
    out += text[i];
    ++i;
  }
  return out;
}

}  // namespace riposte
