#include "platform/desktop/SdlPngWriter.h"

#ifdef __EMSCRIPTEN__
#include <SDL_image.h>
#else
#include <zlib.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <system_error>
#include <thread>
#include <vector>
#endif

namespace platform {

#ifndef __EMSCRIPTEN__
namespace {

/// zlib's level 3: a screenshot compresses to about a tenth of its pixels at a fraction of the
/// default level's time.
constexpr int CompressionLevel = 3;
/// Rows are compressed in bands of at least this many bytes, each on a thread of its own.
constexpr std::size_t BandBytes = 512 * 1024;
constexpr unsigned MaxBands = 8;

void PutBigEndian(std::vector<unsigned char>& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) {
        out.push_back(static_cast<unsigned char>(value >> shift));
    }
}

/// One band of rows as a piece of one deflate stream: its rows, each after its filter byte (0,
/// none), compressed apart from the other bands and ended on a byte boundary (or as the
/// stream's last block), so that the pieces of all bands one after the other are the whole
/// stream.
struct Band {
    const unsigned char* pixels = nullptr;
    int pitch = 0;
    int rows = 0;
    std::size_t rowBytes = 0;
    bool last = false;
    std::vector<unsigned char> deflated;
    uLong adler = 0;
    bool ok = false;

    void Compress() {
        z_stream stream{};
        if (deflateInit2(&stream, CompressionLevel, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) !=
            Z_OK) {
            return;
        }
        std::vector<unsigned char> raw(std::size_t(rows) * (rowBytes + 1));
        for (int y = 0; y < rows; ++y) {
            unsigned char* row = &raw[std::size_t(y) * (rowBytes + 1)];
            row[0] = 0;
            std::memcpy(row + 1, pixels + std::size_t(y) * std::size_t(pitch), rowBytes);
        }
        adler = adler32_z(adler32(0, nullptr, 0), raw.data(), raw.size());
        // The bound holds the whole band at once; a flush that still found no room goes on in
        // more.
        deflated.resize(deflateBound(&stream, uLong(raw.size())) + 64);
        stream.next_in = raw.data();
        stream.avail_in = uInt(raw.size());
        std::size_t used = 0;
        for (;;) {
            stream.next_out = deflated.data() + used;
            stream.avail_out = uInt(deflated.size() - used);
            const int result = deflate(&stream, last ? Z_FINISH : Z_SYNC_FLUSH);
            used = deflated.size() - stream.avail_out;
            if (result == Z_STREAM_END || (result == Z_OK && stream.avail_out > 0)) {
                ok = true;
                break;
            }
            if (result != Z_OK && result != Z_BUF_ERROR) {
                break;
            }
            deflated.resize(deflated.size() * 2);
        }
        deflated.resize(used);
        deflateEnd(&stream);
    }
};

/// A PNG chunk: its length, type and data, and the CRC of type and data.
void PutChunk(std::vector<unsigned char>& out, const char* type, const unsigned char* data,
              std::size_t size) {
    PutBigEndian(out, std::uint32_t(size));
    const std::size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data, data + size);
    PutBigEndian(out, std::uint32_t(crc32_z(crc32(0, nullptr, 0), &out[start], size + 4)));
}

}  // namespace
#endif

bool WritePng(const SDL_Surface& rgba, const std::string& path, std::string& error) {
    if (rgba.format->format != SDL_PIXELFORMAT_RGBA32 || rgba.w <= 0 || rgba.h <= 0) {
        error = "the picture is not in RGBA pixels";
        return false;
    }
#ifdef __EMSCRIPTEN__
    // A page has neither threads to spare nor zlib of its own; SDL_image's writer serves the
    // rare screenshot there.
    if (IMG_SavePNG(const_cast<SDL_Surface*>(&rgba), path.c_str()) != 0) {
        error = IMG_GetError();
        return false;
    }
    return true;
#else
    // The rows go unfiltered and in bands compressed side by side: the file is a little larger
    // than a thoroughly compressed one, and is written in a fraction of the time.
    const std::size_t rowBytes = std::size_t(rgba.w) * 4;
    const std::size_t total = std::size_t(rgba.h) * (rowBytes + 1);
    const unsigned bands = unsigned(std::clamp<std::size_t>(
        total / BandBytes, 1, std::min<std::size_t>(MaxBands, std::size_t(rgba.h))));
    std::vector<Band> work(bands);
    int row = 0;
    for (unsigned i = 0; i < bands; ++i) {
        const int rows = int(std::size_t(rgba.h) * (i + 1) / bands) - row;
        work[i].pixels = static_cast<const unsigned char*>(rgba.pixels) +
                         std::size_t(row) * std::size_t(rgba.pitch);
        work[i].pitch = rgba.pitch;
        work[i].rows = rows;
        work[i].rowBytes = rowBytes;
        work[i].last = i + 1 == bands;
        row += rows;
    }
    {
        std::vector<std::jthread> helpers;
        for (unsigned i = 1; i < bands; ++i) {
            try {
                helpers.emplace_back([&band = work[i]] { band.Compress(); });
            } catch (const std::system_error&) {
                // No thread to be had: this one compresses the band itself.
                work[i].Compress();
            }
        }
        work[0].Compress();
    }
    std::vector<unsigned char> file = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    std::vector<unsigned char> header;
    PutBigEndian(header, std::uint32_t(rgba.w));
    PutBigEndian(header, std::uint32_t(rgba.h));
    // 8 bits a channel, red-green-blue-alpha, deflate, a filter byte per row, no interlace.
    header.insert(header.end(), {8, 6, 0, 0, 0});
    PutChunk(file, "IHDR", header.data(), header.size());
    // The zlib stream: its header (deflate, 32 KiB window, no dictionary), the bands, and the
    // Adler-32 of everything before compression.
    std::vector<unsigned char> data = {0x78, 0x5e};
    uLong adler = adler32(0, nullptr, 0);
    for (const Band& band : work) {
        if (!band.ok) {
            error = "the picture could not be compressed";
            return false;
        }
        data.insert(data.end(), band.deflated.begin(), band.deflated.end());
        adler =
            adler32_combine(adler, band.adler, z_off_t(std::size_t(band.rows) * (rowBytes + 1)));
    }
    PutBigEndian(data, std::uint32_t(adler));
    PutChunk(file, "IDAT", data.data(), data.size());
    PutChunk(file, "IEND", nullptr, 0);

    std::FILE* out = std::fopen(path.c_str(), "wb");
    if (!out) {
        error = std::strerror(errno);
        return false;
    }
    const bool written = std::fwrite(file.data(), 1, file.size(), out) == file.size();
    if (std::fclose(out) != 0 || !written) {
        error = "the file could not be written whole";
        std::remove(path.c_str());
        return false;
    }
    return true;
#endif
}

}  // namespace platform
