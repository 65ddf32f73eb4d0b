#pragma once
// ParamCollection: text parameters by key, kept sorted by key, with a compact
// one-line text form used by event parameters and layout attributes.
//
// Text form: entries in key order joined by ","; an entry is the key, then
// ":" and the value when the value is not empty. A "," inside a key or value
// is written as the byte 0x01. Parsing splits at every ",", each piece at its
// first ":"; pieces with an empty key are skipped, a repeated key keeps the
// last value.
//
//   "gold:10,name:a\x01b,visible"  <->  {gold: "10", name: "a,b", visible: ""}
#include <map>
#include <string>

class ParamCollection : public std::map<std::string, std::string> {
public:
    ParamCollection() = default;
    explicit ParamCollection(const std::string& text) { parse(text); }

    // Adds the entries of `text` to the collection (existing keys are replaced).
    void parse(const std::string& text);
    std::string string() const;

    bool isExist(const std::string& key) const { return count(key) != 0; }
    // The value of `key`, or `defaultValue` when the key is absent. A copy:
    // callers often pass a temporary default and keep the result.
    std::string get(const std::string& key, const std::string& defaultValue = noValue()) const;

private:
    static const std::string& noValue();
};
