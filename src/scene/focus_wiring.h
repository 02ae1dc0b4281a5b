#pragma once
// The keys' and gamepads' way round the screens: which controls each screen offers the focus, in
// which order, and which cards take the select button for themselves.

namespace scene {

struct SceneParts;

// Adds the focus navigation to parts.main. Runs once every screen, card and panel is built.
void wireFocusNavigation(SceneParts& parts);

}  // namespace scene
