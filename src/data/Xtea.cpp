/*
 * Enciphers and deciphers a two-word block in place and folds text into the key both directions
 * share. All arithmetic relies on unsigned 32-bit wraparound.
 */
#include "data/Xtea.h"

namespace xtea {

namespace {

constexpr uint32_t kDelta = 0x9E3779B9;
constexpr int kCycles = 32;

}  // namespace

void crypt(XteaWord& words, const Key& key) {
    uint32_t v0 = words.first, v1 = words.second, sum = 0;
    for (int i = 0; i < kCycles; ++i) {
        v0 += (((v1 << 4) ^ (v1 >> 5)) + v1) ^ (sum + key[sum & 3]);
        sum += kDelta;
        v1 += (((v0 << 4) ^ (v0 >> 5)) + v0) ^ (sum + key[(sum >> 11) & 3]);
    }
    words = {v0, v1};
}

void decrypt(XteaWord& words, const Key& key) {
    // Starts from the sum crypt() ends with and undoes its steps in reverse order.
    uint32_t v0 = words.first, v1 = words.second, sum = kDelta * uint32_t(kCycles);
    for (int i = 0; i < kCycles; ++i) {
        v1 -= (((v0 << 4) ^ (v0 >> 5)) + v0) ^ (sum + key[(sum >> 11) & 3]);
        sum -= kDelta;
        v0 -= (((v1 << 4) ^ (v1 >> 5)) + v1) ^ (sum + key[sum & 3]);
    }
    words = {v0, v1};
}

Key convertKeyToXtea(std::string_view text) {
    Key key{};
    for (size_t i = 0; i < text.size(); ++i) {
        // Byte 4 lands in the low byte of key[1]; byte 16 wraps round to key[0].
        key[(i / 4) % 4] ^= uint32_t(static_cast<unsigned char>(text[i])) << (8 * (i % 4));
    }
    return key;
}

}  // namespace xtea
