#pragma once
// The document container: a file of named entries, each stored as two
// chunks, a chunk being a 32-bit signed little-endian length and that many
// bytes:
//   name length | name (encoded block) | data length | data (encoded block)
// The blocks are those of BlockCodec.h. Files written by the game hold one
// entry; readers take the first entry whose decoded name matches. Example,
// one entry "savedata.xml" holding "<root/>":
//   11 00 00 00  01 0c 00 00 00 <12 transformed bytes>
//   0c 00 00 00  01 07 00 00 00 <7 transformed bytes>
#include "documents/CryptoData.h"

#include <string>
#include <vector>

// Appends one chunk (length, then bytes) to `out`.
void writeChunk(std::string& out, const CryptoData& chunk);
// Reads the chunk at `cursor` and moves past it. False, leaving `cursor`,
// when the length is negative or the chunk runs past the end.
bool readChunk(const std::string& bytes, size_t& cursor, CryptoData& chunk);
bool skipChunk(const std::string& bytes, size_t& cursor);

// The decoded data of the first entry called `name` among the container
// bytes; empty when there is none or the container is damaged before it.
CryptoData readEntry(const std::string& bytes, const std::string& name);
// The decoded names of all entries, in file order. False when the bytes are
// not a whole container: a chunk runs past the end, a name does not decode,
// or there is no entry at all.
bool listEntries(const std::string& bytes, std::vector<std::string>& names);
// The container bytes of one entry.
std::string makeContainer(const std::string& name, const CryptoData& data);

// readEntry on the file `path`, found through the engine's file utilities.
CryptoData readFromFile(const std::string& path, const std::string& name);
// Replaces the file `path` (the found file when the file utilities know it,
// else `path` as given) by a container with the one entry (`name`, `data`).
// The replacement is atomic: on failure the old file stays and false is
// returned, with the errno of the failure in `error` when given. `append` is
// accepted for the callers' sake; files always hold exactly one entry.
bool appendToFile(const std::string& path, const std::string& name, const CryptoData& data, bool append = false,
                  int* error = nullptr);
