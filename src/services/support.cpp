#include "services/support.h"

#include "platform/native/social_kits.h"

namespace riposte {

void Support::ShowFaqs(const std::string& metadata) { native::SupportKit::Current().ShowFaqs(metadata); }

bool Support::IsAvailable() { return native::SupportKit::Current().HasPages(); }

}  // namespace riposte
