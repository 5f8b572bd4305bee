#pragma once
// The message box of a server or client error code: at most one open per code (a second ask
// while it is open shows nothing), its title and text chosen by the code. Main thread.
#include <functional>
#include <set>

namespace riposte {

class ServerErrorDialog {
 public:
  static constexpr int kProtocolVersion = 202;
  static constexpr int kBadNickname = 10005;
  static constexpr int kConnectionLost = 10698;

  // Opens the code's box unless one is open; onClose runs once when it closes. False when
  // nothing opened.
  static bool ShowOnce(int code, std::function<void()> onClose = nullptr);
  static bool IsOpen(int code);
  static void ResetForTests();

 private:
  static std::set<int>& Open();
};

}  // namespace riposte
