/*
 * Polls a download in a coroutine; one already done after Begin goes straight to Finish.
 */
#include "foundation/download_polling.h"

namespace riposte {

engine::Routine DownloadPolling::Run(std::shared_ptr<PolledDownload> download) {
  download->Begin();
  while (!download->IsDone()) {
    co_yield engine::WaitForSecondsRealtime{kPollSeconds};
    download->CheckStall();
  }
  download->Finish();
}

}  // namespace riposte
