// The PNG encoder: IHDR, PLTE for an indexed image, IDAT chunks of at most 65535 bytes, IEND;
// every row filtered with Sub; zlib at level 7, window bits 15, memory level 8, default strategy.
#pragma once

#include "files/byte_sink.h"
#include "files/image_view.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace pelvoran {

class PngEncoder {
public:
    // Captures the image: its header values, its palette and a copy of its pixels as PNG rows
    // (red, green, blue per pixel, or packed indices), each with its filter type byte and
    // already filtered. An image without pixels gives an encoder
    // that writes nothing, so that its file stays at 0 bytes as the BMP and JPEG ones do.
    // Throws SystemError messages::kOutOfResources when the copy cannot be held.
    void assignImage(const ImageView& image);

    // Writes the signature and the chunks, compressing row by row: besides the pixel copy it
    // holds only the 65535-byte output buffer and the compressor.
    void writeTo(ByteSink& output) const;

private:
    std::uint32_t width_ = 0;
    std::uint32_t height_ = 0;
    std::uint8_t bitDepth_ = 8;
    std::uint8_t colorType_ = 2;
    std::vector<std::uint8_t> palette_; // red, green, blue per entry
    std::size_t rowBytes_ = 0;          // one row's bytes, without the filter type byte
    std::unique_ptr<std::uint8_t[]> rows_; // height × (1 + rowBytes_)
};

// The same PNG bytes as assignImage and writeTo give for a truecolour image, written while
// the rows are read: the view's pixelRow(y) is called once per row, from the top down, each
// row filtered and compressed before the next is asked for, so a view whose rows are still
// being drawn is written as they come. Nothing is written for an image without pixels.
void writeTruecolorPng(const ImageView& image, ByteSink& output);

// A PNG of colour type 6 (red, green, blue, alpha; 8 bits each) with the encoder's fixed
// settings otherwise: the view's pixelRow(y) gives 0xAARRGGBB pixels, alpha not premultiplied.
// Nothing is written for an image without pixels.
void writeRgbaPng(const ImageView& image, ByteSink& output);

// The PNG branch of the image export: the pixels are captured before the file is touched.
void exportPng(const ImageView& image, const std::string& utf8Path);
void exportPng(const DrawingSurface& image, const std::string& utf8Path);

} // namespace pelvoran
