#pragma once
// Reads MEncoder's identify lines (ID_DVD_TITLES=, ID_DVD_TITLE_n_CHAPTERS=,
// ID_AID_n_LANG=, ID_SID_n_LANG=) out of one chunk of its output into the
// disc tables of DvdDiscInfo.h. Chunks are independent: a key cut between
// two chunks is not seen.
#include <string>

// Works on its own copy of chunk. Returns true when the chunk named the
// disc's title count.
bool ParseDvdIdentify(std::string chunk);

// atoi's reading (leading white space, a sign, digits up to the first other
// character, 0 without digits), saturating at the int range instead of
// overflowing.
int SaturatingAtoi(const std::string& text);
