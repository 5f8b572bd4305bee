#pragma once
// The result the fuzz targets of the online code hand a push or an answer they decoded: no
// request id, no error text, the caller state when one is given.
#include <any>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "online/session/request_result.h"

namespace riposte::fuzzing {

inline RequestResult Result(std::string_view command, std::shared_ptr<protocol::Message> payload, int code,
                            std::any state = {}) {
  return RequestResult(std::string(command), std::move(payload), code, std::nullopt, -1, std::move(state));
}

}  // namespace riposte::fuzzing
