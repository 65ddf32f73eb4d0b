#pragma once
// XTEA, the 64-bit block cipher of Needham and Wheeler: a block of two
// 32-bit words, a 128-bit key of four words, 32 cycles.
#include <array>
#include <cstdint>
#include <string_view>

// One enciphered (or plain) block.
struct XteaWord {
    uint32_t first = 0;
    uint32_t second = 0;
    friend bool operator==(const XteaWord&, const XteaWord&) = default;
};

namespace xtea {

using Key = std::array<uint32_t, 4>;

void crypt(XteaWord& words, const Key& key);
void decrypt(XteaWord& words, const Key& key);

// Builds a key from any text: its bytes are laid little-endian into the four
// key words in turn, and text past 16 bytes is folded in with XOR.
Key convertKeyToXtea(std::string_view text);

}  // namespace xtea
