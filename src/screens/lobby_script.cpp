/*
 * Turns the lobby's two presses into requests to other parts: play only sends messages, while the
 * store press fills the application's id into the link template and hands the result to the link
 * opener.
 */
#include "screens/lobby_script.h"

#include "audio/audio_messages.h"
#include "engine/engine.h"
#include "screens/panel_transition.h"
#include "screens/screens_messages.h"

namespace screens {

namespace {

constexpr std::string_view APP_ID_PLACEHOLDER = "{0}";

// Copies `text` piece by piece, putting `value` where each placeholder stood. The search goes on
// behind the placeholder in `text`, so a placeholder inside `value` is not replaced again.
// `placeholder` must not be empty, or `from` would never move on.
std::string replaceAll(std::string_view text, std::string_view placeholder, std::string_view value) {
    std::string result;
    std::size_t from = 0;
    for (std::size_t at = text.find(placeholder); at != std::string_view::npos; at = text.find(placeholder, from)) {
        result.append(text.substr(from, at - from));
        result.append(value);
        from = at + placeholder.size();
    }
    result.append(text.substr(from));
    return result;
}

}  // namespace

void LobbyScript::start() {
    if (auto* main = scene().mainObject()) {
        if (auto* transition = main->getComponent<PanelTransition>()) {
            panelTransition = engine::handleOf(*transition);
        }
    }
}

// No guard against a second press: the lobby-to-level fade simply starts over.
void LobbyScript::lobbyClick() {
    send(GO_LOBBY_TO_LEVEL_MESSAGE);
    send(audio::PLAY_PRESS_BUTTON_SOUND_MESSAGE);
}

void LobbyScript::taviClick() {
    url = replaceAll(androidURL, APP_ID_PLACEHOLDER, appId);
    if (!url.empty()) {
        engine().linkOpener().open(url);
    }
}

}  // namespace screens
