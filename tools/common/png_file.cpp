#include "png_file.h"

#include "png_filter.h"

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb_image.h>
#include <zlib.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <thread>

// Writing: every row gets the filter whose output has the smallest sum of magnitudes, and the
// filtered rows are deflated in bands of about 32 KiB, each band by a compressor of its own, so
// that the bands can go to different threads. A band ends on a flush to a byte boundary and the
// last one ends the stream; together they are one deflate stream, with the Adler-32 checksums of
// the bands combined in order. The band size is fixed, so the bytes do not depend on the threads.
//
// The compressor looks for runs only: filtered sky rows are mostly runs of small values, and on
// our skies that gave 7-12 % smaller files than string matching at level 3, in half the time. As
// a run reaches back one byte only, a band loses nothing by starting without the one before, and
// bands small enough to share evenly between threads cost nothing either.

namespace {

constexpr size_t bandBytes = 32 * 1024;

}  // namespace

struct PngEncoder::Band {
    int firstRow = 0, rows = 0;
    std::vector<uint8_t> deflated;
    uLong adler = 0;
    size_t filteredLength = 0;
    bool ok = false;
};

namespace {

void encodeBand(const Image& image, PngEncoder::Band& band, bool last) {
    const size_t rowBytes = size_t(image.width) * image.channels;
    std::vector<uint8_t> filtered(size_t(band.rows) * (rowBytes + 1));
    PngRowFilter filter;
    for (int r = 0; r < band.rows; ++r) {
        const int y = band.firstRow + r;
        const uint8_t* row = image.pixels.data() + size_t(y) * rowBytes;
        filter.filter(row, y > 0 ? row - rowBytes : nullptr, rowBytes, image.channels,
                      filtered.data() + size_t(r) * (rowBytes + 1));
    }
    band.filteredLength = filtered.size();
    band.adler = adler32(adler32(0, nullptr, 0), filtered.data(), uInt(filtered.size()));

    z_stream stream{};
    if (deflateInit2(&stream, Z_BEST_SPEED, Z_DEFLATED, -15, 8, Z_RLE) != Z_OK) return;
    band.deflated.resize(deflateBound(&stream, uLong(filtered.size())) + 16);
    stream.next_in = filtered.data();
    stream.avail_in = uInt(filtered.size());
    stream.next_out = band.deflated.data();
    stream.avail_out = uInt(band.deflated.size());
    const int status = deflate(&stream, last ? Z_FINISH : Z_SYNC_FLUSH);
    band.ok = last ? status == Z_STREAM_END : status == Z_OK && stream.avail_in == 0;
    band.deflated.resize(stream.total_out);
    deflateEnd(&stream);
}

void put32(std::vector<uint8_t>& out, uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(uint8_t(value >> shift));
}

void putChunk(std::vector<uint8_t>& out, const char* type, const uint8_t* data, size_t length) {
    put32(out, uint32_t(length));
    const size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data, data + length);
    put32(out, uint32_t(crc32(crc32(0, nullptr, 0), out.data() + start, uInt(out.size() - start))));
}

}  // namespace

PngEncoder::PngEncoder(const Image& image) : image_(image) {
    if (image.width <= 0 || image.height <= 0 || image.channels < 1 || image.channels > 4 ||
        image.width > (1 << 24) / image.channels || image.height > (1 << 24) ||
        image.pixels.size() != size_t(image.width) * image.height * image.channels) {
        invalid_ = "cannot encode a " + std::to_string(image.width) + " x " + std::to_string(image.height) +
                   " image of " + std::to_string(image.channels) + " channels as PNG";
        return;
    }
    const size_t rowBytes = size_t(image.width) * image.channels;
    const int bandRows = int(std::max<size_t>(1, bandBytes / (rowBytes + 1)));
    for (int y = 0; y < image.height; y += bandRows) {
        Band band;
        band.firstRow = y;
        band.rows = std::min(bandRows, image.height - y);
        bands_.push_back(std::move(band));
    }
}

PngEncoder::~PngEncoder() = default;

size_t PngEncoder::bandCount() const { return bands_.size(); }

bool PngEncoder::valid(std::string& error) const {
    if (invalid_.empty()) return true;
    error = invalid_;
    return false;
}

void PngEncoder::compressBands() {
    for (size_t i = next_++; i < bands_.size(); i = next_++) encodeBand(image_, bands_[i], i + 1 == bands_.size());
}

bool PngEncoder::finish(std::vector<uint8_t>& file, std::string& error) {
    static const uint8_t colourTypes[] = {0, 0, 4, 2, 6};  // by channel count
    if (!valid(error)) return false;
    compressBands();  // whatever no thread took
    std::vector<uint8_t> stream = {0x78, 0x5E};  // deflate, 32 KiB window, a fast level
    uLong adler = adler32(0, nullptr, 0);
    for (const Band& band : bands_) {
        if (!band.ok) {
            error = "cannot compress the image";
            return false;
        }
        stream.insert(stream.end(), band.deflated.begin(), band.deflated.end());
        adler = adler32_combine(adler, band.adler, z_off_t(band.filteredLength));
    }
    put32(stream, uint32_t(adler));

    file.assign({0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'});
    std::vector<uint8_t> header;
    put32(header, uint32_t(image_.width));
    put32(header, uint32_t(image_.height));
    header.insert(header.end(), {8, colourTypes[image_.channels], 0, 0, 0});
    putChunk(file, "IHDR", header.data(), header.size());
    putChunk(file, "IDAT", stream.data(), stream.size());
    putChunk(file, "IEND", nullptr, 0);
    return true;
}

bool encodePng(const Image& image, std::vector<uint8_t>& file, std::string& error, unsigned threads) {
    PngEncoder encoder(image);
    if (!encoder.valid(error)) return false;
    std::vector<std::thread> helpers;
    for (unsigned t = 1; t < threads && t < encoder.bandCount(); ++t) {
        try {
            helpers.emplace_back([&encoder] { encoder.compressBands(); });
        } catch (const std::exception&) {
            break;  // fewer threads: the rest share the bands
        }
    }
    encoder.compressBands();
    for (std::thread& helper : helpers) helper.join();
    return encoder.finish(file, error);
}

namespace {

bool writeFile(const std::string& path, const std::vector<uint8_t>& file, std::string& error) {
    std::FILE* out = std::fopen(path.c_str(), "wb");
    bool written = out && std::fwrite(file.data(), 1, file.size(), out) == file.size();
    if (out && std::fclose(out) != 0) written = false;
    if (!written) error = "cannot write " + path;
    return written;
}

}  // namespace

bool writePng(const std::string& path, const Image& image, std::string& error, unsigned threads) {
    std::vector<uint8_t> file;
    return encodePng(image, file, error, threads) && writeFile(path, file, error);
}

bool readPng(const std::string& path, Image& image, std::string& error) {
    int width, height, channels;
    stbi_uc* data = stbi_load(path.c_str(), &width, &height, &channels, 0);
    if (!data) {
        error = "cannot read " + path + ": " + stbi_failure_reason();
        return false;
    }
    image.width = width;
    image.height = height;
    image.channels = channels;
    image.pixels.assign(data, data + size_t(width) * height * channels);
    stbi_image_free(data);
    return true;
}

Image imageFromXrgb(const uint32_t* pixels, int width, int height, int stride) {
    Image image;
    image.width = width;
    image.height = height;
    image.channels = 3;
    image.pixels.resize(size_t(width) * height * 3);
    uint8_t* out = image.pixels.data();
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            uint32_t p = pixels[size_t(y) * stride + x];
            *out++ = uint8_t(p >> 16);
            *out++ = uint8_t(p >> 8);
            *out++ = uint8_t(p);
        }
    }
    return image;
}
