/*
 * Walks and builds the byte layout of named entries. Chunk reads go through readLength, which
 * checks both the length field and the payload against the end before a cursor moves, so the
 * walkers need no bounds checks of their own. At the top of each loop the cursor stands on a name
 * chunk, and one round consumes a name and its data.
 */
#include "documents/Container.h"

#include "documents/BlockCodec.h"
#include "engine/FileUtils.h"

namespace {

constexpr size_t kLengthSize = 4;

bool readLength(const std::string& bytes, size_t cursor, size_t& length) {
    // The cursor is compared first because the subtraction is unsigned: past the end it would wrap
    // to a huge value and let the reads run out of bounds.
    if (cursor > bytes.size() || bytes.size() - cursor < kLengthSize) return false;
    uint32_t raw = 0;
    // Bytes 11 00 00 00 give 17. The cast to uint8_t keeps a char of 0x80 or more from
    // sign-extending into the higher bytes.
    for (size_t i = 0; i < kLengthSize; ++i) raw |= uint32_t(uint8_t(bytes[cursor + i])) << (8 * i);
    int32_t signedLength = int32_t(raw);
    if (signedLength < 0) return false;
    length = size_t(signedLength);
    // Compares against what remains after the length field; the first check ensures that this
    // subtraction cannot wrap.
    return bytes.size() - cursor - kLengthSize >= length;
}

}  // namespace

void writeChunk(std::string& out, const CryptoData& chunk) {
    const uint32_t length = uint32_t(chunk.size());
    for (size_t i = 0; i < kLengthSize; ++i) out.push_back(char(uint8_t(length >> (8 * i))));
    out.append(chunk.begin(), chunk.end());
}

bool readChunk(const std::string& bytes, size_t& cursor, CryptoData& chunk) {
    size_t length = 0;
    if (!readLength(bytes, cursor, length)) return false;
    const size_t start = cursor + kLengthSize;
    chunk.assign(bytes.begin() + std::ptrdiff_t(start), bytes.begin() + std::ptrdiff_t(start + length));
    cursor = start + length;
    return true;
}

bool skipChunk(const std::string& bytes, size_t& cursor) {
    size_t length = 0;
    if (!readLength(bytes, cursor, length)) return false;
    cursor += kLengthSize + length;
    return true;
}

CryptoData readEntry(const std::string& bytes, const std::string& name) {
    size_t cursor = 0;
    while (cursor < bytes.size()) {
        CryptoData encodedName;
        if (!readChunk(bytes, cursor, encodedName)) return {};
        // The first match ends the search, even when its data turns out damaged. Data of other
        // entries is stepped over without decoding.
        if (toStr(decode(encodedName)) == name) {
            CryptoData data;
            if (!readChunk(bytes, cursor, data)) return {};
            return decode(data);
        }
        if (!skipChunk(bytes, cursor)) return {};
    }
    return {};
}

bool listEntries(const std::string& bytes, std::vector<std::string>& names) {
    names.clear();
    size_t cursor = 0;
    while (cursor < bytes.size()) {
        CryptoData encodedName;
        if (!readChunk(bytes, cursor, encodedName)) return false;
        std::string name = toStr(decode(encodedName));
        // On false, `names` still holds the entries read before the damage.
        if (name.empty() || !skipChunk(bytes, cursor)) return false;
        names.push_back(std::move(name));
    }
    return !names.empty();
}

std::string makeContainer(const std::string& name, const CryptoData& data) {
    std::string out;
    writeChunk(out, encode(CryptoData(name)));
    writeChunk(out, encode(data));
    return out;
}

CryptoData readFromFile(const std::string& path, const std::string& name) {
    return readEntry(eng::FileUtils::getInstance().getDataFromFile(path), name);
}

bool appendToFile(const std::string& path, const std::string& name, const CryptoData& data, bool /*append*/,
                  int* error) {
    eng::FileUtils& files = eng::FileUtils::getInstance();
    // A full path is where to write; a relative one names the file found
    // under the roots, if there is one.
    std::string target = !path.empty() && path.front() == '/' ? path : files.fullPathForFilename(path);
    if (target.empty()) target = path;
    return files.writeFileAtomically(target, makeContainer(name, data), error);
}
