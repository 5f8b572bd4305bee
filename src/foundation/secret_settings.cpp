/*
 * Fills each setting from the secrets entry of the same name, so SecretsFile::Load has to run
 * first.
 */
#include "foundation/secret_settings.h"

#include "foundation/secrets_file.h"

namespace riposte {
SecretSettings SecretSettings::Defaults() {
  SecretSettings s;
  s.request_secret = SecretsFile::Text("request_secret");
  s.storage_key = SecretsFile::Text("storage_key");
  s.key_salt = SecretsFile::Text("key_salt");
  return s;
}

}  // namespace riposte
