#pragma once
// ValueConvert: the shared text conversions of values read from and written
// to XML and the user data.
//   toStr(42) == "42", toStr(0.5f) == "0.5", toStr(1e-7) == "1e-07",
//   toStr(true) == "yes";  strToFloat("1..3") is a random number in [1, 3).
#include <string>
#include <type_traits>

std::string toStr(bool value);
std::string toStr(double value);
inline std::string toStr(float value) { return toStr(double(value)); }
inline std::string toStr(const std::string& value) { return value; }
inline std::string toStr(const char* value) { return value ? value : ""; }

// Integers in decimal.
template <class T>
    requires(std::is_integral_v<T> && !std::is_same_v<T, bool>)
std::string toStr(T value) {
    return std::to_string(value);
}

// True exactly for "yes", "Yes", "true" and "True".
bool strToBool(const std::string& text);
// The leading decimal integer, as atoi reads it (0 when there is none).
int strToInt(const std::string& text);
// A decimal number; "a..b" gives a + (b - a) * u, a random value from a
// toward b, with u in [0, 1) from valueRandom (the battle's generator while
// a unit definition is read, else the cosmetic one).
float strToFloat(const std::string& text);
