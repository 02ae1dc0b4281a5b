#pragma once
// Outside text made fit for one log line: what a file or a command line brings may hold line
// breaks, terminal controls, bytes that are not UTF-8 or thousands of characters.

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

// How many characters of an offending text a message quotes.
constexpr std::size_t MAX_QUOTED_CHARACTERS = 40;

// `line` with every control character (line breaks included) and every byte that is not part of
// valid UTF-8 written as an escape ("\n", "\x01", "\u0085", the bidirectional "\u202e"); everything
// else unchanged.
std::string escapeControls(std::string_view line);

// `text` in quotes for a message: escaped as above, with backslashes and the quote escaped too, and
// cut after MAX_QUOTED_CHARACTERS characters with "..." and the full length ("(5000 characters)").
std::string quoteText(std::string_view text, char quote = '\'');

}  // namespace engine
