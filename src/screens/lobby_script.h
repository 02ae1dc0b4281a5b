#pragma once
// The lobby's two controls: play leads on to the level-select screen, the store control opens the
// game's own page in the application store.

#include "engine/component.h"
#include "engine/handle.h"

#include <string>
#include <string_view>

namespace screens {

class PanelTransition;

class LobbyScript final : public engine::Component {
public:
    static constexpr std::string_view androidURL = "market://details?id={0}";

    using Component::Component;

    void start() override;

    std::string appId;
    std::string url;
    engine::Handle<PanelTransition> panelTransition;

    void lobbyClick();
    void taviClick();
};

}  // namespace screens
