#pragma once
// Text rules the game's decisions rest on.

#include <string_view>

namespace data {

// True when the UTF-8 text is empty after trimming white space at both ends: an introduction entry
// of only blanks means the level has no intro card. Every Unicode white space counts as a blank
// (the ideographic space and the no-break space too: a card of those would open empty); a byte
// that is no valid UTF-8 counts as something to show.
bool isBlank(std::string_view text);

}  // namespace data
