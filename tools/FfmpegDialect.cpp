#include "tools/FfmpegDialect.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <set>
#include <sstream>

#include "tools/DialectTable.h"

namespace tl {
namespace {

// What codec.dll does with each word of the old dialect. `old` is an option,
// an encoder name or an output extension; `now` the words of today.
enum class Act {
  FixedQuality,  // option dropped; `now` added when the video encoder is of the MPEG family
  KbitRate,      // renamed to `now`; a bare number below 1000 gets "k"
  CodecChoice,   // renamed to `now`; the encoder name is translated too
  Encoder,       // encoder name replaced by `now`
  AmrEncoder,    // `now` when the installed ffmpeg has it, else aac
  Drop,          // option and its value dropped
  DropWithX264,  // option and its value dropped when the video encoder is libx264
  X264Profile,   // `now` added for libx264 unless a profile is given
  H263Sizes,     // -s forced to a size the encoder can code; `now` when none is given
  VideoDefault,  // output extension: `now` added when no video encoder is named
  AudioOnly,     // output extension: `now` added unless already given
  Mp3Rates,      // output extension: -ar forced to a rate the muxer takes; `now` when none is given
  MobileAudio,   // output extension: `now` added when no audio encoder is named
  FileName,      // input and output names: `now` put before a name ffmpeg would misread
  EvenSize,      // video encoder: the filter `now` added when no frame size is given
  AudioLimits,   // audio encoder: the filter `now` added
  PlayerStereo,  // output extension: the filter `now` added unless the channels are given
                 // (for .mp4 only where a frame size is given)
  NoSound,       // the failure's last line when a sound-only target's input has no sound
};

// clang-format off
constexpr DialectRow<Act> kRows[] = {
  {"-sameq",    Act::FixedQuality, "-q:v 2",
   "fixed-quantiser mode (the bitrate was then ignored), quantiser 2 in practice for the MPEG-family "
   "encoders; the old libx264 wrapper ignored it; removed in FFmpeg 1.1"},
  {"-b",        Act::KbitRate, "-b:v",
   "the texts write kbit/s as bare numbers (360, 1200); taken as bit/s today libx264 stops and the rest "
   "starve. Below 10000 a bare number is read as kbit/s: no text means 1500 bit/s by -maxrate 1500, "
   "which would hold libx264 to 20 kbit/s"},
  {"-ab",       Act::KbitRate, "-b:a",
   "as -b: wmav2 stops on 64 bit/s and aac comes out near 20 kbit/s"},
  {"-bt",       Act::KbitRate, "-bt", "bitrate tolerance, bare kbit/s as -b"},
  {"-maxrate",  Act::KbitRate, "-maxrate", "bare kbit/s as -b"},
  {"-bufsize",  Act::KbitRate, "-bufsize", "bare kbit/s as -b"},
  {"-vcodec",   Act::CodecChoice, "-c:v", "old spelling; the encoder name may need translating"},
  {"-acodec",   Act::CodecChoice, "-c:a", "old spelling; the encoder name may need translating"},
  {"libfaac",   Act::Encoder, "aac", "the FAAC wrapper was removed in FFmpeg 3.2; the native encoder replaces it"},
  {"libamr_nb", Act::AmrEncoder, "libopencore_amrnb",
   "the AMR-NB wrapper was renamed; a build without it (Debian's) gets aac at the same 8 kHz, mono, 12.2k"},
  {"-rc_eq",    Act::Drop, "", "x264's own default equation, which libx264 ignores today anyway"},
  {"-qscale",   Act::DropWithX264, "",
   "the old libx264 wrapper ignored it; today it would force a constant quantiser"},
  {"libx264",   Act::X264Profile, "-profile:v baseline -pix_fmt yuv420p",
   "the old wrapper gave no B-frames and no 8x8 transform, in effect Baseline, which the devices need; "
   "only where the text names it the old way (-vcodec libx264). Baseline codes 8-bit 4:2:0 only, and "
   "libx264 keeps a 10-bit, 4:2:2 or 4:4:4 source's format and stops, so the picture is converted"},
  {"h263",      Act::H263Sizes, "176x144",
   "H.263 codes 128x96, 176x144, 352x288, 704x576 and 1408x1152 only; other sizes stop the encoder"},
  {".mov",      Act::VideoDefault, "-c:v mpeg4", "the default video encoder was MPEG-4; today it is libx264"},
  {".mp4",      Act::VideoDefault, "-c:v mpeg4", "the default video encoder was MPEG-4; today it is libx264"},
  {".m4a",      Act::AudioOnly, "-vn -c:a aac",
   "the iPod muxer took audio only; today video options make it add an H.264 track"},
  {".mp3",      Act::AudioOnly, "-vn", "audio only then; today a picture in the input becomes cover art"},
  {".wav",      Act::AudioOnly, "-vn", "audio only"},
  {".aac",      Act::AudioOnly, "-vn", "audio only"},
  {".ac3",      Act::AudioOnly, "-vn", "audio only"},
  {".swf",      Act::Mp3Rates, "44100",
   "the swf muxer takes MP3 at 44100, 22050 or 11025 Hz only; 48 kHz sound stops it"},
  {".3gp",      Act::MobileAudio, "-c:a aac",
   "the default audio encoder is AMR-NB, which Debian's build lacks"},
  {".3g2",      Act::MobileAudio, "-c:a aac",
   "the default audio encoder is AMR-NB, which Debian's build lacks"},
  {"<file>",    Act::FileName, "file:",
   "a name that begins with '-' would be read as an option, one with 'scheme:' as a protocol"},
  {"wmv1",      Act::EvenSize, "scale=trunc(iw/2)*2:trunc(ih/2)*2",
   "the encoder stops on an odd width or height (a 321x241 source); one edge line is dropped instead"},
  {"wmv2",      Act::EvenSize, "scale=trunc(iw/2)*2:trunc(ih/2)*2", "as wmv1"},
  {"libxvid",   Act::EvenSize, "scale=trunc(iw/2)*2:trunc(ih/2)*2", "as wmv1"},
  {"libx264",   Act::EvenSize, "scale=trunc(iw/2)*2:trunc(ih/2)*2", "as wmv1 (4:2:0 needs even sizes)"},
  {"wmav2",     Act::AudioLimits,
   "aformat=channel_layouts=mono|stereo:sample_rates=48000|44100|32000|24000|22050|16000|11025|8000",
   "the encoder takes one or two channels at 48 kHz or less and stops on more (\"too many channels: got 6\" "
   "for a film's 5.1 sound, a 96 kHz recording); unlike the MP3, MP2 and AC3 encoders it does not "
   "say so in advance, so ffmpeg does not downmix or resample by itself. Mono and stereo stay as they are"},
  {"wmav1",     Act::AudioLimits,
   "aformat=channel_layouts=mono|stereo:sample_rates=48000|44100|32000|24000|22050|16000|11025|8000",
   "as wmav2"},
  {".mp4",      Act::PlayerStereo, "aformat=channel_layouts=mono|stereo",
   "an MP4 with a fixed frame size is a portable player's format (iPod, iPhone, PSP, Zune), and those "
   "players decode mono or stereo AAC only; the container itself would take 5.1 or 7.1 sound"},
  {".m4a",      Act::PlayerStereo, "aformat=channel_layouts=mono|stereo",
   "M4A was the iPod's audio format; the iPod plays mono or stereo AAC only"},
  {"<no sound>", Act::NoSound, "the input has no sound track",
   "a sound-only target cannot be made from a picture alone; ffmpeg's own last words (\"Output file #0 does "
   "not contain any stream\") do not tell the user why"},
};
// clang-format on

constexpr DialectTable<Act> kDialect(kRows);
static_assert(kDialect.EveryRowHasAReason());

const DialectRow<Act>* FindRow(const std::string& old) { return kDialect.Find(old); }
const DialectRow<Act>* FindRow(Act act) { return kDialect.Find(act); }

std::vector<std::string> Words(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> words;
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

// Options that stand alone; every other option takes one value.
const std::set<std::string>& FlagOptions() {
  static const std::set<std::string> flags = {"y",
                                              "n",
                                              "an",
                                              "vn",
                                              "sn",
                                              "dn",
                                              "sameq",
                                              "same_quant",
                                              "deinterlace",
                                              "intra",
                                              "hide_banner",
                                              "stdin",
                                              "stats",
                                              "shortest",
                                              "copyts",
                                              "start_at_zero",
                                              "benchmark",
                                              "benchmark_all",
                                              "re",
                                              "accurate_seek",
                                              "bitexact",
                                              "copyinkf",
                                              "copypriorss",
                                              "autorotate",
                                              "autoscale",
                                              "find_stream_info",
                                              "dump",
                                              "hex",
                                              "debug_ts",
                                              "psnr",
                                              "vstats",
                                              "qphist",
                                              "ignore_unknown",
                                              "copy_unknown",
                                              "recast_media",
                                              "fix_sub_duration",
                                              "force_fps",
                                              "report",
                                              "auto_conversion_filters"};
  return flags;
}

bool IsOptionWord(const std::string& word) { return word.size() > 1 && word[0] == '-'; }

// "b" for "-b:v": the option without its dash and stream specifier.
std::string OptionName(const std::string& option) {
  const std::string name = option.substr(1);
  return name.substr(0, name.find(':'));
}

// One word or option of the command: option with or without its value, or a
// bare word (option empty).
struct Item {
  std::string option;
  std::string value;
  bool hasValue = false;
};

std::vector<Item> Parse(const std::vector<std::string>& words) {
  std::vector<Item> items;
  for (size_t i = 0; i < words.size(); ++i) {
    Item item;
    if (!IsOptionWord(words[i])) {
      item.value = words[i];
    } else {
      item.option = words[i];
      if (FfmpegOptionTakesValue(words[i]) && i + 1 < words.size()) {
        item.value = words[++i];
        item.hasValue = true;
      }
    }
    items.push_back(item);
  }
  return items;
}

std::string Lower(std::string text) {
  for (char& c : text)
    if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
  return text;
}

// ".mp4" for "/out/th_a.MP4"; empty when the name has no extension.
std::string Extension(const std::string& path) {
  const size_t dot = path.rfind('.');
  const size_t slash = path.rfind('/');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return {};
  return Lower(path.substr(dot));
}

bool IsBareNumber(const std::string& value) {
  if (value.empty() || value.find_first_not_of("0123456789.") != std::string::npos) return false;
  if (std::count(value.begin(), value.end(), '.') > 1 || value.front() == '.' || value.back() == '.') return false;
  return true;
}

// Bitrates meant as kbit/s: no bitrate option is given a bare number of
// bit/s below 10 kbit/s by the program, every one of its texts means kbit/s.
std::string KbitValue(const std::string& value) {
  if (IsBareNumber(value) && std::strtod(value.c_str(), nullptr) < 10000) return value + "k";
  return value;
}

bool ParseSize(const std::string& size, int* w, int* h) {
  const size_t x = size.find('x');
  if (x == std::string::npos || x == 0 || x + 1 >= size.size()) return false;
  const std::string a = size.substr(0, x), b = size.substr(x + 1);
  if (a.find_first_not_of("0123456789") != std::string::npos ||
      b.find_first_not_of("0123456789") != std::string::npos || a.size() > 6 || b.size() > 6)
    return false;
  *w = std::atoi(a.c_str());
  *h = std::atoi(b.c_str());
  return true;
}

// The largest size H.263 can code that fits into the asked one.
std::string H263Size(const std::string& asked) {
  static const int kSizes[][2] = {{1408, 1152}, {704, 576}, {352, 288}, {176, 144}, {128, 96}};
  static const std::set<std::string> kNames = {"sqcif", "qcif", "cif", "4cif", "16cif"};
  if (kNames.count(asked)) return asked;
  int w = 0, h = 0;
  if (!ParseSize(asked, &w, &h)) return asked;
  for (const auto& s : kSizes)
    if (s[0] <= w && s[1] <= h) return std::to_string(s[0]) + "x" + std::to_string(s[1]);
  return "128x96";
}

// The highest rate the swf muxer takes that does not exceed the asked one.
std::string Mp3MuxRate(const std::string& asked) {
  if (asked.empty() || asked.find_first_not_of("0123456789") != std::string::npos || asked.size() > 9) return asked;
  const long rate = std::atol(asked.c_str());
  for (long valid : {44100L, 22050L, 11025L})
    if (valid <= rate) return std::to_string(valid);
  return "11025";
}

bool IsMpegFamily(const std::string& encoder) {
  static const std::set<std::string> family = {"mpeg4", "msmpeg4v2",  "msmpeg4",    "msmpeg4v3", "wmv1",
                                               "wmv2",  "mpeg1video", "mpeg2video", "h263",      "h263p",
                                               "flv",   "flv1",       "libxvid"};
  return family.count(encoder) > 0;
}

// The audio encoder ffmpeg picks by itself for an extension, where a rule
// depends on it.
std::string DefaultAudioEncoder(const std::string& ext) {
  if (ext == ".wmv" || ext == ".asf") return "wmav2";
  return {};
}

// The video encoder ffmpeg picks by itself for an extension, as translated
// (".mov" and ".mp4" get MPEG-4 added, as they did then).
std::string DefaultVideoEncoder(const std::string& ext) {
  if (ext == ".mov" || ext == ".mp4" || ext == ".avi") return "mpeg4";
  if (ext == ".3gp" || ext == ".3g2") return "h263";
  if (ext == ".flv" || ext == ".swf") return "flv";
  if (ext == ".mpg" || ext == ".mpeg") return "mpeg1video";
  if (ext == ".wmv" || ext == ".asf") return "msmpeg4";
  return {};
}

// Options with the same meaning, so that an addition never doubles one the
// text already has.
bool SameMeaning(const std::string& a, const std::string& b) {
  static const std::vector<std::set<std::string>> groups = {
      {"-c:v", "-vcodec", "-codec:v", "-c", "-codec"},
      {"-c:a", "-acodec", "-codec:a", "-c", "-codec"},
      {"-q:v", "-qscale", "-qscale:v", "-q"},
      {"-profile:v", "-profile", "-vprofile"},
      {"-vf", "-filter:v"},
      {"-af", "-filter:a"},
      {"-ac", "-ac:a"},
      {"-s", "-s:v"},
      {"-pix_fmt", "-pix_fmt:v"},
  };
  if (a == b) return true;
  for (const auto& group : groups)
    if (group.count(a) && group.count(b)) return true;
  return false;
}

class Translation {
 public:
  Translation(const std::vector<std::string>& args, const EncoderQuery& hasEncoder)
      : m_hasEncoder(hasEncoder), m_output(args.back()), m_ext(Extension(args.back())) {
    m_items = Parse(std::vector<std::string>(args.begin(), args.end() - 1));
    ReadOutputSettings();
  }

  std::vector<std::string> Run() {
    for (const Item& item : m_items) Rewrite(item);
    AddMissing();
    m_out.push_back(FfmpegFileName(m_output));
    return m_out;
  }

 private:
  // Encoders and switches of the output: the options after the last input.
  void ReadOutputSettings() {
    size_t first = 0;
    for (size_t i = 0; i < m_items.size(); ++i)
      if (m_items[i].option == "-i") first = i + 1;
    m_outputItems.assign(m_items.begin() + long(first), m_items.end());
    for (const Item& item : m_outputItems) {
      if (SameMeaning(item.option, "-c:v")) {
        m_video = EncoderNow(item.value);
        m_videoNamedOldWay = item.option == "-vcodec";
      }
      if (SameMeaning(item.option, "-c:a")) m_audio = EncoderNow(item.value);
      if (item.option == "-vn") m_videoOff = true;
      if (item.option == "-an") m_audioOff = true;
    }
    const DialectRow<Act>* extRow = FindRow(m_ext);
    if (extRow && extRow->act == Act::AudioOnly) m_videoOff = true;
    m_effectiveVideo = m_video.empty() ? DefaultVideoEncoder(m_ext) : m_video;
    m_effectiveAudio = m_audio.empty() ? DefaultAudioEncoder(m_ext) : m_audio;
    ChooseFilters();
  }

  // The filters that fit the source to what the target takes. Each one
  // leaves a source that already fits unchanged. A filter graph of the
  // text's own (-filter_complex) is left alone: ours cannot join it.
  void ChooseFilters() {
    for (const Item& item : m_items)
      if (item.option == "-filter_complex" || item.option == "-lavfi") return;
    if (!m_videoOff && !OutputSets("-s"))
      if (const DialectRow<Act>* row = kDialect.Find(m_effectiveVideo, Act::EvenSize)) m_videoFilter = row->now;
    if (m_audioOff) return;
    std::vector<std::string> audio;
    if (const DialectRow<Act>* row = kDialect.Find(m_effectiveAudio, Act::AudioLimits)) audio.push_back(row->now);
    const DialectRow<Act>* player = kDialect.Find(m_ext, Act::PlayerStereo);
    const bool playerFormat = m_ext != ".mp4" || OutputSets("-s");
    if (player && playerFormat && !OutputSets("-ac") && audio.empty()) audio.push_back(player->now);
    for (const std::string& filter : audio) m_audioFilter += (m_audioFilter.empty() ? "" : ",") + filter;
  }

  bool OutputSets(const std::string& option) const {
    for (const Item& item : m_outputItems)
      if (SameMeaning(item.option, option)) return true;
    return false;
  }

  std::string EncoderNow(const std::string& name) {
    const DialectRow<Act>* row = FindRow(name);
    if (!row) return name;
    if (row->act == Act::Encoder) return row->now;
    if (row->act == Act::AmrEncoder) {
      if (!m_amrAsked) {
        m_amrAvailable = m_hasEncoder && m_hasEncoder(row->now);
        m_amrAsked = true;
      }
      return m_amrAvailable ? row->now : "aac";
    }
    return name;
  }

  void Push(const std::string& option, const Item& item) {
    m_out.push_back(option);
    if (item.hasValue) m_out.push_back(item.value);
  }

  void Rewrite(const Item& item) {
    if (item.option.empty()) {
      m_out.push_back(item.value);
      return;
    }
    if (item.option == "-i") {
      m_out.push_back("-i");
      if (item.hasValue) m_out.push_back(FfmpegFileName(item.value));
      return;
    }
    if (const DialectRow<Act>* row = FindRow(item.option)) {
      switch (row->act) {
        case Act::FixedQuality:
          m_sameq = true;
          return;
        case Act::KbitRate:
          Push(row->now, Item{"", KbitValue(item.value), item.hasValue});
          return;
        case Act::CodecChoice:
          Push(row->now, Item{"", EncoderNow(item.value), item.hasValue});
          return;
        case Act::Drop:
          return;
        case Act::DropWithX264:
          if (m_effectiveVideo != "libx264") Push(item.option, item);
          return;
        default:
          break;
      }
    }
    if (SameMeaning(item.option, "-vf") && !m_videoFilter.empty()) {
      Push(item.option, Item{"", JoinFilters(item.value, m_videoFilter, &m_videoFilterUsed), item.hasValue});
    } else if (SameMeaning(item.option, "-af") && !m_audioFilter.empty()) {
      Push(item.option, Item{"", JoinFilters(item.value, m_audioFilter, &m_audioFilterUsed), item.hasValue});
    } else if (item.option == "-s" && m_effectiveVideo == "h263" && !m_videoOff) {
      Push("-s", Item{"", H263Size(item.value), item.hasValue});
    } else if (item.option == "-ar" && LimitsMp3Rate()) {
      Push("-ar", Item{"", Mp3MuxRate(item.value), item.hasValue});
    } else {
      Push(item.option, item);
    }
  }

  // The text's own filters run first; ours fit their result to the encoder.
  static std::string JoinFilters(const std::string& theirs, const std::string& ours, bool* used) {
    *used = true;
    return theirs.empty() ? ours : theirs + "," + ours;
  }

  bool LimitsMp3Rate() const {
    const DialectRow<Act>* row = FindRow(m_ext);
    return row && row->act == Act::Mp3Rates && (m_audio.empty() || m_audio == "libmp3lame" || m_audio == "mp3");
  }

  // Adds the option words of `now` (pairs of option and value, or lone
  // switches) that the text does not set already.
  void AddUnlessSet(const std::string& now) {
    const std::vector<std::string> words = Words(now);
    for (size_t i = 0; i < words.size(); ++i) {
      const bool withValue = FfmpegOptionTakesValue(words[i]) && i + 1 < words.size();
      if (!OutputSets(words[i]) && !AlreadyAdded(words[i])) {
        m_out.push_back(words[i]);
        if (withValue) m_out.push_back(words[i + 1]);
        m_added.push_back(words[i]);
      }
      if (withValue) ++i;
    }
  }

  bool AlreadyAdded(const std::string& option) const {
    for (const std::string& added : m_added)
      if (SameMeaning(added, option)) return true;
    return false;
  }

  void AddMissing() {
    if (m_sameq && !m_videoOff && IsMpegFamily(m_effectiveVideo)) AddUnlessSet(FindRow(Act::FixedQuality)->now);
    if (const DialectRow<Act>* row = FindRow(m_ext)) {
      if (row->act == Act::VideoDefault && !m_videoOff) AddUnlessSet(row->now);
      if (row->act == Act::AudioOnly) AddUnlessSet(row->now);
      if (row->act == Act::MobileAudio) AddUnlessSet(row->now);
      if (row->act == Act::Mp3Rates && LimitsMp3Rate()) AddUnlessSet(std::string("-ar ") + row->now);
    }
    if (m_effectiveVideo == "h263" && !m_videoOff) AddUnlessSet(std::string("-s ") + FindRow("h263")->now);
    if (m_effectiveVideo == "libx264" && m_videoNamedOldWay && !m_videoOff)
      AddUnlessSet(kDialect.Find("libx264", Act::X264Profile)->now);
    if (!m_videoFilter.empty() && !m_videoFilterUsed) m_out.insert(m_out.end(), {"-vf", m_videoFilter});
    if (!m_audioFilter.empty() && !m_audioFilterUsed) m_out.insert(m_out.end(), {"-af", m_audioFilter});
  }

  EncoderQuery m_hasEncoder;
  std::string m_output, m_ext;
  std::vector<Item> m_items, m_outputItems;
  std::string m_video, m_audio, m_effectiveVideo, m_effectiveAudio;
  std::string m_videoFilter, m_audioFilter;
  bool m_videoOff = false, m_audioOff = false, m_sameq = false, m_videoNamedOldWay = false;
  bool m_videoFilterUsed = false, m_audioFilterUsed = false;
  bool m_amrAsked = false, m_amrAvailable = false;
  std::vector<std::string> m_out, m_added;
};

// The text's output holds sound only: an audio extension, or -vn after the
// last input.
bool SoundOnlyTarget(const std::vector<Item>& items, const std::string& ext) {
  const DialectRow<Act>* row = FindRow(ext);
  if (row && row->act == Act::AudioOnly) return true;
  bool videoOff = false;
  for (const Item& item : items) {
    if (item.option == "-i") videoOff = false;
    if (item.option == "-vn") videoOff = true;
  }
  return videoOff;
}

bool HasInput(const std::vector<std::string>& args) {
  for (const Item& item : Parse(std::vector<std::string>(args.begin(), args.end() - 1)))
    if (item.option == "-i") return true;
  return false;
}

}  // namespace

bool FfmpegOptionTakesValue(const std::string& option) {
  if (!IsOptionWord(option)) return false;
  const std::string name = OptionName(option);
  if (FlagOptions().count(name)) return false;
  // Switches can be negated: -nostdin, -noaccurate_seek.
  if (name.rfind("no", 0) == 0 && FlagOptions().count(name.substr(2))) return false;
  return true;
}

std::string FfmpegFileName(const std::string& name) {
  static const char* kSchemeChars = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789+-.";
  const size_t scheme = std::strspn(name.c_str(), kSchemeChars);
  const bool misread = (!name.empty() && name[0] == '-') || (scheme < name.size() && name[scheme] == ':') ||
                       name.rfind("subfile,", 0) == 0;
  return misread ? FindRow(Act::FileName)->now + name : name;
}

std::string ExplainFfmpegFailure(const std::vector<std::string>& args, const SoundQuery& hasSound) {
  if (args.empty() || !HasInput(args)) return {};
  const std::vector<Item> items = Parse(std::vector<std::string>(args.begin(), args.end() - 1));
  const std::string ext = Extension(args.back());
  if (!SoundOnlyTarget(items, ext) || !hasSound) return {};
  for (const Item& item : items) {
    if (item.option != "-i" || !item.hasValue) continue;
    const std::optional<bool> sound = hasSound(FfmpegFileName(item.value));
    if (!sound.has_value() || *sound) return {};
  }
  const DialectRow<Act>* audioOnly = FindRow(ext);
  const std::string target = audioOnly && audioOnly->act == Act::AudioOnly
                                 ? "a " + ext + " file holds sound only"
                                 : "the output is set to hold sound only (-vn)";
  return std::string(FindRow(Act::NoSound)->now) + ", and " + target;
}

std::vector<std::string> TranslateFfmpegArgs(const std::vector<std::string>& args, const EncoderQuery& hasEncoder) {
  if (args.empty() || !HasInput(args)) return args;
  return Translation(args, hasEncoder).Run();
}

}  // namespace tl
