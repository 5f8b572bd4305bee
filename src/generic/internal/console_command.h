#pragma once
// The descriptor of a developer-console command: its name, its help (kept as given), flags,
// and the handler the console registry sets after construction. A handler takes the command's
// arguments; one without arguments is wrapped into that form. Commands can also be marked once
// at start-up into one static list, which the console reads. Main thread.
#include <any>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace riposte {

class ConsoleCommand {
 public:
  using Arguments = std::vector<std::string>;
  using Handler = std::function<void(const Arguments&)>;
  using PlainHandler = std::function<void()>;

  ConsoleCommand(std::string name, std::any help, int32_t flags)
      : name_(std::move(name)), help_(std::move(help)), flags_(flags) {}

  const std::string& Name() const { return name_; }
  const std::any& Help() const { return help_; }
  int32_t Flags() const { return flags_; }
  const Handler& GetHandler() const { return handler_; }

  void SetHandler(Handler handler) { handler_ = std::move(handler); }
  void SetHandler(PlainHandler handler) {
    if (!handler) {
      handler_ = nullptr;
      return;
    }
    handler_ = [handler = std::move(handler)](const Arguments&) { handler(); };
  }
  // False without a handler.
  bool Run(const Arguments& arguments) const {
    if (!handler_) return false;
    handler_(arguments);
    return true;
  }

  // The marked commands, in the order they were marked.
  static void Mark(ConsoleCommand command) { MarkedList().push_back(std::move(command)); }
  static const std::vector<ConsoleCommand>& Marked() { return MarkedList(); }
  static void ResetForTests() { MarkedList().clear(); }

 private:
  static std::vector<ConsoleCommand>& MarkedList() {
    static std::vector<ConsoleCommand> list;
    return list;
  }

  std::string name_;
  std::any help_;
  int32_t flags_ = 0;
  Handler handler_;
};

}  // namespace riposte
