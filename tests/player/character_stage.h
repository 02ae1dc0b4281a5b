/*
 * Builds the scene a player test needs and steps it by hand in frames of fixed length.
 * CharacterStage owns the engine, installs CountingBackend as its audio and puts MessageLog on the
 * main object, so what the character sends or plays ends up in records a test can read. Time
 * passes only inside frame(), which the other stepping helpers call. The counts and the log only
 * grow, so a test compares totals, or the difference across a frame.
 */
#pragma once
// One character made from the real template, standing on a bare platform of a bare engine, with a
// main object that writes down every message the character sends and an audio backend that counts
// what each source was told.

#include "engine/animator.h"
#include "engine/audio_backend.h"
#include "engine/audio_source.h"
#include "engine/engine.h"
#include "player/player.h"
#include "player/player_messages.h"
#include "scene/character_template.h"
#include "support/test_engine.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace test {

class CountingBackend final : public engine::AudioBackend {
public:
    // Keyed by source id, so two sources that play the same clip are counted apart.
    struct Counts {
        std::map<std::uint64_t, int> plays;
        std::map<std::uint64_t, int> stops;
    };
    explicit CountingBackend(std::shared_ptr<Counts> counts) : counts_(std::move(counts)) {}
    void play(const engine::AudioSource& source) override { ++counts_->plays[source.id()]; }
    void stop(const engine::AudioSource& source) override { ++counts_->stops[source.id()]; }
    void setPosition(const engine::AudioSource&, float) override {}
    void setMute(const engine::AudioSource&, bool) override {}
    void load(engine::AudioClip& clip) override { clip.loaded = true; }

private:
    // Shared with the stage, because the engine takes ownership of the backend while the stage
    // still has to read the totals.
    std::shared_ptr<Counts> counts_;
};

struct SentMessage {
    std::string name;
    std::uint64_t frame = 0;
    // The record as the receiver saw it, and which record it was.
    player::PlayerInfo info;
    // Tells by address whether two messages carried the same record; null when a message carries
    // none. It does not keep the record alive, so read the values from info.
    const player::PlayerInfo* record = nullptr;
    float value = 0.0f;
};

// Stands in for the game controller: answers the messages a character sends.
class MessageLog final : public engine::MessageReceiver<MessageLog> {
public:
    using MessageReceiver::MessageReceiver;

    // Built on first use and shared by all logs; the entries are member functions, so what they
    // note goes to the log that received the message.
    static const engine::MessageTable<MessageLog>& messageTable() {
        static const engine::MessageTable<MessageLog> table = [] {
            engine::MessageTable<MessageLog> t;
            t.on(player::BREAK_CUBE_MESSAGE, &MessageLog::breakCube)
                .on(player::CHECK_GAME_STATUS_MESSAGE, &MessageLog::checkGameStatus)
                .on(player::SHOW_GAME_OVER_TEXT_MESSAGE, &MessageLog::showGameOverText)
                .on(player::GAME_OVER_PLAYER_FALLED_MESSAGE, &MessageLog::gameOverPlayerFalled)
                .on(player::GO_GAME_TO_LEVEL_MESSAGE, &MessageLog::goGameToLevel);
            return t;
        }();
        return table;
    }

    void breakCube(player::PlayerInfo& info) { note(player::BREAK_CUBE_MESSAGE, &info); }
    void checkGameStatus(player::PlayerInfo& info) {
        // Noted before onArrival runs, so the log keeps the record as the character sent it even
        // if the callback changes it through the reference.
        note(player::CHECK_GAME_STATUS_MESSAGE, &info);
        if (onArrival) {
            onArrival(info);
        }
    }
    void showGameOverText() { note(player::SHOW_GAME_OVER_TEXT_MESSAGE, nullptr); }
    void gameOverPlayerFalled() { note(player::GAME_OVER_PLAYER_FALLED_MESSAGE, nullptr); }
    void goGameToLevel(float delay) { note(player::GO_GAME_TO_LEVEL_MESSAGE, nullptr, delay); }

    std::vector<std::string> names() const {
        std::vector<std::string> result;
        for (const auto& message : messages) {
            result.push_back(message.name);
        }
        return result;
    }
    int count(std::string_view name) const {
        int n = 0;
        for (const auto& message : messages) {
            n += message.name == name ? 1 : 0;
        }
        return n;
    }

    std::vector<SentMessage> messages;
    // What the rules do on arrival, for the cases that need them.
    std::function<void(player::PlayerInfo&)> onArrival;

private:
    void note(std::string_view name, player::PlayerInfo* info, float value = 0.0f) {
        // Copies the record now, since later changes to it must not alter the log. Without a
        // record, info is a default PlayerInfo and the pointer is null.
        SentMessage message{std::string(name), engine().frameNumber(), info != nullptr ? *info : player::PlayerInfo{},
                            info, value};
        messages.push_back(std::move(message));
    }
};

struct CharacterStage {
    static constexpr float DT = 1.0f / 60.0f;

    // The backend and the template must be in place before the character is instantiated, and the
    // log must sit on the main object before the character can send to it. The position is local
    // to the platform.
    explicit CharacterStage(engine::Vec3 position = {1.0f, 0.5f, -1.0f}) {
        engine->setAudioBackend(std::make_unique<CountingBackend>(counts));
        scene::registerCharacterTemplate(*engine);
        engine::Scene& scene = engine->scene();
        engine::SceneObject& main = scene.createObject("main");
        messages = &main.addComponent<MessageLog>();
        scene.setMainObject(main);
        platform = &scene.createObject("platform");
        scene.wake(main);
        scene.wake(*platform);
        character = engine->templates().instantiate(scene, scene::CHARACTER_TEMPLATE)->handle();
        character->setParent(platform);
        character->localPosition = position;
        player = engine::handleOf(*character->getComponent<player::Player>());
        player->introAnimationWaiting = false;
        // The character takes its parts before the first frame, as it would at the level's start.
        scene.runPendingStarts();
    }
    // Each call replaces the input, so a key or pointer event lasts one frame unless it is passed
    // again.
    void frame(const engine::InputSnapshot& input = {}) {
        engine->setInput(input);
        engine->frame(DT);
    }
    void frames(int count) {
        for (int i = 0; i < count; ++i) {
            frame();
        }
    }
    // Runs frames while the character walks; the number of frames run.
    int walkToEnd(int limit = 600) {
        // The limit keeps a walk that never ends from hanging the test: 600 frames are ten
        // seconds. A character that is not walking gives 0.
        int n = 0;
        while (player->walking && n < limit) {
            frame();
            ++n;
        }
        return n;
    }
    // Press and release take a frame each, so two frames have passed on return.
    void press(engine::Vec2 from, engine::Vec2 to) {
        engine::InputSnapshot down;
        down.primaryWentDown = true;
        down.primaryDownPosition = from;
        frame(down);
        engine::InputSnapshot up;
        up.primaryWentUp = true;
        up.primaryUpPosition = to;
        frame(up);
    }

    engine::Animator& animator() { return *character->getComponent<engine::Animator>(); }
    std::vector<std::string> triggers() { return animator().triggerHistory(); }
    // Looking up an id with no entry adds a zero, so a source that never played gives 0. The
    // handle must not be empty, as the id is read through it.
    int plays(const engine::Handle<engine::AudioSource>& source) { return counts->plays[source->id()]; }
    int stops(const engine::Handle<engine::AudioSource>& source) { return counts->stops[source->id()]; }

    TestEngine engine;
    std::shared_ptr<CountingBackend::Counts> counts = std::make_shared<CountingBackend::Counts>();
    MessageLog* messages = nullptr;
    engine::SceneObject* platform = nullptr;
    // Handles rather than pointers, because a character that falls far enough is removed; they
    // then read as empty.
    engine::Handle<engine::SceneObject> character;
    engine::Handle<player::Player> player;
};

// keys(false, true, false, false) is one press of right.
inline engine::InputSnapshot keys(bool left, bool right, bool up, bool down) {
    engine::InputSnapshot input;
    input.leftWentDown = left;
    input.rightWentDown = right;
    input.upWentDown = up;
    input.downWentDown = down;
    return input;
}

}  // namespace test
