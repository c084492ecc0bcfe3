// Text from outside the program (typed answers, a journal's bytes, file names) as it may reach
// the terminal: never as a control sequence.
#pragma once

#include <cstddef>
#include <limits>
#include <string>
#include <string_view>

// Text as a terminal shows it when it echoes it: control characters as ^X, and beyond ASCII
// only whole printable UTF-8 characters ('?' for any other byte). Printable text, UTF-8
// included, is unchanged. Newlines and tabs are kept.
void appendVisible(std::string& to, std::string_view text);
std::string visible(std::string_view text);

// An argument as a usage error shows it: on one line, bytes outside printable ASCII written
// \xNN (a backslash \\), and cut after longest bytes, which "..." marks.
std::string escaped(std::string_view text, size_t longest = std::numeric_limits<size_t>::max());

// A file name, or the system's words about it, as a message shows them: on one line, printable
// text (UTF-8 included, and backslashes, as Windows paths hold them) as it is, and any other
// byte as \xNN.
std::string shown(std::string_view text);
