/*
 * Walks an argument list once, from left to right, and rewrites the words that the installed
 * MEncoder refuses or handles badly; the rest is copied through in its old order. Replacement
 * texts come from one table, while the branches of the walk decide when they apply. What the list
 * cannot tell, such as a title's angle count, comes in as facts, and an unknown fact leaves the
 * option as it was written. The walk and the lookups share one list of options that take a value,
 * so that a value is not mistaken for an option. Decoder options for a DVD rip go in last, once
 * the list is copied.
 */
#include "tools/MencoderDialect.h"

#include <cstdlib>
#include <set>

#include "tools/DialectTable.h"

namespace tl {
namespace {

// The two Lavc acts are carried out through the row that LavcOptions finds. For the other four,
// Run and AddDvdDecoders test for the case themselves, so a new row with one of those acts has no
// effect until code there looks for it.
enum class Act {
  LavcXvid,         // -lavcopts entry replaced by the first word of `now`; the rest added unless given
  LavcDrop,         // -lavcopts entry dropped
  AngleIfThere,     // -dvdangle kept only when the title has that many angles
  EndposBeforeEnd,  // -endpos kept only when the title goes on past it
  DvdDecoders,      // `now` added to a DVD rip that encodes sound and names no decoder
  FileName,         // `now` put before a file name that begins with '-'
};

// clang-format off
constexpr DialectRow<Act> kRows[] = {
  {"vcodec=xvid", Act::LavcXvid,  "vcodec=libxvid -ffourcc XVID",
   "libavcodec has no encoder named xvid (MEncoder stops); its libxvid wrapper is the same encoder, "
   "and without -ffourcc the file is tagged 'libx', which players do not know"},
  {"vlelim=0",    Act::LavcDrop,  "",
   "no longer accepted: MEncoder then exits 0 without writing anything; 0 was the default"},
  {"vcelim=0",    Act::LavcDrop,  "", "as vlelim=0"},
  {"vme=4",       Act::LavcDrop,  "", "no longer accepted, as vlelim=0; 4 (EPZS) was the default"},
  {"-dvdangle",   Act::AngleIfThere, "",
   "MEncoder stops on an angle that the title lacks (\"Invalid DVD angle number\"); such a title "
   "has angle 1 only, which is what a rip without the option gives"},
  {"-endpos",     Act::EndposBeforeEnd, "",
   "from a chapter after the first, MEncoder spins at the title's end when -endpos falls there (a test "
   "minute of a last chapter 60 s long never ends); a rip that reaches the title's end within a second of "
   "the end position stops there anyway, so it goes without the option"},
  {"dvd://",      Act::DvdDecoders, "-ac a52,",
   "MEncoder picks FFmpeg's AC-3 decoder, which loses the sound a moment into a DVD title whose video "
   "packets are large (0.12 s of sound from a 30 s title, and frames dropped to keep step); liba52 decodes "
   "the whole track, and the trailing comma lets MP2 and LPCM tracks fall back to their own decoders"},
  {"<file>",      Act::FileName,  "./", "a file name beginning with '-' would be read as an option"},
};
// clang-format on

constexpr DialectTable<Act> kDialect(kRows);
// Evaluated while compiling, so a table that does not pass stops the build.
static_assert(kDialect.EveryRowHasAReason());

const DialectRow<Act>* FindRow(const std::string& old) { return kDialect.Find(old); }

// MEncoder options followed by a value; any other option stands alone.
bool TakesValue(const std::string& option) {
  // Built on the first call and kept. An option left out has its value read as a word of its own;
  // a flag put in by mistake swallows the word after it, so "-nosound" listed here would hide a
  // "-oac" that follows.
  static const std::set<std::string> withValue = {"-o",
                                                  "-oac",
                                                  "-ovc",
                                                  "-of",
                                                  "-lavcopts",
                                                  "-lameopts",
                                                  "-xvidencopts",
                                                  "-x264encopts",
                                                  "-faacopts",
                                                  "-twolameopts",
                                                  "-toolameopts",
                                                  "-lavfopts",
                                                  "-ffourcc",
                                                  "-dvd-device",
                                                  "-dvdangle",
                                                  "-chapter",
                                                  "-alang",
                                                  "-slang",
                                                  "-aid",
                                                  "-sid",
                                                  "-vid",
                                                  "-vf",
                                                  "-af",
                                                  "-sws",
                                                  "-endpos",
                                                  "-ss",
                                                  "-msglevel",
                                                  "-ofps",
                                                  "-fps",
                                                  "-srate",
                                                  "-channels",
                                                  "-aspect",
                                                  "-force-avi-aspect",
                                                  "-passlogfile",
                                                  "-info",
                                                  "-sub",
                                                  "-subcp",
                                                  "-audiofile",
                                                  "-demuxer",
                                                  "-audio-demuxer",
                                                  "-vc",
                                                  "-ac",
                                                  "-afm",
                                                  "-vfm",
                                                  "-cache",
                                                  "-frames",
                                                  "-mc",
                                                  "-skiplimit",
                                                  "-sb",
                                                  "-speed",
                                                  "-lavdopts",
                                                  "-vobsub",
                                                  "-vobsubid",
                                                  "-delay",
                                                  "-audio-delay",
                                                  "-cdrom-device",
                                                  "-dvd-speed"};
  return withValue.count(option) > 0;
}

// Empty parts are kept: "a::b" gives "a", "" and "b", and an empty text gives one empty part. The
// result therefore has at least one element, which LavcOptions relies on when it takes the first
// word.
std::vector<std::string> Split(const std::string& text, char sep) {
  std::vector<std::string> parts;
  size_t start = 0;
  for (;;) {
    const size_t end = text.find(sep, start);
    parts.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (end == std::string::npos) return parts;
    start = end + 1;
  }
}

// Steps over the values of other options: in "-o -endpos -endpos 5" the first "-endpos" is the
// output name, and the answer for "-endpos" is "5". An option standing last has no value and gives
// the same empty text as an absent one.
std::string ValueAfter(const std::vector<std::string>& args, const std::string& option) {
  for (size_t i = 0; i + 1 < args.size(); ++i) {
    if (args[i] == option) return args[i + 1];
    if (TakesValue(args[i])) ++i;
  }
  return {};
}

// Skips values as ValueAfter does, but also finds an option that is the last word.
bool HasOption(const std::vector<std::string>& args, const std::string& option) {
  for (size_t i = 0; i < args.size(); ++i) {
    if (args[i] == option) return true;
    if (TakesValue(args[i])) ++i;
  }
  return false;
}

// Good for one Run: the output list is appended to and not cleared, so a second Run would repeat
// the words.
class Translation {
 public:
  Translation(const std::vector<std::string>& args, const MencoderFacts& facts) : m_args(args), m_facts(facts) {}

  std::vector<std::string> Run() {
    for (size_t i = 0; i < m_args.size(); ++i) {
      const std::string& word = m_args[i];
      // False also for a value option that ends the list; such a word is then copied alone by the
      // last branch.
      const bool hasValue = TakesValue(word) && i + 1 < m_args.size();
      const std::string value = hasValue ? m_args[i + 1] : std::string();
      // Moves past the value before the branches, so that each of them may drop or copy the pair
      // without the value coming round as a word.
      if (hasValue) ++i;
      if (word == "-lavcopts" && hasValue) {
        m_out.push_back(word);
        m_out.push_back(LavcOptions(value));
        // LavcOptions above has just filled m_lavcAdds, so this test must follow it. A "-ffourcc"
        // anywhere in the list wins over the added one. Without it, "-lavcopts
        // vcodec=xvid:vbitrate=800" becomes "-lavcopts vcodec=libxvid:vbitrate=800 -ffourcc XVID".
        if (!m_lavcAdds.empty() && !HasOption(m_args, m_lavcAdds.front()))
          m_out.insert(m_out.end(), m_lavcAdds.begin(), m_lavcAdds.end());
      } else if (word == "-dvdangle" && hasValue) {
        if (!AngleMissing(value)) {
          m_out.push_back(word);
          m_out.push_back(value);
        }
      } else if (word == "-endpos" && hasValue) {
        if (!EndsBeforeEndpos(value)) {
          m_out.push_back(word);
          m_out.push_back(value);
        }
      } else if (!hasValue && IsMisreadFile(word)) {
        // "-clip.mov" becomes "./-clip.mov", the same file under a name that no longer begins with
        // '-'.
        m_out.push_back(FindRow("<file>")->now + word);
      } else {
        m_out.push_back(word);
        if (hasValue) m_out.push_back(value);
      }
    }
    AddDvdDecoders();
    return m_out;
  }

 private:
  void AddDvdDecoders() {
    // The tests read the original list, not the output. A decoder the caller chose with "-ac"
    // stays, and a rip without sound needs none.
    if (MencoderDvdUrl(m_args).empty() || !HasOption(m_args, "-oac") || HasOption(m_args, "-ac") ||
        HasOption(m_args, "-nosound"))
      return;
    const std::string now = FindRow("dvd://")->now;
    // The row holds option and value in one text; they must be separate list elements, "-ac" and
    // "a52,", to arrive as two arguments.
    const size_t blank = now.find(' ');
    m_out.push_back(now.substr(0, blank));
    m_out.push_back(now.substr(blank + 1));
  }

  // The rip reaches the title's end no later than a second after value.
  bool EndsBeforeEndpos(const std::string& value) const {
    // Only plain seconds can be compared. A value such as "1:30" or "100mb" holds other characters
    // and is kept, since atof would stop at the first of them and read 1 or 100.
    if (m_facts.chapterToEnd <= 0 || value.empty() || value.find_first_not_of("0123456789.") != std::string::npos)
      return false;
    // With 60 s left to the title's end, "-endpos 60" and "-endpos 59" are dropped (60 <= 61, 60
    // <= 60), while "-endpos 58" is kept.
    return m_facts.chapterToEnd <= std::atof(value.c_str()) + 1.0;
  }

  std::string LavcOptions(const std::string& value) {
    std::string joined;
    for (const std::string& entry : Split(value, ':')) {
      // The whole entry is looked up, name and value together, so a vlelim with a value other than
      // 0 is not matched by the "vlelim=0" row.
      const DialectRow<Act>* row = FindRow(entry);
      std::string now = entry;
      if (row && row->act == Act::LavcDrop) continue;
      if (row && row->act == Act::LavcXvid) {
        // "vcodec=libxvid -ffourcc XVID": the entry, then options of its own.
        const std::vector<std::string> words = Split(row->now, ' ');
        now = words.front();
        // Assigned rather than appended, so a repeated entry does not double the added options.
        m_lavcAdds.assign(words.begin() + 1, words.end());
      }
      // The colon goes before an entry that is kept, so dropped ones leave no gap:
      // "vlelim=0:vcodec=mpeg4:vme=4" gives "vcodec=mpeg4".
      if (!joined.empty()) joined += ':';
      joined += now;
    }
    return joined;
  }

  // With one angle in the title, 2 is missing and 1 is not. Text that is no number reads as 0 and
  // is kept, as is any angle when the count is unknown (-1).
  bool AngleMissing(const std::string& value) const {
    const int angle = std::atoi(value.c_str());
    return m_facts.titleAngles > 0 && angle > m_facts.titleAngles;
  }

  // A word where an option belongs that is an existing file rather than an
  // option MEncoder knows with a value: a file whose name begins with '-'.
  bool IsMisreadFile(const std::string& word) const {
    // A bare "-" is left alone. isFile is tested before it is called because default facts leave
    // it unset, and calling an empty std::function throws.
    return word.size() > 1 && word[0] == '-' && !TakesValue(word) && m_facts.isFile && m_facts.isFile(word);
  }

  std::vector<std::string> m_args;
  MencoderFacts m_facts;
  std::vector<std::string> m_out;
  std::vector<std::string> m_lavcAdds;
};

}  // namespace

// With default facts the angle, end position and file name rules do nothing; the -lavcopts and DVD
// decoder rules still apply.
std::vector<std::string> TranslateMencoderArgs(const std::vector<std::string>& args, const MencoderFacts& facts) {
  return Translation(args, facts).Run();
}

std::string MencoderOutputFile(const std::vector<std::string>& args) { return ValueAfter(args, "-o"); }

std::string MencoderOptionValue(const std::vector<std::string>& args, const std::string& option) {
  return ValueAfter(args, option);
}

std::string MencoderDvdUrl(const std::vector<std::string>& args) {
  for (size_t i = 0; i < args.size(); ++i) {
    if (TakesValue(args[i]))
      ++i;
    else if (args[i].rfind("dvd://", 0) == 0)
      return args[i];
  }
  return {};
}

}  // namespace tl
