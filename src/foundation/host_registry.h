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
#include <utility>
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

// The slot of a host made of parts: its current parts and its place in the registry. `fill`
// gives the parts an install leaves empty their defaults. Made once and never destroyed by the
// host's own file, because what ends last may still ask:
//   PartsHostSlot<UiHosts>& Slot() {
//     static auto* slot = new PartsHostSlot<UiHosts>("UiHosts", WithDefaults);
//     return *slot;
//   }
//   const bool kRegistered = (Slot(), true);
template <class Parts>
class PartsHostSlot {
 public:
  using Fill = Parts (*)(Parts);
  explicit PartsHostSlot(std::string name, Fill fill = nullptr)
      : fill_(fill), parts_(Filled(Parts{})), registration_(std::move(name), [this] {
          parts_ = Filled(Parts{});
          registration_.MarkInstalled(false);
        }) {}
  PartsHostSlot(const PartsHostSlot&) = delete;
  PartsHostSlot& operator=(const PartsHostSlot&) = delete;

  const Parts& Current() const { return parts_; }
  void Install(Parts parts) {
    parts_ = Filled(std::move(parts));
    registration_.MarkInstalled(true);
  }

 private:
  Parts Filled(Parts parts) const { return fill_ ? fill_(std::move(parts)) : std::move(parts); }

  Fill fill_;
  Parts parts_;
  RegisteredHost registration_;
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
