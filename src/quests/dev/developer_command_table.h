#pragma once
// The developer commands by name: each answers a reply text for its argument list. The console
// reads this table; the runner's --command runs one entry at a frame and prints the reply.
// Commands run only while the build's debug mode is on. Main thread.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace riposte {

class DeveloperCommandTable {
 public:
  using Handler = std::function<std::string(const std::vector<std::string>& args)>;

  // A name registered again takes the new handler and keeps its place.
  static void Register(const std::string& name, Handler handler);
  static bool Has(std::string_view name);
  // In registration order.
  static std::vector<std::string> Names();
  // The reply; none for an unknown name. Outside debug mode the reply says so and nothing runs.
  // A handler's exception becomes the reply's error line.
  static std::optional<std::string> Run(std::string_view name, const std::vector<std::string>& args);
  static void ResetForTests();
};

}  // namespace riposte
