/*
 * Turns a recorded fight into line-based text and reads such text back. WriteFightInputs emits the
 * sections in one fixed order, and ReadFightInputs takes them in that order, with Lines cutting
 * the text into lines and Fields cutting each line into typed values. Both sides share the same
 * rules for keys and names, so what could not be read back for its name is refused when writing.
 * The reader also enforces bounds and ordering, and once the end line has given the tick count it
 * compares the last step, press and check with it. A failure on either side returns no value and
 * sets the error text.
 */
#include "app/fight_inputs.h"

#include <iterator>
#include <limits>

#include "platform/engine/number_format.h"

// The text, one record a line, fields split by single spaces:
//   riposte fight inputs 1
//   setup <key>
//   seed <n>
//   player input
//   step <tick> <slot> <entries> <engine draws after> <game draws after>
//   feed <engine draws> <game draws> <pressed 0|1> <count> <control>... <move index> [<move>]
//   move <engine draws> <game draws> <direction> <relative 0|1> <start frame> <move index> [<move>]
//   press <tick> <player 0|1> <control 1..150>
//   release <tick> <player 0|1> <control 1..150>
//   pause <tick>
//   resume <tick>
//   leave <tick>
//   check <tick> <checksum, 16 hexadecimal digits>
//   end <ticks> <checksum, 16 hexadecimal digits>
// "player input" (only when the player's side was a person's) follows the seed. A step line is
// followed by its entry lines. A move name is the rest of its line. The press, release, pause,
// resume and leave lines follow the steps in the order the fight took them, ticks never going back.
// The check lines follow those, one a tick from tick 0 on, and may be left out. A record of a
// fight without a person has neither "player input" nor presses, as records always were.
namespace riposte::app {
namespace {

// The whole first line must be equal to this, the number included, so a text with another number
// there is refused before anything else is read.
constexpr std::string_view kHeader = "riposte fight inputs 1";
constexpr std::string_view kPlayerInput = "player input";

// A line break inside a name would split its record into two lines. Spaces are fine, because a
// move name is the last thing on its line.
bool PlainName(std::string_view name) {
  for (char c : name) {
    if (c == '\n' || c == '\r') return false;
  }
  return true;
}

// Fills the text from the right, four bits at a time, and keeps leading zeros: 0x1f becomes
// fourteen zeros followed by 1f. Fields::Hex accepts nothing shorter than 16 digits, so the
// padding is needed.
std::string Hex16(uint64_t v) {
  static const char* digits = "0123456789abcdef";
  std::string text(16, '0');
  for (int i = 15; i >= 0; --i, v >>= 4) text[static_cast<size_t>(i)] = digits[v & 0xF];
  return text;
}

// Each value brings the space before it, so a line starts with its bare word and has no space left
// over at its end.
void AppendInt(std::string& out, int64_t v) {
  out += ' ';
  out += engine::FormatInt(v);
}

// Without a name the line ends at the index, and Fields::Move reads the missing rest back as an
// empty name.
void AppendMove(std::string& out, const ControlEntry& e) {
  AppendInt(out, e.moveIndex);
  if (!e.move.empty()) {
    out += ' ';
    out += e.move;
  }
}

// The fields of one line, taken from the front.
class Fields {
 public:
  // Keeps a view and no copy, so the text behind the line must outlive this object.
  explicit Fields(std::string_view line) : rest_(line) {}

  // Takes the text up to the next space and drops that one space. From "step 5 0" it gives "step"
  // and leaves "5 0". A second space in a row gives an empty word, which counts as a failure, so
  // fields must be split by exactly one space.
  bool Word(std::string_view& out) {
    if (rest_.empty()) return false;
    const size_t space = rest_.find(' ');
    out = rest_.substr(0, space);
    rest_ = space == std::string_view::npos ? std::string_view() : rest_.substr(space + 1);
    return !out.empty();
  }
  // Both bounds are inclusive, and out is written only when the word is a number within them.
  bool Int(int32_t& out, int32_t min, int32_t max) {
    std::string_view w;
    int32_t v = 0;
    if (!Word(w) || !engine::TryParseInt32(w, engine::NumberStyles::AllowLeadingSign, v)) return false;
    if (v < min || v > max) return false;
    out = v;
    return true;
  }
  // The limit passes through int32_t, so max must fit in one.
  bool Count(uint32_t& out, uint32_t max) {
    int32_t v = 0;
    if (!Int(v, 0, static_cast<int32_t>(max))) return false;
    out = static_cast<uint32_t>(v);
    return true;
  }
  bool Flag(bool& out) {
    int32_t v = 0;
    if (!Int(v, 0, 1)) return false;
    out = v == 1;
    return true;
  }
  // Accepts just the form Hex16 writes: 16 digits, letters in lower case. Sixteen digits of four
  // bits fill the 64 bits exactly, so the value cannot overflow.
  bool Hex(uint64_t& out) {
    std::string_view w;
    if (!Word(w) || w.size() != 16) return false;
    uint64_t v = 0;
    for (char c : w) {
      int d = 0;
      if (c >= '0' && c <= '9') {
        d = c - '0';
      } else if (c >= 'a' && c <= 'f') {
        d = c - 'a' + 10;
      } else {
        return false;
      }
      // Each digit moves the earlier ones up by four bits: for "1f" the value goes from 1 to 16 +
      // 15 = 31.
      v = (v << 4) | static_cast<uint64_t>(d);
    }
    out = v;
    return true;
  }
  // The move index and the name that is the rest of the line.
  bool Move(int32_t& index, std::string& name) {
    if (!Int(index, -1, 1'000'000)) return false;
    // Reading the index already dropped the one space after it, so what is left is the name, inner
    // spaces included. Length and line breaks follow the same limits as in WriteFightInputs.
    if (rest_.size() > FightInputLimits::kMaxName || !PlainName(rest_)) return false;
    name = std::string(rest_);
    rest_ = {};
    return true;
  }
  // Callers ask this after the last field they expect, to refuse a line that carries more.
  bool Done() const { return rest_.empty(); }

 private:
  std::string_view rest_;
};

// Hands out the lines one by one and counts them for the error messages. A line break at the very
// end of the text does not produce another, empty line.
class Lines {
 public:
  explicit Lines(std::string_view text) : text_(text) {}
  bool Next(std::string_view& line) {
    // After a text of three lines, the first call past the end raises the number to 4, and further
    // calls leave it there.
    if (pos_ >= text_.size()) {
      // A missing line is reported as the one after the last.
      if (!past_end_) ++number_;
      past_end_ = true;
      return false;
    }
    // Only '\n' ends a line. A '\r' before it stays part of the line, so a text with Windows line
    // ends already fails at the header. The last line may lack its line break.
    const size_t end = text_.find('\n', pos_);
    line = text_.substr(pos_, end == std::string_view::npos ? std::string_view::npos : end - pos_);
    pos_ = end == std::string_view::npos ? text_.size() : end + 1;
    ++number_;
    return true;
  }
  size_t number() const { return number_; }

 private:
  std::string_view text_;
  size_t pos_ = 0;
  size_t number_ = 0;
  bool past_end_ = false;
};

// The engine count comes before the game count, as WriteFightInputs puts them; the && keeps that
// order of reading.
bool ReadDraws(Fields& f, ControlDraws& d) {
  return f.Count(d.engine, FightInputLimits::kMaxDraws) && f.Count(d.game, FightInputLimits::kMaxDraws);
}

// Reads one entry line, with the fields in the order WriteFightInputs appends them. On failure the
// entry may be partly filled, and the caller gives up the whole record. Move takes the rest of the
// line, so no check for leftover fields is needed.
bool ReadEntry(std::string_view line, ControlEntry& e) {
  Fields f(line);
  std::string_view kind;
  if (!f.Word(kind)) return false;
  if (kind == "feed") {
    e.kind = ControlEntry::Kind::Feed;
    uint32_t count = 0;
    // The count is held to its limit before the reserve below, so a number in the text cannot ask
    // for an arbitrarily large allocation.
    if (!ReadDraws(f, e.before) || !f.Flag(e.pressed) ||
        !f.Count(count, static_cast<uint32_t>(FightInputLimits::kMaxControls)))
      return false;
    e.controls.reserve(count);
    for (uint32_t i = 0; i < count; ++i) {
      int32_t control = 0;
      if (!f.Int(control, -1'000'000, 1'000'000)) return false;
      e.controls.push_back(control);
    }
    return f.Move(e.moveIndex, e.move);
  }
  if (kind == "move") {
    e.kind = ControlEntry::Kind::Move;
    return ReadDraws(f, e.before) && f.Int(e.direction, -1'000'000, 1'000'000) && f.Flag(e.relativeStart) &&
           f.Int(e.startFrame, -1'000'000, 1'000'000) && f.Move(e.moveIndex, e.move);
  }
  return false;
}

// PressKind and ControlPressWord cast between a position in this list and a Kind, so the words
// must stay in the order of the enum's values.
constexpr std::string_view kPressWords[] = {"press", "release", "pause", "resume", "leave"};

std::optional<ControlPressEntry::Kind> PressKind(std::string_view word) {
  for (size_t i = 0; i < std::size(kPressWords); ++i) {
    if (word == kPressWords[i]) return static_cast<ControlPressEntry::Kind>(i);
  }
  // No match is not an error yet: the reader goes on to try the line as a step.
  return std::nullopt;
}

// Stricter than PlainName, since a key may hold no space or control character either. The cast to
// unsigned char matters where char is signed: bytes above 127 would otherwise be negative and be
// refused.
bool PlainKey(std::string_view key) {
  if (key.empty() || key.size() > FightInputLimits::kMaxName) return false;
  for (char c : key) {
    if (static_cast<unsigned char>(c) <= ' ') return false;
  }
  return true;
}

}  // namespace

std::string_view ControlPressWord(ControlPressEntry::Kind kind) {
  const auto i = static_cast<size_t>(kind);
  // A kind outside the list gets a fallback word instead of a read past the array.
  return i < std::size(kPressWords) ? kPressWords[i] : std::string_view("press");
}

// Refuses only keys and names that would break the text. Bounds and order of the numbers are not
// checked here but by ReadFightInputs, so the caller must supply steps, presses and checks already
// in order.
std::optional<std::string> WriteFightInputs(const FightInputs& inputs, std::string& error) {
  if (!PlainKey(inputs.setup)) {
    error = "the set-up key \"" + inputs.setup + "\" cannot be recorded";
    return std::nullopt;
  }
  std::string out(kHeader);
  out += "\nsetup " + inputs.setup + "\nseed " + engine::FormatInt(inputs.seed) + "\n";
  if (inputs.playerUnderInput) {
    out += kPlayerInput;
    out += '\n';
  }
  for (const ControlStep& step : inputs.steps) {
    out += "step";
    AppendInt(out, step.tick);
    AppendInt(out, step.slot);
    // The entry count tells the reader how many of the following lines belong to this step.
    AppendInt(out, static_cast<int64_t>(step.entries.size()));
    AppendInt(out, step.after.engine);
    AppendInt(out, step.after.game);
    out += '\n';
    for (const ControlEntry& e : step.entries) {
      // The text built so far is dropped with the return, so a caller never gets half a record.
      if (!PlainName(e.move) || e.move.size() > FightInputLimits::kMaxName) {
        error = "the move name \"" + e.move + "\" cannot be recorded";
        return std::nullopt;
      }
      out += e.kind == ControlEntry::Kind::Feed ? "feed" : "move";
      AppendInt(out, e.before.engine);
      AppendInt(out, e.before.game);
      if (e.kind == ControlEntry::Kind::Feed) {
        AppendInt(out, e.pressed ? 1 : 0);
        AppendInt(out, static_cast<int64_t>(e.controls.size()));
        for (int32_t c : e.controls) AppendInt(out, c);
      } else {
        AppendInt(out, e.direction);
        AppendInt(out, e.relativeStart ? 1 : 0);
        AppendInt(out, e.startFrame);
      }
      AppendMove(out, e);
      out += '\n';
    }
  }
  for (const ControlPressEntry& press : inputs.presses) {
    out += ControlPressWord(press.kind);
    AppendInt(out, press.tick);
    // The other kinds carry a tick alone, and the reader refuses anything after it.
    if (press.kind == ControlPressEntry::Kind::Press || press.kind == ControlPressEntry::Kind::Release) {
      AppendInt(out, press.player);
      AppendInt(out, press.code);
    }
    out += '\n';
  }
  // The index in the list is the tick, so the lines come out numbered 0, 1, 2 without a gap, as
  // the reader requires.
  for (size_t tick = 0; tick < inputs.checks.size(); ++tick) {
    out += "check " + engine::FormatInt(static_cast<int64_t>(tick)) + " " + Hex16(inputs.checks[tick]) + "\n";
  }
  out += "end " + engine::FormatInt(inputs.ticks) + " " + Hex16(inputs.checksum) + "\n";
  return out;
}

// Stops at the first broken rule and returns nothing of what was read until then. Errors met line
// by line name the line; the size check and the comparisons with the tick count concern the whole
// record and name none.
std::optional<FightInputs> ReadFightInputs(std::string_view text, std::string& error) {
  if (text.size() > FightInputLimits::kMaxBytes) {
    error = "the record is larger than " + engine::FormatInt(static_cast<int64_t>(FightInputLimits::kMaxBytes)) +
            " bytes";
    return std::nullopt;
  }
  Lines lines(text);
  std::string_view line;
  // Captures lines by reference, so the number reported is that of the line read last at the time
  // of the failure.
  auto fail = [&](const std::string& why) {
    error = "line " + engine::FormatInt(static_cast<int64_t>(lines.number())) + ": " + why;
    return std::nullopt;
  };
  if (!lines.Next(line) || line != kHeader) return fail("not a fight input record");
  FightInputs inputs;
  if (!lines.Next(line) || !line.starts_with("setup ") || !PlainKey(line.substr(6))) {
    return fail("needs \"setup <key>\"");
  }
  inputs.setup = std::string(line.substr(6));
  {
    if (!lines.Next(line)) return fail("needs \"seed <n>\"");
    Fields f(line);
    std::string_view word;
    if (!f.Word(word) || word != "seed" ||
        !f.Int(inputs.seed, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()) ||
        !f.Done()) {
      return fail("needs \"seed <n>\"");
    }
  }
  // The "player input" line is optional, so one line is read ahead. If it is something else,
  // pending stays true and the loop's first turn uses this line instead of fetching another. If
  // there is no line, the loop asks again and reports the end; the line number does not grow a
  // second time.
  bool pending = lines.Next(line);
  if (pending && line == kPlayerInput) {
    inputs.playerUnderInput = true;
    pending = false;
  }
  while (true) {
    if (!pending && !lines.Next(line)) return fail("ends before its \"end\" line");
    pending = false;
    Fields f(line);
    std::string_view word;
    if (!f.Word(word)) return fail("empty line");
    if (word == "end") {
      if (!f.Int(inputs.ticks, 0, FightInputLimits::kMaxTicks) || !f.Hex(inputs.checksum) || !f.Done()) {
        return fail("needs \"end <ticks> <checksum>\"");
      }
      break;
    }
    if (word == "check") {
      int32_t tick = 0;
      uint64_t checksum = 0;
      if (inputs.checks.size() >= FightInputLimits::kMaxChecks) return fail("too many checks");
      if (!f.Int(tick, 0, FightInputLimits::kMaxTicks) || !f.Hex(checksum) || !f.Done()) {
        return fail("needs \"check <tick> <checksum>\"");
      }
      // The tick must equal the number of checks read so far: after ticks 0 and 1 the next has to
      // be 2. This refuses gaps and duplicates, and lets the list index stand for the tick.
      if (static_cast<size_t>(tick) != inputs.checks.size()) return fail("checks out of order");
      inputs.checks.push_back(checksum);
      continue;
    }
    if (const auto kind = PressKind(word)) {
      // Once a check has been read, only further checks or the end may follow.
      if (!inputs.checks.empty()) return fail("a " + std::string(word) + " after the checks");
      if (inputs.presses.size() >= FightInputLimits::kMaxPresses) return fail("too many presses");
      ControlPressEntry press;
      press.kind = *kind;
      // Only press and release carry a player and a control; this flag picks the fields to read
      // and the wording of the error.
      const bool control = *kind == ControlPressEntry::Kind::Press || *kind == ControlPressEntry::Kind::Release;
      if (!f.Int(press.tick, -1, FightInputLimits::kMaxTicks)) {
        return fail("needs \"" + std::string(word) + (control ? " <tick> <player> <control>\"" : " <tick>\""));
      }
      const std::string at = "the " + std::string(word) + " at tick " + engine::FormatInt(press.tick);
      if (control && (!f.Int(press.player, 0, FightInputLimits::kMaxPlayer) ||
                      !f.Int(press.code, 1, FightInputLimits::kMaxControlCode) || !f.Done())) {
        return fail(at + " needs a player 0 or 1 and a control 1 to " +
                    engine::FormatInt(FightInputLimits::kMaxControlCode));
      }
      if (!control && !f.Done()) return fail(at + " takes nothing more");
      // Equal ticks are allowed, since several presses can fall on one tick; only a step back is
      // refused.
      if (!inputs.presses.empty() && press.tick < inputs.presses.back().tick) {
        return fail(at + " comes after one at tick " + engine::FormatInt(inputs.presses.back().tick) +
                    ": presses out of order");
      }
      inputs.presses.push_back(press);
      continue;
    }
    // A line that gets this far is neither an end, a check nor a press. Steps form the first
    // section, so one found after the later sections is refused.
    if (!inputs.checks.empty()) return fail("a step after the checks");
    if (!inputs.presses.empty()) return fail("a step after the presses");
    if (word != "step") return fail("expected a step or the end");
    if (inputs.steps.size() >= FightInputLimits::kMaxSteps) return fail("too many steps");
    ControlStep step;
    uint32_t count = 0;
    if (!f.Int(step.tick, -1, FightInputLimits::kMaxTicks) || !f.Int(step.slot, 0, FightInputLimits::kMaxSlot) ||
        !f.Count(count, static_cast<uint32_t>(FightInputLimits::kMaxEntries)) || !ReadDraws(f, step.after) ||
        !f.Done()) {
      return fail("a step needs <tick> <slot> <entries> <draws> <draws> within bounds");
    }
    // Steps must rise strictly by tick and then by slot: tick 5 slot 0 may be followed by tick 5
    // slot 1, but a repeated tick 5 slot 1 is refused.
    if (!inputs.steps.empty()) {
      const ControlStep& last = inputs.steps.back();
      if (step.tick < last.tick || (step.tick == last.tick && step.slot <= last.slot)) {
        return fail("steps out of order");
      }
    }
    step.entries.reserve(count);
    for (uint32_t i = 0; i < count; ++i) {
      ControlEntry entry;
      // The entry lines are consumed here, so the outer loop does not see them and a feed or move
      // line outside a step is refused.
      if (!lines.Next(line)) return fail("a step ends before its entries");
      if (!ReadEntry(line, entry)) return fail("not a feed or move entry within bounds");
      step.entries.push_back(std::move(entry));
    }
    inputs.steps.push_back(std::move(step));
  }
  if (lines.Next(line) && !line.empty()) return fail("text after the end");
  // Steps are in order, so looking at the last one covers them all. Ticks count from 0: in a fight
  // of 100 ticks the highest allowed is 99.
  if (!inputs.steps.empty() && inputs.steps.back().tick >= inputs.ticks) {
    error = "a step lies past the fight's last tick";
    return std::nullopt;
  }
  // Presses are in order too, so the last one has the highest tick.
  if (!inputs.presses.empty() && inputs.presses.back().tick >= inputs.ticks) {
    error = "the " + std::string(ControlPressWord(inputs.presses.back().kind)) + " at tick " +
            engine::FormatInt(inputs.presses.back().tick) + " lies past the fight's last tick";
    return std::nullopt;
  }
  // For 100 ticks at most 99 checks pass, those of ticks 0 to 98; the end line carries a checksum
  // of its own. A record without checks passes whatever its tick count, even zero.
  if (inputs.checks.size() >= static_cast<size_t>(inputs.ticks) && !inputs.checks.empty()) {
    error = "a check lies at or past the fight's last tick";
    return std::nullopt;
  }
  return inputs;
}

}  // namespace riposte::app
