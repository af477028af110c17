/*
 * Judges built-in render assets by their data, with no graphics device: textures by their pixels,
 * meshes by their triangles, and the asset store by the names it registers and the faults it
 * reports. Tests of the store make an AssetCatalog first and construct a RenderAssets on it, which
 * fills in the built-in names. The PNG tests pass images through encodePng and decodePng, then
 * give the same bytes to the store.
 */
#include "PatternScore.h"
#include "engine/core/AssetCatalog.h"
#include "engine/render/MeshShapes.h"
#include "engine/render/Png.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/TexturePatterns.h"

#include <gtest/gtest.h>

using namespace furrow;
using furrow::test::stripeScore;

namespace {

// Sums in double and divides by 255 times the pixel count, so channels come out between 0 and 1:
// red 51 everywhere gives r = 0.2. Alpha is set to 1, not measured. The image must have pixels, or
// this divides zero by zero.
Color meanColor(const Bitmap& img) {
    double r = 0, g = 0, b = 0;
    for (const auto& p : img.pixels) {
        r += p.r;
        g += p.g;
        b += p.b;
    }
    double n = 255.0 * static_cast<double>(img.pixels.size());
    return {static_cast<float>(r / n), static_cast<float>(g / n), static_cast<float>(b / n), 1};
}

} // namespace

TEST(Textures, WorkedAndUnworkedGroundDifferInPattern) {
    Bitmap soil = makeSoilTexture(), grass = makeGrassTexture(), furrows = makeFurrowsTexture();
    EXPECT_GT(stripeScore(furrows), 20.0f);
    EXPECT_LT(stripeScore(soil), 4.0f);
    EXPECT_LT(stripeScore(grass), 4.0f);
    // And by colour as well: worked soil is darker than unworked.
    EXPECT_LT(meanColor(furrows).r, meanColor(soil).r - 0.03f);
}

TEST(Textures, TileWithoutSeams) {
    // The last column continues into the first as smoothly as neighbours do inside.
    for (const Bitmap& img : {makeSoilTexture(), makeGrassTexture()}) {
        double edge = 0, inside = 0;
        for (int y = 0; y < img.height; ++y) {
            edge += std::abs(img.at(img.width - 1, y).g - img.at(0, y).g);
            inside += std::abs(img.at(img.width / 2, y).g - img.at(img.width / 2 + 1, y).g);
        }
        // Each sum holds one green difference per row. With 256 rows and an inside sum of 300,
        // edge must stay below 856. The added height allows one level a row, so a nearly flat
        // image does not fail on tiny steps.
        EXPECT_LT(edge, inside * 2.0 + img.height);
    }
}

TEST(Meshes, FrontFacesWindAlongTheirNormals) {
    for (const auto& [name, mesh] : builtinMeshes()) {
        SCOPED_TRACE(name);
        ASSERT_FALSE(mesh.indices.empty());
        ASSERT_EQ(mesh.indices.size() % 3, 0u);
        for (std::size_t i = 0; i < mesh.indices.size(); i += 3) {
            ASSERT_LT(mesh.indices[i + 2], mesh.vertices.size());
            const Vertex& a = mesh.vertices[mesh.indices[i]];
            const Vertex& b = mesh.vertices[mesh.indices[i + 1]];
            const Vertex& c = mesh.vertices[mesh.indices[i + 2]];
            // The cross product follows the winding: corners (0,0,0), (1,0,0), (0,1,0) give
            // (0,0,1), and swapping the last two gives (0,0,-1). Its length is twice the
            // triangle's area, so near zero means degenerate; its sign against the summed normals
            // shows whether the winding agrees with them.
            Vec3 face = cross(b.position - a.position, c.position - a.position);
            ASSERT_GT(length(face), 1e-7f) << "degenerate triangle " << i / 3;
            ASSERT_GT(dot(face, a.normal + b.normal + c.normal), 0.0f) << "triangle " << i / 3;
            ASSERT_NEAR(length(a.normal), 1.0f, 1e-3f);
        }
        EXPECT_LE(mesh.boundingRadius(), 0.9f) << "unit sized";
    }
}

TEST(Meshes, ClosedShapesFaceOutwards) {
    // For a convex shape about the origin every face looks away from the centre. (The wheel's
    // recessed hub is not convex.)
    for (const MeshData& mesh : {makeBox(), makeCylinder(), makeCone(), makeSphere()}) {
        for (std::size_t i = 0; i < mesh.indices.size(); i += 3) {
            const Vertex& a = mesh.vertices[mesh.indices[i]];
            const Vertex& b = mesh.vertices[mesh.indices[i + 1]];
            const Vertex& c = mesh.vertices[mesh.indices[i + 2]];
            Vec3 centroid = (a.position + b.position + c.position) / 3.0f;
            Vec3 face = cross(b.position - a.position, c.position - a.position);
            // With the origin inside, the centroid itself points outwards, so no stored normals
            // are needed here. The small negative limit absorbs rounding when the product is close
            // to zero.
            ASSERT_GE(dot(face, centroid), -1e-6f) << "triangle " << i / 3;
        }
    }
}

TEST(RenderAssets, NamesAreInTheCatalogue) {
    AssetCatalog catalog;
    RenderAssets assets(catalog);
    for (const char* mesh : {"box", "cylinder", "wheel", "cone", "sphere", "plane", "grid", "grid_furrows"}) {
        EXPECT_TRUE(catalog.has("mesh", mesh)) << mesh;
    }
    for (const char* tex : {"grass", "soil", "furrows"}) {
        EXPECT_TRUE(catalog.has("texture", tex)) << tex;
    }
    EXPECT_TRUE(catalog.has("material", "red"));
    EXPECT_EQ(assets.skyNames(),
              (std::vector<std::string>{"sky_day", "sky_noon", "sky_overcast", "sky_sunset", "sky_winter"}));
    // Every built-in material's texture exists.
    for (const auto& name : catalog.names("material")) {
        const Material* m = assets.material(name);
        ASSERT_NE(m, nullptr);
        EXPECT_TRUE(m->mainTexture.empty() || assets.texture(m->mainTexture.name)) << name;
    }
}

TEST(RenderAssets, MaterialFilesReportEveryFault) {
    AssetCatalog catalog;
    RenderAssets assets(catalog);
    // One faulty entry must not cost the others: 'bad' yields three errors while 'barn' and 'pond'
    // still load. The errors are expected with shader before texture, unlike the text below, whose
    // key order is lost because nlohmann::json sorts object keys by default.
    auto errors = assets.loadMaterials(nlohmann::json::parse(R"({
        "barn": {"color": "#a03020", "texture": "wood", "textureScale": [2, 2]},
        "pond": {"color": [0.2, 0.4, 0.8, 0.5], "transparent": true},
        "bad": {"colour": "#ffffff", "texture": "bricks", "shader": "toon"}
    })"),
                                       "materials.json");
    ASSERT_EQ(errors.size(), 3u);
    EXPECT_EQ(errors[0], "materials.json: material 'bad': unknown material key 'colour'");
    EXPECT_EQ(errors[1],
              "materials.json: material 'bad': shader: expected \"lit\", \"unlit\" or \"sky\", got \"toon\"");
    EXPECT_EQ(errors[2], "materials.json: material 'bad': texture: unknown texture 'bricks'");
    ASSERT_NE(assets.material("barn"), nullptr);
    EXPECT_EQ(assets.material("barn")->mainTexture.name, "wood");
    EXPECT_FLOAT_EQ(assets.material("barn")->textureScale.x, 2);
    EXPECT_TRUE(assets.material("pond")->transparent);
    EXPECT_TRUE(catalog.has("material", "barn"));
    EXPECT_FALSE(assets.loadMaterials(nlohmann::json::array(), "x.json").empty());
}

TEST(Png, RoundTripsPixelsExactly) {
    Bitmap img = makeCropRowsTexture(64);
    // Four different values in one pixel make swapped channels show, and the low alpha would
    // expose colours being multiplied by it on the way through.
    img.at(3, 5) = {1, 2, 3, 4};
    std::string error;
    auto bytes = encodePng(img, error);
    ASSERT_FALSE(bytes.empty()) << error;
    Bitmap back = decodePng(bytes, error);
    ASSERT_EQ(back.width, 64);
    EXPECT_EQ(back.pixels, img.pixels);
}

TEST(Png, BadBytesGetAClearMessage) {
    Bitmap img = makeCheckerTexture(32);
    std::string error;
    auto bytes = encodePng(img, error);
    // Each case spoils one thing. The "not a png" bytes are 16 long, enough to hold PNG's 8-byte
    // signature, so it is their content that is wrong. The "too wide" bytes are a valid
    // 32-pixel-wide image, refused for the limit of 16.
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
        PngLimits limits;
    } cases[] = {
        {"empty", {}, {}},
        {"not a png", {'h', 'e', 'l', 'l', 'o', 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, {}},
        {"truncated",
         std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + static_cast<long>(bytes.size() / 2)),
         {}},
        {"too wide", bytes, PngLimits{16, 4096, 1u << 20}},
    };
    for (const auto& c : cases) {
        std::string why;
        Bitmap out = decodePng(c.bytes, why, c.limits);
        EXPECT_TRUE(out.empty()) << c.what;
        EXPECT_FALSE(why.empty()) << c.what;
    }
    AssetCatalog catalog;
    RenderAssets assets(catalog);
    EXPECT_FALSE(assets.defineTextureFromPng("fetched", {1, 2, 3}, error));
    EXPECT_NE(error.find("texture 'fetched'"), std::string::npos) << error;
    // A failed definition leaves nothing under the name, and the same name can then be defined
    // with good bytes.
    EXPECT_EQ(assets.texture("fetched"), nullptr);
    EXPECT_TRUE(assets.defineTextureFromPng("fetched", bytes, error)) << error;
    EXPECT_EQ(assets.texture("fetched")->image.width, 32);
}
