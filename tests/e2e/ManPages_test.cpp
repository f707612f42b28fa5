// The installed manual pages and bash completion. Every command and option
// that tesselink-cli's own usage texts name is in its page as man renders
// it; both pages render without a warning at 80 columns; the completion,
// loaded by bash-completion from where cmake --install puts it, completes
// commands, the format numbers the program lists and the files it converts.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/ProgramLookup.h"
#include "tests/support/InstalledPrefix.h"
#include "tests/support/MissingTool.h"
#include "tests/support/TestSupport.h"

namespace {

using tl::test::FileExists;
using tl::test::ReadFile;
using tl::test::RunProgram;
using tl::test::TempDir;
namespace fs = std::filesystem;

constexpr const char* kBashCompletion = "/usr/share/bash-completion/bash_completion";
const std::string kCli = std::string(TESSELINK_APPDIR) + "/tesselink-cli";

// Why these tests cannot run here, or "" when they can.
std::string MissingDocTools() {
  for (const char* tool : {"man", "groff", "bash", "gzip"}) {
    if (tl::LookUpProgram(tool, tl::LookupRule::PathOnly).empty())
      return std::string(tool) + " is not installed (./test installs it)";
  }
  if (!FileExists(kBashCompletion)) return "bash-completion is not installed (./test installs it)";
  if (!FileExists("/usr/share/mime/globs2")) return "shared-mime-info is not installed (./test installs it)";
  return {};
}

#define SKIP_WITHOUT_DOC_TOOLS()                                         \
  if (const std::string missing = MissingDocTools(); !missing.empty()) { \
    TL_MISSING_TOOL(missing);                                            \
  }

const TempDir& Prefix() { return tl::test::InstalledPrefix(); }

std::string InstalledPage(const std::string& name) { return Prefix().path() + "/share/man/man1/" + name + ".1.gz"; }

// The page as man shows it at 80 columns, whitespace runs made one blank
// so that a line break cannot hide a word.
std::string RenderedPage(const std::string& page) {
  const auto shown =
      RunProgram({"man", "-l", page}, "", {"MANWIDTH=80", "LC_ALL=C.UTF-8", "MANPAGER=cat", "PAGER=cat"});
  EXPECT_EQ(shown.exitCode, 0) << shown.output;
  std::string flat;
  for (char c : shown.output) {
    const bool blank = c == ' ' || c == '\n' || c == '\t';
    if (!blank || (!flat.empty() && flat.back() != ' ')) flat += blank ? ' ' : c;
  }
  return " " + flat + " ";
}

// The usage texts the program prints: the general one, convert's and the
// dvd one (shown, on standard error, when the subcommand is missing).
std::string UsageTexts() {
  std::string text;
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{kCli, "--help"}, {kCli, "convert", "--help"}, {kCli, "dvd"}}) {
    text += RunProgram(args).output + "\n";
  }
  return text;
}

// "--name" and the bare "--" that the usage texts name.
std::set<std::string> UsageOptions(const std::string& usage) {
  std::set<std::string> options;
  const std::regex option(R"((^|[\s\[])(--[a-z][a-z-]*|--)(?=[\s\]=]|$))");
  for (std::sregex_iterator it(usage.begin(), usage.end(), option), end; it != end; ++it) options.insert((*it)[2]);
  return options;
}

// "formats", "convert", "dvd probe", ...: the command lines of the general usage.
std::set<std::string> UsageCommands(const std::string& usage) {
  std::set<std::string> commands;
  const std::regex command(R"(^  (dvd [a-z]+|[a-z]+)\b)", std::regex::multiline);
  for (std::sregex_iterator it(usage.begin(), usage.end(), command), end; it != end; ++it) commands.insert((*it)[1]);
  return commands;
}

// The words that the rendered page lacks, each looked for as a whole word.
std::vector<std::string> MissingFromPage(const std::set<std::string>& words, const std::string& page) {
  std::vector<std::string> missing;
  for (const std::string& word : words) {
    bool found = false;
    for (size_t at = page.find(word); at != std::string::npos && !found; at = page.find(word, at + 1)) {
      const auto edge = [](char c) { return !std::isalnum(static_cast<unsigned char>(c)) && c != '-'; };
      found = edge(page[at - 1]) && edge(page[at + word.size()]);
    }
    if (!found) missing.push_back(word);
  }
  return missing;
}

TEST(ManPages, NameEveryCommandAndOptionOfTheUsage) {
  SKIP_WITHOUT_DOC_TOOLS();
  const std::string usage = UsageTexts();
  const std::set<std::string> options = UsageOptions(usage);
  const std::set<std::string> commands = UsageCommands(usage);
  // The texts themselves are read: a parse that finds nothing proves nothing.
  for (const char* known : {"--resume", "--jobs", "--verbose", "--", "--title", "--angle", "--size", "--test"})
    EXPECT_EQ(options.count(known), 1u) << known << " not read from the usage";
  for (const char* known : {"formats", "convert", "dvd formats", "dvd drives", "dvd probe", "dvd rip"})
    EXPECT_EQ(commands.count(known), 1u) << known << " not read from the usage";

  const std::string page = RenderedPage(InstalledPage("tesselink-cli"));
  EXPECT_EQ(MissingFromPage(options, page), std::vector<std::string>{});
  EXPECT_EQ(MissingFromPage(commands, page), std::vector<std::string>{});

  // A page that lost an option is caught.
  TempDir dir;
  std::string roff = ReadFile(std::string(TESSELINK_SOURCE_DIR) + "/packaging/man/tesselink-cli.1");
  const std::string resume = R"(\-\-resume)";
  for (size_t at; (at = roff.find(resume)) != std::string::npos;) roff.erase(at, resume.size());
  tl::test::WriteFile(dir / "cut.1", roff);
  EXPECT_EQ(MissingFromPage(options, RenderedPage(dir / "cut.1")), std::vector<std::string>{"--resume"});
}

TEST(ManPages, RenderWithoutWarningsAt80Columns) {
  SKIP_WITHOUT_DOC_TOOLS();
  for (const char* name : {"tesselink", "tesselink-cli"}) {
    ASSERT_TRUE(FileExists(InstalledPage(name))) << name;
    // Only man's standard error reaches the result.
    const auto checked = RunProgram({"sh", "-c", "man --warnings -l \"$1\" 2>&1 >/dev/null", "sh", InstalledPage(name)},
                                    "", {"MANWIDTH=80", "LC_ALL=C.UTF-8", "MANPAGER=cat", "PAGER=cat"});
    EXPECT_EQ(checked.exitCode, 0) << name;
    EXPECT_EQ(checked.output, "") << name;
  }
}

// What the installed completion offers for a command line whose last word
// is being completed, one candidate a line. bash-completion loads it from
// the prefix as it does on first use of the command; the tesselink-cli on
// PATH is the built one.
std::vector<std::string> Complete(const std::vector<std::string>& words, const std::string& cwd = "") {
  TempDir home;
  std::string line;
  for (const std::string& word : words) line += (line.empty() ? "" : " ") + word;
  const std::string script =
      "source " + std::string(kBashCompletion) +
      "\n"
      "__load_completion tesselink-cli || exit 90\n"
      "function=$(complete -p tesselink-cli | sed -n 's/.* -F \\([^ ]*\\) .*/\\1/p')\n"
      "[ -n \"$function\" ] || exit 91\n"
      "COMP_WORDS=(\"$@\"); COMP_CWORD=$(($# - 1)); COMP_LINE=$LINE; COMP_POINT=${#COMP_LINE}\n"
      "\"$function\" tesselink-cli \"${COMP_WORDS[COMP_CWORD]}\" \"${COMP_WORDS[COMP_CWORD - 1]}\"\n"
      "printf '%s\\n' \"${COMPREPLY[@]}\"\n";
  std::vector<std::string> argv{"bash", "-c", script, "bash"};
  argv.insert(argv.end(), words.begin(), words.end());
  const auto run =
      RunProgram(argv, cwd,
                 {"PATH=" + std::string(TESSELINK_APPDIR) + ":/usr/bin:/bin", "HOME=" + home.path(),
                  "XDG_DATA_HOME=" + home.path(), "XDG_DATA_DIRS=" + Prefix().path() + "/share", "LINE=" + line});
  EXPECT_EQ(run.exitCode, 0) << run.output;
  std::vector<std::string> candidates;
  std::istringstream in(run.output);
  for (std::string candidate; std::getline(in, candidate);)
    if (!candidate.empty()) candidates.push_back(candidate);
  return candidates;
}

// The format table as the program lists it: number -> name.
std::map<int, std::string> ListedFormats(const std::vector<std::string>& command) {
  std::vector<std::string> argv{kCli};
  argv.insert(argv.end(), command.begin(), command.end());
  std::map<int, std::string> formats;
  std::istringstream in(RunProgram(argv).output);
  for (std::string line; std::getline(in, line);) {
    const size_t tab = line.rfind('\t');
    if (tab != std::string::npos) formats[std::stoi(line)] = line.substr(tab + 1);
  }
  return formats;
}

std::vector<std::string> Leading(const std::vector<std::string>& candidates) {
  std::vector<std::string> numbers;
  for (const std::string& candidate : candidates) numbers.push_back(candidate.substr(0, candidate.find(' ')));
  return numbers;
}

TEST(BashCompletion, CompletesCommandsAndFormatNumbers) {
  SKIP_WITHOUT_DOC_TOOLS();
  EXPECT_EQ(Complete({"tesselink-cli", "con"}), std::vector<std::string>{"convert"});
  EXPECT_EQ(Complete({"tesselink-cli", "dvd", "p"}), std::vector<std::string>{"probe"});

  struct Case {
    std::vector<std::string> line;
    std::vector<std::string> formatsCommand;
    size_t count;
  };
  for (const Case& c :
       {Case{{"tesselink-cli", "convert", "--format"}, {"formats"}, 28},
        Case{{"tesselink-cli", "dvd", "rip", "/dev/sr0", "--out", "o", "--format"}, {"dvd", "formats"}, 29}}) {
    const std::map<int, std::string> formats = ListedFormats(c.formatsCommand);
    ASSERT_EQ(formats.size(), c.count);
    for (const std::string prefix : {"", "2"}) {
      std::vector<std::string> line = c.line;
      line.push_back(prefix);
      const std::vector<std::string> candidates = Complete(line);
      std::vector<std::string> expected;
      for (const auto& [number, name] : formats) {
        if (std::to_string(number).rfind(prefix, 0) == 0) expected.push_back(std::to_string(number));
      }
      // Shown in the table's order, each with its name.
      EXPECT_EQ(Leading(candidates), expected) << line.back();
      for (const std::string& candidate : candidates) {
        EXPECT_NE(candidate.find(formats.at(std::stoi(candidate))), std::string::npos) << candidate;
      }
    }
    std::vector<std::string> line = c.line;
    line.push_back("6");
    EXPECT_EQ(Complete(line), std::vector<std::string>{"6"}) << "the last one left goes in alone";
  }
}

TEST(BashCompletion, OffersTheFilesTheConverterTakesAndDvdSources) {
  SKIP_WITHOUT_DOC_TOOLS();
  TempDir dir;
  for (const char* name : {"a.avi", "b.txt", "c.MP4", "d.Mkv", "disc.ISO", "notes"})
    tl::test::WriteFile(dir / name, "x");
  fs::create_directory(dir / "clips");
  const auto sorted = [](std::vector<std::string> v) {
    std::sort(v.begin(), v.end());
    return v;
  };
  using Names = std::vector<std::string>;
  EXPECT_EQ(sorted(Complete({"tesselink-cli", "convert", "--format", "6", "--out", "o", ""}, dir.path())),
            (Names{"a.avi", "c.MP4", "clips", "d.Mkv"}));
  EXPECT_EQ(sorted(Complete({"tesselink-cli", "convert", "--", ""}, dir.path())),
            (Names{"a.avi", "c.MP4", "clips", "d.Mkv"}));
  EXPECT_EQ(sorted(Complete({"tesselink-cli", "convert", "--out", ""}, dir.path())), Names{"clips"});
  EXPECT_EQ(sorted(Complete({"tesselink-cli", "dvd", "probe", ""}, dir.path())), (Names{"clips", "disc.ISO"}));
  const Names options = Complete({"tesselink-cli", "convert", "--"}, dir.path());
  for (const char* option : {"--format", "--out", "--clip", "--library", "--jobs", "--resume", "--verbose", "--"})
    EXPECT_NE(std::find(options.begin(), options.end(), option), options.end()) << option;
}

// The extensions the completion offers are those of the video and audio
// types that the desktop entry says the program converts, as the shared
// MIME database maps them: none beyond them, at least one for each type.
TEST(BashCompletion, InputExtensionsMatchTheDesktopEntrysTypes) {
  SKIP_WITHOUT_DOC_TOOLS();
  const auto words = [](const std::string& text) {
    std::set<std::string> set;
    std::istringstream in(text);
    for (std::string word; in >> word;) set.insert(word);
    return set;
  };
  const std::string completion = std::string(TESSELINK_SOURCE_DIR) + "/packaging/completion/tesselink-cli";
  const std::set<std::string> extensions =
      words(RunProgram({"bash", "-c", "source \"$1\" && echo \"$_tesselink_cli_input_extensions\"", "bash", completion})
                .output);
  ASSERT_GT(extensions.size(), 10u);

  std::map<std::string, std::string> alias;
  std::istringstream aliases(ReadFile("/usr/share/mime/aliases"));
  for (std::string from, to; aliases >> from >> to;) alias[from] = to;
  const auto canonical = [&](const std::string& type) { return alias.count(type) ? alias.at(type) : type; };

  std::string types;
  for (const auto& entry : fs::directory_iterator(std::string(TESSELINK_SOURCE_DIR) + "/packaging")) {
    const std::string text = ReadFile(entry.path());
    if (entry.path().extension() != ".desktop" || text.find("\nExec=tesselink ") == std::string::npos) continue;
    const size_t at = text.find("\nMimeType=");
    ASSERT_NE(at, std::string::npos);
    types = text.substr(at + 10, text.find('\n', at + 1) - at - 10);
  }
  std::set<std::string> listed;
  std::istringstream typeList(types);
  for (std::string type; std::getline(typeList, type, ';');)
    if (!type.empty()) listed.insert(canonical(type));
  ASSERT_GT(listed.size(), 10u);

  // globs2: "weight:type:*.ext[:flags]".
  std::map<std::string, std::set<std::string>> typesOf, extensionsOf;
  std::istringstream globs(ReadFile("/usr/share/mime/globs2"));
  for (std::string line; std::getline(globs, line);) {
    std::vector<std::string> fields;
    std::istringstream parts(line);
    for (std::string field; std::getline(parts, field, ':');) fields.push_back(field);
    if (fields.size() < 3 || fields[0].empty() || fields[0][0] == '#' || fields[2].rfind("*.", 0) != 0) continue;
    std::string extension = fields[2].substr(2);
    std::transform(extension.begin(), extension.end(), extension.begin(), ::tolower);
    typesOf[extension].insert(canonical(fields[1]));
    extensionsOf[canonical(fields[1])].insert(extension);
  }
  for (const std::string& extension : extensions) {
    const std::set<std::string>& of = typesOf[extension];
    EXPECT_TRUE(std::any_of(of.begin(), of.end(), [&](const std::string& t) { return listed.count(t) != 0; }))
        << "." << extension << " is of no type the desktop entry lists";
  }
  for (const std::string& type : listed) {
    const std::set<std::string>& of = extensionsOf[type];
    if (of.empty()) continue;  // a type known by its content only
    EXPECT_TRUE(std::any_of(of.begin(), of.end(), [&](const std::string& e) { return extensions.count(e) != 0; }))
        << type << " has no extension in the completion";
  }
}

// The options the program took on later: --version, each command's --help,
// and a value after "=", completed as the value after a blank is.
TEST(BashCompletion, OffersHelpVersionAndValuesAfterAnEqualsSign) {
  SKIP_WITHOUT_DOC_TOOLS();
  using Names = std::vector<std::string>;
  EXPECT_EQ(Complete({"tesselink-cli", "--ver"}), Names{"--version"});
  EXPECT_EQ(Complete({"tesselink-cli", "dvd", "--he"}), Names{"--help"});
  EXPECT_EQ(Complete({"tesselink-cli", "dvd", "probe", "--he"}), Names{"--help"});
  EXPECT_EQ(Complete({"tesselink-cli", "dvd", "rip", "/dev/sr0", "--he"}), Names{"--help"});
  EXPECT_EQ(Complete({"tesselink-cli", "convert", "--format=2"}),
            Complete({"tesselink-cli", "convert", "--format", "2"}));
  EXPECT_EQ(Leading(Complete({"tesselink-cli", "convert", "--format=2"})).size(), 9u);
  EXPECT_EQ(Complete({"tesselink-cli", "convert", "--verify=d"}), Names{"decode"});
}

}  // namespace
