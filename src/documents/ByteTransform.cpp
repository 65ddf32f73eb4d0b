/*
 * Maps single bytes through a reversible transform chosen by type, and back; an unlisted type
 * leaves them unchanged both ways.
 */
#include "documents/ByteTransform.h"

namespace {

uint8_t rotl(uint8_t b, int n) { return uint8_t((b << n) | (b >> (8 - n))); }
uint8_t rotr(uint8_t b, int n) { return uint8_t((b >> n) | (b << (8 - n))); }

// 29 is odd, so multiplying by it is invertible modulo 256; 29 * 53 = 1537
// = 6 * 256 + 1, so 53 undoes it.
constexpr uint8_t kMul = 29;
constexpr uint8_t kMulInverse = 53;

}  // namespace

uint8_t transformByte(int type, uint8_t b) {
    switch (type) {
        case 1: return uint8_t(rotl(b, 3) ^ 0xA5);
        case 2: return uint8_t(~b);
        case 3: return uint8_t(b + 0x37);
        case 4: return uint8_t(b * kMul + 0x11);
        default: return b;
    }
}

uint8_t untransformByte(int type, uint8_t b) {
    switch (type) {
        // Undone in reverse order: 0x61 was rotated to 0x0B and became 0xAE, so the XOR comes
        // first here.
        case 1: return rotr(uint8_t(b ^ 0xA5), 3);
        case 2: return uint8_t(~b);
        case 3: return uint8_t(b - 0x37);
        // A negative difference still works modulo 256: 0 gives -17 * 53 = -901, kept as 123, and
        // 123 * 29 + 17 is 0 again.
        case 4: return uint8_t((b - 0x11) * kMulInverse);
        default: return b;
    }
}
