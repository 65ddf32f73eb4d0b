#pragma once
// UserDefault: the engine's small key-value settings, kept in memory and
// written to "UserDefault.xml" in the writable directory on flush().
#include <map>
#include <string>

namespace eng {

class UserDefault {
public:
    static UserDefault& getInstance();

    bool getBoolForKey(const std::string& key, bool defaultValue = false);
    int getIntegerForKey(const std::string& key, int defaultValue = 0);
    float getFloatForKey(const std::string& key, float defaultValue = 0.f);
    std::string getStringForKey(const std::string& key, const std::string& defaultValue = {});

    void setBoolForKey(const std::string& key, bool value);
    void setIntegerForKey(const std::string& key, int value);
    void setFloatForKey(const std::string& key, float value);
    void setStringForKey(const std::string& key, const std::string& value);

    // Writes every value to the file, replacing it atomically. False when the
    // file could not be written (the old one is then kept).
    bool flush();
    // Forgets the values in memory so the next read loads the file again;
    // used when the writable directory changes.
    void reload();

    std::string filePath() const;

private:
    UserDefault() = default;
    void open();
    const std::string* find(const std::string& key);

    bool opened_ = false;
    std::map<std::string, std::string> values_;
};

}  // namespace eng
