/*
 * Holds the error lines and the throw for the header's templates; the loggers return, so callers
 * throw afterwards.
 */
#include "generic/collection_ext.h"

namespace riposte::collection_detail {

void LogFirstOfEmpty() {
  Log::Error("The first element of an empty list was asked for");
}
void LogLastOfEmpty() {
  Log::Error("The last element of an empty list was asked for");
}
void ThrowIndex() {
  throw std::out_of_range("Index was out of range.");
}

}  // namespace riposte::collection_detail
