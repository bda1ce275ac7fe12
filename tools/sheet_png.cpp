/*
 * Packs four-colour pixels at four to a byte, compresses the rows with its own small deflate
 * encoder and writes the result as a PNG. Each row goes behind a filter byte, the rows become one
 * zlib stream, and the stream is wrapped in chunks after the header and the palette. Literals and
 * matches both end up as codes in a single BitWriter, which alone knows the bit order. Bits leave
 * in the order they were put in, so the order of the calls is the format.
 */
#include "tools/sheet_png.h"

#include <algorithm>
#include <fstream>

#include "tools/png_chunks.h"

namespace suite {

namespace {

// Fills each byte from its lowest bit up: bits(1, 1) followed by bits(1, 2) leaves 011, or 3, in
// the first byte.
class BitWriter {
 public:
  void bits(std::uint32_t value, int count) {
    for (int i = 0; i < count; ++i) bit((value >> i) & 1);
  }
  // Huffman codes go most significant bit first.
  void code(std::uint32_t value, int count) {
    for (int i = count - 1; i >= 0; --i) bit((value >> i) & 1);
  }
  // Pads a partial last byte with zero bits and moves the buffer out, so the writer is spent after
  // this call.
  std::vector<std::uint8_t> finish() {
    if (used_ > 0) out_.push_back(current_);
    return std::move(out_);
  }

 private:
  void bit(std::uint32_t b) {
    current_ = static_cast<std::uint8_t>(current_ | (b << used_));
    if (++used_ == 8) {
      out_.push_back(current_);
      current_ = 0;
      used_ = 0;
    }
  }
  std::vector<std::uint8_t> out_;
  std::uint8_t current_ = 0;
  int used_ = 0;
};

// Each range of symbols has its own code width and first code: byte 200 becomes 0x190 + 56 = 0x1C8
// in nine bits, while the end mark 256 is seven zero bits.
void literalOrLength(BitWriter& w, int symbol) {
  if (symbol < 144)
    w.code(0x30 + symbol, 8);
  else if (symbol < 256)
    w.code(0x190 + symbol - 144, 9);
  else if (symbol < 280)
    w.code(symbol - 256, 7);
  else
    w.code(0xC0 + symbol - 280, 8);
}

// Needs a length of 3 to 258 and a distance of at least 1, or the searches below run off the front
// of their tables. Length 20 falls on base 19 at index 12: symbol 269, then the remainder 1 in two
// bits.
void match(BitWriter& w, int length, int distance) {
  static constexpr int lengthBase[] = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                       31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
  static constexpr int lengthExtra[] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                        2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
  static constexpr int distanceBase[] = {1,    2,    3,    4,    5,    7,    9,    13,    17,    25,
                                         33,   49,   65,   97,   129,  193,  257,  385,   513,   769,
                                         1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
  static constexpr int distanceExtra[] = {0, 0, 0, 0, 1, 1, 2, 2,  3,  3,  4,  4,  5,  5,  6,
                                          6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};
  // Searching from the top gives length 258 its own entry without extra bits, not 227 plus 31.
  int l = 28;
  while (lengthBase[l] > length) --l;
  literalOrLength(w, 257 + l);
  w.bits(static_cast<std::uint32_t>(length - lengthBase[l]), lengthExtra[l]);
  int d = 29;
  while (distanceBase[d] > distance) --d;
  // The distance index is a code, highest bit first, but its remainder goes lowest bit first.
  // Distance 81 is index 12, base 65, with 16 left over in five bits.
  w.code(static_cast<std::uint32_t>(d), 5);
  w.bits(static_cast<std::uint32_t>(distance - distanceBase[d]), distanceExtra[d]);
}

// One fixed-code block; matches are tried only one byte and one row back,
// which is where a contact sheet repeats itself.
std::vector<std::uint8_t> zlibDeflate(const std::vector<std::uint8_t>& raw, int rowLength) {
  BitWriter w;
  w.bits(1, 1);
  w.bits(1, 2);
  std::size_t i = 0;
  while (i < raw.size()) {
    int bestLength = 0, bestDistance = 0;
    for (int distance : {rowLength, 1}) {
      // A distance greater than i would point before the start of the data, so the first row can
      // only match one byte back.
      if (distance <= 0 || distance > 32768 || static_cast<std::size_t>(distance) > i) continue;
      // The source may overlap the match itself: at distance 1, a run of 100 equal bytes becomes
      // one literal and one match of 99.
      int length = 0;
      while (length < 258 && i + length < raw.size() && raw[i + length] == raw[i + length - distance]) ++length;
      if (length > bestLength) bestLength = length, bestDistance = distance;
    }
    if (bestLength >= 3) {
      match(w, bestLength, bestDistance);
      i += static_cast<std::size_t>(bestLength);
    } else {
      literalOrLength(w, raw[i++]);
    }
  }
  literalOrLength(w, 256);
  std::vector<std::uint8_t> out{0x78, 0x01};
  const std::vector<std::uint8_t> body = w.finish();
  out.insert(out.end(), body.begin(), body.end());
  // The checksum covers the bytes before compression, not the deflated body.
  putBe32(out, adler32(raw));
  return out;
}

}  // namespace

bool writeIndexedPng(const std::string& path, int width, int height, const std::vector<std::uint8_t>& pixels,
                     const std::array<Rgb, 4>& palette) {
  if (width <= 0 || height <= 0 || pixels.size() != static_cast<std::size_t>(width) * height) return false;
  // Rounded up, so a width of 5 takes two bytes.
  const int rowBytes = (width + 3) / 4;
  std::vector<std::uint8_t> raw;
  raw.reserve(static_cast<std::size_t>(rowBytes + 1) * height);
  for (int y = 0; y < height; ++y) {
    raw.push_back(0);  // no filter
    for (int x = 0; x < width; x += 4) {
      std::uint8_t byte = 0;
      for (int k = 0; k < 4; ++k) {
        // Places past the right edge are filled with index 0; the mask keeps a larger index from
        // spilling into its neighbour's bits.
        const int v = x + k < width ? pixels[static_cast<std::size_t>(y) * width + x + k] & 3 : 0;
        // The leftmost pixel takes the top two bits: indices 0, 1, 2, 3 pack to 0x1B.
        byte = static_cast<std::uint8_t>(byte | (v << (6 - 2 * k)));
      }
      raw.push_back(byte);
    }
  }
  std::vector<std::uint8_t> png{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::vector<std::uint8_t> header;
  putBe32(header, static_cast<std::uint32_t>(width));
  putBe32(header, static_cast<std::uint32_t>(height));
  header.insert(header.end(), {2, 3, 0, 0, 0});  // 2 bits, palette colour
  chunk(png, "IHDR", header);
  std::vector<std::uint8_t> plte;
  for (const Rgb& c : palette) plte.insert(plte.end(), {c.r, c.g, c.b});
  chunk(png, "PLTE", plte);
  chunk(png, "IDAT", zlibDeflate(raw, rowBytes + 1));
  chunk(png, "IEND", {});
  std::ofstream file(path, std::ios::binary);
  file.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
  return static_cast<bool>(file);
}

}  // namespace suite
