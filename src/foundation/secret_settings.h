#pragma once
// The built-in secrets: the shared secret of signed request bodies, the storage key of the
// RC4 layer and the salt text of the string encryption. The server and the stored files must
// agree with them, so the values of the secrets file (SecretsFile) never change; the defaults
// are those values, in force from start-up, before the first request or file is made. Never
// log these values.
#include <string>

#include "foundation/built_in_secrets.h"

namespace riposte {

struct SecretSettings : BuiltInSecrets<SecretSettings> {
  std::string request_secret;  // appended to the signed fields of a request body
  std::string storage_key;     // UTF-8 bytes are the RC4 key when a caller gives none
  std::string key_salt;        // ASCII bytes salt the key derivation (at least 8)

  // Apply is for start-up only: the salt is taken once, at the first string encryption.
  static SecretSettings Defaults();
};

}  // namespace riposte
