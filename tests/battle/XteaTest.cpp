/*
 * Checks the block cipher against known results in both directions, and the packing of key text
 * into four 32-bit words. The two parts read bytes in opposite order: the vectors are big-endian
 * hex, while key text fills each word from its lowest byte.
 */
#include "data/Xtea.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

// Published XTEA vectors give keys and blocks as big-endian hex bytes.
uint32_t word(const std::string& hex, size_t index) { return uint32_t(std::stoul(hex.substr(index * 8, 8), nullptr, 16)); }

TEST(XteaTest, PublishedTestVectors) {
    struct Vector {
        const char* key;
        const char* plain;
        const char* cipher;
    };
    const Vector vectors[] = {
        {"00000000000000000000000000000000", "0000000000000000", "dee9d4d8f7131ed9"},
        {"00000000000000000000000000000000", "0102030405060708", "065c1b8975c6a816"},
        {"0123456712345678234567893456789a", "0000000000000000", "1ff9a0261ac64264"},
        {"0123456712345678234567893456789a", "0102030405060708", "8c67155b2ef91ead"},
        {"000102030405060708090a0b0c0d0e0f", "4142434445464748", "497df3d072612cb5"},
    };
    for (const Vector& v : vectors) {
        const xtea::Key key{word(v.key, 0), word(v.key, 1), word(v.key, 2), word(v.key, 3)};
        XteaWord block{word(v.plain, 0), word(v.plain, 1)};
        xtea::crypt(block, key);
        EXPECT_EQ(block, (XteaWord{word(v.cipher, 0), word(v.cipher, 1)})) << v.key << " " << v.plain;
        // Works in place on the block just encrypted, so the round trip must lead back to the
        // plain text.
        xtea::decrypt(block, key);
        EXPECT_EQ(block, (XteaWord{word(v.plain, 0), word(v.plain, 1)})) << v.key << " " << v.plain;
    }
}

TEST(XteaTest, KeyTextFillsAndFoldsTheKeyWords) {
    EXPECT_EQ(xtea::convertKeyToXtea(""), (xtea::Key{0, 0, 0, 0}));
    // "a" is 0x61 and lands in the lowest byte, "d" is 0x64 and lands in the highest; words the
    // text doesn't reach stay 0.
    EXPECT_EQ(xtea::convertKeyToXtea("abcd"), (xtea::Key{0x64636261, 0, 0, 0}));
    EXPECT_EQ(xtea::convertKeyToXtea("abcdefghijklmnop"),
              (xtea::Key{0x64636261, 0x68676665, 0x6c6b6a69, 0x706f6e6d}));
    // The 17th byte folds back onto the first word.
    EXPECT_EQ(xtea::convertKeyToXtea("abcdefghijklmnopq")[0], 0x64636261u ^ 0x71u);
    // Two short texts that differ only near their end must still give different keys.
    EXPECT_NE(xtea::convertKeyToXtea("key one"), xtea::convertKeyToXtea("key two"));
}

}  // namespace
