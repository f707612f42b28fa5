#include "platform/CommandLine.h"

namespace tl {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// The program name is read without backslash escapes: quotes only group.
size_t ReadProgramName(const std::string& line, size_t pos, std::string& out) {
  bool quoted = false;
  while (pos < line.size() && (quoted || !IsBlank(line[pos]))) {
    if (line[pos] == '"')
      quoted = !quoted;
    else
      out += line[pos];
    ++pos;
  }
  return pos;
}

size_t ReadArgument(const std::string& line, size_t pos, std::string& out) {
  bool quoted = false;
  while (pos < line.size()) {
    const char c = line[pos];
    if (c == '\\') {
      size_t count = 0;
      while (pos < line.size() && line[pos] == '\\') ++count, ++pos;
      if (pos < line.size() && line[pos] == '"') {
        out.append(count / 2, '\\');
        if (count % 2 == 1) {
          out += '"';
          ++pos;
        }
        // An even count leaves the quote to be read as a quote below.
      } else {
        out.append(count, '\\');
      }
      continue;
    }
    if (c == '"') {
      if (quoted && pos + 1 < line.size() && line[pos + 1] == '"') {
        out += '"';  // "" inside a quoted part is one literal quote
        pos += 2;
        continue;
      }
      quoted = !quoted;
      ++pos;
      continue;
    }
    if (IsBlank(c) && !quoted) break;
    out += c;
    ++pos;
  }
  return pos;
}

}  // namespace

std::vector<std::string> SplitCommandLine(const std::string& commandLine) {
  std::vector<std::string> args;
  size_t pos = 0;
  while (pos < commandLine.size() && IsBlank(commandLine[pos])) ++pos;
  if (pos >= commandLine.size()) return args;
  std::string program;
  pos = ReadProgramName(commandLine, pos, program);
  args.push_back(program);
  for (;;) {
    while (pos < commandLine.size() && IsBlank(commandLine[pos])) ++pos;
    if (pos >= commandLine.size()) break;
    std::string arg;
    pos = ReadArgument(commandLine, pos, arg);
    args.push_back(std::move(arg));
  }
  return args;
}

std::string QuotePath(const std::string& path) {
  const bool plain = path.find('"') == std::string::npos && (path.empty() || path.back() != '\\');
  if (plain) return "\"" + path + "\"";
  // Escape so that SplitCommandLine gives back the same bytes: backslashes
  // before a quote (or before the closing quote) are doubled, quotes escaped.
  std::string out = "\"";
  size_t backslashes = 0;
  for (char c : path) {
    if (c == '\\') {
      ++backslashes;
      continue;
    }
    if (c == '"') {
      out.append(backslashes * 2 + 1, '\\');
      out += '"';
    } else {
      out.append(backslashes, '\\');
      out += c;
    }
    backslashes = 0;
  }
  out.append(backslashes * 2, '\\');
  out += '"';
  return out;
}

std::string StripQuotes(const std::string& text) {
  // A text that is exactly one argument (as QuotePath makes them) is read
  // back by the argument rules, so a name holding '"' survives.
  if (!text.empty() && text.front() == '"') {
    std::string arg;
    if (ReadArgument(text, 0, arg) == text.size()) return arg;
  }
  std::string out;
  out.reserve(text.size());
  for (char c : text)
    if (c != '"') out += c;
  return out;
}

}  // namespace tl
