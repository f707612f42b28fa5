/*
 * Turns the dialog's selections into a rip request and derives the file names that go with it.
 * BuildDvdRipCommandAt first claims a stamp in the output folder, then has ComposeDvdRipCommand
 * write the command, because the temporary named in that command is built from the claimed stamp.
 * The output-name functions compute their result from the values passed in at each call, so asking
 * again after RenameDvdRipRequest gives the new names.
 */
#include "dvd/DvdRipCommand.h"

#include <ctime>
#include <utility>

#include "dvd/DvdFormatProfiles.h"
#include "dvd/DvdStampClaim.h"
#include "dvd/DvdToolText.h"
#include "platform/CommandLine.h"
#include "platform/OutputLedger.h"

namespace {

// " -name value " unless the choice is the list's special entry.
std::string Fragment(const std::string& choice, const char* special, const std::string& name) {
  // The special entry adds no option, leaving the choice to MEncoder. Other entries are wrapped in
  // spaces so that fragments can be joined without separators.
  if (choice == special) return {};
  return " " + name + " " + DvdCommandWord(choice) + " ";
}

// Scales the rip itself, so it also applies before a post-conversion.
std::string SizeFragment(const std::string& size) {
  if (size == "(Default)") return {};
  return " -vf scale=" + DvdCommandWord(size) + " -sws 6 ";
}

std::string SelectedText(tl::IListControl* list) { return list ? list->GetText(list->GetCurSel()) : std::string(); }

}  // namespace

// A shorter stamp (a clock that could not be read) is taken whole rather than
// cut before its start.
std::string TimeOfDayOf(const std::string& stamp) {
  constexpr std::size_t kTimeOfDay = 6;
  return stamp.size() <= kTimeOfDay ? stamp : stamp.substr(stamp.size() - kTimeOfDay);
}

DvdRipChoices ReadDvdRipChoices(const CDvdRipControls& controls, const std::string& folderText) {
  DvdRipChoices choices;
  choices.folder = folderText;
  choices.format = controls.pFormatList ? controls.pFormatList->GetCurSel() : -1;
  choices.drive = SelectedText(controls.pDriveList);
  choices.title = SelectedText(controls.pTitleList);
  choices.chapter = SelectedText(controls.pChapterList);
  choices.audio = SelectedText(controls.pAudioList);
  choices.subtitle = SelectedText(controls.pSubtitleList);
  choices.angle = SelectedText(controls.pAngleList);
  choices.size = SelectedText(controls.pSizeList);
  choices.toITunes = controls.pToITunesCheck ? controls.pToITunesCheck->GetCheck() : 0;
  return choices;
}

std::string ComposeDvdRipCommand(const DvdRipChoices& choices, bool partMode, bool test, const std::string& stamp,
                                 const std::string& ripPath) {
  const DvdFormatProfile* profile = GetDvdFormatProfile(choices.format);
  // An empty command marks an unknown format position; StartDvdJob refuses a request that carries
  // one.
  if (!profile) return {};
  const std::string title = partMode ? DvdCommandWord(choices.title) : std::string();
  const std::string chapter = partMode ? Fragment(choices.chapter, "All", "-chapter") : std::string();
  // The chapter fragment is empty or ends in a space, so "-o" stays a separate word either way. A
  // test run adds -endpos 60, which ends the encode after 60 seconds of video.
  return "excodec.dll dvd://" + title + " -dvd-device " + DvdCommandWord(choices.drive) + " " + chapter + "-o " +
         tl::QuotePath(ripPath.empty() ? choices.folder + stamp + ".avi" : ripPath) + (test ? " -endpos 60 " : "") +
         Fragment(choices.audio, "(Default)", "-alang") + Fragment(choices.subtitle, "(None)", "-slang") +
         Fragment(choices.angle, "All", "-dvdangle") + " -oac mp3lame -ovc lavc -lavcopts vcodec=" + profile->ripCodec +
         SizeFragment(choices.size);
}

// Leaves ripPart alone, since the tool has been told to write there and delivery moves the file
// from that path. With stamp "140509-2" the base name becomes "RIP140509-2". Assigning the claim
// drops this request's share in the previous one.
void RenameDvdRipRequest(DvdRipRequest& request, const std::string& stamp,
                         std::shared_ptr<const tl::CHeldClaim> claim) {
  request.stamp = stamp;
  request.baseName = "RIP" + stamp;
  request.ripFile = tl::QuotePath(request.outDir + stamp + ".avi");
  request.claim = std::move(claim);
}

DvdRipRequest BuildDvdRipCommandAt(const DvdRipChoices& choices, bool partMode, bool test,
                                   const std::string& timeOfDay) {
  DvdRipRequest request;
  if (!GetDvdFormatProfile(choices.format)) return request;
  request.outDir = DvdFolderInWorkDir(choices.folder);
  request.format = choices.format;
  DvdStampClaim claim = ClaimDvdStamp(request.outDir, timeOfDay, choices.format);
  // A failed claim does not stop the build: the request still gets its command, and the job's
  // PrepareJob later finds no claim and fails with this error.
  request.claimError = claim.error;
  RenameDvdRipRequest(request, claim.stamp, std::move(claim.claim));
  // The rip takes its name only once MEncoder has ended cleanly.
  request.ripPart = tl::PartFilePath(request.outDir + request.stamp + ".avi");
  DvdRipChoices resolved = choices;
  resolved.folder = request.outDir;
  request.command = ComposeDvdRipCommand(resolved, partMode, test, request.stamp, request.ripPart);
  // Direct formats leave here with the defaults, DirectRip and no library import, even when the
  // import box was ticked.
  if (IsDirectDvdFormat(choices.format)) return request;
  request.toITunes = choices.toITunes != 0;
  request.kind = DvdJobKind::RipAndConvert;
  return request;
}

DvdRipRequest BuildDvdRipCommand(const DvdRipChoices& choices, bool partMode, bool test) {
  return BuildDvdRipCommandAt(choices, partMode, test, TimeOfDayOf(MakeTimeStamp()));
}

std::string MakeTimeStamp() {
  tzset();
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[16] = {};
  std::strftime(text, sizeof text, "%m%d%y%H%M%S", &local);
  return text;
}

std::string BuildDvdPostConvertArgs(int position, const std::string& inputPath, const std::string& baseName,
                                    const std::string& outDir, const std::string& outputPath) {
  const DvdFormatProfile* profile = GetDvdFormatProfile(position);
  // A profile without ffmpegOptions is a direct format. The options text follows the input path
  // and precedes the output path with nothing added, so it must bring its own spaces at both ends.
  if (!profile || !profile->ffmpegOptions) return {};
  return " -i " + inputPath + profile->ffmpegOptions +
         tl::QuotePath(outputPath.empty() ? outDir + baseName + profile->extension : outputPath);
}

std::string DvdPostConvertOutput(int position, const std::string& baseName, const std::string& outDir) {
  const DvdFormatProfile* profile = GetDvdFormatProfile(position);
  if (!profile || !profile->ffmpegOptions) return {};
  return outDir + baseName + profile->extension;
}

std::string DvdITunesPath(const std::string& outDir, const std::string& baseName, int position) {
  // The extension is chosen by position, not read from the profile: 7 gives "RIP140509.mp4", 10
  // gives "RIP140509.mp3". It has to agree with the profile's extension, or the import is handed a
  // path other than the delivered file's.
  return outDir + baseName + (position >= 6 && position <= 9 ? ".mp4" : ".mp3");
}

std::string DvdRipOutput(const DvdRipRequest& request) {
  if (request.kind == DvdJobKind::DirectRip) return request.outDir + request.stamp + ".avi";
  return DvdPostConvertOutput(request.format, request.baseName, request.outDir);
}
