/*
 * Turns PNG files into RGBA textures and colour arrays into RGBA PNG files through libpng. Read
 * and Write own the file handle and the buffers, while DecodeRows and EncodeRows make the libpng
 * calls. When libpng fails, OnError stores the message in the caller's ErrorText and jumps back to
 * the setjmp of the row function, which frees the libpng structs and returns false. Because the
 * owning objects live one call further out, the jump skips none of their destructors.
 */
#include "src/tools/authoring/PngImage.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <cstring>

#include "engine/render/Texture2D.h"

namespace Quorbit {

namespace {

// A plain fixed buffer, so filling it just before a jump allocates nothing and leaves nothing to
// destroy. Messages over 255 characters are cut.
struct ErrorText {
  char text[256] = {};
};

void OnError(png_structp png, png_const_charp message) {
  auto* err = static_cast<ErrorText*>(png_get_error_ptr(png));
  if (err != nullptr) std::snprintf(err->text, sizeof(err->text), "%s", message);
  // libpng requires that an error handler does not return. The 1 makes setjmp come back non-zero,
  // which selects the cleanup branch.
  png_longjmp(png, 1);
}

// Passing an empty handler silences libpng's default printing of warnings; decoding carries on.
void OnWarning(png_structp, png_const_charp) {}

struct File {
  std::FILE* f = nullptr;
  ~File() {
    if (f != nullptr) std::fclose(f);
  }
};

// Decodes into `rgba` (top row first). Kept free of objects with destructors between setjmp and
// the calls that may jump, as longjmp requires.
bool DecodeRows(std::FILE* f, std::vector<std::uint8_t>& rgba, std::vector<png_bytep>& rows, png_uint_32& width,
                png_uint_32& height, ErrorText& err) {
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &err, OnError, OnWarning);
  if (png == nullptr) {
    std::snprintf(err.text, sizeof(err.text), "out of memory");
    return false;
  }
  png_infop info = png_create_info_struct(png);
  // setjmp gives 0 on the first pass, and a libpng error further down returns here with 1. `png`
  // and `info` are both assigned before this point, so their values are still defined after the
  // jump.
  if (info == nullptr || setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, info != nullptr ? &info : nullptr, nullptr);
    return false;
  }
  png_init_io(png, f);
  // Lifts libpng's own limit on each side, leaving the MaxPixels test below to decide. A long,
  // thin sheet can therefore pass.
  png_set_user_limits(png, 0x7fffffff, 0x7fffffff);
  png_read_info(png, info);
  width = png_get_image_width(png, info);
  height = png_get_image_height(png, info);
  const int depth = png_get_bit_depth(png, info);
  const int type = png_get_color_type(png, info);
  if (depth == 16) {
    std::snprintf(err.text, sizeof(err.text), "16 bits a channel; sheets are 8-bit");
    png_destroy_read_struct(&png, &info, nullptr);
    return false;
  }
  // Multiplied in 64 bits: 65536 x 65536 would wrap to 0 in 32 bits and pass. An image of exactly
  // MaxPixels, such as 8192 x 8192, is accepted.
  if (static_cast<std::uint64_t>(width) * height > PngImage::MaxPixels) {
    std::snprintf(err.text, sizeof(err.text), "%ux%u is over %llu pixels", width, height,
                  static_cast<unsigned long long>(PngImage::MaxPixels));
    png_destroy_read_struct(&png, &info, nullptr);
    return false;
  }
  // Expansion only: palette and low-depth grey to 8 bits, transparency chunks to alpha, grey to
  // RGB and an opaque filler. No gamma call is made, so no byte is converted.
  if (type == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
  // Low depths are scaled to the full range, not just widened: a 4-bit 5 becomes 85 and a 1-bit 1
  // becomes 255.
  if (type == PNG_COLOR_TYPE_GRAY && depth < 8) png_set_expand_gray_1_2_4_to_8(png);
  if (png_get_valid(png, info, PNG_INFO_tRNS)) png_set_tRNS_to_alpha(png);
  if (type == PNG_COLOR_TYPE_GRAY || type == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png);
  // Takes effect only where the rows still have no alpha, so real transparency is kept.
  png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
  png_set_interlace_handling(png);
  // Has to follow all the transform calls, since it recomputes the row size that the next check
  // reads.
  png_read_update_info(png, info);
  // png_read_image writes whole rows through bare pointers and knows nothing of the buffer's size,
  // so a row must be exactly four bytes a pixel.
  if (png_get_rowbytes(png, info) != static_cast<std::size_t>(width) * 4u) {
    std::snprintf(err.text, sizeof(err.text), "unexpected row layout");
    png_destroy_read_struct(&png, &info, nullptr);
    return false;
  }
  rgba.resize(static_cast<std::size_t>(width) * height * 4u);
  rows.resize(height);
  // These pointers go into `rgba`, which must not be resized from here on. At width 3, row 2
  // starts at byte 24.
  for (png_uint_32 y = 0; y < height; ++y) rows[y] = rgba.data() + static_cast<std::size_t>(y) * width * 4u;
  png_read_image(png, rows.data());
  // Reads on to the end chunk, so a file cut off after its pixel data fails as well.
  png_read_end(png, nullptr);
  png_destroy_read_struct(&png, &info, nullptr);
  return true;
}

bool EncodeRows(std::FILE* f, png_uint_32 width, png_uint_32 height, std::vector<png_bytep>& rows, ErrorText& err) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &err, OnError, OnWarning);
  if (png == nullptr) return false;
  png_infop info = png_create_info_struct(png);
  if (info == nullptr || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, info != nullptr ? &info : nullptr);
    return false;
  }
  png_init_io(png, f);
  // The header matches the byte layout Write prepares and no transform is set, so channel values
  // are stored unchanged.
  png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  png_write_image(png, rows.data());
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

}  // namespace

std::shared_ptr<engine::Texture2D> PngImage::Read(const std::filesystem::path& file, std::string& error) {
  File f{std::fopen(file.c_str(), "rb")};
  if (f.f == nullptr) {
    error = "cannot open " + file.string();
    return nullptr;
  }
  unsigned char signature[8] = {};
  // A file shorter than 8 bytes also ends here.
  if (std::fread(signature, 1, 8, f.f) != 8 || png_sig_cmp(signature, 0, 8) != 0) {
    error = file.string() + ": not a PNG image";
    return nullptr;
  }
  // libpng expects to read the signature itself, so decoding must start again from the first byte.
  std::rewind(f.f);
  std::vector<std::uint8_t> rgba;
  std::vector<png_bytep> rows;
  png_uint_32 width = 0, height = 0;
  ErrorText err;
  if (!DecodeRows(f.f, rgba, rows, width, height, err)) {
    error = file.string() + ": " + err.text;
    return nullptr;
  }
  if (width == 0 || height == 0) {
    error = file.string() + ": empty image";
    return nullptr;
  }
  auto texture = std::make_shared<engine::Texture2D>(static_cast<int>(width), static_cast<int>(height),
                                                     file.stem().string());
  texture->mutableRgba() = std::move(rgba);
  texture->SetSource(file.string());
  return texture;
}

bool PngImage::Write(const std::filesystem::path& file, std::int32_t width, std::int32_t height,
                     const std::vector<engine::Color32>& pixels, std::string& error) {
  // The sign tests come first because a negative side would turn into a huge value in the cast.
  if (width < 1 || height < 1 || pixels.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) {
    error = "bad image size";
    return false;
  }
  std::vector<std::uint8_t> bytes(pixels.size() * 4u);
  for (std::size_t i = 0; i < pixels.size(); ++i) {
    bytes[i * 4] = pixels[i].r;
    bytes[i * 4 + 1] = pixels[i].g;
    bytes[i * 4 + 2] = pixels[i].b;
    bytes[i * 4 + 3] = pixels[i].a;
  }
  std::vector<png_bytep> rows(static_cast<std::size_t>(height));
  for (std::int32_t y = 0; y < height; ++y)
    rows[static_cast<std::size_t>(y)] = bytes.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width) * 4u;
  // Opening empties an existing file, so it waits until the size check has passed.
  File f{std::fopen(file.c_str(), "wb")};
  if (f.f == nullptr) {
    error = "cannot write " + file.string();
    return false;
  }
  ErrorText err;
  if (!EncodeRows(f.f, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), rows, err)) {
    error = file.string() + ": " + err.text;
    return false;
  }
  return true;
}

}  // namespace Quorbit
