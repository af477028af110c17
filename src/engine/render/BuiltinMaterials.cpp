/*
 * Builds a list of named materials, from flat colours and textured surfaces to glossy paints and
 * skies. The helpers each start from a default Material and set a few fields, with paint resting
 * on plain and ground on textured. Entries needing a combination no helper offers are finished by
 * hand, either in a local variable before it is copied in or on the entry just added. Each call
 * makes a fresh list, so a caller may change its copy freely.
 */
#include "engine/render/RenderAssets.h"

namespace furrow {

namespace {

// Sets the colour alone; the shader, texture, surface and transparency stay at Material's
// defaults, which the callers then build on.
Material plain(Color c) {
    Material m;
    m.color = c;
    return m;
}

// Stores only the texture's name, so nothing is loaded here and a misspelt name goes unnoticed at
// this point.
Material textured(const char* texture, Color tint = {1, 1, 1, 1}) {
    Material m;
    m.color = tint;
    m.mainTexture.name = texture;
    return m;
}

// Painted metal: a highlight of the sun and a sheen at grazing angles.
Material paint(Color c, float gloss = 0.55f) {
    // The default gloss of 0.55 serves most of the paint colours; callers override it from 0.12
    // for the tyre up to 0.9 for chrome.
    Material m = plain(c);
    m.surface.gloss = gloss;
    return m;
}

// Ground: its texture, mottled in world space so its tiles do not show.
Material ground(const char* texture) {
    // Wood, bark, boards and straw call textured directly instead, and so keep the default
    // variation.
    Material m = textured(texture);
    m.surface.variation = 0.45f;
    return m;
}

// The whole look goes into the material's sky field, and the shader choice marks it as a sky.
Material sky(SkyLook look) {
    Material m;
    m.shader = MaterialShader::Sky;
    // Repeats the horizon as the plain colour, so code that reads only color still gets a fitting
    // value. A change to one after this point does not reach the other.
    m.color = look.horizon;
    m.sky = look;
    return m;
}

} // namespace

std::vector<std::pair<std::string, Material>> builtinMaterials() {
    // A vector of pairs does not reject a repeated name, so a new entry needs one that is not in
    // the list yet.
    std::vector<std::pair<std::string, Material>> out;
    out.emplace_back("default", plain({0.8f, 0.8f, 0.8f, 1}));
    out.emplace_back("white", plain({0.95f, 0.95f, 0.95f, 1}));
    out.emplace_back("black", plain({0.08f, 0.08f, 0.08f, 1}));
    out.emplace_back("grey", plain({0.5f, 0.5f, 0.5f, 1}));
    out.emplace_back("red", plain({0.85f, 0.12f, 0.10f, 1}));
    out.emplace_back("green", plain({0.20f, 0.65f, 0.20f, 1}));
    out.emplace_back("blue", plain({0.15f, 0.30f, 0.85f, 1}));
    out.emplace_back("yellow", plain({0.95f, 0.80f, 0.10f, 1}));
    out.emplace_back("orange", plain({0.95f, 0.50f, 0.10f, 1}));
    out.emplace_back("brown", plain({0.45f, 0.30f, 0.18f, 1}));
    // Goes through paint with a low gloss rather than plain, so the gloss is set explicitly
    // instead of left at the default.
    out.emplace_back("tyre", paint({0.10f, 0.10f, 0.11f, 1}, 0.12f));
    // Here the material and its texture share a name, but they are two separate strings; renaming
    // one leaves the other as it was.
    out.emplace_back("grass", ground("grass"));
    out.emplace_back("soil", ground("soil"));
    out.emplace_back("furrows", ground("furrows"));
    out.emplace_back("crop_rows", ground("crop_rows"));
    out.emplace_back("gravel", ground("gravel"));
    out.emplace_back("dirt_road", ground("dirt_road"));
    out.emplace_back("wood", textured("wood"));
    // Machines: glossy paints, chrome, lamps that glow, a dark metal for exhausts and frames.
    out.emplace_back("paint_red", paint({0.78f, 0.10f, 0.08f, 1}));
    out.emplace_back("paint_green", paint({0.16f, 0.50f, 0.18f, 1}));
    out.emplace_back("paint_blue", paint({0.12f, 0.28f, 0.75f, 1}));
    out.emplace_back("paint_yellow", paint({0.95f, 0.74f, 0.08f, 1}));
    out.emplace_back("paint_orange", paint({0.95f, 0.45f, 0.08f, 1}));
    out.emplace_back("paint_white", paint({0.90f, 0.90f, 0.88f, 1}));
    out.emplace_back("paint_black", paint({0.07f, 0.07f, 0.08f, 1}, 0.35f));
    out.emplace_back("chrome", paint({0.75f, 0.76f, 0.78f, 1}, 0.9f));
    out.emplace_back("metal_dark", paint({0.22f, 0.22f, 0.24f, 1}, 0.3f));
    // Emission has no helper, so both lamps are completed as locals. emplace_back copies them,
    // which is why the emission has to be set before the call.
    Material lamp = plain({1.0f, 0.96f, 0.80f, 1});
    lamp.surface.emission = 1;
    out.emplace_back("lamp", lamp);
    Material rearLamp = plain({0.95f, 0.15f, 0.10f, 1});
    rearLamp.surface.emission = 0.8f;
    out.emplace_back("lamp_red", rearLamp);
    // Scenery.
    out.emplace_back("bark", textured("bark"));
    out.emplace_back("leaves", plain({0.24f, 0.52f, 0.18f, 1}));
    out.emplace_back("leaves_dark", plain({0.16f, 0.40f, 0.14f, 1}));
    out.emplace_back("leaves_autumn", plain({0.85f, 0.45f, 0.12f, 1}));
    out.emplace_back("boards", textured("boards"));
    // Needs both gloss and a texture, which no helper gives together, so paint sets the gloss and
    // the next line adds the texture.
    out.emplace_back("roof", paint({0.85f, 0.85f, 0.88f, 1}, 0.3f));
    // back() is the entry added just above; an entry inserted between the two lines would receive
    // this texture instead.
    out.back().second.mainTexture.name = "roof";
    out.emplace_back("straw", textured("straw"));
    out.emplace_back("wheat", plain({0.88f, 0.72f, 0.32f, 1}));
    out.emplace_back("corn", plain({0.35f, 0.58f, 0.18f, 1}));
    out.emplace_back("wool", plain({0.92f, 0.90f, 0.84f, 1}));
    out.emplace_back("hide", plain({0.30f, 0.20f, 0.14f, 1}));
    out.emplace_back("pink", plain({0.92f, 0.66f, 0.62f, 1}));
    out.emplace_back("skin", plain({0.90f, 0.70f, 0.55f, 1}));
    out.emplace_back("denim", plain({0.20f, 0.30f, 0.55f, 1}));
    out.emplace_back("shirt", plain({0.75f, 0.20f, 0.15f, 1}));
    // White with a high gloss, its texture added by name. Alpha is 1 and the transparent flag is
    // left at its default, unlike glass below.
    Material water = paint({1, 1, 1, 1}, 0.8f);
    water.mainTexture.name = "water";
    out.emplace_back("water", water);
    // The alpha in the colour and the transparent flag are separate settings; plain sets only the
    // first, so cloud, glass and marker each set the flag themselves.
    Material cloud = plain({1, 1, 1, 0.85f});
    cloud.shader = MaterialShader::Unlit;
    cloud.transparent = true;
    out.emplace_back("cloud", cloud);
    out.emplace_back("checker", textured("checker"));
    // Keeps the default shader and adds gloss, where cloud and marker switch to the unlit one.
    Material glass = plain({0.55f, 0.70f, 0.80f, 0.45f});
    glass.transparent = true;
    glass.surface.gloss = 0.9f;
    out.emplace_back("glass", glass);
    Material marker = plain({1.0f, 0.85f, 0.2f, 0.5f});
    marker.shader = MaterialShader::Unlit;
    marker.transparent = true;
    out.emplace_back("marker", marker);

    // The three skies a level picks from.
    out.emplace_back("sky_day", sky({.zenith = {0.22f, 0.45f, 0.86f, 1},
                                     .horizon = {0.70f, 0.83f, 0.96f, 1},
                                     .ground = {0.40f, 0.44f, 0.38f, 1},
                                     .sun = {1.0f, 0.96f, 0.82f, 1},
                                     .sunSize = 2.5f,
                                     .glow = 0.35f,
                                     .ambient = {0.34f, 0.38f, 0.45f, 1},
                                     .grade = {.exposure = 1.05f, .contrast = 1.06f, .saturation = 1.12f}}));
    // The strongest glow of the five skies, with a warm grade: the tint raises red to 1.06 and
    // lowers blue to 0.86.
    out.emplace_back("sky_sunset", sky({.zenith = {0.20f, 0.22f, 0.50f, 1},
                                        .horizon = {0.98f, 0.58f, 0.30f, 1},
                                        .ground = {0.30f, 0.25f, 0.24f, 1},
                                        .sun = {1.0f, 0.70f, 0.35f, 1},
                                        .sunSize = 4.0f,
                                        .glow = 0.8f,
                                        .ambient = {0.42f, 0.32f, 0.32f, 1},
                                        .grade = {.exposure = 1.0f,
                                                  .contrast = 1.08f,
                                                  .saturation = 1.05f,
                                                  .tint = {1.06f, 0.96f, 0.86f, 1}}}));
    // The largest sun size but the weakest glow, and a contrast and saturation below 1.
    out.emplace_back("sky_overcast", sky({.zenith = {0.55f, 0.58f, 0.62f, 1},
                                          .horizon = {0.78f, 0.79f, 0.80f, 1},
                                          .ground = {0.42f, 0.43f, 0.42f, 1},
                                          .sun = {0.95f, 0.95f, 0.92f, 1},
                                          .sunSize = 6.0f,
                                          .glow = 0.12f,
                                          .ambient = {0.50f, 0.52f, 0.54f, 1},
                                          .grade = {.exposure = 1.0f,
                                                    .contrast = 0.98f,
                                                    .saturation = 0.85f,
                                                    .tint = {0.97f, 0.99f, 1.03f, 1}}}));
    // Two more for the level environments: a high summer noon and a cold winter afternoon.
    out.emplace_back("sky_noon", sky({.zenith = {0.10f, 0.30f, 0.78f, 1},
                                      .horizon = {0.58f, 0.76f, 0.95f, 1},
                                      .ground = {0.45f, 0.45f, 0.36f, 1},
                                      .sun = {1.0f, 1.0f, 0.92f, 1},
                                      .sunSize = 2.0f,
                                      .glow = 0.5f,
                                      .ambient = {0.38f, 0.42f, 0.48f, 1},
                                      .grade = {.exposure = 1.08f, .contrast = 1.08f, .saturation = 1.15f}}));
    // The ground is nearly as bright as the horizon, the saturation is the lowest of the five, and
    // the tint leans to blue at 1.05.
    out.emplace_back("sky_winter", sky({.zenith = {0.52f, 0.62f, 0.76f, 1},
                                        .horizon = {0.88f, 0.90f, 0.94f, 1},
                                        .ground = {0.80f, 0.82f, 0.86f, 1},
                                        .sun = {1.0f, 0.90f, 0.78f, 1},
                                        .sunSize = 3.0f,
                                        .glow = 0.25f,
                                        .ambient = {0.50f, 0.54f, 0.62f, 1},
                                        .grade = {.exposure = 1.05f,
                                                  .contrast = 0.95f,
                                                  .saturation = 0.75f,
                                                  .tint = {0.96f, 0.99f, 1.05f, 1}}}));
    return out;
}

} // namespace furrow
