#pragma once
// A secret text kept enciphered in memory (XOR with a random pad of its own length, drawn when
// it is set): a memory dump or a stray copy of the object shows no key. Reveal deciphers it for
// one use; the caller keeps the clear text no longer than that use. Never log either form.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace riposte {

class HeldSecret {
 public:
  HeldSecret() = default;
  explicit HeldSecret(std::string_view clear) { *this = clear; }
  HeldSecret& operator=(std::string_view clear);

  std::string Reveal() const;
  bool empty() const { return enciphered_.empty(); }

 private:
  std::vector<std::uint8_t> pad_;
  std::vector<std::uint8_t> enciphered_;
};

}  // namespace riposte
