/*
 * Decides whether a finished tool's temporary may take its final name, and moves it there.
 * JudgeDvdFile comes first and can turn a clean outcome into a failure, which DeliverDvdFile then
 * passes to the output ledger instead of moving the file. Both report through the caller's
 * outcome, and delivery may also change the request's stamp, so callers should ask for the names
 * again afterwards.
 */
#include "dvd/DvdRipDelivery.h"

#include <filesystem>

#include "dvd/DvdRipCommand.h"
#include "dvd/DvdStampClaim.h"
#include "platform/NameClaim.h"
#include "platform/OutputLedger.h"
#include "platform/Translatable.h"

void JudgeDvdFile(tl::RunOutcome& outcome, const std::string& part, const std::string& finalPath,
                  const tl::DeliveryExpectation& expect, tl::CMediaChecker& checker) {
  if (outcome.kind != tl::RunOutcome::Clean) return;
  const std::string name = std::filesystem::path(finalPath).filename().string();
  // The look is at the temporary, but the message gets the final file name. An empty answer means
  // nothing was wrong.
  const std::string wrong = tl::JudgeDelivery(checker.Look(part, tl::MediaLook::Packets), expect, name);
  if (wrong.empty()) return;
  outcome.kind = tl::RunOutcome::Failed;
  outcome.lastLine = wrong;
}

std::string DvdFileNameOf(const DvdRipRequest& request, DvdFileName which) {
  return which == DvdFileName::Rip ? request.outDir + request.stamp + ".avi" : DvdRipOutput(request);
}

void DeliverDvdFile(tl::RunOutcome& outcome, const std::string& part, DvdRipRequest& request, DvdFileName which) {
  if (outcome.kind != tl::RunOutcome::Clean) {
    tl::NoteOutputEnded(part, outcome);
    return;
  }
  std::string why;
  for (;;) {
    bool taken = false;
    // The target name is worked out afresh on each pass, because a rename below changes it. If
    // "140509.avi" is taken, the next stamp is claimed and the move tried again; any other failure
    // leaves the loop with its reason in why.
    if (tl::MoveNoReplace(part, DvdFileNameOf(request, which), &taken, &why)) {
      // Moved: the ledger forgets the temporary, which is no longer there.
      tl::NoteOutputEnded(part, outcome);
      return;
    }
    if (!taken) break;
    DvdStampClaim next = ClaimNextDvdStamp(request.outDir, request.stamp, request.format);
    if (!next.claim) {
      why = next.error;
      break;
    }
    RenameDvdRipRequest(request, next.stamp, std::move(next.claim));
  }
  outcome.kind = tl::RunOutcome::Failed;
  outcome.lastLine =
      tl::Format(tl::Tr("Messages", "cannot rename %1 to %2: %3"), part, DvdFileNameOf(request, which), why);
  tl::NoteOutputEnded(part, outcome);
}
