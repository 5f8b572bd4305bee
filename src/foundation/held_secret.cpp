/*
 * Stores a text as two byte arrays of equal length, a fresh random pad and the text XORed with it;
 * XORing the two again gives the text back.
 */
#include "foundation/held_secret.h"

#include <stdexcept>

#include <openssl/rand.h>

namespace riposte {

HeldSecret& HeldSecret::operator=(std::string_view clear) {
  pad_.assign(clear.size(), 0);
  // RAND_bytes reports success as 1; an empty text needs no pad.
  if (!clear.empty() && RAND_bytes(pad_.data(), static_cast<int>(pad_.size())) != 1) {
    throw std::runtime_error("no random bytes for a secret's pad");
  }
  enciphered_.resize(clear.size());
  for (std::size_t i = 0; i < clear.size(); ++i) {
    enciphered_[i] = static_cast<std::uint8_t>(static_cast<std::uint8_t>(clear[i]) ^ pad_[i]);
  }
  return *this;
}

std::string HeldSecret::Reveal() const {
  std::string clear(enciphered_.size(), '\0');
  for (std::size_t i = 0; i < clear.size(); ++i) {
    clear[i] = static_cast<char>(enciphered_[i] ^ pad_[i]);
  }
  return clear;
}

}  // namespace riposte
