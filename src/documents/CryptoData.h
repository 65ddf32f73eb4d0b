#pragma once
// CryptoData: a growable byte buffer for the document container's blocks,
// convertible from and to text. Converting to text stops at the first zero
// byte, as the container's names and documents never hold one.
#include <cstdint>
#include <string>
#include <vector>

class CryptoData : public std::vector<uint8_t> {
public:
    using std::vector<uint8_t>::vector;
    CryptoData() = default;
    CryptoData(const std::string& text) : std::vector<uint8_t>(text.begin(), text.end()) {}
    CryptoData& operator=(const std::string& text) {
        assign(text.begin(), text.end());
        return *this;
    }
    operator std::string() const;

    // All bytes as they stand, zero bytes included.
    std::string bytes() const { return std::string(begin(), end()); }
};

std::string toStr(const CryptoData& data);
CryptoData toData(const std::string& text);
