#pragma once
// Signature files of saved and cached files. Each signed file has a companion text file (its
// path plus kSignatureSuffix) holding the keyed MD5 of its content under a key bound to this
// device and application: device id + application id + the constant key part. A document's
// content is its save text (XmlText::Serialize), the same bytes XmlUtils::Save writes.
//
// Everything depends on the integrity switch (ConfigLoader's IntegrityChecksEnabled is this
// one): on from the start of the process. While it is off every verification passes without
// reading anything, and signing, deleting and copying do nothing unless signing is forced.
// Main thread.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include <pugixml.hpp>

#include "foundation/built_in_secrets.h"
#include "foundation/held_secret.h"

namespace riposte {

// The constant key part is a built-in secret: the default (the secrets file's value) never
// changes, stored signatures depend on it; start-up may replace it before the first signature.
// Held enciphered, deciphered only to build a key (KeyConstant). Never logged.
struct LocalStorageSettings : BuiltInSecrets<LocalStorageSettings> {
  HeldSecret key_constant;

  static LocalStorageSettings Defaults();
};

class LocalStorage {
 public:
  static constexpr std::string_view kSignatureSuffix = ".sig";

  static bool IntegrityChecksEnabled();
  static void SetIntegrityChecksEnabled(bool enabled);

  // False for a missing file (logged, nothing registered); false and the file registered as
  // damaged for a missing, empty or wrong signature. A pair save of path that a crash cut short
  // is finished or rolled back first (SignedSave::FinishInterrupted).
  static bool VerifyFile(const std::string& path);
  // The same over the document's save text, for a document just loaded from path.
  static bool VerifyDocument(const pugi::xml_document& document, const std::string& path);
  // Signature alone, beside data already on disk. A file written together with its signature
  // goes through SignedSave instead, so that a crash never parts the two.
  static void SignFile(const std::string& path, bool force);
  static void SignDocument(const pugi::xml_document& document, const std::string& path, bool force);
  // The signature file of path (the suffix is not added twice), replaced whole.
  static void WriteSignature(const std::string& path, std::string_view signature);
  // The text of a signature file (its own path), nothing when it does not exist. A signature is
  // a digest of 32 hex digits (with a byte-order mark at most 132 bytes): at most
  // kMaxSignatureBytes + 1 bytes are read, enough to tell that a longer file is no signature.
  static constexpr std::size_t kMaxSignatureBytes = 256;
  static std::optional<std::string> ReadSignature(const std::string& signature_path);
  static void DeleteSignature(const std::string& path);
  static void CopySignature(const std::string& from, const std::string& to);

  static std::string SignaturePath(std::string_view path);
  // Built anew at every use, never stored.
  static std::string SignatureKey();
  static std::string KeyConstant();
  // The result of the last verification that read a signature; true at start.
  static bool IsValid();

  static void ResetForTests();
};

}  // namespace riposte
