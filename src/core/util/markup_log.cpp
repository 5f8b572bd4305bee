/*
 * Passes markup errors on to the log at error level.
 */
#include "core/util/markup_parser.h"
#include "foundation/log.h"

namespace riposte::markup_detail {

void ReportError(std::string_view message) { Log::Error(message); }

}  // namespace riposte::markup_detail
