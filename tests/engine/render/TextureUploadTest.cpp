// A texture drawn into in place goes to the GPU as the rows that changed, however many changes
// came between two uploads.
#include "RenderFixture.h"

#include "engine/core/AssetCatalog.h"
#include "engine/render/Gl.h"
#include "engine/render/GlState.h"
#include "engine/render/GpuResources.h"

using namespace furrow;
using namespace furrow::test;

namespace {

// The texture's pixels as the GPU holds them, rows from the top as in a Bitmap.
Bitmap readBack(unsigned texture, int width, int height) {
    GLuint fbo = 0;
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
    Bitmap out(width, height);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, out.pixels.data());
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteFramebuffers(1, &fbo);
    return out;
}

void paintRow(Bitmap& img, int row, Rgba8 colour) {
    for (int x = 0; x < img.width; ++x) {
        img.at(x, row) = colour;
    }
}

} // namespace

TEST_F(RenderTest, RowsDrawnInPlaceBetweenUploadsAllReachTheGpu) {
    AssetCatalog catalog;
    RenderAssets assets(catalog);
    assets.defineTexture("sheet", Bitmap(8, 8, {0, 0, 0, 255}), false);
    GlState gl;
    GpuResources gpu(assets, gl, 0);
    const unsigned id = gpu.texture("sheet");
    const Rgba8 red{255, 0, 0, 255}, green{0, 255, 0, 255}, blue{0, 0, 255, 255};
    Bitmap& pixels = *assets.texturePixels("sheet");
    paintRow(pixels, 1, red);
    assets.rowsChanged("sheet", 1, 2);
    paintRow(pixels, 5, green); // a second change before the next upload
    assets.rowsChanged("sheet", 5, 6);
    EXPECT_EQ(gpu.texture("sheet"), id) << "the same texture, updated";
    Bitmap held = readBack(id, 8, 8);
    EXPECT_EQ(held.at(3, 1), red);
    EXPECT_EQ(held.at(3, 5), green);
    EXPECT_EQ(held.at(3, 3), (Rgba8{0, 0, 0, 255}));
    // Replaced whole: the next upload takes the new image, not rows of the old one.
    Bitmap fresh(8, 8, blue);
    assets.defineTexture("sheet", fresh, false);
    paintRow(*assets.texturePixels("sheet"), 2, red);
    assets.rowsChanged("sheet", 2, 3);
    held = readBack(gpu.texture("sheet"), 8, 8);
    EXPECT_EQ(held.at(3, 0), blue);
    EXPECT_EQ(held.at(3, 2), red);
}
