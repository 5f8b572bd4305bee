#pragma once
// The host interfaces through which a lower folder calls the folders above it. Each host is
// registered here by name as soon as its file is linked in; its install marks it installed.
// The runner's install path installs every one, and a test of that path asks which are still
// at their defaults.
//   RegisteredHost& Registration() {
//     static RegisteredHost host("StartupHost", [] { StartupHost::Install(nullptr); });
//     return host;
//   }
//   const bool kRegistered = (Registration(), true);
//   ... StartupHost::Install(host): Registration().MarkInstalled(host != nullptr);
#include <functional>
#include <string>
#include <vector>

namespace riposte {

class RegisteredHost {
 public:
  // `reset` puts the host back at its defaults (which marks it not installed).
  RegisteredHost(std::string name, std::function<void()> reset);
  RegisteredHost(const RegisteredHost&) = delete;
  RegisteredHost& operator=(const RegisteredHost&) = delete;

  const std::string& name() const { return name_; }
  bool installed() const { return installed_; }
  // Called by the host's own install: true when an owner's implementation is in, false when
  // the defaults are back.
  void MarkInstalled(bool installed) { installed_ = installed; }
  void Reset() const {
    if (reset_) reset_();
  }

 private:
  std::string name_;
  std::function<void()> reset_;
  bool installed_ = false;
};

class HostRegistry {
 public:
  // Every host linked into this program, by name.
  static std::vector<std::string> Names();
  // The hosts left at their defaults, by name.
  static std::vector<std::string> Missing();
  // Every host back at its defaults.
  static void ResetAll();

 private:
  friend class RegisteredHost;
  static std::vector<RegisteredHost*>& Slots();
};

}  // namespace riposte
