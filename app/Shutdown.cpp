#include "app/Shutdown.h"

#include "convert/ConvertWorker.h"
#include "dvd/DvdProbe.h"
#include "dvd/DvdRipJob.h"

void StopAllWorkAndWait() {
  // Stop everything first, so the waits below run side by side rather than
  // one tool after the other.
  StopConvertBatches();
  StopDvdWork();
  WaitConvertBatches();
  WaitDvdProbe();
  WaitDvdJob();
}
