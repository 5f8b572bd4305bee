// The web service's own reader of query answers on any text: an answer is a table or one of the
// errors the query's caller is handed (a parse error, the server's error text, a malformed row).
// The fuzz target of the service answers (fuzz/fuzz_service_answers.cpp) calls it.
#include <stdexcept>
#include <string>
#include <string_view>

#include "foundation/json/json.h"
#include "foundation/json/json_message.h"
#include "net/internal/web_service.h"
#include "platform/engine/number_format.h"

namespace riposte::testing {

void FuzzQueryAnswer(std::string_view text) {
  static const TableQuery query("players", {"Name", "level", "score"});
  try {
    const QueryResult table = WebService::ReadQueryAnswer(std::string(text), query);
    for (int i = 0; i < table.Count(); ++i) {
      const QueryRow& row = table.GetRow(i);
      if (row.size() != 3) __builtin_trap();
      row.Get("name").Text();
      // Cells that are no number throw the runtime's format errors, as the callers expect.
      for (const char* column : {"level", "score"}) {
        try {
          column[0] == 'l' ? row.Get(column).GetInt() : row.Get(column).GetFloat();
        } catch (const engine::FormatException&) {
        } catch (const engine::OverflowException&) {
        }
      }
    }
  } catch (const JsonParseError&) {
  } catch (const std::invalid_argument&) {
  } catch (const std::runtime_error&) {
  }
  (void)WebService::UnescapeText(text);
}

}  // namespace riposte::testing
