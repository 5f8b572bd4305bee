#pragma once
// Shows the player's currencies wherever it is placed: the profile's own gems and coins (the
// balances the hub's header shows) and the server-side ones, as one inline row of cards when
// there are at most five and their estimated width fits the screen (the bar), else as a button
// that opens a panel with the cards in two rows (the dropdown). It rebuilds the cards whenever
// the online player state reports changed currencies or the profile's balances move.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "online/lists/currency_cards.h"
#include "platform/engine/routine.h"
#include "platform/ui/canvas.h"

namespace riposte {

class CurrencyBar : public CurrencyPanelBase {
 public:
  float aspectLow = 1.3f;
  float aspectHigh = 1.5f;
  float widthAtLow = 750.0f;
  float widthAtHigh = 900.0f;
  engine::Ref<engine::CanvasGroup> canvasGroup;
  engine::Ref<engine::GameObject> row;

  void Init() override;
  void Deinit() override;
  void Build() override;
  void ShowAttention() override {}
  void ClearCards() override;
  float RequiredWidth(const std::vector<CurrencyEntry>& entries) const;
  // The width the screen's aspect leaves for the bar.
  float AvailableWidth() const;
  bool Fits(const std::vector<CurrencyEntry>& entries) const { return AvailableWidth() >= RequiredWidth(entries); }
  void Update() override;

 private:
  engine::Routine Reveal();
  engine::Ref<engine::HorizontalLayoutGroup> layout_;
  engine::Coroutine reveal_;
};

class CurrencyDropdown : public CurrencyPanelBase {
 public:
  static constexpr int kFirstRowCount = 5;
  static constexpr const char* kTitleAlias = "currency_title";

  engine::Ref<engine::GameObject> row1;
  engine::Ref<engine::GameObject> row2;
  engine::Ref<engine::Button> button;
  engine::Ref<engine::GameObject> marker;
  int minimumWidth = 800;
  int extraWidth = 50;
  engine::Ref<engine::CanvasGroup> canvasGroup;
  engine::Ref<engine::RectTransform> panel;
  engine::Ref<LabelAlias> title;
  engine::Ref<engine::RectTransform> background;

  void Init() override;
  void Deinit() override;
  void Build() override;
  void ShowAttention() override;
  void ClearCards() override;
  void Open();
  static float RowWidth(const std::vector<engine::Ref<CurrencyCard>>& cards, float spacing);
  const std::vector<engine::Ref<CurrencyCard>>& Row1Cards() const { return row1_cards_; }
  const std::vector<engine::Ref<CurrencyCard>>& Row2Cards() const { return row2_cards_; }
  bool MarkerShown() const { return marker && marker->activeSelf(); }
  void Update() override;

 private:
  engine::Routine Fit();
  void StartFit();
  void StopFit();
  void SetButtonState(int state);
  std::vector<engine::Ref<CurrencyCard>> row1_cards_;
  std::vector<engine::Ref<CurrencyCard>> row2_cards_;
  engine::Ref<engine::HorizontalLayoutGroup> row1_layout_;
  engine::Ref<engine::HorizontalLayoutGroup> row2_layout_;
  int close_guard_ = 0;
  engine::Coroutine fit_;
};

class CurrencyDisplay : public engine::MonoBehaviour {
 public:
  static constexpr int kNone = -1;
  static constexpr int kBar = 0;
  static constexpr int kDropdown = 1;
  static constexpr int kMaxBarCards = 5;

  engine::Ref<CurrencyBar> bar;
  engine::Ref<CurrencyDropdown> dropdown;

  int Mode() const { return mode_; }
  engine::Ref<CurrencyPanelBase> Current() const { return current_; }
  void Refresh();
  engine::Ref<CurrencyPanelBase> SetMode(int mode);
  // The entries of the player state's currencies that have a definition, by name (ordinal).
  static std::vector<CurrencyEntry> CollectEntries();
  // The profile's gems and coins (none without a profile or for a balance below 1), then the
  // server's other currencies: a server currency of the same name gives way to the profile's.
  static constexpr const char* kGemsName = "gems";
  static constexpr const char* kCoinsName = "coins";
  static constexpr const char* kGemsAlias = "currency_gems";
  static constexpr const char* kCoinsAlias = "currency_coins";
  // The text alias of a currency the game knows: the profile's two, then the definitions';
  // none for any other name.
  static std::optional<std::string> TextAlias(std::string_view currency);
  static std::vector<CurrencyEntry> ShownEntries();

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  int mode_ = kNone;
  std::int64_t shown_gems_ = -1;
  std::int64_t shown_coins_ = -1;
  engine::Ref<CurrencyPanelBase> current_;
};

}  // namespace riposte
