#pragma once
// Follows the nesting of round, square and curly brackets while a text is read character by
// character, so that lists are split only at top-level commas. The three kinds are counted
// independently: "( [ ) ]" is accepted.
#include <cstdint>
#include <stdexcept>
#include <string_view>

namespace riposte {

// A closing bracket without its opening one.
class BracketError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class BracketDepth {
 public:
  // How deep templates and expressions may nest, as the JSON readers allow.
  static constexpr int32_t kMaxNesting = 500;
  // The deepest nesting of `open` in the text (a `close` without its opening one counts as
  // nothing), in one pass; readers check it before they recurse.
  static int32_t MaxNesting(std::string_view text, char open, char close);

  // Throws BracketError when a count goes below zero; the counts keep their new values.
  void Feed(char32_t c);

  bool AtTopLevel() const { return square_ == 0 && curly_ == 0 && round_ == 0; }
  bool OutsideSquare() const { return square_ == 0; }
  bool LastIsSquare() const { return last_ == U'[' || last_ == U']'; }
  bool SawSquare() const { return saw_square_; }
  void SetSawSquare(bool v) { saw_square_ = v; }
  bool SawRound() const { return saw_round_; }
  void SetSawRound(bool v) { saw_round_ = v; }

  int32_t square() const { return square_; }
  int32_t curly() const { return curly_; }
  int32_t round() const { return round_; }

 private:
  int32_t square_ = 0;
  int32_t curly_ = 0;
  int32_t round_ = 0;
  char32_t last_ = 0;
  bool saw_square_ = false;
  bool saw_round_ = false;
};

}  // namespace riposte
