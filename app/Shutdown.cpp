#include "app/Shutdown.h"

#include "convert/ConvertWorker.h"
#include "dvd/DvdProbe.h"
#include "dvd/DvdRipJob.h"

void StopAllWorkAndWait() {
  // Stop everything first, so the waits below run side by side rather than
  // one tool after the other.
  StopConvertBatch();
  StopDvdWork();
  WaitConvertBatch();
  WaitDvdProbe();
  WaitDvdJob();
}
