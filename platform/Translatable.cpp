/*
 * Passes texts through one process-wide translator function, or through the English rules here
 * while none is set. Tr and TrN share that path, Tr with a count of -1 for "no number"; FormatArgs
 * fills in values separately.
 */
#include "platform/Translatable.h"

#include <atomic>

namespace tl {

namespace {

std::atomic<Translator> s_translator{nullptr};

void ReplaceAll(std::string& text, std::string_view what, std::string_view with) {
  // The search resumes behind the inserted text, so a replacement that holds the searched text
  // cannot loop forever.
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
    text.replace(at, what.size(), with);
}

// What a catalogue's English would say: the source, its plural marks
// resolved for count.
std::string English(const char* text, int count) {
  std::string english(text);
  if (count < 0) return english;
  ReplaceAll(english, "%n", std::to_string(count));
  ReplaceAll(english, "(s)", count == 1 ? "" : "s");
  return english;
}

std::string Translated(const char* context, const char* text, const char* disambiguation, int count) {
  // One load serves both the test and the call, so a concurrent SetTranslator cannot put a null
  // between them.
  const Translator translator = s_translator.load(std::memory_order_acquire);
  return translator ? translator(context, text, disambiguation, count) : English(text, count);
}

}  // namespace

void SetTranslator(Translator translator) { s_translator.store(translator, std::memory_order_release); }

std::string Tr(const char* context, const char* text) { return Translated(context, text, nullptr, -1); }

std::string TrN(const char* context, const char* text, const char* disambiguation, int count) {
  return Translated(context, text, disambiguation, count);
}

std::string FormatArgs(std::string_view pattern, const std::vector<std::string>& args) {
  std::string text;
  text.reserve(pattern.size());
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    const char next = i + 1 < pattern.size() ? pattern[i + 1] : '\0';
    // A character below '1' wraps to a huge index, which the range checks refuse. Only one digit
    // is read: "%12" is the first value followed by "2".
    const std::size_t index = static_cast<std::size_t>(next - '1');
    if (pattern[i] == '%' && next >= '1' && next <= '9' && index < args.size()) {
      text += args[index];
      ++i;
    } else {
      text += pattern[i];
    }
  }
  return text;
}

}  // namespace tl
