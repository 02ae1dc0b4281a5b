#pragma once
// The texts of one language file.

#include <string>
#include <vector>

namespace data {

struct LanguageDO {
    // Entry k belongs to level k + 1; an entry that is blank after trimming means no intro card.
    std::vector<std::string> introduction;
    std::string tutorial;
    std::string gameover;
    std::string play;
    std::string pause;
};

}  // namespace data
