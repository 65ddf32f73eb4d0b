/*
 * Converts buffers to text and back; bytes 61 00 62 become "a", while a buffer without a zero is
 * taken whole.
 */
#include "documents/CryptoData.h"

#include <algorithm>

CryptoData::operator std::string() const { return std::string(begin(), std::find(begin(), end(), uint8_t(0))); }

std::string toStr(const CryptoData& data) { return std::string(data); }

CryptoData toData(const std::string& text) { return CryptoData(text); }
