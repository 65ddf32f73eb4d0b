/*
 * Packs bytes behind a five-byte header and unpacks them again, testing the header before any
 * payload is read.
 */
#include "documents/BlockCodec.h"

#include "documents/ByteTransform.h"

namespace {

constexpr size_t kHeaderSize = 5;

}  // namespace

int generateKey() { return 1; }

CryptoData encode(const CryptoData& data) {
    const int type = generateKey();
    const uint32_t count = uint32_t(data.size());
    CryptoData block;
    block.reserve(kHeaderSize + data.size());
    block.push_back(uint8_t(type));
    // Shifts put the low byte first whatever the machine's own order: 258 becomes 02 01 00 00.
    for (int i = 0; i < 4; ++i) block.push_back(uint8_t(count >> (8 * i)));
    for (uint8_t b : data) block.push_back(transformByte(type, b));
    return block;
}

CryptoData decode(const CryptoData& block) {
    if (block.size() < kHeaderSize) return {};
    const int type = block[0];
    if (type >= kByteTransformCount) return {};
    uint32_t raw = 0;
    for (int i = 0; i < 4; ++i) raw |= uint32_t(block[1 + i]) << (8 * i);
    // As a signed number, a raw count from 0x80000000 up is negative and refused below. Bytes
    // beyond the count are ignored.
    const int32_t count = int32_t(raw);
    if (count <= 0 || size_t(count) > block.size() - kHeaderSize) return {};
    CryptoData out;
    out.reserve(size_t(count));
    for (size_t i = 0; i < size_t(count); ++i) out.push_back(untransformByte(type, block[kHeaderSize + i]));
    return out;
}
