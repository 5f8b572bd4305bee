#include "storage/local_storage.h"

#include <functional>

#include "device/device_info.h"
#include "device/file_utils.h"
#include "foundation/log.h"
#include "foundation/secrets_file.h"
#include "platform/engine/application.h"
#include "storage/damaged_files.h"
#include "storage/data_digest.h"
#include "storage/signed_save.h"
#include "storage/xml_text.h"

namespace riposte {
namespace {

struct StorageState {
  bool checks_enabled = true;
  bool valid = true;
};

StorageState& State() {
  static StorageState state;
  return state;
}

// The device part of the key: the keychain's id, else the engine's.
std::string DeviceIdentifier() {
  return DeviceInfo::GetDeviceId();
}

std::string FileName(std::string_view path) {
  const size_t sep = path.find_last_of("\\/");
  return std::string(sep == std::string_view::npos ? path : path.substr(sep + 1));
}

// The key of homes made before each had a secret of its own.
std::string KeyWithoutSecret() {
  return DeviceIdentifier() + engine::Application::identifier() + LocalStorage::KeyConstant();
}

// Steps shared by the file and document checks, from the signature read on.
bool CheckContent(const std::string& path,
                  const std::function<std::string(const std::string&)>& digest) {
  StorageState& s = State();
  const std::string signature_path = LocalStorage::SignaturePath(path);
  const auto signature = LocalStorage::ReadSignature(signature_path);
  if (!signature || signature->empty()) {
    s.valid = false;
    DamagedFiles::Add(path);
    DamagedFiles::Add(signature_path);
    Log::Error("Signature missing: " + FileName(signature_path));
    return false;
  }
  const std::string key = LocalStorage::SignatureKey();
  s.valid = TextEquals(digest(key), *signature, StringComparison::OrdinalIgnoreCase);
  // A home signed before it had its secret: the earlier key holds only in the run that made
  // the secret, and the file is signed anew with the new key at once.
  if (!s.valid && DeviceInfo::SigningSecretIsNew() &&
      TextEquals(digest(KeyWithoutSecret()), *signature, StringComparison::OrdinalIgnoreCase)) {
    s.valid = true;
    try {
      LocalStorage::WriteSignature(signature_path, digest(key));
      Log::Info("Signed anew with this home's key: " + FileName(path));
    } catch (const std::exception& e) {
      Log::Warning("Cannot sign anew with this home's key: " + FileName(path) + ": " + e.what());
    }
  }
  if (!s.valid) {
    DamagedFiles::Add(path);
    DamagedFiles::Add(signature_path);
    Log::Error("Signature does not match: " + FileName(path));
  }
  return s.valid;
}

}  // namespace

LocalStorageSettings LocalStorageSettings::Defaults() {
  LocalStorageSettings settings;
  settings.key_constant = SecretsFile::Text("save_key_constant");
  return settings;
}

bool LocalStorage::IntegrityChecksEnabled() {
  return State().checks_enabled;
}
void LocalStorage::SetIntegrityChecksEnabled(bool enabled) {
  State().checks_enabled = enabled;
}
bool LocalStorage::IsValid() {
  return State().valid;
}

std::string LocalStorage::SignaturePath(std::string_view path) {
  if (path.ends_with(kSignatureSuffix)) return std::string(path);
  return std::string(path) + std::string(kSignatureSuffix);
}

std::string LocalStorage::KeyConstant() {
  return LocalStorageSettings::Current().key_constant.Reveal();
}

std::string LocalStorage::SignatureKey() {
  // The home's own secret: the settings' key and the device id alone sign nothing here.
  return DeviceIdentifier() + engine::Application::identifier() + KeyConstant() + DeviceInfo::GetSigningSecret();
}

bool LocalStorage::VerifyFile(const std::string& path) {
  if (!IntegrityChecksEnabled()) return true;
  // A pair save a crash cut short is finished or rolled back first, so the check sees the old
  // pair or the new one, never the new data beside the old signature.
  SignedSave::FinishInterrupted(path);
  if (!FileUtils::Exists(path)) {
    Log::Error("File to verify does not exist: " + path);
    return false;
  }
  return CheckContent(path,
                      [&path](const std::string& key) { return DataDigest::OfFile(path, key); });
}

bool LocalStorage::VerifyDocument(const pugi::xml_document& document, const std::string& path) {
  if (!IntegrityChecksEnabled()) return true;
  // Finishing never changes the data file, so the document read from it still stands.
  SignedSave::FinishInterrupted(path);
  return CheckContent(path, [&document](const std::string& key) {
    return DataDigest::OfText(XmlText::Serialize(document), key);
  });
}

void LocalStorage::SignFile(const std::string& path, bool force) {
  if (!IntegrityChecksEnabled() && !force) return;
  WriteSignature(path, DataDigest::OfFile(path, SignatureKey()));
}

void LocalStorage::SignDocument(const pugi::xml_document& document, const std::string& path,
                                bool force) {
  if (!IntegrityChecksEnabled() && !force) return;
  WriteSignature(path, DataDigest::OfText(XmlText::Serialize(document), SignatureKey()));
}

void LocalStorage::WriteSignature(const std::string& path, std::string_view signature) {
  FileUtils::WriteAllBytes(SignaturePath(path), signature);
}

std::optional<std::string> LocalStorage::ReadSignature(const std::string& signature_path) {
  if (!FileUtils::Exists(signature_path)) return std::nullopt;
  return FileUtils::ReadTextStart(signature_path, kMaxSignatureBytes + 1);
}

void LocalStorage::DeleteSignature(const std::string& path) {
  if (!IntegrityChecksEnabled()) return;
  FileUtils::Delete(SignaturePath(path));
}

void LocalStorage::CopySignature(const std::string& from, const std::string& to) {
  if (!IntegrityChecksEnabled()) return;
  const std::string source = SignaturePath(from);
  if (FileUtils::Exists(source)) FileUtils::Copy(source, SignaturePath(to), true);
}

void LocalStorage::ResetForTests() {
  State() = StorageState{};
  LocalStorageSettings::ResetToDefaults();
}

}  // namespace riposte
