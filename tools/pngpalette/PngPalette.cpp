/*
 * Reduces an RGB picture to a palette and packs the result as a PNG. Colours are first counted in
 * a coarse histogram, and the boxes being split hold histogram bins instead of pixels, so the cost
 * of a split does not grow with the picture's size. Each final box becomes one palette entry, and
 * a pixel finds its entry through its bin. The encoder stores those indices one byte each, with
 * zlib doing the compression and checksums.
 */
#include "PngPalette.h"

#include <algorithm>
#include <limits>

#include <zlib.h>

namespace pngpalette {

namespace {

constexpr int kBits = 5;  // per channel in the histogram
constexpr int kLevels = 1 << kBits;

// Keeps the top 5 bits of each channel, red highest: (255, 128, 8) gives 31, 16 and 1, so bin 31 *
// 1024 + 16 * 32 + 1 = 32257.
int binOf(const std::uint8_t* p) {
    return ((p[0] >> (8 - kBits)) << (2 * kBits)) | ((p[1] >> (8 - kBits)) << kBits) | (p[2] >> (8 - kBits));
}

struct Bin {
    long count = 0;
    // Full 8-bit values are summed, so a palette colour is the mean of its pixels and not the
    // corner of a bin.
    std::array<long, 3> sum{};
    int channel(int bin, int c) const { return (bin >> (kBits * (2 - c))) & (kLevels - 1); }
};

// A box of histogram bins, split at the median of its longest side until there are enough.
struct Box {
    std::vector<int> bins;
    long count = 0;
    int longest = 0;
    int span = 0;
};

void measure(Box& box, const std::vector<Bin>& histogram) {
    std::array<int, 3> lo{kLevels, kLevels, kLevels}, hi{-1, -1, -1};
    box.count = 0;
    for (int bin : box.bins) {
        box.count += histogram[bin].count;
        for (int c = 0; c < 3; ++c) {
            lo[c] = std::min(lo[c], histogram[bin].channel(bin, c));
            hi[c] = std::max(hi[c], histogram[bin].channel(bin, c));
        }
    }
    // Starting at -1 lets a single-bin box get span 0, while an empty one stays at -1; neither can
    // be split.
    box.span = -1;
    for (int c = 0; c < 3; ++c) {
        if (hi[c] - lo[c] > box.span) {
            box.span = hi[c] - lo[c];
            box.longest = c;
        }
    }
}

void putU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(v >> shift));
}

// The length counts the data alone, but the checksum also covers the four type bytes, so start is
// taken after the length.
void chunk(std::vector<std::uint8_t>& out, const char* type, const std::vector<std::uint8_t>& data) {
    putU32(out, static_cast<std::uint32_t>(data.size()));
    const std::size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    putU32(out, static_cast<std::uint32_t>(crc32(0, out.data() + start, static_cast<uInt>(out.size() - start))));
}

}  // namespace

Rgb halve(const Rgb& in) {
    // An odd last row or column is dropped: 5 x 3 becomes 2 x 1.
    Rgb out{in.width / 2, in.height / 2, {}};
    out.pixels.resize(static_cast<std::size_t>(out.width) * out.height * 3);
    for (int y = 0; y < out.height; ++y) {
        for (int x = 0; x < out.width; ++x) {
            for (int c = 0; c < 3; ++c) {
                int sum = 0;
                for (int dy = 0; dy < 2; ++dy)
                    for (int dx = 0; dx < 2; ++dx)
                        sum += in.pixels[(static_cast<std::size_t>(2 * y + dy) * in.width + 2 * x + dx) * 3 + c];
                out.pixels[(static_cast<std::size_t>(y) * out.width + x) * 3 + c] = static_cast<std::uint8_t>(sum / 4);
            }
        }
    }
    return out;
}

// colours must not exceed 256, as an index is one byte; a picture with fewer occupied bins than
// that gets a shorter palette.
Indexed quantize(const Rgb& picture, int colours) {
    std::vector<Bin> histogram(kLevels * kLevels * kLevels);
    const std::size_t pixels = static_cast<std::size_t>(picture.width) * picture.height;
    for (std::size_t i = 0; i < pixels; ++i) {
        const std::uint8_t* p = &picture.pixels[i * 3];
        Bin& bin = histogram[binOf(p)];
        ++bin.count;
        for (int c = 0; c < 3; ++c) bin.sum[c] += p[c];
    }
    std::vector<Box> boxes(1);
    for (int bin = 0; bin < static_cast<int>(histogram.size()); ++bin)
        if (histogram[bin].count > 0) boxes[0].bins.push_back(bin);
    measure(boxes[0], histogram);
    while (static_cast<int>(boxes.size()) < colours) {
        // The most populous box that can still be split.
        auto widest = std::max_element(boxes.begin(), boxes.end(), [](const Box& a, const Box& b) {
            // Boxes of one bin rank as -1, so one is picked only when nothing is left to split,
            // which ends the loop.
            return (a.span > 0 ? a.count : -1) < (b.span > 0 ? b.count : -1);
        });
        if (widest->span <= 0) break;
        Box& box = *widest;
        const int c = box.longest;
        std::sort(box.bins.begin(), box.bins.end(),
                  [&](int a, int b) { return histogram[a].channel(a, c) < histogram[b].channel(b, c); });
        long half = 0;
        std::size_t cut = 0;
        // Stops before the bin that would reach half: counts 10, 50, 40 are cut after the 10. It
        // also leaves at least one bin for the other box.
        while (cut + 1 < box.bins.size() && half + histogram[box.bins[cut]].count < box.count / 2)
            half += histogram[box.bins[cut++]].count;
        // A first bin holding half or more, as in 70 and 30, leaves cut at 0; one bin must stay or
        // the split would make no progress.
        cut = std::max<std::size_t>(cut, 1);
        Box other;
        other.bins.assign(box.bins.begin() + static_cast<long>(cut), box.bins.end());
        box.bins.resize(cut);
        measure(box, histogram);
        measure(other, histogram);
        // The push may move the boxes in memory, so box must not be used after it.
        boxes.push_back(std::move(other));
    }
    Indexed out{picture.width, picture.height, {}, {}};
    std::vector<std::uint8_t> binIndex(histogram.size(), 0);
    for (const Box& box : boxes) {
        std::array<long, 3> sum{};
        for (int bin : box.bins)
            for (int c = 0; c < 3; ++c) sum[c] += histogram[bin].sum[c];
        std::array<std::uint8_t, 3> colour{};
        // The count is zero only for a picture without pixels, which gets a single black entry.
        for (int c = 0; c < 3; ++c) colour[c] = static_cast<std::uint8_t>(box.count > 0 ? sum[c] / box.count : 0);
        for (int bin : box.bins) binIndex[bin] = static_cast<std::uint8_t>(out.palette.size());
        out.palette.push_back(colour);
    }
    out.indices.resize(pixels);
    for (std::size_t i = 0; i < pixels; ++i) out.indices[i] = binIndex[binOf(&picture.pixels[i * 3])];
    return out;
}

std::vector<std::uint8_t> encodePng(const Indexed& picture) {
    std::vector<std::uint8_t> out{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    std::vector<std::uint8_t> header;
    putU32(header, static_cast<std::uint32_t>(picture.width));
    putU32(header, static_cast<std::uint32_t>(picture.height));
    header.insert(header.end(), {8, 3, 0, 0, 0});  // 8-bit indices, palette, no interlace
    chunk(out, "IHDR", header);
    std::vector<std::uint8_t> palette;
    for (const auto& colour : picture.palette) palette.insert(palette.end(), colour.begin(), colour.end());
    chunk(out, "PLTE", palette);
    std::vector<std::uint8_t> raw;
    raw.reserve(picture.indices.size() + static_cast<std::size_t>(picture.height));
    for (int y = 0; y < picture.height; ++y) {
        raw.push_back(0);  // no filter: indices do not predict well
        const auto row = picture.indices.begin() + static_cast<long>(y) * picture.width;
        raw.insert(raw.end(), row, row + picture.width);
    }
    // size goes in as the worst case and comes back as the length really written, so packed is
    // trimmed to it.
    uLongf size = compressBound(static_cast<uLong>(raw.size()));
    std::vector<std::uint8_t> packed(size);
    compress2(packed.data(), &size, raw.data(), static_cast<uLong>(raw.size()), Z_BEST_COMPRESSION);
    packed.resize(size);
    chunk(out, "IDAT", packed);
    chunk(out, "IEND", {});
    return out;
}

}  // namespace pngpalette
