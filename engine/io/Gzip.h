#pragma once
// One-shot gzip (RFC 1952) decompression of a whole body held in memory.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace engine::io {

// The inflated bytes of one gzip member (concatenated members are read one after another).
// ZlibException for damaged or cut-short data and when more than maxOutput bytes would come out.
std::vector<std::uint8_t> GzipInflate(std::span<const std::uint8_t> data, std::size_t maxOutput = 256u << 20);

}  // namespace engine::io
