/*
 * Default keys are looked up by name in the secrets file, one entry each.
 */
#include "ui/ui_constants.h"

#include "foundation/secrets_file.h"

namespace riposte {

UiContentKeys UiContentKeys::Defaults() {
  UiContentKeys keys;
  keys.key = SecretsFile::Bytes("content_record_key");
  keys.iv = SecretsFile::Bytes("content_record_iv");
  return keys;
}

}  // namespace riposte
