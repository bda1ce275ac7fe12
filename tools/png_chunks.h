// The pieces every PNG file is made of: big-endian numbers, checksummed
// chunks, and the zlib stream's closing checksum.
#pragma once

#include <cstdint>
#include <vector>

namespace suite {

void putBe32(std::vector<std::uint8_t>& out, std::uint32_t value);
void chunk(std::vector<std::uint8_t>& out, const char* type, const std::vector<std::uint8_t>& data);
std::uint32_t adler32(const std::vector<std::uint8_t>& data);

}  // namespace suite
