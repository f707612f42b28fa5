#pragma once
// Command lines are built as one text, exactly as the program defines them,
// then split into arguments by the Microsoft C runtime's rules. No shell is
// ever involved, so nothing in a name can change what a command does.
#include <string>
#include <vector>

namespace tl {

// Splits a command line the way the Microsoft C runtime fills argv:
// white space separates, double quotes group, 2n backslashes before a quote
// give n backslashes and a quote that toggles quoting, 2n+1 give n
// backslashes and a literal quote, other backslashes are literal, and a
// doubled quote inside a quoted part gives one literal quote.
std::vector<std::string> SplitCommandLine(const std::string& commandLine);

// Wraps a path so that SplitCommandLine returns it as one argument,
// unchanged. For a path without '"' and without a trailing backslash the
// result is exactly "\"" + path + "\"".
std::string QuotePath(const std::string& path);

// Takes a quoted path back (import, deletion): a text that is exactly one
// argument, as QuotePath makes them, gives that argument; any other text
// loses every double quote.
std::string StripQuotes(const std::string& text);

}  // namespace tl
