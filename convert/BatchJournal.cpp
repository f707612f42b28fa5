/*
 * Turns a conversion batch into line-based text and back, so that a batch that was cut short can
 * be taken up again. Going out, JournalOfBatch copies the batch's settings and files, and
 * JournalText writes them as "key=value" lines. Coming back, ParseJournal splits the text, has
 * ReadSettings and FileOfLine check it, and gives a journal only when the whole text is sound;
 * ResumedBatch then makes a batch of it, with the finished files marked. Writer and reader share
 * one fixed order of keys, so a change to one needs the same change in the other.
 */
#include "convert/BatchJournal.h"

#include <charconv>
#include <filesystem>

#include "convert/ConversionCheck.h"
#include "convert/ConvertProfiles.h"
#include "platform/MediaChecker.h"

namespace {

// Compared as a whole line by ParseJournal, so a text that begins with anything else is refused.
constexpr std::string_view kJournalHeader = "tesselink batch journal 1";
constexpr char kHexDigits[] = "0123456789abcdef";

// Keeps a value within one line and one tab-separated field, whatever bytes a path holds. The
// backslash is itself escaped, which makes the result reversible: byte 0x1b becomes "\x1b", while
// a name that really holds those four characters gets a doubled backslash. Bytes from 0x80 up pass
// unchanged, so UTF-8 names stay readable.
std::string Escaped(std::string_view value) {
  std::string out;
  out.reserve(value.size());
  for (const char c : value) {
    // Without the cast, a platform with signed char would see bytes from 0x80 up as negative, and
    // so as control bytes below 0x20.
    const auto byte = static_cast<unsigned char>(c);
    if (c == '\\') {
      out += "\\\\";
    } else if (c == '\t') {
      out += "\\t";
    } else if (c == '\n') {
      out += "\\n";
    } else if (c == '\r') {
      out += "\\r";
    } else if (byte < 0x20 || byte == 0x7f) {
      out += "\\x";
      out += kHexDigits[byte >> 4];
      out += kHexDigits[byte & 0xf];
    } else {
      out += c;
    }
  }
  return out;
}

// Takes lower-case digits only, as kHexDigits writes them; -1 for any other character.
int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// Nothing for a raw control byte or an escape this writer never makes.
std::optional<std::string> Unescaped(std::string_view value) {
  std::string out;
  out.reserve(value.size());
  for (std::size_t i = 0; i < value.size(); ++i) {
    const auto byte = static_cast<unsigned char>(value[i]);
    if (byte < 0x20 || byte == 0x7f) return std::nullopt;
    if (value[i] != '\\') {
      out += value[i];
      continue;
    }
    // A backslash as the last character has nothing to escape.
    if (++i >= value.size()) return std::nullopt;
    switch (value[i]) {
      case '\\':
        out += '\\';
        break;
      case 't':
        out += '\t';
        break;
      case 'n':
        out += '\n';
        break;
      case 'r':
        out += '\r';
        break;
      case 'x': {
        // Here i stands on the 'x' and both digits must follow: "\x1b" has size 4 and passes with
        // i = 1 (3 < 4), "\x1" has size 3 and is refused.
        if (i + 2 >= value.size()) return std::nullopt;
        const int high = HexValue(value[i + 1]), low = HexValue(value[i + 2]);
        if (high < 0 || low < 0) return std::nullopt;
        out += static_cast<char>(high * 16 + low);
        // Steps over the digits; the loop's own increment then leaves the second one behind.
        i += 2;
        break;
      }
      default:
        return std::nullopt;
    }
  }
  return out;
}

// The number must fill the whole text and lie within least and most, both included. "12x", " 12",
// "+12", an empty text and a value too large for int all give nothing.
std::optional<int> WholeNumber(std::string_view text, int least, int most) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || value < least || value > most) return std::nullopt;
  return value;
}

std::optional<bool> Flag(std::string_view text) {
  if (text == "0") return false;
  if (text == "1") return true;
  return std::nullopt;
}

// The journal's lines, each without its "\n"; nothing when the text does
// not end with one.
std::optional<std::vector<std::string_view>> Lines(std::string_view text) {
  // A missing last newline shows a text cut off within a line. It also ensures that each find
  // below succeeds. The views point into text, which must outlive them.
  if (text.empty() || text.back() != '\n') return std::nullopt;
  std::vector<std::string_view> lines;
  for (std::size_t begin = 0; begin < text.size();) {
    const std::size_t end = text.find('\n', begin);
    lines.push_back(text.substr(begin, end - begin));
    begin = end + 1;
  }
  return lines;
}

// Reads "key=value" lines in their fixed order.
class JournalLines {
 public:
  explicit JournalLines(std::vector<std::string_view> lines) : m_lines(std::move(lines)) {}
  // Moves on only when the key matches, so a caller may try one key and then another on the same
  // line. Checking for '=' right after the key keeps "file" from matching "files=2". An empty
  // value ("clipStart=") is a valid one.
  std::optional<std::string_view> Value(std::string_view key) {
    if (m_next >= m_lines.size()) return std::nullopt;
    const std::string_view line = m_lines[m_next];
    if (line.size() <= key.size() || line.substr(0, key.size()) != key || line[key.size()] != '=') return std::nullopt;
    ++m_next;
    return line.substr(key.size() + 1);
  }
  bool AtEnd() const { return m_next == m_lines.size(); }

 private:
  std::vector<std::string_view> m_lines;
  std::size_t m_next = 0;
};

// "1<TAB>input<TAB>output"; the output lies in the batch's folder.
std::optional<JournalFile> FileOfLine(std::string_view value, const std::string& outDir) {
  const std::size_t first = value.find('\t');
  // Exactly two tabs are allowed. Escaped leaves no raw tab in a path, so each one found here is a
  // separator.
  const std::size_t second = first == std::string_view::npos ? first : value.find('\t', first + 1);
  if (second == std::string_view::npos || value.find('\t', second + 1) != std::string_view::npos) return std::nullopt;
  const std::optional<bool> ended = Flag(value.substr(0, first));
  const auto input = Unescaped(value.substr(first + 1, second - first - 1));
  const auto output = Unescaped(value.substr(second + 1));
  if (!ended || !input || !output) return std::nullopt;
  // outDir comes from the settings, which therefore have to be read before the file lines.
  if (output->size() <= outDir.size() || output->compare(0, outDir.size(), outDir) != 0) return std::nullopt;
  return JournalFile{*input, *output, *ended};
}

// The calls to Value must keep the order in which JournalText writes the keys. The journal is
// filled in only after all values have passed, so a refusal leaves it untouched.
bool ReadSettings(JournalLines& lines, BatchJournal& journal) {
  const auto mode = lines.Value("mode");
  const auto format = lines.Value("format");
  const auto part = lines.Value("part");
  const auto start = lines.Value("clipStart");
  const auto duration = lines.Value("clipDuration");
  const auto outDir = lines.Value("outDir");
  const auto toLibrary = lines.Value("toLibrary");
  const auto jobs = lines.Value("jobs");
  const auto decode = lines.Value("verifyDecode");
  const auto ended = lines.Value("ended");
  if (!mode || !format || !part || !start || !duration || !outDir || !toLibrary || !jobs || !decode || !ended)
    return false;
  const auto modeValue = WholeNumber(*mode, 0, 1000);
  const auto formatValue = WholeNumber(*format, 0, 1000);
  const auto partValue = Flag(*part), toLibraryValue = Flag(*toLibrary), endedValue = Flag(*ended);
  const auto decodeValue = Flag(*decode);
  const auto startValue = Unescaped(*start), durationValue = Unescaped(*duration), folder = Unescaped(*outDir);
  const auto jobsValue = WholeNumber(*jobs, 1, kMostJournalJobs);
  // The range check on format is only a first bound; the profile lookup decides whether the format
  // exists, and runs only once formatValue is known to hold a number.
  if (!modeValue || !formatValue || !GetConvertProfile(*formatValue) || !partValue || !toLibraryValue || !endedValue ||
      !startValue || !durationValue || !folder || folder->empty() || !jobsValue || !decodeValue)
    return false;
  journal.mode = *modeValue;
  journal.format = *formatValue;
  journal.part = *partValue;
  journal.clipStart = *startValue;
  journal.clipDuration = *durationValue;
  journal.outDir = *folder;
  journal.toLibrary = *toLibraryValue;
  journal.jobs = *jobsValue;
  journal.verifyDecode = *decodeValue;
  journal.ended = *endedValue;
  return true;
}

}  // namespace

// A file that the batch already counts as done is entered as ended. The journal's own ended flag
// is not set here and keeps its default.
BatchJournal JournalOfBatch(const ConvertBatch& batch, int mode) {
  BatchJournal journal;
  journal.mode = mode;
  journal.format = batch.format;
  journal.part = batch.part;
  journal.clipStart = batch.clipStart;
  journal.clipDuration = batch.clipDuration;
  journal.outDir = batch.outDir;
  journal.toLibrary = batch.toLibrary;
  journal.jobs = batch.jobs;
  journal.verifyDecode = batch.verifyDecode;
  for (const ConvertBatchFile& file : batch.files) journal.files.push_back({file.input, file.output, file.alreadyDone});
  return journal;
}

std::string JournalText(const BatchJournal& journal) {
  std::string text(kJournalHeader);
  text += "\n";
  const auto line = [&text](std::string_view key, const std::string& value) {
    text.append(key).append("=").append(value).append("\n");
  };
  line("mode", std::to_string(journal.mode));
  line("format", std::to_string(journal.format));
  line("part", journal.part ? "1" : "0");
  line("clipStart", Escaped(journal.clipStart));
  line("clipDuration", Escaped(journal.clipDuration));
  line("outDir", Escaped(journal.outDir));
  line("toLibrary", journal.toLibrary ? "1" : "0");
  line("jobs", std::to_string(journal.jobs));
  line("verifyDecode", journal.verifyDecode ? "1" : "0");
  line("ended", journal.ended ? "1" : "0");
  for (const JournalFile& file : journal.files)
    line("file", std::string(file.ended ? "1" : "0") + "\t" + Escaped(file.input) + "\t" + Escaped(file.output));
  // Written last, so a text cut off between two lines is noticed too: it lacks this count.
  line("files", std::to_string(journal.files.size()));
  return text;
}

std::optional<BatchJournal> ParseJournal(std::string_view text) {
  std::optional<std::vector<std::string_view>> lines = Lines(text);
  if (!lines || lines->empty() || lines->front() != kJournalHeader) return std::nullopt;
  lines->erase(lines->begin());
  JournalLines reader(std::move(*lines));
  BatchJournal journal;
  if (!ReadSettings(reader, journal)) return std::nullopt;
  // Ends at the first line that is not a "file" line, which must then be the count.
  while (const auto value = reader.Value("file")) {
    std::optional<JournalFile> file = FileOfLine(*value, journal.outDir);
    if (!file) return std::nullopt;
    journal.files.push_back(std::move(*file));
  }
  const auto count = reader.Value("files");
  // An unreadable count is an empty optional, which equals no number and so is refused like a
  // wrong one: three file lines followed by "files=2" give nothing. Lines after the count are
  // refused as well.
  if (!count || !reader.AtEnd() || WholeNumber(*count, 0, 1 << 30) != static_cast<int>(journal.files.size()))
    return std::nullopt;
  return journal;
}

// Goes by the record alone, without a look at the disk.
bool JournalOutputIsDone(const JournalFile& file) { return file.ended; }

// A file whose end was not recorded may still have been delivered just
// before the crash: its output counts when it holds what the batch asks,
// as --resume judges it.
bool JournalOutputIsDone(const JournalFile& file, tl::CMediaChecker& checker, const ConversionAsk& ask) {
  if (JournalOutputIsDone(file)) return true;
  std::error_code ec;
  // The existence test comes first, so the checker is not asked about an output that isn't there.
  // An error in that test counts as not existing, and the file is converted again.
  return std::filesystem::exists(file.output, ec) && OutputHoldsConversion(checker, file.input, file.output, ask);
}

// Counts by the record only, so the number can be higher than what ResumedBatch leaves to convert:
// an output delivered but not recorded is still missing here.
int MissingFileCount(const BatchJournal& journal) {
  int missing = 0;
  for (const JournalFile& file : journal.files) missing += JournalOutputIsDone(file) ? 0 : 1;
  return missing;
}

// Keeps every file in the journal's order, finished ones included, and marks those alreadyDone
// instead of dropping them. The journal's mode and ended flag have no place in the batch, so a
// caller that needs them must take them from the journal.
ConvertBatch ResumedBatch(const BatchJournal& journal) {
  ConvertBatch batch;
  batch.format = journal.format;
  batch.part = journal.part;
  batch.clipStart = journal.clipStart;
  batch.clipDuration = journal.clipDuration;
  batch.outDir = journal.outDir;
  batch.toLibrary = journal.toLibrary;
  batch.jobs = journal.jobs;
  batch.verifyDecode = journal.verifyDecode;
  tl::CMediaChecker checker;  // started only when an output needs a look
  // Made from the batch, so the settings above have to be filled in first.
  const ConversionAsk ask = AskOf(batch);
  for (const JournalFile& file : journal.files)
    batch.files.push_back({file.input, file.output, JournalOutputIsDone(file, checker, ask)});
  return batch;
}
