#pragma once
// A conversion batch as a value: the files in the order they are converted,
// each with the output name chosen for it, and the settings every file of
// the batch shares. The window and the command line make one at Start and
// hand it to the worker, which owns it from then on: nothing the window does
// later changes it, and files that join it later are named as they join.
#include <set>
#include <string>
#include <vector>

struct ConvertBatchFile {
  std::string input;   // full path, as given
  std::string output;  // full path of the file the conversion delivers
  // Converted by an earlier run (the command line's --resume): reported in
  // its place, not converted again.
  bool alreadyDone = false;
};

struct ConvertBatch {
  std::vector<ConvertBatchFile> files;
  int format = -1;  // profile index; -1: none chosen
  bool part = false;
  std::string clipStart = "0";
  std::string clipDuration = "30";
  std::string outDir;  // with a trailing separator
  bool toLibrary = false;
  int jobs = 1;  // files converted at once
  // Every output is decoded whole before it is delivered, and fails on any
  // decode error (the quick look reads its packets only).
  bool verifyDecode = false;
  // Sources and outputs are looked at; off only where the look's own cost is
  // measured (bench/).
  bool lookAtFiles = true;
};

// The names a batch has given and the files it reads: an output never takes
// the name of an input of the batch (it would replace that input before it
// was read), nor a name another file of the batch has.
class COutputNames {
 public:
  COutputNames(const std::string& folder, const std::string& ext) : m_folder(folder), m_ext(ext) {}
  // Every input must be known before the first name is given.
  void AddInput(const std::string& input);
  // folder + "th_" + base + ext, or, when that name is taken, the first free
  // folder + "th_" + base + " (N)" + ext, N >= 2; the name is then taken.
  std::string Claim(const std::string& base);
  // A name given by an earlier run, kept for its file.
  void Reserve(const std::string& output);

 private:
  bool Taken(const std::string& path) const;
  const std::string m_folder;
  const std::string m_ext;
  std::set<std::string> m_taken;   // by their lexically normal full paths
  std::set<std::string> m_inputs;  // the same, and as the file system resolves them
};

// files in the order they are converted; outDir with or without a trailing
// separator; format a profile index. Names every output.
ConvertBatch MakeConvertBatch(const std::vector<std::string>& files, const std::string& outDir, int format);

// The converter list's order: the list box sorts its entries.
std::vector<std::string> InListOrder(const std::vector<std::string>& files);

// The cores this process may run on.
int UsableCoreCount();
// How many files a batch converts at once unless told: one more than the
// cores, so that while one file's tool starts up, probes its input or waits
// on the disk, another keeps the core busy.
int DefaultConvertJobs();

// The output folder as the worker writes names into it (trailing separator).
std::string OutputFolderWithSeparator(const std::string& outDir);
