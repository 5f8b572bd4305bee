#include "foundation/secret_settings.h"

namespace riposte {
SecretSettings SecretSettings::Defaults() {
  SecretSettings s;
  s.request_secret = "r1p0st3-w3b-s1gn-9c4e";
  s.storage_key = "r1p0st3-st0r4g3-k3y-51d7";
  s.key_salt = "r1p0st3-s4lt-0a6b";
  return s;
}

}  // namespace riposte
