/*
 * Turns a fight's control decisions into a record and plays that record back in their place. The
 * recorder lets each control step run, noting the feeds and move requests it makes and how many
 * random numbers it draws around them; the replayer makes the same calls and moves the generators
 * on by the same counts. Both number the steps by tick and by slot within the tick, so BeginTick
 * has to come before the tick's controls. State checksums taken between ticks show where a replay
 * first differs, and the first fault stops further steps and presses from being replayed.
 */
#include "app/input_replay.h"

#include <optional>

#include "fight/controller/fight_controller.h"
#include "fight/fight_checksum.h"
#include "fight/fighter/fighter.h"
#include "fight/fighter/input_buffer.h"
#include "content/moves/move_data.h"
#include "foundation/random/lcg.h"
#include "foundation/random/fight_random.h"
#include "platform/engine/number_format.h"
#include "platform/engine/random.h"

namespace riposte::app {
namespace {

// The fight's presses and the record's are of the same kinds, in the same order.
template <ControlPress::Kind A, ControlPressEntry::Kind B>
constexpr bool kSameKind = static_cast<int>(A) == static_cast<int>(B);
// The press kinds are cast straight from one enum to the other in both TakePresses methods, so a
// reordering must stop the build here instead of changing what a record means.
static_assert(kSameKind<ControlPress::Kind::Press, ControlPressEntry::Kind::Press> &&
              kSameKind<ControlPress::Kind::Release, ControlPressEntry::Kind::Release> &&
              kSameKind<ControlPress::Kind::Pause, ControlPressEntry::Kind::Pause> &&
              kSameKind<ControlPress::Kind::Resume, ControlPressEntry::Kind::Resume> &&
              kSameKind<ControlPress::Kind::Leave, ControlPressEntry::Kind::Leave>);

std::string HexText(uint64_t v) {
  static const char* digits = "0123456789abcdef";
  std::string text(16, '0');
  // Fills from the last digit backwards, so small values keep their leading zeros: 0x2f becomes
  // fourteen zeros followed by 2f.
  for (int i = 15; i >= 0; --i, v >>= 4) text[static_cast<size_t>(i)] = digits[v & 0xF];
  return text;
}

std::string Where(int32_t tick, int32_t slot) {
  return "tick " + engine::FormatInt(tick) + " step " + engine::FormatInt(slot);
}

// Steps from `from` until `to`; nullopt past the bound.
std::optional<uint32_t> XorshiftSteps(const engine::Random::State& from, const engine::Random::State& to) {
  engine::Xorshift128 walk(0);
  walk.set_state(from);
  // Finds the number of draws by stepping a copy until its state matches. Equal states give 0, and
  // after two draws the third comparison matches and gives 2. The bound keeps a state that is
  // never met from looping on.
  for (uint32_t n = 0; n <= FightInputLimits::kMaxDraws; ++n) {
    if (walk.state() == to) return n;
    walk.NextUInt();
  }
  return std::nullopt;
}

// The same search for the game generator, whose whole state is one 32-bit number.
std::optional<uint32_t> LcgSteps(int32_t from, int32_t to) {
  int32_t x = from;
  for (uint32_t n = 0; n <= FightInputLimits::kMaxDraws; ++n) {
    if (x == to) return n;
    x = LcgGenerator::Step(x);
  }
  return std::nullopt;
}

// The running fight's generators: the draws a control step takes are the fight's.
engine::Random::State EngineState() {
  // Without a running fight the engine's global generator is used. SetEngineState makes the same
  // choice, so a state that is read, advanced and written back stays with one generator.
  FightRandom* random = FightRandom::Current();
  return random != nullptr ? random->Engine().state() : engine::Random::state();
}

void SetEngineState(const engine::Random::State& state) {
  if (FightRandom* random = FightRandom::Current()) {
    random->Engine().set_state(state);
  } else {
    engine::Random::set_state(state);
  }
}

SeededRandom& GameGenerator() { return FightRandom::GameGenerator(); }

// Moves the generators on without using the numbers. With engine 2 and game 0 the engine state
// takes two steps and the game state is not written at all.
void Advance(const ControlDraws& draws) {
  if (draws.engine > 0) {
    engine::Xorshift128 walk(0);
    walk.set_state(EngineState());
    for (uint32_t i = 0; i < draws.engine; ++i) walk.NextUInt();
    SetEngineState(walk.state());
  }
  if (draws.game > 0) {
    int32_t x = GameGenerator().State();
    for (uint32_t i = 0; i < draws.game; ++i) x = LcgGenerator::Step(x);
    GameGenerator().SetState(x);
  }
}

// The move's place in the fighter's list, -1 when it is not there.
int32_t IndexOf(const Fighter& fighter, const MoveData* move) {
  if (move == nullptr) return -1;
  const auto& moves = fighter.GetMoves();
  for (size_t i = 0; i < moves.size(); ++i) {
    // Compares by pointer, so a different move with the same name does not match.
    if (moves[i].get() == move) return static_cast<int32_t>(i);
  }
  return -1;
}

std::shared_ptr<MoveData> Resolve(const Fighter& fighter, int32_t index, const std::string& name) {
  const auto& moves = fighter.GetMoves();
  // The index is trusted only if the move there still has the recorded name; it tells apart moves
  // that share one. If index 4 now holds another move, the first move of that name in the
  // fighter's list is taken, then the one FightStatics finds.
  if (index >= 0 && static_cast<size_t>(index) < moves.size() && moves[static_cast<size_t>(index)] &&
      moves[static_cast<size_t>(index)]->name() == name) {
    return moves[static_cast<size_t>(index)];
  }
  for (const auto& move : moves) {
    if (move && move->name() == name) return move;
  }
  return FightStatics::FindMoveByName(name);
}

// The running fight's state after the tick before `tick`; nothing before the first tick.
std::optional<uint64_t> StateBefore(int32_t tick) {
  const FightController* fight = FightController::Current();
  if (tick < 1 || fight == nullptr) return std::nullopt;
  return FightStateChecksum(*fight);
}

}  // namespace

void InputRecorder::BeginTick(int32_t tick) {
  // checks[n] holds the state after tick n, so at tick 3 there must be exactly two entries before
  // the third is added. A repeated tick adds nothing, and a skipped one ends the list instead of
  // shifting later checksums to the wrong tick.
  if (const auto state = StateBefore(tick); state && inputs_.checks.size() == static_cast<size_t>(tick - 1)) {
    inputs_.checks.push_back(*state);
  }
  tick_ = tick;
  slot_ = 0;
}

// Sets the point from which DrawsSinceMark counts, for both generators.
void InputRecorder::Mark() {
  const engine::Random::State s = EngineState();
  engineMark_[0] = s.s0;
  engineMark_[1] = s.s1;
  engineMark_[2] = s.s2;
  engineMark_[3] = s.s3;
  gameMark_ = GameGenerator().State();
}

ControlDraws InputRecorder::DrawsSinceMark() {
  engine::Random::State from;
  from.s0 = engineMark_[0];
  from.s1 = engineMark_[1];
  from.s2 = engineMark_[2];
  from.s3 = engineMark_[3];
  ControlDraws draws;
  auto engine_steps = XorshiftSteps(from, EngineState());
  auto game_steps = LcgSteps(gameMark_, GameGenerator().State());
  // Either generator going past the bound is a fault, and the step then gets zero draws for both.
  if (!engine_steps || !game_steps) {
    Fail("the control step at " + Where(tick_, slot_) + " drew more than " +
         engine::FormatInt(FightInputLimits::kMaxDraws) + " random numbers");
    return draws;
  }
  draws.engine = *engine_steps;
  draws.game = *game_steps;
  return draws;
}

void InputRecorder::RunControl(Fighter& fighter, const std::function<void()>& own) {
  // The slot is used up even if the step is not stored. The replayer counts its calls the same
  // way, which keeps the numbers in line.
  const int32_t slot = slot_++;
  ControlStep step;
  step.tick = tick_;
  step.slot = slot;
  // This points at a local, so it is set only while the fighter's control runs; a null step_ tells
  // FeedInput and RequestMove that there is nothing to write to.
  step_ = &step;
  stepping_ = &fighter;
  Mark();
  own();
  // What is left since the last mark are the draws made after the last feed or request, or the
  // whole step's draws if there was none.
  step.after = DrawsSinceMark();
  step_ = nullptr;
  stepping_ = nullptr;
  if (step.entries.size() > FightInputLimits::kMaxEntries) {
    Fail("the control step at " + Where(tick_, slot) + " fed more than " +
         engine::FormatInt(static_cast<int64_t>(FightInputLimits::kMaxEntries)) + " inputs");
  }
  // A step that fed and drew nothing is left out. If only slot 1 of three did something, the
  // record holds one step marked slot 1, and the replayer passes over the others by their numbers.
  if (step.entries.empty() && step.after == ControlDraws{}) return;
  if (inputs_.steps.size() >= FightInputLimits::kMaxSteps) {
    Fail("the fight took more control steps than a record holds");
    return;
  }
  inputs_.steps.push_back(std::move(step));
}

bool InputRecorder::FeedInput(Fighter& fighter, const InputState& state, const std::function<bool()>& feed) {
  // Calls outside a control step, or made from inside a recorded feed or request, just run. The
  // replayed outer call brings the inner ones about again, so recording them too would do them
  // twice.
  if (step_ == nullptr || depth_ > 0) return feed();
  // A replay feeds the fighter whose step it is.
  if (&fighter != stepping_) Fail("the control step at " + Where(tick_, slot_ - 1) + " fed another fighter");
  ControlEntry entry;
  entry.kind = ControlEntry::Kind::Feed;
  // Counted before feed runs, as draws inside the feed must not be part of it.
  entry.before = DrawsSinceMark();
  entry.pressed = state.pressed;
  if (state.controls.size() > FightInputLimits::kMaxControls) {
    Fail("the input at " + Where(tick_, slot_ - 1) + " has more than " +
         engine::FormatInt(static_cast<int64_t>(FightInputLimits::kMaxControls)) + " controls");
  }
  entry.controls.assign(state.controls.begin(), state.controls.end());
  if (state.move) {
    entry.move = state.move->name();
    entry.moveIndex = IndexOf(fighter, state.move.get());
  }
  step_->entries.push_back(std::move(entry));
  ++depth_;
  const bool fed = feed();
  --depth_;
  // Starts the count anew past the feed's own draws, which the replayed feed takes by itself. If
  // the control draws 3, the feed 2 and the control 1 more, the record says 3 before and 1 after;
  // replay advances 3, feeds, then advances 1.
  Mark();
  return fed;
}

void InputRecorder::RequestMove(Fighter& fighter, const std::shared_ptr<MoveData>& move, int direction,
                                bool relativeStart, int startFrame, const std::function<void()>& request) {
  if (step_ == nullptr || depth_ > 0) {
    request();
    return;
  }
  if (&fighter != stepping_) Fail("the control step at " + Where(tick_, slot_ - 1) + " moved another fighter");
  ControlEntry entry;
  entry.kind = ControlEntry::Kind::Move;
  entry.before = DrawsSinceMark();
  // A request without a move leaves the name empty, which Apply turns back into a null move.
  if (move) {
    entry.move = move->name();
    entry.moveIndex = IndexOf(fighter, move.get());
  }
  entry.direction = direction;
  entry.relativeStart = relativeStart;
  entry.startFrame = startFrame;
  step_->entries.push_back(std::move(entry));
  // While depth_ is above zero, feeds and requests set off by this one go unrecorded.
  ++depth_;
  request();
  --depth_;
  Mark();
}

// Copies the presses and leaves the list as it is, so the fight goes on with what came in.
void InputRecorder::TakePresses(std::vector<ControlPress>& presses) {
  for (const ControlPress& press : presses) {
    if (inputs_.presses.size() >= FightInputLimits::kMaxPresses) {
      Fail("the fight took more presses than a record holds");
      return;
    }
    ControlPressEntry entry;
    entry.tick = tick_;
    entry.kind = static_cast<ControlPressEntry::Kind>(press.kind);
    // Only presses and releases carry a player and a code; the other kinds are recorded by tick
    // and kind alone.
    if (press.kind == ControlPress::Kind::Press || press.kind == ControlPress::Kind::Release) {
      // The fight drops these where they come in; a record could not hold them.
      if (press.player < 0 || press.player > FightInputLimits::kMaxPlayer || press.code < 1 ||
          press.code > FightInputLimits::kMaxControlCode) {
        continue;
      }
      entry.player = press.player;
      entry.code = press.code;
    }
    inputs_.presses.push_back(entry);
  }
}

void InputRecorder::PlayerControlSettled(const FighterLoadout& player) {
  // Kept so that the replayer can answer PutsPlayerUnderInput the same way.
  inputs_.playerUnderInput = player.inputControl;
}

void InputReplayer::BeginTick(int32_t tick) {
  // The first tick whose state leaves the record's is where the replay went astray.
  if (const auto state = StateBefore(tick); state && static_cast<size_t>(tick - 1) < inputs_.checks.size()) {
    // At tick 5 this reads checks[4], the state after tick 4, and so the message names tick 4.
    // Ticks past the end of the recorded checksums are not compared.
    const uint64_t recorded = inputs_.checks[static_cast<size_t>(tick - 1)];
    if (*state != recorded) {
      Fail("the replay left its record at tick " + engine::FormatInt(tick - 1) + ": state checksum " +
           HexText(*state) + ", the record's " + HexText(recorded));
    }
  }
  tick_ = tick;
  slot_ = 0;
}

void InputReplayer::RunControl(Fighter& fighter, const std::function<void()>& own) {
  (void)own;  // the record stands in for the fighter's own control
  // Counted before any early return, or the slots after it would no longer match the record.
  const int32_t slot = slot_++;
  if (!error().empty() || next_ >= inputs_.steps.size()) return;
  const ControlStep& step = inputs_.steps[next_];
  // Steps are stored in tick and slot order and each place is passed once, so a waiting step
  // behind the present place can no longer be met. With tick 7 slot 1 waiting, arriving at tick 7
  // slot 2 is a fault.
  if (step.tick < tick_ || (step.tick == tick_ && step.slot < slot)) {
    Fail("the replay left its record: the recorded control at " + Where(step.tick, step.slot) +
         " was never reached");
    return;
  }
  // The waiting step lies further on: this control fed and drew nothing when recorded, so the
  // fighter gets nothing now.
  if (step.tick != tick_ || step.slot != slot) return;
  ++next_;
  for (const ControlEntry& entry : step.entries) {
    // The generators must stand where they stood at the recorded call before it is made, since the
    // call may draw numbers itself.
    Advance(entry.before);
    Apply(fighter, entry);
  }
  Advance(step.after);
}

void InputReplayer::TakePresses(std::vector<ControlPress>& presses) {
  // Cleared before the fault check, so live presses never reach the fight, even after a fault.
  presses.clear();
  if (!error().empty()) return;
  const std::vector<ControlPressEntry>& recorded = inputs_.presses;
  if (nextPress_ < recorded.size() && recorded[nextPress_].tick < tick_) {
    Fail("the replay left its record: the recorded " + std::string(ControlPressWord(recorded[nextPress_].kind)) +
         " at tick " + engine::FormatInt(recorded[nextPress_].tick) + " was never taken");
    return;
  }
  // Hands over the tick's presses in recorded order and stops at the first one of a later tick.
  for (; nextPress_ < recorded.size() && recorded[nextPress_].tick == tick_; ++nextPress_) {
    const ControlPressEntry& press = recorded[nextPress_];
    presses.push_back(ControlPress{static_cast<ControlPress::Kind>(press.kind), press.player, press.code});
  }
}

void InputReplayer::Apply(Fighter& fighter, const ControlEntry& entry) {
  std::shared_ptr<MoveData> move;
  // An empty name means the entry had no move, and null is passed on. A name that cannot be found
  // is a fault, and the entry is dropped.
  if (!entry.move.empty()) {
    move = Resolve(fighter, entry.moveIndex, entry.move);
    if (!move) {
      Fail("the recorded move \"" + entry.move + "\" at " + Where(tick_, slot_ - 1) + " is not known");
      return;
    }
  }
  if (entry.kind == ControlEntry::Kind::Feed) {
    InputState state;
    state.pressed = entry.pressed;
    state.controls.assign(entry.controls.begin(), entry.controls.end());
    state.move = move;
    fighter.FeedInput(state);
  } else {
    fighter.RequestMove(move, entry.direction, entry.relativeStart, entry.startFrame);
  }
}

void InputReplayer::Finish() {
  // Catches what RunControl and TakePresses cannot: a fight that ends before the record does. Both
  // checks run, but Fail keeps the first message, so an earlier fault stands and a missed step
  // comes before a missed press.
  if (next_ < inputs_.steps.size()) {
    const ControlStep& step = inputs_.steps[next_];
    Fail("the replay left its record: the recorded control at " + Where(step.tick, step.slot) +
         " was never reached");
  }
  if (nextPress_ < inputs_.presses.size()) {
    const ControlPressEntry& press = inputs_.presses[nextPress_];
    Fail("the replay left its record: the recorded " + std::string(ControlPressWord(press.kind)) + " at tick " +
         engine::FormatInt(press.tick) + " was never taken");
  }
}

}  // namespace riposte::app
