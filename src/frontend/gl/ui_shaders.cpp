/*
 * Builds the GLSL of the interface's programs as text and decides which program a picture needs. A
 * program is a number defined in front of shared source, by which the preprocessor keeps one
 * branch of MAIN. The vertex shader turns pixels into clip space and passes the packed values on;
 * the fragment shader then measures a shape's distance or fetches texels. A figure takes two
 * steps: one program writes its coverage into a mask, another colours the screen from that mask.
 * The two functions that judge a picture's style rest on the same rules as the shader text, so
 * they change together.
 */
#include "frontend/gl/ui_shaders.h"

#include <string>

namespace frontend::gl {

namespace {

constexpr std::string_view VERTEX = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aLocal;
layout(location = 2) in vec2 aHalf;
layout(location = 3) in vec4 aColor;
layout(location = 4) in vec4 aShape;
layout(location = 5) in vec4 aExtra;
uniform vec2 uViewport;
out vec2 vLocal;
out vec2 vHalf;
out vec4 vColor;
out vec4 vShape;
out vec4 vExtra;
void main() {
    vLocal = aLocal;
    vHalf = aHalf;
    vColor = aColor;
    vShape = aShape;
    vExtra = aExtra;
#if UI_PROGRAM == UI_OPAQUE_PROGRAM
    // A plain picture's shading is a gradient from its foot to its top: the same in every pixel
    // when taken at the corners.
    vColor.rgb *= 1.0 + aExtra.x * aLocal.y / max(aHalf.y, 1.0);
#endif
    gl_Position = vec4(aPosition / uViewport * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Names and types here must match the outputs of VERTEX, or the program does not link. vLocal
// counts pixels from the picture's centre with y upwards while texture rows run downwards, so y is
// flipped before a texel is fetched: in a text of half size 50 by 10 the top left pixel lies at
// (-49.5, 9.5), which becomes (0.5, 0.5) and so texel (0, 0). texelFetch does not filter, so a
// quad off the pixel grid would repeat or skip texels instead of blending them.
constexpr std::string_view INPUTS = R"(
in vec2 vLocal;
in vec2 vHalf;
in vec4 vColor;
in vec4 vShape;
in vec4 vExtra;
uniform sampler2D uText;
out vec4 fragColor;

)";

// Shapes are signed distances in pixels, smoothed over one pixel. Icons are drawn in a box whose
// shorter half side is 1.
constexpr std::string_view FIGURES = R"(
float box(vec2 p, vec2 extent, float radius) {
    vec2 q = abs(p) - extent + radius;
    return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - radius;
}
float segment(vec2 p, vec2 a, vec2 b) {
    vec2 pa = p - a;
    vec2 ba = b - a;
    return length(pa - ba * clamp(dot(pa, ba) / dot(ba, ba), 0.0, 1.0));
}
float speaker(vec2 q) {
    float body = box(q - vec2(-0.5, 0.0), vec2(0.16, 0.2), 0.04);
    float rise = mix(0.2, 0.55, clamp((q.x + 0.36) / 0.36, 0.0, 1.0));
    float cone = max(abs(q.x + 0.18) - 0.18, (abs(q.y) - rise) * 0.8);
    float r = length(q - vec2(0.02, 0.0));
    float waves = min(abs(r - 0.38) - 0.06, abs(r - 0.64) - 0.06);
    waves = max(waves, abs(q.y) - (q.x - 0.02) * 0.95);
    return min(min(body, cone), waves);
}
float note(vec2 q) {
    float head = length((q - vec2(-0.22, -0.45)) * vec2(0.85, 1.1)) - 0.22;
    float stem = box(q - vec2(-0.02, 0.08), vec2(0.055, 0.52), 0.0);
    float flag = segment(q, vec2(0.0, 0.56), vec2(0.36, 0.22)) - 0.07;
    return min(min(head, stem), flag);
}
float hand(vec2 q) {
    float finger = box(q - vec2(-0.12, 0.34), vec2(0.14, 0.48), 0.14);
    float palm = box(q - vec2(0.05, -0.38), vec2(0.4, 0.4), 0.22);
    float thumb = segment(q, vec2(-0.28, -0.3), vec2(-0.58, 0.02)) - 0.12;
    return min(min(finger, palm), thumb);
}
// Four arrows out from the middle along the diagonals: the board's four ways, swiped.
float arrow(vec2 q) {
    vec2 p = abs(q);
    float shaft = segment(p, vec2(0.0), vec2(0.5)) - 0.08;
    // The head's point on the diagonal, its back corners either side of it.
    vec2 tip = vec2(0.84);
    vec2 along = normalize(vec2(1.0));
    vec2 across = vec2(-along.y, along.x);
    vec2 local = vec2(dot(p - tip, along), dot(p - tip, across));
    float head = max(-local.x - 0.36, dot(vec2(local.x, abs(local.y)), normalize(vec2(0.8, 1.0))));
    return min(shaft, head);
}
float triangle(vec2 p, vec2 a, vec2 b, vec2 c) {
    vec2 e0 = b - a;
    vec2 e1 = c - b;
    vec2 e2 = a - c;
    vec2 v0 = p - a;
    vec2 v1 = p - b;
    vec2 v2 = p - c;
    vec2 pq0 = v0 - e0 * clamp(dot(v0, e0) / dot(e0, e0), 0.0, 1.0);
    vec2 pq1 = v1 - e1 * clamp(dot(v1, e1) / dot(e1, e1), 0.0, 1.0);
    vec2 pq2 = v2 - e2 * clamp(dot(v2, e2) / dot(e2, e2), 0.0, 1.0);
    float s = sign(e0.x * e2.y - e0.y * e2.x);
    vec2 d = min(min(vec2(dot(pq0, pq0), s * (v0.x * e0.y - v0.y * e0.x)),
                     vec2(dot(pq1, pq1), s * (v1.x * e1.y - v1.y * e1.x))),
                 vec2(dot(pq2, pq2), s * (v2.x * e2.y - v2.y * e2.x)));
    return -sqrt(d.x) * sign(d.y);
}
float play(vec2 q) {
    return triangle(q, vec2(-0.38, -0.55), vec2(0.6, 0.0), vec2(-0.38, 0.55)) - 0.06;
}
// Five points (after Inigo Quilez's star): fold the plane onto one point and measure to its edge.
float star(vec2 q) {
    const vec2 k1 = vec2(0.809016994375, -0.587785252292);
    const vec2 k2 = vec2(-k1.x, k1.y);
    vec2 p = vec2(abs(q.x), q.y);
    p -= 2.0 * max(dot(k1, p), 0.0) * k1;
    p -= 2.0 * max(dot(k2, p), 0.0) * k2;
    p.x = abs(p.x);
    p.y -= 0.8;
    vec2 ba = 0.45 * vec2(-k1.y, k1.x) - vec2(0.0, 1.0);
    float h = clamp(dot(p, ba) / dot(ba, ba), 0.0, 0.8);
    return length(p - ba * h) * sign(p.y * ba.x - p.x * ba.y);
}
float moon(vec2 q) {
    return max(length(q) - 0.8, -(length(q - vec2(0.38, 0.24)) - 0.66));
}
// The sleeper lies on her pillow under a blanket, in a nightcap; as `pose` goes to 1 she sits up.
// Each figure gives its outline (x) and the darker lines drawn inside it (y).
vec2 cap(vec2 q, vec2 head, float lean) {
    vec2 left = head + vec2(-0.36, 0.06);
    vec2 right = head + vec2(0.3, 0.24);
    vec2 tip = head + mix(vec2(-0.8, 0.5), vec2(0.62, 0.55), lean);
    float cone = triangle(q, left, right, tip) - 0.03;
    float crown = max(length(q - head) - 0.37, dot(q - left, normalize(vec2(-(right - left).y, (right - left).x))));
    float pompom = length(q - tip) - 0.12;
    float band = segment(q, left, right) - 0.07;
    return vec2(min(min(cone, crown), min(pompom, band)), abs(band) - 0.018);
}
vec2 sleeper(vec2 q, float pose) {
    vec2 head = mix(vec2(-0.78, 0.0), vec2(-0.38, 0.46), pose);
    float pillow = box(q - vec2(-0.86, -0.34), vec2(0.46, 0.2), 0.2);
    float face = length(q - head) - 0.34;
    float mattress = box(q - vec2(0.0, -0.64), vec2(1.36, 0.12), 0.08);
    float blanket = box(q - vec2(0.42, -0.36), vec2(0.9, 0.26 + 0.04 * (1.0 - pose)), 0.26);
    float torso = box(q - mix(vec2(-0.3, -0.2), vec2(-0.38, 0.0), pose), vec2(0.28, 0.32 * pose + 0.02), 0.22);
    vec2 hat = cap(q, head, pose);
    float outline = min(min(min(pillow, face), min(mattress, blanket)), min(torso, hat.x));
    vec2 eye = head + vec2(0.14, -0.06);
    float closed = max(abs(length(q - eye - vec2(0.0, 0.05)) - 0.08) - 0.022, q.y - eye.y - 0.02);
    float open = length(q - eye) - 0.045;
    float eyes = pose < 0.7 ? closed : open;
    float fold = segment(q, vec2(-0.42, -0.16), vec2(-0.2, -0.56)) - 0.025;
    float edge = min(abs(pillow) - 0.02, abs(mattress) - 0.02);
    // Three small z's rise while she sleeps.
    float dreams = 10.0;
    if (pose < 0.4) {
        for (int i = 0; i < 3; ++i) {
            float size = 0.07 + 0.03 * float(i);
            vec2 at = head + vec2(0.45 + 0.28 * float(i), 0.32 + 0.26 * float(i));
            vec2 z = q - at;
            float top = segment(z, vec2(-size, size), vec2(size, size));
            float slash = segment(z, vec2(size, size), vec2(-size, -size));
            float foot = segment(z, vec2(-size, -size), vec2(size, -size));
            dreams = min(dreams, min(min(top, slash), foot) - 0.022);
        }
    }
    return vec2(min(outline, dreams), min(min(eyes, fold), min(edge, hat.y)));
}
// A teddy bear sitting up, its head turned a little to the right (its one eye is a picture of its own).
vec2 bear(vec2 q) {
    float head = length(q - vec2(0.02, 0.5)) - 0.42;
    float snout = length((q - vec2(0.36, 0.38)) * vec2(1.0, 1.3)) - 0.18;
    float ears = min(length(q - vec2(-0.28, 0.88)) - 0.15, length(q - vec2(0.3, 0.9)) - 0.14);
    float body = length((q - vec2(0.0, -0.38)) * vec2(1.0, 0.9)) - 0.5;
    float arms = min(length(q - vec2(-0.5, -0.22)) - 0.17, length(q - vec2(0.5, -0.22)) - 0.17);
    float feet = min(length(q - vec2(-0.32, -0.88)) - 0.2, length(q - vec2(0.32, -0.88)) - 0.2);
    float outline = min(min(min(head, snout), ears), min(min(body, arms), feet));
    float nose = length(q - vec2(0.47, 0.43)) - 0.06;
    float innerEars = min(length(q - vec2(-0.28, 0.88)) - 0.07, length(q - vec2(0.3, 0.9)) - 0.065);
    float belly = abs(length((q - vec2(0.0, -0.42)) * vec2(1.0, 0.9)) - 0.28) - 0.02;
    float pads = min(length(q - vec2(-0.32, -0.9)) - 0.09, length(q - vec2(0.32, -0.9)) - 0.09);
    return vec2(outline, min(min(nose, innerEars), min(belly, pads)));
}
float starGroup(vec2 q) {
    float big = star((q - vec2(-0.55, 0.1)) / 0.7) * 0.7;
    float middle = star((q - vec2(0.45, 0.42)) / 0.45) * 0.45;
    float small = star((q - vec2(0.6, -0.45)) / 0.32) * 0.32;
    return min(min(big, middle), small);
}
// A trapezoid about the origin: half widths `bottom` and `top`, half height `height`.
float trapezoid(vec2 p, float bottom, float top, float height) {
    vec2 k1 = vec2(top, height);
    vec2 k2 = vec2(top - bottom, 2.0 * height);
    p.x = abs(p.x);
    vec2 toCap = vec2(p.x - min(p.x, p.y < 0.0 ? bottom : top), abs(p.y) - height);
    vec2 toSide = p - k1 + k2 * clamp(dot(k1 - p, k2) / dot(k2, k2), 0.0, 1.0);
    float inside = toSide.x < 0.0 && toCap.y < 0.0 ? -1.0 : 1.0;
    return inside * sqrt(min(dot(toCap, toCap), dot(toSide, toSide)));
}
// The store: a carrier bag, widening to its foot, its thin handle tied through two eyelets.
// (A thick handle over a plain box with one hole reads as a padlock.)
float bag(vec2 q) {
    float body = trapezoid(q - vec2(0.0, -0.26), 0.72, 0.6, 0.54) - 0.05;
    float eyelets = length(vec2(abs(q.x) - 0.32, q.y - 0.1)) - 0.08;
    float handle = max(abs(length(q - vec2(0.0, 0.28)) - 0.32) - 0.055, 0.28 - q.y);
    return min(max(body, -eyelets), handle);
}
float restart(vec2 q) {
    // Most of a ring, open at the top right, with the arrow's head at its open end.
    float ring = abs(length(q) - 0.5) - 0.09;
    float gap = dot(normalize(q + vec2(1e-4)), normalize(vec2(0.6, 0.8))) - 0.9;
    float head = triangle(q, vec2(0.12, 0.26), vec2(0.12, 0.76), vec2(0.46, 0.51));
    return min(max(ring, gap), head);
}
// An arrow pointing left: back one screen.
float back(vec2 q) {
    float shaft = segment(q, vec2(-0.2, 0.0), vec2(0.62, 0.0)) - 0.15;
    float head = triangle(q, vec2(-0.74, 0.0), vec2(-0.06, 0.64), vec2(-0.06, -0.64)) - 0.04;
    return min(shaft, head);
}
// A curved arrow bending back: its head points left, its shaft comes round on the right from
// below, drawn with the restart ring's stroke.
float undo(vec2 q) {
    vec2 centre = vec2(0.1, -0.08);
    float radius = 0.42;
    float top = centre.y + radius;
    float arc = max(abs(length(q - centre) - radius) - 0.09, centre.x - q.x);
    float shaft = segment(q, vec2(-0.3, top), vec2(centre.x, top)) - 0.09;
    float tail = segment(q, vec2(centre.x, centre.y - radius), vec2(-0.16, centre.y - radius)) - 0.09;
    float head = triangle(q, vec2(-0.7, top), vec2(-0.26, top + 0.32), vec2(-0.26, top - 0.32));
    return min(min(arc, shaft), min(tail, head));
}
// A small lamp: a round bulb over a screwed base, three short rays above it: a hint.
float lamp(vec2 q) {
    float bulb = length(q - vec2(0.0, 0.14)) - 0.4;
    float neck = trapezoid(q - vec2(0.0, -0.28), 0.17, 0.27, 0.12);
    float base = box(q - vec2(0.0, -0.52), vec2(0.17, 0.1), 0.05);
    float threads = abs(q.y + 0.46) - 0.02;
    float rays = min(segment(q, vec2(0.0, 0.68), vec2(0.0, 0.86)),
                     min(segment(vec2(abs(q.x), q.y), vec2(0.46, 0.52), vec2(0.6, 0.66)),
                         segment(vec2(abs(q.x), q.y), vec2(0.55, 0.16), vec2(0.74, 0.18)))) - 0.06;
    return min(min(bulb, max(min(neck, base), -threads)), rays);
}
// A pencil across the square, its point at the bottom left: making a level.
float pencil(vec2 q) {
    vec2 r = vec2(q.x + q.y, q.y - q.x) * 0.70710678;
    float body = box(r - vec2(0.2, 0.0), vec2(0.5, 0.19), 0.03);
    float point = triangle(r, vec2(-0.85, 0.0), vec2(-0.36, 0.19), vec2(-0.36, -0.19));
    float band = abs(r.x - 0.48) - 0.04;
    return max(min(body, point), -band);
}
// An arrow down into an open tray: keeping a level.
float keep(vec2 q) {
    float shaft = segment(q, vec2(0.0, 0.62), vec2(0.0, 0.02)) - 0.09;
    float head = triangle(q, vec2(0.0, -0.2), vec2(-0.3, 0.12), vec2(0.3, 0.12));
    float tray = min(segment(q, vec2(-0.6, -0.6), vec2(0.6, -0.6)),
                     min(segment(q, vec2(-0.6, -0.6), vec2(-0.6, -0.25)), segment(q, vec2(0.6, -0.6), vec2(0.6, -0.25)))) - 0.09;
    return min(min(shaft, head), tray);
}
// Two upright bars: the pause.
float pauseBars(vec2 q) {
    return box(vec2(abs(q.x) - 0.24, q.y), vec2(0.12, 0.5), 0.05);
}
float grid(vec2 q) {
    vec2 cell = abs(q) - vec2(0.3);
    return box(cell, vec2(0.2), 0.06);
}
float coverage(float distance) { return clamp(0.5 - distance, 0.0, 1.0); }

)";

// UI_PROGRAM picks the kind of picture. The figures share one program, as the driver keeps a
// megabyte or more for every program it links; uFigure, the same for a whole draw, picks the figure,
// so the driver branches once per draw rather than computing every figure for every pixel.
constexpr std::string_view MAIN = R"(

void main() {
    vec4 color = vColor;
#if UI_PROGRAM == UI_OPAQUE_PROGRAM
    // Opaque is an alpha of 1 (see uiOpaqueBackdrop). Not read, the alpha leaves this program the
    // three inputs the shadows' field reads, and the driver's triangle setup compiled for one
    // serves the other.
    fragColor = vec4(color.rgb, 1.0);
#elif UI_PROGRAM == UI_PICTURE_PROGRAM
    // The mask's texel under this pixel, from the mask's reach right of and above the figure's
    // centre in vExtra.zw (its rows run from the top), as a text finds its own.
    vec3 mask = texelFetch(uText, ivec2(vLocal.x + vExtra.z, vExtra.w - vLocal.y), 0).rgb;
    float alpha = mask.r;
    if (vShape.x > 0.5) {
        float light = dot(color.rgb, vec3(0.3, 0.59, 0.11));
        vec3 ink = light > 0.6 ? color.rgb * 0.3 : mix(color.rgb, vec3(1.0), 0.85);
        color.rgb = mix(color.rgb, ink, mask.g);
    } else {
        alpha = mask.g;
        color.rgb = mix(color.rgb, color.rgb * 0.5, mask.b);
    }
    color.rgb *= 1.0 + vExtra.x * vLocal.y / max(vHalf.y, 1.0);
    fragColor = vec4(color.rgb, color.a * alpha);
#elif UI_PROGRAM == 0
    // A text stands on whole pixels: each pixel reads its own texel, found from where it lies in
    // the quad (the texture's rows run from the top), so that texts read the inputs the shapes
    // read and the driver's triangle setup compiled for those serves texts too.
    vec2 texel = vec2(vLocal.x + vHalf.x, vHalf.y - vLocal.y);
    float ink = texelFetch(uText, ivec2(texel), 0).r;
    // Light text gets a soft dark shadow below it, so it reads over bright cubes too. Past the
    // edge the edge texel is read, as a clamped texture would be.
    ivec2 under = clamp(ivec2(texel - vShape.xy), ivec2(0), textureSize(uText, 0) - 1);
    float shadow = texelFetch(uText, under, 0).r * vShape.z;
    float alpha = ink + shadow * (1.0 - ink);
    vec3 shaded = mix(vec3(0.02, 0.03, 0.1), color.rgb, ink / max(alpha, 0.001));
    fragColor = vec4(shaded, color.a * alpha);
#else
    float base = vShape.x;
    float unit = min(vHalf.x, vHalf.y);
    float alpha = 1.0;
    if (base > 0.5) {
        float radius = base < 1.5 ? 0.0 : (base < 2.5 ? vShape.y * unit : unit);
        float d = base < 2.5 ? box(vLocal, vHalf, radius) : length(vLocal) - unit;
        alpha = coverage(d);
    }
#if UI_PROGRAM == UI_FIGURE_PROGRAM
    float scale = unit * (base > 0.5 ? 0.58 : 0.95);
    // Without a base, the corner share carries the figure's pose.
    vec2 d = figure(vLocal / scale, base > 0.5 ? 0.0 : vShape.y);
    if (vShape.w > 0.5) {
        float stroke = segment(vLocal / scale, vec2(-0.78, -0.78), vec2(0.78, 0.78)) - 0.08;
        d.x = min(max(d.x, -(stroke - 0.1)), stroke);
    }
    // Coloured by UI_PICTURE_PROGRAM.
    fragColor = vec4(alpha, coverage(d.x * scale), coverage(d.y * scale), 1.0);
#elif UI_PROGRAM == 2
    // One star of a starry picture, on a quad of its own over the plain picture: its centre,
    // radius and shine in vExtra, its opacity in vColor, kept to the picture's outline. Its light
    // is moonlight, a little blue: left in the quad's colour, it would be three inputs more than
    // the shapes read, and a triangle setup of its own for the driver to compile.
    float shine = (1.0 - smoothstep(vExtra.z - 0.5, vExtra.z + 0.9, length(vLocal - vExtra.xy))) * vExtra.w;
    fragColor = vec4(0.92, 0.93, 1.0, color.a * alpha * shine);
#else
    color.rgb *= 1.0 + vExtra.x * vLocal.y / max(vHalf.y, 1.0);
    fragColor = vec4(color.rgb, color.a * alpha);
#endif
#endif
}
)";

// The figure of uFigure, one branch per icon in the order of the icons' numbers.
std::string figureFunction() {
    // The uniform and the function exist in the figures' program alone, the one branch of MAIN
    // that calls figure(). There q is vLocal divided by a scale: 0.58 of the shorter half side
    // over a base, 0.95 without one. With a half side of 50 and a base, one unit is 29 pixels. A
    // figure may reach past 1 along the longer side: the sleeper's mattress goes to 1.36, so
    // without a base it needs a picture about 1.3 times as wide as it is high.
    std::string glsl = "#if UI_PROGRAM == UI_FIGURE_PROGRAM\nuniform int uFigure;\nvec2 figure(vec2 q, float pose) {\n";
    // Every branch returns, so if two entries named the same icon the first would win. A new
    // figure needs its entry in FIGURE_CALLS and, where it calls a function of its own, that
    // function in FIGURES.
    for (const FigureCall& call : FIGURE_CALLS) {
        // The call's text is pasted in as an expression, so it may use q and pose and must yield a
        // vec2: the outline's distance in x, that of the darker inner lines in y. An icon numbered
        // 7 gives "if (uFigure == 7)", so the uniform has to be set from the same enum value.
        glsl += "    if (uFigure == " + std::to_string(static_cast<int>(call.icon)) + ") {\n        return " +
                std::string(call.glsl) + ";\n    }\n";
    }
    // An icon without an entry falls through to a distance of 10 units, far outside any edge: at
    // 29 pixels a unit, coverage clamps 0.5 - 290 to 0 and the mask's figure and line channels
    // stay empty. GLSL also needs a return on this path.
    return glsl + "    return vec2(10.0);\n}\n#endif\n";
}

// GLSL does not take an unknown name in #if as 0 but reports an error, so each program name that
// VERTEX or MAIN tests has to be defined here. The texts' and the stars' branches are tested as
// plain 0 and 2 instead: renumbering UI_TEXT_PROGRAM or UI_STAR_PROGRAM means changing MAIN by
// hand. A number that MAIN does not test ends in its last branch, the plain shapes.
std::string programDefines(int program) {
    // A directive runs to the end of its line, so each define needs its own newline, the last one
    // included, as source text follows it directly. A #version line is not part of this text; GLSL
    // wants it ahead of everything but comments and blanks, so it can only go in front of the
    // result.
    return "#define UI_PROGRAM " + std::to_string(program) + "\n#define UI_FIGURE_PROGRAM " +
           std::to_string(UI_FIGURE_PROGRAM) + "\n#define UI_OPAQUE_PROGRAM " + std::to_string(UI_OPAQUE_PROGRAM) +
           "\n#define UI_PICTURE_PROGRAM " + std::to_string(UI_PICTURE_PROGRAM) + "\n";
}

}  // namespace

// Has to be built with the same number as its fragment shader. The opaque program shades here and
// not in the fragment shader: paired with another program's vertex shader it would lose its
// gradient, and the opaque vertex shader under the shapes' fragment shader would apply the
// gradient twice.
std::string uiVertexShader(int program) { return programDefines(program) + std::string(VERTEX); }

// MAIN tells the bases apart by number: 0 is none, 1 a sharp box, 2 a box with rounded corners,
// and above that a circle as wide as the shorter side, so the order of PictureBase matters. A half
// size of 60 by 20 with a corner share of 0.5 gives a radius of 10 pixels. A text lays its ink
// over its shadow: ink 0.5 and shadow 0.4 make an alpha of 0.5 + 0.4 * 0.5 = 0.7, and the colour
// is weighted by 0.5 / 0.7, so that blending does not darken it twice.
std::string uiFragmentShader(int program) {
    // GLSL wants a function declared before its use, which fixes this order: figure() calls the
    // shapes in FIGURES, and MAIN calls figure(), box() and coverage(). The shapes are distances,
    // negative inside: min joins two, max keeps what they share, and max with a negated one cuts
    // it out, as the bag's eyelets are. They are multiplied back to pixels before coverage(),
    // whose edge is one pixel wide: 0.25 pixels inside gives 0.75, and half a pixel outside gives
    // 0.
    return programDefines(program) + std::string(INPUTS) + std::string(FIGURES) + figureFunction() + std::string(MAIN);
}

// The opacity passed in has to be the final one, with tint and fading included, as the opaque
// program ignores the quad's alpha and writes 1. Being starry does not rule a picture out, because
// its stars are separate quads drawn over it.
bool uiOpaqueBackdrop(const PictureStyle& style, float alpha, glm::vec2 origin, glm::vec2 size, glm::vec2 viewport) {
    // Every pixel on screen lies inside by half a pixel or more, where the edge's smoothing
    // leaves the colour whole.
    const bool plain = style.base == PictureBase::Rectangle && style.icon == PictureIcon::None && !style.wordMark;
    // In an 800 by 600 viewport, a picture at (0, 0) of that size passes: its outermost pixel
    // centres lie 0.5 inside the edge, where coverage is 1. Moved to x = 0.2, the first column's
    // centres lie only 0.3 inside and would be covered by 0.8, so the test fails and the picture
    // needs blending.
    return plain && alpha >= 1.0f && origin.x <= 0.0f && origin.y <= 0.0f && origin.x + size.x >= viewport.x &&
           origin.y + size.y >= viewport.y;
}

// Only the icon decides. The programs for texts, stars, the opaque backdrop and masked figures are
// never returned, so a caller has to choose those itself.
int uiProgramFor(const PictureStyle& style) {
    if (style.icon != PictureIcon::None) {
        // This program's output is not a picture to show: red holds the base's coverage, green the
        // figure's, blue the inner lines'. UI_PICTURE_PROGRAM turns it into colour. Over a base it
        // picks an ink that stands out: a tint of (0.2, 0.3, 0.6) has a light of about 0.3, below
        // 0.6, so the ink goes 85% of the way to white, about (0.88, 0.9, 0.94). Without a base,
        // green becomes the alpha and blue halves the tint.
        return UI_FIGURE_PROGRAM;
    }
    // For a style with neither icon nor base, MAIN leaves the alpha factor at 1, so the shapes'
    // program fills the whole quad with the tint, without a smoothed edge.
    return UI_SHAPE_PROGRAM;
}

}  // namespace frontend::gl
