#pragma once
// The texts of one language file. A key the file leaves out keeps the English text.

#include <string>
#include <vector>

namespace data {

struct LanguageDO {
    // Entry k belongs to level k + 1; an entry that is blank after trimming means no intro card.
    std::vector<std::string> introduction;
    std::string tutorial;
    std::string gameover;
    // The lobby's credits control, and the credits' lines: the makers, the heading of the libraries,
    // one line per library with its licence, in the order the credits show them, and the thanks.
    std::string credits;
    std::string creditsMakers;
    std::string creditsBuiltWith;
    std::vector<std::string> creditsLibraries;
    std::string creditsThanks;
    std::string play;
    std::string pause;
    // The game screen's corner: the level's number and the steps taken, each at its "{0}".
    std::string levelNumber = "Level {0}";
    std::string stepsTaken = "Steps: {0}";
    // The level list's header: the levels won at "{0}" of the levels at "{1}", the stars at "{2}".
    std::string levelsSummary = "{0} / {1} · {2} ★";
    // The names of the level list's chapters, first chapter first.
    std::vector<std::string> chapters;
    // The hint's answers where it has no step to show: no win is possible any more (it points at
    // undo), or the solver gave up.
    std::string hintNoWin;
    std::string hintNone;
    // The browser's words while its picture is lost (a phone took the GPU away): that it is being
    // restored, and where it does not come back, that a reload plays on, with the reload's control.
    std::string restoring;
    std::string pictureLost;
    std::string reload;
    // The level editor: its keep control, what it says once a level is kept ("{0}" its name), and
    // the name a kept level gets unless the player gives one ("{0}" a number).
    std::string editorKeep = "Keep";
    std::string editorKept;
    std::string editorDefaultName = "Level {0}";
    // The editor's proof of the level made: searching; solvable in "{0}" steps, with one or "{0}"
    // shortest ways and "{0}" of "{1}" first steps that lose; no way; the layout's first fault
    // ("{0}", in the checker's words); too large to prove.
    std::string proofSearching;
    std::string proofSolvable;
    std::string proofOneWay;
    std::string proofWays;
    std::string proofLost;
    std::string proofUnsolvable;
    std::string proofFault;
    std::string proofTooLarge;
    // The loss's control that starts the level again at once.
    std::string tryAgain;
    // The desktop's question before the game closes, with its two answers.
    std::string quitQuestion;
    std::string yes;
    std::string no;
};

}  // namespace data
