/*
 * Turns PNG bytes into RGBA bitmaps and back through libspng, and writes the encoded bytes to
 * disk. Each call makes its own spng context, and each failing step returns an empty result or
 * false with the reason in the caller's string. That string is left alone on success, so the
 * return value is what tells the two apart.
 */
#include "engine/render/Png.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <spng.h>

namespace furrow {

namespace {
// Frees the context on every return path, the early error ones included.
struct CtxDeleter {
    void operator()(spng_ctx* c) const { spng_ctx_free(c); }
};
using Ctx = std::unique_ptr<spng_ctx, CtxDeleter>;

std::string spngMessage(const char* what, int code) {
    return std::string(what) + ": " + spng_strerror(code);
}
} // namespace

Bitmap decodePng(std::span<const std::uint8_t> bytes, std::string& error, const PngLimits& limits) {
    Ctx ctx(spng_ctx_new(0));
    if (!ctx) {
        error = "png: out of memory";
        return {};
    }
    // The limits go in before the header is read, so an oversized picture fails there, before the
    // bitmap is allocated.
    spng_set_image_limits(ctx.get(), static_cast<std::uint32_t>(limits.maxWidth),
                          static_cast<std::uint32_t>(limits.maxHeight));
    spng_set_chunk_limits(ctx.get(), limits.maxChunkBytes, limits.maxChunkBytes);
    // Damaged ancillary chunks are not worth losing the picture over; critical ones still fail.
    spng_set_crc_action(ctx.get(), SPNG_CRC_USE, SPNG_CRC_DISCARD);
    if (int e = spng_set_png_buffer(ctx.get(), bytes.data(), bytes.size())) {
        error = spngMessage("png", e);
        return {};
    }
    spng_ihdr ihdr{};
    if (int e = spng_get_ihdr(ctx.get(), &ihdr)) {
        error = spngMessage("png header", e);
        return {};
    }
    std::size_t size = 0;
    if (int e = spng_decoded_image_size(ctx.get(), SPNG_FMT_RGBA8, &size)) {
        error = spngMessage("png size", e);
        return {};
    }
    Bitmap img(static_cast<int>(ihdr.width), static_cast<int>(ihdr.height));
    // The decoder writes straight into the bitmap's pixels, so the two sizes must agree first: 2 x
    // 3 pixels need 24 bytes.
    if (size != img.pixels.size() * sizeof(Rgba8)) {
        error = "png: unexpected decoded size";
        return {};
    }
    if (int e = spng_decode_image(ctx.get(), img.pixels.data(), size, SPNG_FMT_RGBA8, SPNG_DECODE_TRNS)) {
        error = spngMessage("png data", e);
        return {};
    }
    return img;
}

std::vector<std::uint8_t> encodePng(const Bitmap& image, std::string& error) {
    // A pixel count that does not match the sides is refused too, since the encoder reads by the
    // header's width and height.
    if (image.width <= 0 || image.height <= 0 ||
        image.pixels.size() !=
            static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height)) {
        error = "png: the image has no pixels";
        return {};
    }
    Ctx ctx(spng_ctx_new(SPNG_CTX_ENCODER));
    if (!ctx) {
        error = "png: out of memory";
        return {};
    }
    // Has spng keep the output in a buffer of its own, which is fetched below once encoding is
    // finalized.
    spng_set_option(ctx.get(), SPNG_ENCODE_TO_BUFFER, 1);
    spng_ihdr ihdr{};
    ihdr.width = static_cast<std::uint32_t>(image.width);
    ihdr.height = static_cast<std::uint32_t>(image.height);
    ihdr.bit_depth = 8;
    ihdr.color_type = SPNG_COLOR_TYPE_TRUECOLOR_ALPHA;
    spng_set_ihdr(ctx.get(), &ihdr);
    if (int e = spng_encode_image(ctx.get(), image.pixels.data(), image.pixels.size() * sizeof(Rgba8),
                                  SPNG_FMT_PNG, SPNG_ENCODE_FINALIZE)) {
        error = spngMessage("png encode", e);
        return {};
    }
    std::size_t len = 0;
    int e = 0;
    auto* buf = static_cast<std::uint8_t*>(spng_get_png_buffer(ctx.get(), &len, &e));
    if (!buf) {
        error = spngMessage("png encode", e);
        return {};
    }
    // The buffer now belongs to this function and came from malloc, so it is copied into the
    // vector and then freed by hand.
    std::vector<std::uint8_t> out(buf, buf + len);
    std::free(buf);
    return out;
}

bool writePng(const std::string& path, const Bitmap& image, std::string& error) {
    auto bytes = encodePng(image, error);
    if (bytes.empty()) {
        return false;
    }
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> f(std::fopen(path.c_str(), "wb"), &std::fclose);
    if (!f) {
        error = "cannot write '" + path + "'";
        return false;
    }
    if (std::fwrite(bytes.data(), 1, bytes.size(), f.get()) != bytes.size()) {
        error = "cannot write all of '" + path + "'";
        return false;
    }
    // Closing flushes what stdio still holds, so a full disk may only show here. Releasing the
    // pointer first keeps the file from being closed twice.
    if (std::fclose(f.release()) != 0) {
        error = "cannot finish writing '" + path + "'";
        return false;
    }
    return true;
}

} // namespace furrow
