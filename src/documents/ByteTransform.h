#pragma once
// The byte transforms of the container's encoded blocks. Type 0 leaves bytes
// unchanged; types 1 to 4 are fixed bijections on bytes, each undone by its
// inverse. They hide the text from a casual look and protect nothing.
#include <cstdint>

constexpr int kByteTransformCount = 5;  // types 0..4

// Types outside 0..4 leave the byte unchanged.
uint8_t transformByte(int type, uint8_t b);
uint8_t untransformByte(int type, uint8_t b);
