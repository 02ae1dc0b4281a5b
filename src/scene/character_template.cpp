/*
 * Builds the playable character from a list of coloured meshes read from a JSON resource. The
 * looks are read and checked once, at registration, and then kept by the template's function,
 * which assembles a new character from them at each call. The readers pass down a path such as
 * "body[0].scale" so that a fault can name its exact place. A fault anywhere in the file drops the
 * whole file for the built-in plain looks, with one log line, so registration still goes through.
 */
#include "scene/character_template.h"

#include "engine/animator.h"
#include "engine/audio_source.h"
#include "engine/content_error.h"
#include "engine/engine.h"
#include "engine/json.h"
#include "engine/mesh_renderer.h"
#include "engine/particle_effect.h"
#include "player/player.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace scene {

namespace {

// The looks of the parts: {"body": [part, ...], "bear": [part, ...]}, each part
// {"name": "head", "mesh": "sphere", "position": [x, y, z], "scale": [x, y, z], "color": [r, g, b, a]}
// with the position measured from the character's feet and the colour's channels 0..1.
constexpr std::string_view LOOKS_RESOURCE = CHARACTER_TEMPLATE;
constexpr std::string_view BODY_KEY = "body";
constexpr std::string_view BEAR_KEY = "bear";
constexpr std::string_view NAME_KEY = "name";
constexpr std::string_view MESH_KEY = "mesh";
constexpr std::string_view POSITION_KEY = "position";
constexpr std::string_view SCALE_KEY = "scale";
constexpr std::string_view COLOR_KEY = "color";

constexpr const char* ROOT_NAME = "p";
constexpr const char* BEAR_NAME = "bear";
// Holds the body and the bear, so that they can shake while the character keeps its cell.
constexpr const char* FIGURE_NAME = "figure";
constexpr const char* DIE_PARTICLE_NAME = "dieParticle";
// In the order the character takes its sources: death, walk, breath.
constexpr std::string_view DEATH_CLIP = "death";
constexpr std::string_view WALK_CLIP = "walk";
constexpr std::string_view BREATH_CLIP = "breath";

// One mesh of the figure. The defaults stand for keys the file leaves out, so a part given as {}
// is still valid: an unscaled sphere at the character's feet.
struct PartLook {
    std::string name;
    std::string mesh{engine::MESH_SPHERE};
    engine::Vec3 position{0.0f};
    engine::Vec3 scale{1.0f};
    engine::Color color;
};

// Neither list is ever empty: readParts refuses an empty one and the plain looks hold one part
// each. buildCharacter relies on this when it takes the first body part's colour.
struct CharacterLooks {
    std::vector<PartLook> body;
    // The first part is the bear's body, the renderer the character fades as its companion.
    std::vector<PartLook> bear;
};

// What the character looks like when its looks file cannot be used: a plain body and bear.
CharacterLooks plainLooks() {
    CharacterLooks looks;
    // Each part's centre lies at half its vertical scale (0.3 for 0.6, and 0.15 for 0.3 below),
    // which stands a mesh one unit tall on the ground.
    looks.body.push_back({"body", std::string(engine::MESH_SPHERE), {0.0f, 0.3f, 0.0f}, {0.4f, 0.6f, 0.4f},
                          {0.75f, 0.72f, 0.95f, 1.0f}});
    looks.bear.push_back({"bearBody", std::string(engine::MESH_SPHERE), {0.28f, 0.15f, -0.08f}, {0.18f, 0.3f, 0.18f},
                          {0.74f, 0.52f, 0.32f, 1.0f}});
    return looks;
}

// Reports a wrong value by throwing, with a text like "body[0].scale: expected an array of 3
// numbers, found ...". It never returns, so the readers can use the value right after their check.
// readLooks catches the throw.
[[noreturn]] void fault(const std::string& where, const engine::Json& found, const std::string& expected) {
    throw engine::ContentFault(engine::ContentError{std::string(LOOKS_RESOURCE), std::nullopt, std::nullopt, {},
                                                    where + ": expected " + expected + ", found " +
                                                        engine::describeJsonType(found)});
}

// With `unit` set, the number must lie from 0 to 1, both ends allowed; without it any number
// passes, as positions may be negative. `where` names the whole array rather than the element,
// hence the plural in the messages.
float channel(const engine::Json& value, const std::string& where, bool unit) {
    if (!value.is_number() || (unit && (value.get<double>() < 0.0 || value.get<double>() > 1.0))) {
        fault(where, value, unit ? "numbers from 0 to 1" : "numbers");
    }
    return value.get<float>();
}

engine::Vec3 readVec3(const engine::Json& value, const std::string& where) {
    if (!value.is_array() || value.size() != 3) {
        fault(where, value, "an array of 3 numbers");
    }
    return {channel(value[0], where, false), channel(value[1], where, false), channel(value[2], where, false)};
}

// Three channels give an opaque colour, since alpha starts at 1; a fourth replaces it.
engine::Color readColor(const engine::Json& value, const std::string& where) {
    if (!value.is_array() || value.size() < 3 || value.size() > 4) {
        fault(where, value, "an array of 3 or 4 numbers from 0 to 1");
    }
    engine::Color color{channel(value[0], where, true), channel(value[1], where, true), channel(value[2], where, true),
                        1.0f};
    if (value.size() == 4) {
        color.a = channel(value[3], where, true);
    }
    return color;
}

std::string readText(const engine::Json& value, const std::string& where) {
    // The type test must come first: get_ref may only ask for a string when the value holds one.
    if (!value.is_string() || value.get_ref<const std::string&>().empty()) {
        fault(where, value, "a text that is not empty");
    }
    return value.get<std::string>();
}

// Reads one part, changing only the fields whose keys are present. Keys it doesn't know are
// ignored.
PartLook readPart(const engine::Json& value, const std::string& where) {
    if (!value.is_object()) {
        fault(where, value, "an object");
    }
    PartLook part;
    // A part without a name is called by its place in the file, such as "bear[1]", which also
    // becomes the name of its object and material.
    part.name = where;
    // Gives null only for an absent key. A key written with a JSON null is still found, so its
    // reader rejects it instead of falling back to the default. The pointer looks into `value` and
    // is valid only as long as that is.
    const auto field = [&value](std::string_view key) -> const engine::Json* {
        const auto found = value.find(std::string(key));
        return found == value.end() ? nullptr : &*found;
    };
    if (const auto* name = field(NAME_KEY)) {
        part.name = readText(*name, where + "." + std::string(NAME_KEY));
    }
    if (const auto* mesh = field(MESH_KEY)) {
        part.mesh = readText(*mesh, where + "." + std::string(MESH_KEY));
    }
    if (const auto* position = field(POSITION_KEY)) {
        part.position = readVec3(*position, where + "." + std::string(POSITION_KEY));
    }
    if (const auto* scale = field(SCALE_KEY)) {
        part.scale = readVec3(*scale, where + "." + std::string(SCALE_KEY));
    }
    if (const auto* color = field(COLOR_KEY)) {
        part.color = readColor(*color, where + "." + std::string(COLOR_KEY));
    }
    return part;
}

std::vector<PartLook> readParts(const engine::Json& document, std::string_view key) {
    const auto found = document.find(std::string(key));
    if (found == document.end() || !found->is_array() || found->empty()) {
        // An absent key has no value to describe, and the end iterator must not be dereferenced,
        // so an empty Json stands in for it.
        fault(std::string(key), found == document.end() ? engine::Json() : *found, "a list of at least one part");
    }
    std::vector<PartLook> parts;
    for (std::size_t i = 0; i < found->size(); ++i) {
        parts.push_back(readPart((*found)[i], std::string(key) + "[" + std::to_string(i) + "]"));
    }
    return parts;
}

// All or nothing: if "body" reads well but one bear part is faulty, the good body is dropped too
// and both come from the plain looks.
CharacterLooks readLooks(engine::Engine& engine) {
    try {
        const std::optional<std::string> text = engine.resources().text(LOOKS_RESOURCE);
        if (!text) {
            engine.log().write(std::string(LOOKS_RESOURCE) + ": missing; the character is built with plain looks");
            return plainLooks();
        }
        const engine::Json document = engine::parseJson(LOOKS_RESOURCE, *text);
        if (!document.is_object()) {
            fault("the file", document, "an object with the keys \"body\" and \"bear\"");
        }
        return CharacterLooks{readParts(document, BODY_KEY), readParts(document, BEAR_KEY)};
    } catch (const engine::ContentFault& caught) {
        engine.log().write(caught.error().describe() + "; the character is built with plain looks");
        return plainLooks();
    }
}

engine::MeshRenderer& buildPart(engine::SceneObject& parent, const PartLook& look) {
    engine::SceneObject& part = parent.scene().createObject(look.name, &parent);
    part.localPosition = look.position;
    auto& renderer = part.addComponent<engine::MeshRenderer>();
    renderer.mesh = look.mesh;
    renderer.meshScale = look.scale;
    // A new material for every part of every character, so a change to one part's material can't
    // show on another.
    auto material = std::make_shared<engine::Material>();
    material->name = look.name;
    material->color = look.color;
    renderer.setSharedMaterial(std::move(material));
    return renderer;
}

// The new source goes after those already on the character, so the order of the calls decides
// which sound is taken for which use.
void addSource(engine::SceneObject& character, std::string_view clip, bool loop) {
    auto& source = character.addComponent<engine::AudioSource>();
    source.clip = character.engine().audioClips().clip(clip);
    source.loop = loop;
}

// Assembles one character: the root carries the player, animator and sounds, the figure below it
// carries the visible parts, and the player gets handles to what it must reach later.
engine::SceneObject& buildCharacter(engine::Scene& scene, const CharacterLooks& looks) {
    engine::SceneObject& character = scene.createObject(ROOT_NAME);
    auto& player = character.addComponent<player::Player>();
    character.addComponent<engine::Animator>();
    addSource(character, DEATH_CLIP, false);
    // The footsteps run on without a gap while steps are queued; stopping the walk ends them.
    addSource(character, WALK_CLIP, true);
    addSource(character, BREATH_CLIP, false);

    engine::SceneObject& figure = scene.createObject(FIGURE_NAME, &character);
    player.figure = figure.handle();
    for (const PartLook& look : looks.body) {
        player.playerRenderers.push_back(engine::handleOf(buildPart(figure, look)));
    }
    engine::SceneObject& bear = scene.createObject(BEAR_NAME, &figure);
    // With three bear parts, the first becomes bearRenderer and the other two join the body's
    // parts in playerRenderers. No renderer is in both places.
    for (std::size_t i = 0; i < looks.bear.size(); ++i) {
        auto handle = engine::handleOf(buildPart(bear, looks.bear[i]));
        if (i == 0) {
            player.bearRenderer = handle;
        } else {
            player.playerRenderers.push_back(handle);
        }
    }

    // Hangs on the root and not on the figure, so the death sparkle doesn't move when the figure
    // shakes.
    engine::SceneObject& particles = scene.createObject(DIE_PARTICLE_NAME, &character);
    particles.localPosition = engine::Vec3(0.0f, 0.4f, 0.0f);
    auto& dieParticle = particles.addComponent<engine::ParticleEffect>();
    dieParticle.kind = engine::PARTICLES_SPARKLE;
    // The sparkle takes the colour of the first body part, so the order of the parts in the file
    // matters here too.
    dieParticle.startColor = looks.body.front().color;
    player.dieParticle = engine::handleOf(dieParticle);

    player.fallSpeed = CHARACTER_FALL_SPEED;
    return character;
}

}  // namespace

void registerCharacterTemplate(engine::Engine& engine) {
    // Shared and constant, because the function below outlives this call and every character is
    // built from the same looks. A change to the file after this point has no effect until the
    // template is registered again.
    auto looks = std::make_shared<const CharacterLooks>(readLooks(engine));
    // The same constant names both the template and the looks resource, so renaming one renames
    // the other.
    engine.templates().add(std::string(CHARACTER_TEMPLATE),
                           [looks](engine::Scene& scene) -> engine::SceneObject& { return buildCharacter(scene, *looks); });
}

}  // namespace scene
