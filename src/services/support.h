#pragma once
// The customer-support service's help pages, over the platform's support kit. Main thread.
#include <string>

namespace riposte {

class Support {
 public:
  static void ShowFaqs(const std::string& metadata = {});
  // Whether the platform has help pages to show.
  static bool IsAvailable();
  // The address the rate-the-app alert receives: the product's store page.
  static std::string InfoText() { return kInfoText; }
  static constexpr const char* kInfoText = "https://riposte.example/store/riposte";
};

}  // namespace riposte
