// cscript.exe: the script host of this platform. It runs exactly one kind of
// script, the library import that Tesselink writes ("iits.js"), and only in
// that exact form: the file's path is decoded from the string literal, never
// evaluated. Anything else is refused with a message and a non-zero exit.
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

#include "itunes/ITunesScript.h"
#include "tools/cscript/MusicLibrary.h"

namespace {

// Far above any script the import writes; keeps a stray big file out of memory.
constexpr std::streamsize kMaxScriptBytes = 64 * 1024;

bool ReadScript(const std::string& name, std::string* text) {
  std::ifstream in(name, std::ios::binary);
  if (!in) return false;
  text->resize(kMaxScriptBytes + 1);
  in.read(text->data(), kMaxScriptBytes + 1);
  text->resize(static_cast<size_t>(in.gcount()));
  return !in.bad() && text->size() <= static_cast<size_t>(kMaxScriptBytes);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "cscript.exe: usage: cscript.exe SCRIPT\n";
    return 2;
  }
  std::string script, file;
  if (!ReadScript(argv[1], &script)) {
    std::cerr << "cscript.exe: cannot read " << argv[1] << "\n";
    return 1;
  }
  if (!ParseITunesScript(script, &file)) {
    std::cerr << "cscript.exe: " << argv[1] << " is not a library import script; nothing was run\n";
    return 1;
  }
  std::string error;
  if (!AddFileToLibrary(file, LibraryFolder(), &error)) {
    std::cerr << "cscript.exe: AddFile failed: " << error << "\n";
    return 1;
  }
  return 0;
}
