#pragma once
// DataBase: the generic parameter table of "ini/database.xml": per section
// (a creep, a tower, a bonus item, a shop item) and key, a list of values,
// usually one per level, each kept both as text and as a float.
//
// File format: a root, one element per section, one element per key whose
// text is a list of values separated by single spaces; a "," in a value is
// read as a decimal point.
//   <database>
//     <creep_orc>
//       <health>120 180 260</health>
//       <armor>0,5 1,5</armor>
//     </creep_orc>
//   </database>
// gives get<int>("creep_orc", "health", 1) == 180 and
// get<float>("creep_orc", "armor", 0) == 0.5f, get<std::string>(..., 1) == "1.5".
#include "framework/Singlton.h"

#include <cstddef>
#include <map>
#include <string>
#include <vector>

class DataBase : public Singlton<DataBase> {
    friend class Singlton<DataBase>;

public:
    // The value at `index` of a key, for T = bool, int, unsigned int, float and
    // std::string. Floats come from the float list; the other types convert
    // the text (bool: "yes", "Yes", "true", "True"; integers: decimal, empty
    // text 0). Callers check isExist first; a missing entry gives T{}.
    template <class T>
    T get(const std::string& section, const std::string& key, std::size_t index = 0) const;

    // The section has at least one key with values.
    bool isExist(const std::string& section) const;
    bool isExist(const std::string& section, const std::string& key) const;
    bool isExist(const std::string& section, const std::string& key, std::size_t index) const;

    // The number of values of a key; 0 for a missing one.
    std::size_t max(const std::string& section, const std::string& key) const;
    // The names of the sections that hold values, in name order.
    std::vector<std::string> sections() const;
    // The id of a section or key name; -1 for a name never seen.
    int id(const std::string& name) const;

protected:
    void onCreate() override;

private:
    DataBase() = default;

    template <class V>
    using Table = std::map<int, std::map<int, std::vector<V>>>;

    int book(const std::string& name);
    // The text list of a key, or null.
    const std::vector<std::string>* texts(const std::string& section, const std::string& key) const;

    std::map<std::string, int> names_;
    Table<float> floats_;
    Table<std::string> texts_;
};

template <>
float DataBase::get<float>(const std::string&, const std::string&, std::size_t) const;
template <>
std::string DataBase::get<std::string>(const std::string&, const std::string&, std::size_t) const;
template <>
bool DataBase::get<bool>(const std::string&, const std::string&, std::size_t) const;
template <>
int DataBase::get<int>(const std::string&, const std::string&, std::size_t) const;
template <>
unsigned int DataBase::get<unsigned int>(const std::string&, const std::string&, std::size_t) const;
