// Encode and decode of a logged-in player and of a raid round report: our codec beside the code
// protoc generates from the same schema files, in the same run.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "game.pb.h"
#include "protocol/messages.h"
#include "protocol/protocol_serializer.h"
#include "protocol_samples.h"

namespace {

using namespace riposte::protocol;
using namespace riposte::bench_samples;

RaidBattleFinishRoundRequest MakeRoundReport() {
  RaidBattleFinishRoundRequest r;
  r.set_base_damage(12345);
  r.get_spent_consumables().push_back(Item("potion_heal", 1));
  r.set_missile_damage(301);
  for (int i = 0; i < 400; ++i) {
    auto hit = std::make_shared<Hit>();
    // Frames rise from 0 to 399 * 9 = 3591. The remainders below vary the other values from hit to
    // hit without randomness, so the report is the same in every run: hit 13 gets interval 13,
    // damage 12.5, perks 3 and 104, and combo 1.
    hit->set_frame(i * 9);
    hit->set_attack_interval_id(i % 37);
    hit->set_head(i % 3 == 0);
    hit->set_critical(i % 11 == 0);
    hit->set_last(i == 399);
    hit->set_damage(12.5f + static_cast<float>(i % 13));
    hit->get_perk_ids() = {i % 5, 100 + i % 9};
    hit->set_combo(i % 6);
    // The list holds shared pointers, so a new Hit is made for each turn of the loop. Reusing one
    // object would leave 400 entries all showing the last values.
    r.get_hits().push_back(hit);
  }
  for (int i = 0; i < 30; ++i) {
    auto perk = std::make_shared<Perk>();
    perk->set_perk_id(i);
    perk->set_start_frame(i * 100);
    r.get_triggered_perks().push_back(perk);
  }
  r.set_player_survived(true);
  r.set_style(3);
  return r;
}

template <class Ours>
void EncodeOurs(benchmark::State& state, const Ours& record) {
  std::size_t bytes = 0;
  for (auto _ : state) {
    // The output buffer is created and released inside the loop, so its allocation counts towards
    // the encoding time, as it does for the string in EncodeReference.
    Bytes out = ProtocolSerializer::Serialize(record);
    bytes = out.size();
    benchmark::DoNotOptimize(out.data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
}

template <class Ours>
void DecodeOurs(benchmark::State& state, const Ours& record) {
  // Encoded once before the loop, so only decoding and the release of the decoded record are
  // timed.
  const Bytes in = ProtocolSerializer::Serialize(record);
  for (auto _ : state) {
    // The record type is named explicitly because it cannot be deduced from plain bytes.
    auto back = ProtocolSerializer::Deserialize<Ours>(in);
    benchmark::DoNotOptimize(back.get());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * in.size()));
}

template <class Ref, class Ours>
Ref ToReference(const Ours& record) {
  const Bytes in = ProtocolSerializer::Serialize(record);
  Ref ref;
  // The two sides share no types, so the record crosses over as wire bytes: ours writes them and
  // the generated class reads them. The partial form accepts a message whose required fields are
  // not all set. Callers name Ref, while Ours is deduced from the argument.
  ref.ParsePartialFromArray(in.data(), static_cast<int>(in.size()));
  return ref;
}

template <class Ref>
void EncodeReference(benchmark::State& state, const Ref& ref) {
  std::size_t bytes = 0;
  for (auto _ : state) {
    std::string out = ref.SerializePartialAsString();
    bytes = out.size();
    benchmark::DoNotOptimize(out.data());
  }
  // The rate uses the length this encoder produced itself, taken from the last pass. The message
  // is constant, so its content is the same on all passes.
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
}

template <class Ref>
void DecodeReference(benchmark::State& state, const Ref& ref) {
  // The input is the generated code's own encoding of the message, not the bytes our serializer
  // wrote.
  const std::string in = ref.SerializePartialAsString();
  for (auto _ : state) {
    // A fresh message per pass keeps storage from being reused between passes, so building and
    // destroying it are timed, as for the record in DecodeOurs.
    Ref back;
    back.ParsePartialFromString(in);
    benchmark::DoNotOptimize(&back);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * in.size()));
}

const ExtendedPlayer& Player() {
  // Built on the first call and then shared by the four player benchmarks. They ask for it while
  // preparing arguments, before any timed loop starts.
  static const ExtendedPlayer p = MakeExtendedPlayer();
  return p;
}
const RaidBattleFinishRoundRequest& Round() {
  static const RaidBattleFinishRoundRequest r = MakeRoundReport();
  return r;
}

void BM_ExtendedPlayer_Encode_Ours(benchmark::State& s) {
  EncodeOurs(s, Player());
}
void BM_ExtendedPlayer_Encode_Reference(benchmark::State& s) {
  // The conversion finishes before EncodeReference is entered, so it is not timed. The temporary
  // message lives until that call returns, which covers the whole loop.
  EncodeReference(s, ToReference<wire::game::ExtendedPlayer>(Player()));
}
void BM_ExtendedPlayer_Decode_Ours(benchmark::State& s) {
  DecodeOurs(s, Player());
}
void BM_ExtendedPlayer_Decode_Reference(benchmark::State& s) {
  DecodeReference(s, ToReference<wire::game::ExtendedPlayer>(Player()));
}
void BM_RoundReport_Encode_Ours(benchmark::State& s) {
  EncodeOurs(s, Round());
}
void BM_RoundReport_Encode_Reference(benchmark::State& s) {
  EncodeReference(s, ToReference<wire::game::RaidBattleFinishRoundRequest>(Round()));
}
void BM_RoundReport_Decode_Ours(benchmark::State& s) {
  DecodeOurs(s, Round());
}
void BM_RoundReport_Decode_Reference(benchmark::State& s) {
  DecodeReference(s, ToReference<wire::game::RaidBattleFinishRoundRequest>(Round()));
}

BENCHMARK(BM_ExtendedPlayer_Encode_Ours);
BENCHMARK(BM_ExtendedPlayer_Encode_Reference);
BENCHMARK(BM_ExtendedPlayer_Decode_Ours);
BENCHMARK(BM_ExtendedPlayer_Decode_Reference);
BENCHMARK(BM_RoundReport_Encode_Ours);
BENCHMARK(BM_RoundReport_Encode_Reference);
BENCHMARK(BM_RoundReport_Decode_Ours);
BENCHMARK(BM_RoundReport_Decode_Reference);

}  // namespace
