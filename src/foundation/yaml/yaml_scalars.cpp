// The scalar rules of the grammar: plain, quoted and block scalars, escapes and folding.
#include <span>

#include "foundation/yaml/yaml_grammar_parser.h"
#include "foundation/internal/yaml/yaml_rule.h"
#include "platform/engine/unicode.h"

namespace riposte {

namespace yaml_n = yaml_names;

// A plain (of the context), single- or double-quoted scalar as a node.
bool YamlGrammarParser::ScalarNode(NodePtr& out, bool flow) {
  Rule r(*this);
  std::string text;
  // A quote can't start a plain scalar, so the order of the three is not critical. Each rule
  // appends to text only after it has matched in full, so a failed attempt leaves no half-read
  // characters for the next one.
  if (PlainMultiLine(text, flow) || SingleQuoted(text) || DoubleQuoted(text)) {
    out = std::make_shared<YamlTreeScalar>(std::move(text));
    return r.Ok();
  }
  return r.FailQuiet();
}

bool YamlGrammarParser::ScalarInBlock(NodePtr& out) { return ScalarNode(out, false); }

// In flow context a plain scalar also ends at a comma or a bracket: in [a,b] the first scalar is
// a, while the block form reads a,b whole.
bool YamlGrammarParser::ScalarInFlow(NodePtr& out) { return ScalarNode(out, true); }

bool YamlGrammarParser::BlockScalar(NodePtr& out) {
  Rule r(*this);
  std::string text;
  if (LiteralScalar(text) || FoldedScalar(text)) {
    out = std::make_shared<YamlTreeScalar>(std::move(text));
    return r.Ok();
  }
  return r.FailQuiet();
}

// ---- Plain scalars

bool YamlGrammarParser::PlainMultiLine(std::string& out, bool flow) {
  Rule r(*this);
  std::string text;
  if (!PlainLine(text, flow)) return r.Fail("a plain scalar");
  // Further lines are optional: the first one that does not fit ends the scalar instead of failing
  // it.
  r.Repeat([&] { return PlainNextLine(text, flow); });
  out += text;
  return r.Ok();
}

bool YamlGrammarParser::PlainLine(std::string& out, bool flow) {
  Rule r(*this);
  // A true result means that a marker is present. The test has to come before PlainFirst, which
  // would accept --- as a '-' followed by a non-space.
  if (NotDocumentMarker()) return r.Fail("a plain scalar, not a document marker");
  std::string text;
  if (!PlainFirst(text, flow)) return r.Fail("the first character of a plain scalar");
  // The result is ignored because the first character alone is already a complete scalar.
  PlainChars(text, flow);
  out += text;
  return r.Ok();
}

bool YamlGrammarParser::PlainNextLine(std::string& out, bool flow) {
  Rule r(*this);
  std::string text;
  // White space before the break is dropped, since the text joining the two lines comes from
  // LineFolding alone.
  InlineWhite();
  if (!LineFolding(text)) return r.Fail("a line break inside a plain scalar");
  // A document marker at the start of the next line ends the scalar as it would end the line.
  if (NotDocumentMarker()) return r.Fail("a plain scalar's next line, not a document marker");
  // LineFolding only peeked at the indentation, so it is consumed here. Deeper spaces are skipped
  // next and do not reach the text.
  if (!MatchIndent()) return r.Fail("the indentation of a plain scalar's next line");
  while (OneSpace()) {
  }
  if (!PlainChars(text, flow)) return r.Fail("the text of a plain scalar's next line");
  out += text;
  return r.Ok();
}

// True when a document marker starts here (a test: nothing is read, no entry is left).
bool YamlGrammarParser::NotDocumentMarker() {
  const int start = position_;
  const size_t errors = errors_.size();
  const bool marker = DocumentMarker();
  position_ = start;
  DropErrors(errors);
  return marker;
}

// {PlainChar or SpacedPlainChar}; true when at least one step matched.
bool YamlGrammarParser::PlainChars(std::string& out, bool flow) {
  // Appends straight to out as it goes, so PlainLine and PlainNextLine pass a local string and
  // commit it themselves.
  bool any = false;
  for (;;) {
    if (!PlainChar(out, flow) && !SpacedPlainChar(out, flow)) return any;
    any = true;
  }
}

bool YamlGrammarParser::PlainFirst(std::string& out, bool flow) {
  if (MatchSet(yaml_n::PlainFirstExcluded, true, &out)) return true;
  // '-', '?' and ':' start a scalar only with a non-space right after them: -1 is one, "- 1" is
  // not. Both characters are taken together, and an indicator that is the last byte of the text is
  // refused.
  if (!Has() || !yaml_n::PlainIndicatorSet.Has(Cur())) return false;
  const int next = position_ + 1;
  if (next >= length_) return false;
  const auto follower = static_cast<unsigned char>((*text_)[static_cast<size_t>(next)]);
  const CharSet& excluded = flow ? yaml_n::FlowNonSpaceExcluded : yaml_n::NonSpaceExcluded;
  if (excluded.Has(follower)) return false;
  out.push_back(static_cast<char>(Cur()));
  out.push_back(static_cast<char>(follower));
  position_ += 2;
  return true;
}

// Tries three cases in order and may take several bytes at once. The last set refuses ':' and '#',
// so here they enter a scalar only through the first two cases: a:b is one scalar, "a: b" stops
// after a, and ab#c is read as a, b#, c.
bool YamlGrammarParser::PlainChar(std::string& out, bool flow) {
  const CharSet& non_space = flow ? yaml_n::FlowNonSpaceExcluded : yaml_n::NonSpaceExcluded;
  // Does no bounds check: offset 0 needs Has() and offset 1 needs has_next to be tested first.
  const auto at = [&](int offset) {
    return static_cast<unsigned char>((*text_)[static_cast<size_t>(position_ + offset)]);
  };
  const bool has_next = position_ + 1 < length_;
  if (!Has()) return false;
  // A colon with a non-space character after it.
  if (yaml_n::ColonSet.Has(at(0)) && has_next && !non_space.Has(at(1))) {
    out.push_back(static_cast<char>(at(0)));
    out.push_back(static_cast<char>(at(1)));
    position_ += 2;
    return true;
  }
  // A non-space character with number signs after it (one in flow context, any in block).
  if (!non_space.Has(at(0)) && has_next && at(1) == '#') {
    int end = position_ + 2;
    if (!flow) {
      while (end < length_ && (*text_)[static_cast<size_t>(end)] == '#') ++end;
    }
    out.append(*text_, static_cast<size_t>(position_), static_cast<size_t>(end - position_));
    position_ = end;
    return true;
  }
  return MatchSet(flow ? yaml_n::FlowPlainCharExcluded : yaml_n::PlainCharExcluded, true, &out);
}

// Spaces are text only when a plain character follows them. In "ab  c" the unit is both spaces and
// c; in "ab  " or "ab #c" the position goes back to the first space, which keeps trailing spaces
// out of the scalar.
bool YamlGrammarParser::SpacedPlainChar(std::string& out, bool flow) {
  const int start = position_;
  std::string spaces;
  while (OneSpace(&spaces)) {
  }
  if (spaces.empty()) return false;
  std::string unit;
  if (!PlainChar(unit, flow)) {
    position_ = start;
    return false;
  }
  out += spaces;
  out += unit;
  return true;
}

// ---- Line folding

bool YamlGrammarParser::LineFolding(std::string& out) {
  Rule r(*this);
  // Looks ahead without consuming, because the rules that read the next line call MatchIndent
  // themselves.
  const auto indent_follows = [&] {
    const int at = position_;
    const bool indented = MatchIndent();
    position_ = at;
    return indented;
  };
  {
    // A break with empty lines after it is tried first: for a, an empty line, then b, the first
    // break is kept as text and the empty line adds nothing. With no empty line the attempt is
    // undone and the break becomes one space below, so a and b on neighbouring lines give "a b".
    const int start = position_;
    std::string first;
    if (LineBreakText(first)) {
      int empty_lines = 0;
      for (;;) {
        const int before = position_;
        InlineWhite();
        if (!LineBreak()) {
          // White space of the line that ended the loop is given back, so that the indentation is
          // tested from that line's start.
          position_ = before;
          break;
        }
        ++empty_lines;
      }
      if (empty_lines > 0 && indent_follows()) {
        out += first;
        return r.Ok();
      }
    }
    position_ = start;
  }
  if (LineBreak() && indent_follows()) {
    out += yaml_n::FoldText;
    return r.Ok();
  }
  return r.Fail("a folded line break");
}

// ---- Double-quoted scalars

bool YamlGrammarParser::DoubleQuoted(std::string& out) {
  Rule r(*this);
  // The one-line form stops at a line break, finds no closing quote and fails; the multi-line form
  // then starts again from the opening quote.
  if (QuotedLine(out, true) || QuotedMultiLine(out, true)) return r.Ok();
  return r.FailQuiet();
}

// One unit of a quoted run: a plain unit, an escape (double quotes) or a doubled apostrophe
// (single quotes), or in a line of several a space that does not end the line.
bool YamlGrammarParser::QuotedRunUnit(std::string& out, bool double_quoted, bool multi) {
  const CharSet& excluded =
      double_quoted ? (multi ? yaml_n::DoubleQuotedMultiExcluded : yaml_n::DoubleQuotedExcluded)
                    : (multi ? yaml_n::SingleQuotedMultiExcluded : yaml_n::SingleQuotedExcluded);
  if (MatchSet(excluded, true, &out)) return true;
  if (double_quoted ? EscapeSequence(out) : MatchText(yaml_n::ApostropheEscapeText)) {
    if (!double_quoted) out.push_back('\'');
    return true;
  }
  // The sets for several lines exclude the space, so each one is tested here. It is text unless
  // only white space lies between it and the break; then it is refused, and the caller skips it
  // with InlineWhite.
  if (multi && PeekChar(' ')) {
    const int start = position_;
    ++position_;
    InlineWhite();
    const bool ends_line = LineBreak();
    position_ = start + 1;
    if (!ends_line) {
      out.push_back(' ');
      return true;
    }
    position_ = start;
  }
  return false;
}

bool YamlGrammarParser::DoubleQuotedLine(std::string& out) { return QuotedLine(out, true); }

bool YamlGrammarParser::LineContinuation(std::string& out) {
  Rule r(*this);
  if (LineFolding(out) || EscapedLineBreak()) return r.Ok();
  return r.FailQuiet();
}

bool YamlGrammarParser::EscapedLineBreak() {
  Rule r(*this);
  if (!MatchChar('\\')) return r.Fail("'\\' before a line break");
  if (!LineBreak()) return r.Fail("a line break after '\\'");
  for (;;) {
    const int before = position_;
    InlineWhite();
    if (!LineBreak()) {
      position_ = before;
      break;
    }
  }
  return r.Ok();
}

// Reads exactly the given number of digits or nothing, and writes value only on success. The
// digits 41 give 4 * 16 + 1 = 65. More than eight digits would not fit in value.
bool YamlGrammarParser::HexValue(int digits, uint32_t& value) {
  const int start = position_;
  std::string text;
  for (int i = 0; i < digits; ++i) {
    if (!HexDigit(&text)) {
      position_ = start;
      return false;
    }
  }
  value = 0;
  for (char c : text) value = value * 16 + static_cast<uint32_t>(HexNibble(c));
  return true;
}

// On failure the position is at the backslash again and out is unchanged. An escape outside the
// grammar, such as \q, therefore ends the run, and the scalar fails for lack of its closing quote.
bool YamlGrammarParser::EscapeSequence(std::string& out) {
  if (!PeekChar('\\')) return false;
  for (const yaml_n::Escape& escape : yaml_n::Escapes) {
    if (MatchText(escape.text)) {
      engine::unicode::Append(out, escape.value);
      return true;
    }
  }
  const int start = position_;
  uint32_t value = 0;
  if (MatchText(yaml_n::HexByteEscape)) {
    if (HexValue(2, value)) {
      // The two digits are a code point and not a raw byte: \xE9 adds U+00E9.
      engine::unicode::Append(out, static_cast<char32_t>(value));
      return true;
    }
    position_ = start;
    return false;
  }
  if (!MatchText(yaml_n::HexUnitEscape) || !HexValue(4, value)) {
    position_ = start;
    return false;
  }
  // A surrogate pair written as two escapes is one character; a lone half is U+FFFD.
  if (value >= 0xD800 && value <= 0xDBFF) {
    const int low_start = position_;
    uint32_t low = 0;
    if (MatchText(yaml_n::HexUnitEscape) && HexValue(4, low) && low >= 0xDC00 && low <= 0xDFFF) {
      value = 0x10000 + ((value - 0xD800) << 10) + (low - 0xDC00);
    } else {
      position_ = low_start;
      value = 0xFFFD;
    }
  } else if (value >= 0xDC00 && value <= 0xDFFF) {
    value = 0xFFFD;
  }
  engine::unicode::Append(out, static_cast<char32_t>(value));
  return true;
}

// ---- Single-quoted scalars

bool YamlGrammarParser::SingleQuoted(std::string& out) {
  Rule r(*this);
  if (QuotedLine(out, false) || QuotedMultiLine(out, false)) return r.Ok();
  return r.FailQuiet();
}

bool YamlGrammarParser::SingleQuotedLine(std::string& out) { return QuotedLine(out, false); }

// The quoted forms, double (escapes, escaped line breaks) or single (doubled apostrophes).
bool YamlGrammarParser::QuotedLine(std::string& out, bool double_quoted) {
  Rule r(*this);
  const char quote = double_quoted ? '"' : '\'';
  std::string text;
  if (!MatchChar(quote)) return r.Fail("a quote opening a quoted scalar");
  // A doubled apostrophe is taken inside this loop, before the closing quote is looked for, so
  // 'it''s' reads as it's. The loop may match nothing, which gives the empty string.
  while (QuotedRunUnit(text, double_quoted, false)) {
  }
  if (!MatchChar(quote)) return r.Fail("a quote closing a quoted scalar");
  out += text;
  return r.Ok();
}

bool YamlGrammarParser::QuotedMultiLine(std::string& out, bool double_quoted) {
  Rule r(*this);
  std::string text;
  if (!QuotedFirst(text, double_quoted)) return r.Fail("a quoted scalar");
  // The last line is tried as an inner one too. It fails there, as it ends in a quote and not in a
  // break, and QuotedLast reads it again from its start.
  r.Repeat([&] { return QuotedInner(text, double_quoted); });
  if (!QuotedLast(text, double_quoted)) return r.Fail("the last line of a quoted scalar");
  out += text;
  return r.Ok();
}

// The end of a line inside quotes: a folding, or in double quotes also an escaped line break.
bool YamlGrammarParser::QuotedLineEnd(std::string& out, bool double_quoted) {
  return double_quoted ? LineContinuation(out) : LineFolding(out);
}

bool YamlGrammarParser::QuotedFirst(std::string& out, bool double_quoted) {
  Rule r(*this);
  std::string text;
  if (!MatchChar(double_quoted ? '"' : '\'')) return r.Fail("a quote opening a quoted scalar");
  while (QuotedRunUnit(text, double_quoted, true)) {
  }
  InlineWhite();
  if (!QuotedLineEnd(text, double_quoted)) return r.Fail("the end of a quoted line");
  out += text;
  return r.Ok();
}

bool YamlGrammarParser::QuotedInner(std::string& out, bool double_quoted) {
  Rule r(*this);
  std::string text;
  if (!MatchIndent()) return r.Fail("the indentation of a quoted line");
  InlineWhite();
  // One unit is required, so a line holding just the closing quote is left to QuotedLast.
  if (!QuotedRunUnit(text, double_quoted, true)) return r.Fail("the text of a quoted line");
  while (QuotedRunUnit(text, double_quoted, true)) {
  }
  InlineWhite();
  if (!QuotedLineEnd(text, double_quoted)) return r.Fail("the end of a quoted line");
  out += text;
  return r.Ok();
}

bool YamlGrammarParser::QuotedLast(std::string& out, bool double_quoted) {
  Rule r(*this);
  std::string text;
  if (!MatchIndent()) return r.Fail("the indentation of a quoted line");
  InlineWhite();
  // The one-line sets apply here because a quote ends this line: white space before that quote is
  // text, unlike white space before a break.
  while (QuotedRunUnit(text, double_quoted, false)) {
  }
  if (!MatchChar(double_quoted ? '"' : '\'')) return r.Fail("a quote closing a quoted scalar");
  out += text;
  return r.Ok();
}

// ---- Block scalars

bool YamlGrammarParser::BlockHeader(YamlBlockHeader& out) {
  // Digit and sign may come in either order, so 2- and -2 give the same header. With neither, out
  // stays as it was and the caller carries on without a header.
  YamlBlockHeader header;
  std::string digit;
  if (MatchRange('1', '9', &digit)) {
    header.IndentChar = digit[0];
    // The comma keeps both steps under the one condition, so the position moves only when a sign
    // was read.
    if (PeekChar('-') || PeekChar('+')) header.ChompChar = static_cast<char>(Cur()), ++position_;
  } else if (PeekChar('-') || PeekChar('+')) {
    header.ChompChar = static_cast<char>(Cur());
    ++position_;
    if (MatchRange('1', '9', &digit)) header.IndentChar = digit[0];
  } else {
    return false;
  }
  out = header;
  return true;
}

bool YamlGrammarParser::LiteralScalar(std::string& out) {
  Rule r(*this);
  if (!MatchChar('|')) return r.Fail("'|' opening a literal scalar");
  YamlBlockHeader header;
  const bool header_read = BlockHeader(header);
  // Pushed before the header line is complete, so every exit below needs its PopIndent; without it
  // the nodes around the scalar would be read with the wrong indentation.
  PushBlockScalarIndent(header, header_read);
  if (!InlineComment()) {
    PopIndent();
    return r.Fail("the end of a literal scalar's header line");
  }
  std::string text;
  // The result is ignored: a literal scalar without content lines is accepted as the empty string,
  // whereas FoldedScalar fails without a line.
  LiteralContent(text);
  PopIndent();
  out += text;
  return r.Ok();
}

bool YamlGrammarParser::FoldedScalar(std::string& out) {
  Rule r(*this);
  if (!MatchChar('>')) return r.Fail("'>' opening a folded scalar");
  YamlBlockHeader header;
  const bool header_read = BlockHeader(header);
  PushBlockScalarIndent(header, header_read);
  // Ties the pop to the failure so that no early exit can miss it. Error entries hold a view of
  // the message, so pass literals.
  const auto fail = [&](std::string_view message) {
    PopIndent();
    return r.Fail(message);
  };
  if (!InlineComment()) return fail("the end of a folded scalar's header line");
  std::string text;
  r.Repeat([&] { return EmptyLine(text); });
  if (!FoldedLines(text)) return fail("the lines of a folded scalar");
  if (!ChompedBreaks(text)) return fail("the end of a folded scalar");
  CommentLines();
  PopIndent();
  out += text;
  return r.Ok();
}

bool YamlGrammarParser::LiteralContent(std::string& out) {
  Rule r(*this);
  std::string text;
  if (!LiteralFirst(text)) return r.Fail("the first line of a literal scalar");
  // Each step takes a break together with the line after it. For the lines a and b the pieces are
  // a, then break and b; the final break is left for ChompedBreaks.
  r.Repeat([&] { return LiteralNext(text); });
  if (!ChompedBreaks(text)) return r.Fail("the end of a literal scalar");
  CommentLines();
  out += text;
  return r.Ok();
}

bool YamlGrammarParser::LiteralFirst(std::string& out) {
  Rule r(*this);
  std::string text;
  r.Repeat([&] { return EmptyLine(text); });
  if (!MatchIndent()) return r.Fail("the indentation of a literal scalar");
  if (!MatchSet(yaml_n::LineBreakSet, true, &text)) return r.Fail("the text of a literal line");
  while (MatchSet(yaml_n::LineBreakSet, true, &text)) {
  }
  out += text;
  return r.Ok();
}

bool YamlGrammarParser::LiteralNext(std::string& out) {
  Rule r(*this);
  std::string text;
  if (!LineBreakText(text)) return r.Fail("a line break in a literal scalar");
  // Empty lines count here only when an indented line with text follows. Otherwise the whole step
  // fails, and ChompedBreaks reads the same breaks as trailing ones.
  r.Repeat([&] { return EmptyLine(text); });
  if (!MatchIndent()) return r.Fail("the indentation of a literal line");
  if (!MatchSet(yaml_n::LineBreakSet, true, &text)) return r.Fail("the text of a literal line");
  while (MatchSet(yaml_n::LineBreakSet, true, &text)) {
  }
  out += text;
  return r.Ok();
}

bool YamlGrammarParser::FoldedLines(std::string& out) {
  Rule r(*this);
  std::string text;
  if (!FoldedLine(text)) return r.Fail("a folded line");
  // Break and line form one step with a Rule of its own. A break with no indented line behind it
  // is thus not turned into a space but left for ChompedBreaks, and piece is discarded.
  r.Repeat([&] {
    Rule step(*this);
    std::string piece;
    if (!LineFolding(piece)) return step.Fail("a folded line break");
    if (!FoldedLine(piece)) return step.Fail("a folded line");
    text += piece;
    return step.Ok();
  });
  out += text;
  return r.Ok();
}

bool YamlGrammarParser::FoldedLine(std::string& out) {
  Rule r(*this);
  if (!MatchIndent()) return r.Fail("the indentation of a folded line");
  // Writes to out directly, since nothing can fail once the indentation has matched. An indented
  // line without text matches too.
  while (MatchSet(yaml_n::LineBreakSet, true, &out)) {
  }
  return r.Ok();
}

bool YamlGrammarParser::EmptyLine(std::string& out) {
  const int start = position_;
  // Any number of spaces is dropped, whatever the indentation; only the break reaches out.
  while (OneSpace()) {
  }
  if (LineBreakText(out)) return true;
  position_ = start;
  return false;
}

bool YamlGrammarParser::ChompedBreaks(std::string& out) {
  Rule r(*this);
  // Trailing breaks are gathered first, because Chomp has to see them as a whole.
  std::string breaks;
  if (LineBreakText(breaks)) {
    for (;;) {
      const int before = position_;
      while (OneSpace()) {
      }
      if (!LineBreakText(breaks)) {
        // Spaces before a line with text are handed back, as whatever follows the scalar still has
        // to match its own indentation.
        position_ = before;
        break;
      }
    }
  } else if (!AtEnd()) {
    // A scalar without a final break is accepted only at the end of the text.
    return r.Fail("the end of a block scalar");
  }
  out += Chomp(breaks);
  return r.Ok();
}

}  // namespace riposte
