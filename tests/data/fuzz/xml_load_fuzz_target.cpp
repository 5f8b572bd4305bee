// Fuzz entry of the data-file path: decipher plus parse. The first byte picks the way in:
//   0: the text as a plain document;
//   1: the text as a data file (Base64 of the ciphertext, deciphered first);
//   2: the text enciphered with the data key, then loaded as a data file: it must give the
//      same document as the plain load;
//   3: the bytes with the encoding taken from their byte-order mark.
// Whatever the input, a load gives a document or null; a document's save text loads again to
// the same save text (signatures depend on it).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string_view>

#include "data/data_cipher.h"
#include "data/xml_utils.h"
#include "storage/xml_text.h"

namespace {

void CheckStable(const riposte::XmlDocumentPtr& document) {
  using riposte::XmlText;
  using riposte::XmlUtils;
  if (!document) return;
  const std::string once = XmlText::Serialize(*document);
  const auto again = XmlUtils::LoadText(once, false, false);
  if (!again || XmlText::Serialize(*again) != once) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using riposte::DataCipher;
  using riposte::XmlUtils;
  if (size == 0) return 0;
  const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
  const bool comments = (data[0] & 4) == 0;
  switch (data[0] & 3) {
    case 0:
      CheckStable(XmlUtils::LoadText(text, !comments, false));
      break;
    case 1:
      CheckStable(XmlUtils::LoadText(text, !comments, true));
      break;
    case 2: {
      const auto plain = XmlUtils::LoadText(text, !comments, false);
      const auto cipher = DataCipher::EncryptWithDataKey(text);
      if (!cipher) std::abort();
      const auto deciphered = XmlUtils::LoadText(*cipher, !comments, true);
      if (text.empty()) break;  // an empty text never reaches the cipher
      if ((plain == nullptr) != (deciphered == nullptr)) std::abort();
      if (plain &&
          riposte::XmlText::Serialize(*plain) != riposte::XmlText::Serialize(*deciphered)) {
        std::abort();
      }
      CheckStable(plain);
      break;
    }
    default:
      CheckStable(XmlUtils::LoadFromBytes(std::span(data + 1, size - 1), !comments));
      break;
  }
  return 0;
}
