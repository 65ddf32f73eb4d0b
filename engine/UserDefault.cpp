/*
 * Settings live as text in one map: typed getters parse that text on each read, and typed setters
 * format their value and pass it to setStringForKey. Reads, writes and flush() all go through
 * open(), which loads the XML file once and not again until reload() resets it. Setters change
 * memory alone, so a value reaches the disk only when flush() rewrites the whole file from the
 * map.
 */
#include "engine/UserDefault.h"

#include "engine/FileUtils.h"

#include <charconv>
#include <cstdlib>
#include <pugixml.hpp>
#include <sstream>

namespace eng {

// File format: one element per key, values as text.
//   <userdefault>
//     <entry key="music_volume" value="0.5"/>
//     <entry key="fullscreen" value="true"/>
//   </userdefault>
// Keys are attributes, not tags, so any text can be a key.

namespace {

std::string floatText(float v) {
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

}  // namespace

UserDefault& UserDefault::getInstance() {
    static UserDefault instance;
    return instance;
}

std::string UserDefault::filePath() const { return FileUtils::getInstance().getWritablePath() + "UserDefault.xml"; }

void UserDefault::open() {
    // The flag is set before reading, so a missing or unparsable file also counts as opened: the
    // map stays empty and getters return their defaults.
    if (opened_) return;
    opened_ = true;
    values_.clear();
    std::string bytes = FileUtils::getInstance().getDataFromFile(filePath());
    pugi::xml_document doc;
    if (bytes.empty() || !doc.load_buffer(bytes.data(), bytes.size())) return;
    // A key that occurs twice keeps its last value.
    for (pugi::xml_node e : doc.child("userdefault").children("entry")) {
        values_[e.attribute("key").as_string()] = e.attribute("value").as_string();
    }
}

// Changes not yet flushed are lost here.
void UserDefault::reload() {
    opened_ = false;
    values_.clear();
}

const std::string* UserDefault::find(const std::string& key) {
    open();
    auto it = values_.find(key);
    return it == values_.end() ? nullptr : &it->second;
}

bool UserDefault::getBoolForKey(const std::string& key, bool defaultValue) {
    const std::string* v = find(key);
    // Only the exact text "true" is true; a stored "1" gives false, not the default.
    return v ? *v == "true" : defaultValue;
}

int UserDefault::getIntegerForKey(const std::string& key, int defaultValue) {
    const std::string* v = find(key);
    // The default covers a missing key only: stored "12px" gives 12, and text without a leading
    // number gives 0.
    return v ? int(std::strtol(v->c_str(), nullptr, 10)) : defaultValue;
}

float UserDefault::getFloatForKey(const std::string& key, float defaultValue) {
    const std::string* v = find(key);
    return v ? std::strtof(v->c_str(), nullptr) : defaultValue;
}

std::string UserDefault::getStringForKey(const std::string& key, const std::string& defaultValue) {
    const std::string* v = find(key);
    return v ? *v : defaultValue;
}

void UserDefault::setBoolForKey(const std::string& key, bool value) { setStringForKey(key, value ? "true" : "false"); }

void UserDefault::setIntegerForKey(const std::string& key, int value) { setStringForKey(key, std::to_string(value)); }

void UserDefault::setFloatForKey(const std::string& key, float value) { setStringForKey(key, floatText(value)); }

void UserDefault::setStringForKey(const std::string& key, const std::string& value) {
    open();
    values_[key] = value;
}

bool UserDefault::flush() {
    // Loading first keeps the file's existing entries when flush() is the first call made.
    open();
    pugi::xml_document doc;
    pugi::xml_node root = doc.append_child("userdefault");
    for (const auto& [key, value] : values_) {
        pugi::xml_node e = root.append_child("entry");
        e.append_attribute("key").set_value(key.c_str());
        e.append_attribute("value").set_value(value.c_str());
    }
    std::ostringstream out;
    doc.save(out, "  ");
    FileUtils& fu = FileUtils::getInstance();
    fu.createDirectory(fu.getWritablePath());
    return fu.writeFileAtomically(filePath(), out.str());
}

}  // namespace eng
