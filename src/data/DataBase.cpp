/*
 * Loads the parameter file into two parallel tables, one of texts and one of floats, and answers
 * lookups from them. Names become small integer ids first, and sections and keys draw on the same
 * id map. Both tables get an entry for every value at the same index, so a check against the texts
 * also holds for the floats. Lookups never add names or values; a missing one gives an empty or
 * zero result.
 */
#include "data/DataBase.h"

#include "framework/ValueConvert.h"
#include "framework/xmlLoader.h"

#include <algorithm>
#include <sstream>

namespace {

// Splits at single spaces: "a  b" gives "a", "", "b"; a trailing space adds
// nothing, and empty text gives no item at all.
std::vector<std::string> splitValues(const std::string& text) {
    std::vector<std::string> items;
    std::istringstream in(text);
    for (std::string item; std::getline(in, item, ' ');) items.push_back(item);
    return items;
}

// Decimal stream conversion: "12" is 12, "1.5" is 1, "" and "abc" are 0,
// out-of-range text saturates.
template <class T>
T streamValue(const std::string& text) {
    std::istringstream in(text);
    T value{};
    in >> value;
    return value;
}

}  // namespace

void DataBase::onCreate() {
    DocPtr doc = xmlLoader::getDoc("ini/database.xml");
    for (pugi::xml_node section : doc->document_element().children()) {
        if (section.type() != pugi::node_element) continue;
        const int sectionId = book(section.name());
        for (pugi::xml_node key : section.children()) {
            if (key.type() != pugi::node_element) continue;
            const int keyId = book(key.name());
            std::string text = key.child_value();
            // Done before splitting, so the texts carry the point too: "0,5 1,5" becomes "0.5
            // 1.5".
            std::replace(text.begin(), text.end(), ',', '.');
            for (const std::string& item : splitValues(text)) {
                // Indexing creates the section and key on their first value, so an element with no
                // text leaves no table entry, and a repeated one appends to the earlier list.
                texts_[sectionId][keyId].push_back(item);
                floats_[sectionId][keyId].push_back(strToFloat(item));
            }
        }
    }
}

int DataBase::book(const std::string& name) {
    // The size is read before the insertion, so new names get 0, 1, 2 and so on; a known name
    // keeps its id.
    auto [it, added] = names_.try_emplace(name, int(names_.size()));
    return it->second;
}

std::vector<std::string> DataBase::sections() const {
    std::vector<std::string> result;
    // The map also holds key names; the check drops those that are not sections with values.
    for (const auto& entry : names_)
        if (isExist(entry.first)) result.push_back(entry.first);
    return result;
}

int DataBase::id(const std::string& name) const {
    auto it = names_.find(name);
    return it == names_.end() ? -1 : it->second;
}

bool DataBase::isExist(const std::string& section) const {
    // An unknown name looks up -1, which no table holds, since ids start at 0.
    auto it = texts_.find(id(section));
    return it != texts_.end() && !it->second.empty();
}

bool DataBase::isExist(const std::string& section, const std::string& key) const { return texts(section, key) != nullptr; }

bool DataBase::isExist(const std::string& section, const std::string& key, std::size_t index) const {
    return index < max(section, key);
}

std::size_t DataBase::max(const std::string& section, const std::string& key) const {
    const auto* list = texts(section, key);
    return list ? list->size() : 0;
}

const std::vector<std::string>* DataBase::texts(const std::string& section, const std::string& key) const {
    auto s = texts_.find(id(section));
    if (s == texts_.end()) return nullptr;
    auto k = s->second.find(id(key));
    return k == s->second.end() ? nullptr : &k->second;
}

template <>
std::string DataBase::get<std::string>(const std::string& section, const std::string& key, std::size_t index) const {
    const auto* list = texts(section, key);
    return list && index < list->size() ? (*list)[index] : std::string();
}

template <>
float DataBase::get<float>(const std::string& section, const std::string& key, std::size_t index) const {
    auto s = floats_.find(id(section));
    if (s == floats_.end()) return 0;
    auto k = s->second.find(id(key));
    if (k == s->second.end() || index >= k->second.size()) return 0;
    return k->second[index];
}

template <>
bool DataBase::get<bool>(const std::string& section, const std::string& key, std::size_t index) const {
    return strToBool(get<std::string>(section, key, index));
}

template <>
int DataBase::get<int>(const std::string& section, const std::string& key, std::size_t index) const {
    // Converting the text keeps large integers exact: 16777217 held as a float would become
    // 16777216.
    return streamValue<int>(get<std::string>(section, key, index));
}

template <>
unsigned int DataBase::get<unsigned int>(const std::string& section, const std::string& key, std::size_t index) const {
    return streamValue<unsigned int>(get<std::string>(section, key, index));
}
