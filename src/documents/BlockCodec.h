#pragma once
// The container's encoded blocks. Layout, integers little-endian:
//   type   1 byte            byte transform: 0 none, 1..4 see ByteTransform.h
//   count  32-bit signed     number of payload bytes
//   payload count bytes      the source bytes, each through the transform
// Example: "ab" encoded with type 1 is 01 02 00 00 00 T1('a') T1('b').
#include "documents/CryptoData.h"

// The transform type the writer uses: always 1.
int generateKey();
CryptoData encode(const CryptoData& data);
// The payload transformed back; empty for a block shorter than 5 bytes, of
// an unknown type, with a count of 0 or less, or with fewer payload bytes
// than its count says.
CryptoData decode(const CryptoData& block);
