#pragma once
// Small readers shared by the content tests: whole files, BMFont text
// records, and the characters of the language files.
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "content/GlyphSet.h"

namespace content_test {

inline std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// One line of a BMFont text file: its tag and its key=value pairs.
struct FntRecord {
    std::string tag;
    std::map<std::string, std::string> values;
    int integer(const std::string& key) const {
        auto it = values.find(key);
        return it == values.end() ? -999999 : std::stoi(it->second);
    }
};

inline std::vector<FntRecord> parseFnt(const std::string& text) {
    std::vector<FntRecord> records;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        FntRecord r;
        size_t i = line.find(' ');
        r.tag = line.substr(0, i);
        while (i != std::string::npos && i < line.size()) {
            while (i < line.size() && line[i] == ' ') ++i;
            size_t eq = line.find('=', i);
            if (eq == std::string::npos) break;
            std::string key = line.substr(i, eq - i), value;
            size_t end;
            if (eq + 1 < line.size() && line[eq + 1] == '"') {
                end = line.find('"', eq + 2);
                value = line.substr(eq + 2, end - eq - 2);
                if (end != std::string::npos) ++end;
            } else {
                end = line.find(' ', eq + 1);
                value = line.substr(eq + 1, end == std::string::npos ? std::string::npos : end - eq - 1);
            }
            r.values[key] = value;
            i = end;
        }
        if (!r.tag.empty()) records.push_back(r);
    }
    return records;
}

// Every character the shipped language files use (texts only).
inline std::set<char32_t> langCharacters(const std::string& langDir) {
    content::GlyphSet set;
    set.addFile(langDir + "/languages.xml");
    set.addFile(langDir + "/languages_ext.xml");
    std::set<char32_t> out;
    for (char32_t c : set.codePoints())
        if (c > 126) out.insert(c);
    return out;
}

}  // namespace content_test
