// Fuzz entry of the reward readers: any document read as a reward set, queried at a few levels
// and collected into totals, never crashes or hangs.
#include <cstddef>
#include <cstdint>

#include <pugixml.hpp>

#include "content/rules/reward_bundle.h"
#include "content/rules/reward_totals.h"

namespace riposte::testing {

int FuzzRewards(const std::uint8_t* data, std::size_t size) {
  if (size < 1 || size > 64 * 1024) return 0;
  // The first byte picks the two exponents, as a fight's reader would hand them in.
  const int amountExponent = data[0] & 7;
  const int factorExponent = (data[0] >> 3) & 3;
  pugi::xml_document document;
  if (!document.load_buffer(data + 1, size - 1)) return 0;
  const RewardSet set(document.document_element(), amountExponent, factorExponent);
  for (int level : {INT32_MIN, 0, 1, 7, 50, INT32_MAX}) {
    RewardBundle bundle = set.Get(level);
    RewardTotals totals;
    for (const auto& piece : bundle.moneyPieces) totals.AddPiece(piece);
    for (const auto& piece : bundle.currencyPieces) totals.AddPiece(piece);
    for (const auto& piece : bundle.counterPieces) totals.AddPiece(piece);
    if (bundle.randomGroup) totals.AddPiece(bundle.randomGroup);
    for (const auto& piece : bundle.itemPieces) totals.AddPiece(piece);
    for (const auto& list : bundle.choiceLists) totals.AddPiece(list->Pick());
  }
  if (set.Main) set.Main->RoundAmounts(2);
  return 0;
}

}  // namespace riposte::testing

#ifdef RIPOSTE_FUZZ_REWARDS
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  return riposte::testing::FuzzRewards(data, size);
}
#endif
