/*
 * Turns one path into a fixed-form script and back. Building puts the escaped path between the
 * head and tail constants, writing stores that text in the working folder, and parsing accepts
 * just those two constants around a strictly escaped body. Both directions share head and tail, so
 * changing either one also changes what the parser accepts.
 */
#include "itunes/ITunesScript.h"

#include <cstdio>

#include "platform/Paths.h"

const std::string kITunesScriptHead =
    "WScript.Interactive = true;\n"
    "var fso = new ActiveXObject(\"Scripting.FileSystemObject\");\n"
    "var iTunesApp = WScript.CreateObject(\"iTunes.Application\");\n"
    "var mainPlaylist = iTunesApp.LibraryPlaylist;\n"
    "var prog = mainPlaylist.AddFile(\"";
const std::string kITunesScriptTail = "\");";

std::string EscapeITunesPath(const std::string& path) {
  std::string out;
  out.reserve(path.size() + 8);
  for (char c : path) {
    if (c == '"') continue;
    if (c == '\\') out += '\\';
    out += c;
  }
  return out;
}

std::string BuildITunesScript(const std::string& path) {
  return kITunesScriptHead + EscapeITunesPath(path) + kITunesScriptTail;
}

bool WriteITunesScript(const std::string& path) {
  const std::string script = BuildITunesScript(path);
  const std::string file = tl::WorkDir() + tl::kSep + kITunesScriptName;
  // "e": close-on-exec, so that a tool another thread starts meanwhile does
  // not inherit the script.
  FILE* out = std::fopen(file.c_str(), "wbe");
  if (!out) return false;
  const bool written = std::fwrite(script.data(), 1, script.size(), out) == script.size();
  const bool flushed = std::fflush(out) == 0;
  // fclose stands first so that the stream is closed even after a failed write; a full disk may
  // show only at the flush or the close.
  return (std::fclose(out) == 0) && written && flushed;
}

bool ParseITunesScript(const std::string& script, std::string* path) {
  const size_t head = kITunesScriptHead.size(), tail = kITunesScriptTail.size();
  // Keeps head and tail from overlapping and the subtractions below from wrapping around.
  if (script.size() < head + tail) return false;
  if (script.compare(0, head, kITunesScriptHead) != 0) return false;
  if (script.compare(script.size() - tail, tail, kITunesScriptTail) != 0) return false;
  const std::string body = script.substr(head, script.size() - head - tail);
  std::string decoded;
  decoded.reserve(body.size());
  for (size_t i = 0; i < body.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(body[i]);
    // A raw quote would end the string early; a control character would
    // break the five-line form. Neither is ever written by the import.
    if (c == '"' || c < 0x20 || c == 0x7F) return false;
    // Backslashes count only in pairs: a\\b in the script decodes to a\b, while a\b is refused.
    if (c == '\\') {
      if (i + 1 >= body.size() || body[i + 1] != '\\') return false;
      ++i;
    }
    decoded += static_cast<char>(c);
  }
  if (decoded.empty()) return false;
  *path = std::move(decoded);
  return true;
}
