/*
 * Reads the journal once and either hands it to resume, its file left in place, or removes it; ask
 * is called only when files are missing from an unended batch.
 */
#include "convert/BatchResumeOffer.h"

#include <optional>

#include "convert/BatchJournalStore.h"

bool OfferUnfinishedBatch(const std::string& journalPath, const std::function<bool(int missing)>& ask,
                          const std::function<void(const BatchJournal&)>& resume) {
  const std::optional<BatchJournal> journal = ReadBatchJournal(journalPath);
  if (!journal) return false;
  const int missing = MissingFileCount(*journal);
  if (journal->ended || missing == 0 || !ask(missing)) {
    RemoveBatchJournal(journalPath);
    return false;
  }
  resume(*journal);
  return true;
}
