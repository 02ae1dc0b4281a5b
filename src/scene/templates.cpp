#include "scene/game_scene.h"

#include "board/cube.h"
#include "board/cube_kinds.h"
#include "board/prefab_objects.h"
#include "engine/audio_source.h"
#include "engine/engine.h"
#include "engine/mesh_renderer.h"
#include "engine/particle_effect.h"
#include "engine/text_mesh.h"
#include "scene/character_template.h"
#include "scene/cube_looks.h"
#include "scene/hint_markers.h"

#include <array>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace scene {

namespace {

// A cube is a bevelled block whose top face is at height 0.5, where the character stands.
constexpr engine::Vec3 BODY_SCALE{0.94f, 0.94f, 0.94f};
constexpr float TOP_FACE = 0.47f;

enum class Tint { Top, Sides, Symbol };

// One piece of a cube's look: a shape on a child object, tinted by one of the kind's colours.
struct Part {
    const char* name;
    std::string_view mesh;
    engine::Vec3 position;
    engine::Vec3 scale;
    float rotationY;
    Tint tint;
};

// Flat shapes lying on the top face, so a character standing there never hides them completely
// and they read from the camera's height; each kind has its own outline.
const std::vector<Part> CAP = {{"top", engine::MESH_CUBE, {0.0f, TOP_FACE, 0.0f}, {0.82f, 0.02f, 0.82f}, 0.0f, Tint::Top}};

const std::vector<Part> FLAG = {
    {"flagPole", engine::MESH_CYLINDER, {-0.32f, 0.78f, 0.32f}, {0.05f, 0.6f, 0.05f}, 0.0f, Tint::Symbol},
    {"flag", engine::MESH_CUBE, {-0.17f, 0.98f, 0.32f}, {0.28f, 0.18f, 0.02f}, 0.0f, Tint::Symbol},
    {"finishRing", engine::MESH_CYLINDER, {0.0f, TOP_FACE + 0.015f, 0.0f}, {0.62f, 0.01f, 0.62f}, 0.0f, Tint::Symbol},
};
const std::vector<Part> SECOND_LAYER = {
    {"secondLayer", engine::MESH_CUBE, {0.0f, TOP_FACE + 0.03f, 0.0f}, {0.6f, 0.05f, 0.6f}, 0.0f, Tint::Symbol},
    {"layerBand", engine::MESH_CUBE, {0.0f, 0.0f, 0.0f}, {0.96f, 0.06f, 0.96f}, 0.0f, Tint::Symbol},
};
const std::vector<Part> PLANK = {
    {"plank", engine::MESH_CUBE, {0.0f, TOP_FACE + 0.02f, 0.0f}, {0.9f, 0.04f, 0.24f}, 0.0f, Tint::Symbol},
    {"plankNailLeft", engine::MESH_CYLINDER, {-0.33f, TOP_FACE + 0.04f, 0.0f}, {0.05f, 0.01f, 0.05f}, 0.0f, Tint::Sides},
    {"plankNailRight", engine::MESH_CYLINDER, {0.33f, TOP_FACE + 0.04f, 0.0f}, {0.05f, 0.01f, 0.05f}, 0.0f, Tint::Sides},
};
const std::vector<Part> BOARDS = {
    {"boardLeft", engine::MESH_CUBE, {-0.26f, TOP_FACE + 0.02f, 0.0f}, {0.16f, 0.04f, 0.84f}, 0.0f, Tint::Symbol},
    {"boardMiddle", engine::MESH_CUBE, {0.0f, TOP_FACE + 0.02f, 0.0f}, {0.16f, 0.04f, 0.84f}, 0.0f, Tint::Symbol},
    {"boardRight", engine::MESH_CUBE, {0.26f, TOP_FACE + 0.02f, 0.0f}, {0.16f, 0.04f, 0.84f}, 0.0f, Tint::Symbol},
};
const std::vector<Part> PADLOCK = {
    {"padlockBody", engine::MESH_CUBE, {0.0f, TOP_FACE + 0.02f, 0.07f}, {0.34f, 0.04f, 0.26f}, 0.0f, Tint::Symbol},
    {"shackleLeft", engine::MESH_CUBE, {-0.12f, TOP_FACE + 0.02f, -0.12f}, {0.06f, 0.04f, 0.16f}, 0.0f, Tint::Symbol},
    {"shackleRight", engine::MESH_CUBE, {0.12f, TOP_FACE + 0.02f, -0.12f}, {0.06f, 0.04f, 0.16f}, 0.0f, Tint::Symbol},
    {"shackleTop", engine::MESH_CUBE, {0.0f, TOP_FACE + 0.02f, -0.2f}, {0.3f, 0.04f, 0.06f}, 0.0f, Tint::Symbol},
    {"keyhole", engine::MESH_CYLINDER, {0.0f, TOP_FACE + 0.045f, 0.07f}, {0.07f, 0.01f, 0.07f}, 0.0f, Tint::Top},
};
const std::vector<Part> ORB = {
    {"orb", engine::MESH_SPHERE, {0.0f, TOP_FACE, 0.0f}, {0.36f, 0.36f, 0.36f}, 0.0f, Tint::Symbol},
};
const std::vector<Part> ARROWS = {
    {"arrowShaftLeft", engine::MESH_CUBE, {-0.16f, TOP_FACE + 0.02f, -0.08f}, {0.08f, 0.04f, 0.36f}, 0.0f, Tint::Symbol},
    {"arrowHeadLeft", engine::MESH_CUBE, {-0.16f, TOP_FACE + 0.02f, 0.14f}, {0.2f, 0.04f, 0.2f}, 45.0f, Tint::Symbol},
    {"arrowShaftRight", engine::MESH_CUBE, {0.16f, TOP_FACE + 0.02f, -0.08f}, {0.08f, 0.04f, 0.36f}, 0.0f, Tint::Symbol},
    {"arrowHeadRight", engine::MESH_CUBE, {0.16f, TOP_FACE + 0.02f, 0.14f}, {0.2f, 0.04f, 0.2f}, 45.0f, Tint::Symbol},
};
const std::vector<Part> BULLSEYE = {
    {"targetOuter", engine::MESH_CYLINDER, {0.0f, TOP_FACE + 0.015f, 0.0f}, {0.66f, 0.02f, 0.66f}, 0.0f, Tint::Symbol},
    {"targetInner", engine::MESH_CYLINDER, {0.0f, TOP_FACE + 0.03f, 0.0f}, {0.4f, 0.02f, 0.4f}, 0.0f, Tint::Top},
    {"targetCentre", engine::MESH_CYLINDER, {0.0f, TOP_FACE + 0.045f, 0.0f}, {0.16f, 0.02f, 0.16f}, 0.0f, Tint::Symbol},
};
const std::vector<Part> CROSS = {
    {"crossBarOne", engine::MESH_CUBE, {0.0f, TOP_FACE + 0.02f, 0.0f}, {0.72f, 0.04f, 0.14f}, 45.0f, Tint::Symbol},
    {"crossBarTwo", engine::MESH_CUBE, {0.0f, TOP_FACE + 0.02f, 0.0f}, {0.72f, 0.04f, 0.14f}, -45.0f, Tint::Symbol},
};
const std::vector<Part> CLOCK_FACE = {
    {"clockFace", engine::MESH_CYLINDER, {0.0f, TOP_FACE + 0.015f, 0.0f}, {0.7f, 0.02f, 0.7f}, 0.0f, Tint::Symbol},
};
const std::vector<Part> NO_SYMBOL = {};

// The finish cube's hint on the first level: a pointer hovering over the cube.
const std::vector<Part> TUTORIAL_ARROW = {
    {"arrowShaft", engine::MESH_CYLINDER, {0.0f, 1.75f, 0.0f}, {0.1f, 0.4f, 0.1f}, 0.0f, Tint::Symbol},
    {"arrowHead", engine::MESH_CONE, {0.0f, 1.35f, 0.0f}, {0.3f, -0.35f, 0.3f}, 0.0f, Tint::Symbol},
};

// On a cube that a remover will take away: a small cross of the remover's own colour in the top
// face's nearest corner, clear of a standing character and of the kind's own symbol.
const std::vector<Part> REMOVER_LINK = {
    {"removerLinkOne", engine::MESH_CUBE, {-0.27f, TOP_FACE + 0.03f, -0.27f}, {0.24f, 0.03f, 0.07f}, 45.0f, Tint::Symbol},
    {"removerLinkTwo", engine::MESH_CUBE, {-0.27f, TOP_FACE + 0.03f, -0.27f}, {0.24f, 0.03f, 0.07f}, -45.0f, Tint::Symbol},
};

// A cube's link numbers (board::linkNumbers), for a player who cannot tell the links' colours
// apart: as many dots as the number, in a row along an edge of the top face beside the symbol, or
// past MOST_LINK_DOTS the number itself. The cube's own number lies along the edge left of the
// nearest corner, where no neighbour's flag stands in front of it, the remover's along the edge
// right of it, beside the remover's cross.
struct LinkRow {
    const char* name;
    // The row's middle on the top face and the way its dots run.
    float x;
    float z;
    float stepX;
    float stepZ;
};
constexpr LinkRow OWN_LINK_ROW{"ownLink", -0.36f, 0.05f, 0.0f, 1.0f};
constexpr LinkRow REMOVER_LINK_ROW{"removerLinkCount", 0.05f, -0.36f, 1.0f, 0.0f};
constexpr std::int32_t MOST_LINK_DOTS = 4;
constexpr float LINK_DOT_SPACING = 0.15f;
constexpr engine::Vec3 LINK_DOT_SCALE{0.12f, 0.01f, 0.12f};
// Above every kind's symbol, so a dot lying over the edge of a destination's rings still shows.
constexpr float LINK_DOT_HEIGHT = TOP_FACE + 0.06f;
constexpr float LINK_NUMBER_SIZE = 0.22f;

struct Effect {
    const char* name;
    engine::LazyPart<engine::ParticleEffect> board::Cube::*field;
    std::string_view kind;
    engine::Color color;
    bool loop;
    int count;
};

// Seven effects, each of its own kind or colour so that none is mistaken for another.
const std::array<Effect, 7> EFFECTS = {{
    {"bornParticle", &board::Cube::bornParticle, engine::PARTICLES_SPARKLE, {1.0f, 0.95f, 0.72f, 1.0f}, false, 32},
    {"killParticle", &board::Cube::killParticle, engine::PARTICLES_BURST, {1.0f, 0.55f, 0.66f, 1.0f}, false, 40},
    {"doubleCubeChangeParticle", &board::Cube::doubleCubeChangeParticle, engine::PARTICLES_RING, {1.0f, 0.8f, 0.7f, 1.0f}, false, 24},
    {"transportEnterParticle", &board::Cube::transportEnterParticle, engine::PARTICLES_RISE, {0.62f, 0.82f, 1.0f, 1.0f}, false, 28},
    {"transportExitParticle", &board::Cube::transportExitParticle, engine::PARTICLES_RING, {0.74f, 0.72f, 1.0f, 1.0f}, false, 28},
    {"playerLockParticle", &board::Cube::playerLockParticle, engine::PARTICLES_RING, {0.96f, 0.7f, 0.9f, 1.0f}, true, 16},
    {"finishParticle", &board::Cube::finishParticle, engine::PARTICLES_SPARKLE, {1.0f, 1.0f, 0.86f, 1.0f}, false, 48},
}};

// The countdown of a timer cube, written in deep night blue on its pale clock face; the links'
// dots and numbers share its colour, which stands out on every kind's pastel top.
constexpr const char* LIFE_TIME_OBJECT = "lifeTime";
constexpr engine::Color COUNT_COLOR{0.16f, 0.19f, 0.42f, 1.0f};
constexpr float COUNT_SIZE = 0.4f;
// Toward the face's nearest corner, nearer the camera than a character standing in the middle, so
// that one standing on the timer never hides its seconds.
constexpr engine::Vec3 COUNT_POSITION{-0.3f, TOP_FACE + 0.05f, -0.3f};

const std::vector<Part>& partsOf(board::kind::Picture picture) {
    switch (picture) {
        case board::kind::Picture::None: return NO_SYMBOL;
        case board::kind::Picture::Flag: return FLAG;
        case board::kind::Picture::SecondLayer: return SECOND_LAYER;
        case board::kind::Picture::Plank: return PLANK;
        case board::kind::Picture::Boards: return BOARDS;
        case board::kind::Picture::Padlock: return PADLOCK;
        case board::kind::Picture::Orb: return ORB;
        case board::kind::Picture::Arrows: return ARROWS;
        case board::kind::Picture::Bullseye: return BULLSEYE;
        case board::kind::Picture::Cross: return CROSS;
        case board::kind::Picture::ClockFace: return CLOCK_FACE;
    }
    return NO_SYMBOL;
}


std::shared_ptr<const engine::Material> flatMaterial(std::string name, engine::Color color) {
    auto material = std::make_shared<engine::Material>();
    material->name = std::move(name);
    material->color = color;
    return material;
}

engine::Color tintOf(const CubeLooks& looks, Tint tint) {
    switch (tint) {
        case Tint::Top: return looks.top;
        case Tint::Sides: return looks.sides;
        case Tint::Symbol: return looks.symbol;
    }
    return looks.symbol;
}

// The materials every cube of one kind shows, made once when the template is registered: the
// renderers share them, and a renderer copies its own only when a fade changes it.
struct KindMaterials {
    std::shared_ptr<const engine::Material> body;
    std::shared_ptr<const engine::Material> linkDot;
    std::map<const Part*, std::shared_ptr<const engine::Material>> parts;
};

KindMaterials makeKindMaterials(const board::kind::CubeKind& kind, const CubeLooks& looks, const CubeLooks& removerLooks) {
    KindMaterials made;
    made.body = flatMaterial(std::string(kind.code), looks.sides);
    made.linkDot = flatMaterial("linkDot", COUNT_COLOR);
    const auto addAll = [&made](const std::vector<Part>& parts, const CubeLooks& tints) {
        for (const Part& part : parts) {
            made.parts.emplace(&part, flatMaterial(part.name, tintOf(tints, part.tint)));
        }
    };
    addAll(CAP, looks);
    addAll(partsOf(kind.picture), looks);
    if (kind.code == board::kind::FINISH) {
        addAll(TUTORIAL_ARROW, looks);
    }
    addAll(REMOVER_LINK, removerLooks);
    return made;
}

void addParts(engine::SceneObject& parent, board::Cube& cube, const std::vector<Part>& parts,
              const KindMaterials& materials) {
    for (const Part& part : parts) {
        engine::SceneObject& piece = parent.scene().createObject(part.name, &parent);
        piece.localPosition = part.position;
        piece.localRotationY = part.rotationY;
        auto& renderer = piece.addComponent<engine::MeshRenderer>();
        renderer.mesh = part.mesh;
        renderer.meshScale = part.scale;
        renderer.setSharedMaterial(materials.parts.at(&part));
        cube.symbolRenderers.push_back(engine::handleOf(renderer));
    }
}

engine::ParticleEffect& buildEffect(engine::SceneObject& root, const Effect& look) {
    engine::SceneObject& holder = root.scene().createObject(look.name, &root);
    holder.localPosition = {0.0f, 0.5f, 0.0f};
    auto& effect = holder.addComponent<engine::ParticleEffect>();
    effect.kind = look.kind;
    effect.startColor = look.color;
    effect.loop = look.loop;
    effect.count = look.count;
    // Shown when first played (board::playEffect).
    holder.setActive(false);
    return effect;
}

// A board of thousands of cubes plays few of its effects: each is built the first time it is
// asked for. The finish cubes' own effect is played by the win, which finds it built and shown.
void addEffects(engine::SceneObject& root, board::Cube& cube, bool finish) {
    for (const Effect& look : EFFECTS) {
        // A builder that keeps only a pointer to its look is held without an allocation.
        cube.*look.field = engine::LazyPart<engine::ParticleEffect>(
            root, [effect = &look](engine::SceneObject& owner) -> engine::ParticleEffect& {
                return buildEffect(owner, *effect);
            });
    }
    if (finish) {
        cube.finishParticle->object().setActive(true);
    }
}

void addTutorialArrow(engine::SceneObject& root, board::Cube& cube, const KindMaterials& materials) {
    engine::SceneObject& arrow = root.scene().createObject("tutorialArrow", &root);
    addParts(arrow, cube, TUTORIAL_ARROW, materials);
    arrow.setActive(false);
    cube.tutorialArrow = arrow.handle();
}

// Only the cubes linked to a remover show the mark: the cube builds it when it finds itself linked.
// The builder keeps the kind's materials alive: a cube may outlive its template being registered anew.
void addRemoverLink(engine::SceneObject& root, board::Cube& cube,
                    const std::shared_ptr<const KindMaterials>& materials) {
    cube.removerLinkMark =
        engine::LazyPart<engine::SceneObject>(root, [materials](engine::SceneObject& owner) -> engine::SceneObject& {
            engine::SceneObject& mark = owner.scene().createObject("removerLink", &owner);
            addParts(mark, *owner.getComponent<board::Cube>(), REMOVER_LINK, *materials);
            mark.setActive(false);
            return mark;
        });
}

void addLinkCount(engine::SceneObject& mark, board::Cube& cube, std::int32_t number, const LinkRow& row,
                  const KindMaterials& materials) {
    if (number <= 0) {
        return;
    }
    engine::SceneObject& holder = mark.scene().createObject(row.name, &mark);
    if (number > MOST_LINK_DOTS) {
        holder.localPosition = {row.x, LINK_DOT_HEIGHT, row.z};
        auto& text = holder.addComponent<engine::TextMesh>();
        text.text = std::to_string(number);
        text.color = COUNT_COLOR;
        text.characterSize = LINK_NUMBER_SIZE;
        cube.linkNumberTexts.push_back(engine::handleOf(text));
        return;
    }
    const float first = -0.5f * LINK_DOT_SPACING * static_cast<float>(number - 1);
    for (std::int32_t i = 0; i < number; ++i) {
        const float along = first + LINK_DOT_SPACING * static_cast<float>(i);
        engine::SceneObject& dot = mark.scene().createObject("linkDot", &holder);
        dot.localPosition = {row.x + along * row.stepX, LINK_DOT_HEIGHT, row.z + along * row.stepZ};
        auto& renderer = dot.addComponent<engine::MeshRenderer>();
        renderer.mesh = engine::MESH_CYLINDER;
        renderer.meshScale = LINK_DOT_SCALE;
        renderer.setSharedMaterial(materials.linkDot);
        cube.symbolRenderers.push_back(engine::handleOf(renderer));
    }
}

// Built, like the remover's mark, only on a cube that has a link number, once its cell code is known.
void addLinkCountMark(engine::SceneObject& root, board::Cube& cube,
                      const std::shared_ptr<const KindMaterials>& materials) {
    cube.linkCountMark =
        engine::LazyPart<engine::SceneObject>(root, [materials](engine::SceneObject& owner) -> engine::SceneObject& {
            engine::SceneObject& mark = owner.scene().createObject("linkCount", &owner);
            board::Cube& linked = *owner.getComponent<board::Cube>();
            const board::LinkNumbers numbers = board::linkNumbers(linked.cubeInfo);
            addLinkCount(mark, linked, numbers.own, OWN_LINK_ROW, *materials);
            addLinkCount(mark, linked, numbers.remover, REMOVER_LINK_ROW, *materials);
            mark.setActive(false);
            return mark;
        });
}

void addCountdown(engine::SceneObject& root, board::Cube& cube) {
    engine::SceneObject& holder = root.scene().createObject(LIFE_TIME_OBJECT, &root);
    holder.localPosition = COUNT_POSITION;
    auto& text = holder.addComponent<engine::TextMesh>();
    text.color = COUNT_COLOR;
    text.characterSize = COUNT_SIZE;
    cube.lifeTimeObject = holder.handle();
}

engine::SceneObject& buildCube(engine::Scene& scene, const board::kind::CubeKind& kind,
                               const std::shared_ptr<const KindMaterials>& shared) {
    const KindMaterials& materials = *shared;
    const bool finish = kind.code == board::kind::FINISH;
    const bool timer = kind.code == board::kind::TIMER;
    engine::SceneObject& root = scene.createObject(std::string(kind.code));
    // Room for every child built with the cube and every symbol renderer at once: a board builds
    // thousands of these. Effects and the remover's mark are built later, if ever.
    root.reserveChildren(CAP.size() + partsOf(kind.picture).size() + (finish ? 2 : 0) + (timer ? 1 : 0));
    auto& body = root.addComponent<engine::MeshRenderer>();
    body.mesh = engine::MESH_BEVEL_CUBE;
    body.meshScale = BODY_SCALE;
    body.setSharedMaterial(materials.body);
    auto& cube = root.addComponent<board::Cube>();
    cube.symbolRenderers.reserve(materials.parts.size());
    if (!kind.sound.empty()) {
        root.addComponent<engine::AudioSource>().clip = scene.engine().audioClips().clip(kind.sound);
    }
    addParts(root, cube, CAP, materials);
    addParts(root, cube, partsOf(kind.picture), materials);
    addEffects(root, cube, finish);
    if (finish) {
        addTutorialArrow(root, cube, materials);
    }
    if (timer) {
        addCountdown(root, cube);
    }
    addRemoverLink(root, cube, shared);
    addLinkCountMark(root, cube, shared);
    return root;
}

void registerCubeTemplates(engine::Engine& engine) {
    const CubeLooks removerLooks = readCubeLooks(engine, board::kind::REMOVER);
    for (const board::kind::CubeKind& kind : board::kind::CUBE_KINDS) {
        // Looks are read once here; every cube of the kind is then built from the same materials.
        const auto materials =
            std::make_shared<const KindMaterials>(makeKindMaterials(kind, readCubeLooks(engine, kind.code), removerLooks));
        engine.templates().add(board::templatePath(kind.code),
                               [&kind, materials](engine::Scene& scene) -> engine::SceneObject& {
                                   return buildCube(scene, kind, materials);
                               });
    }
}

}  // namespace

void registerTemplates(engine::Engine& engine) {
    registerCubeTemplates(engine);
    // The character, "Prefabs/p", registers beside the cubes.
    registerCharacterTemplate(engine);
    registerHintMarkerTemplates(engine);
}

}  // namespace scene
