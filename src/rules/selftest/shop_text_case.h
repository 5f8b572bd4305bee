#pragma once
// A case of the template self-test: one text of a fixed catalogue product, set to each of
// fifteen words in turn and read back through the template's product function. The product's
// own text comes back when the case goes. Main thread.
#include <memory>
#include <optional>
#include <string>

#include "core/selftest/template_test_case.h"

namespace riposte {

class ShopItem;

class ShopTextTestCase : public TemplateTestCase {
 public:
  static constexpr int32_t kWordCount = 15;

  ShopTextTestCase() = default;
  ~ShopTextTestCase() override;
  ShopTextTestCase(const ShopTextTestCase&) = delete;
  ShopTextTestCase& operator=(const ShopTextTestCase&) = delete;

  // The characters of the fixed set removed, then the first piece between spaces.
  TestValue PostProcess(const std::string& rendered) override;
  std::string TemplateText() override;
  // The next word (the first run takes the second), written into the product's text; without
  // the product nothing is written and the rendering cannot match.
  void GenerateArguments() override;
  TestValue ComputeExpected() override;

  int32_t Index() const { return index_; }

  // Adds the case to the template self-test; again it replaces its own entry.
  static void Register();

 private:
  std::shared_ptr<ShopItem> Product();

  int32_t index_ = 0;
  std::weak_ptr<ShopItem> product_;
  std::optional<std::string> ownText_;
};

}  // namespace riposte
