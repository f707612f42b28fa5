#pragma once
// At start-up: a journal (BatchJournal.h) of a batch that never told its end
// with files still to convert is offered back to the user. Yes starts it
// again where it was; No forgets it. A batch that ended, one with nothing
// left to convert, and a journal that cannot be read offer nothing and say
// nothing.
//
// The caller's thread; the UI thread in the program (ask shows a box).
#include <functional>
#include <string>

#include "convert/BatchJournal.h"

// ask(missing): whether to go on with the batch's missing files; resume:
// starts the journal's batch. Returns whether it was resumed.
bool OfferUnfinishedBatch(const std::string& journalPath, const std::function<bool(int missing)>& ask,
                          const std::function<void(const BatchJournal&)>& resume);
