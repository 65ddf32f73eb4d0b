/*
 * Checks that the language comes from the first non-empty variable of LC_ALL, LC_MESSAGES and
 * LANG, in that order, and is "en" when that one gives no two-letter code. The environment belongs
 * to the whole process, so the test saves the three variables first and puts them back after its
 * last case.
 */
#include "engine/Device.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace {

// Sets (or unsets, for nullopt) the three locale variables for one case.
void setLocale(std::optional<std::string> all, std::optional<std::string> messages, std::optional<std::string> lang) {
    auto put = [](const char* name, const std::optional<std::string>& v) {
        v ? setenv(name, v->c_str(), 1) : unsetenv(name);
    };
    put("LC_ALL", all);
    put("LC_MESSAGES", messages);
    put("LANG", lang);
}

// Copies the value, since a later setenv may invalidate the pointer from getenv. nullopt keeps
// "unset" apart from "set but empty", so the restore is exact.
std::optional<std::string> current(const char* name) {
    const char* v = std::getenv(name);
    return v ? std::optional<std::string>(v) : std::nullopt;
}

TEST(DeviceTest, LanguageFromLocaleVariables) {
    const auto oldAll = current("LC_ALL"), oldMessages = current("LC_MESSAGES"), oldLang = current("LANG");
    struct Case {
        std::optional<std::string> all, messages, lang;
        std::string expected;
    };
    // Case is folded too: "RU_ru.UTF-8" gives "ru".
    const Case cases[] = {
        {std::nullopt, std::nullopt, std::nullopt, "en"},
        {std::nullopt, std::nullopt, "de_DE.UTF-8", "de"},
        {std::nullopt, "fr_FR", "de_DE.UTF-8", "fr"},
        {"RU_ru.UTF-8", "fr_FR", "de_DE", "ru"},
        {"", "", "es", "es"},             // empty counts as unset
        {"C", "fr_FR", "de_DE", "en"},    // the first set one decides
        {std::nullopt, "POSIX", "de", "en"},
        {std::nullopt, std::nullopt, "C.UTF-8", "en"},
        {std::nullopt, std::nullopt, "fil_PH", "en"},  // not a two-letter code
    };
    for (const Case& c : cases) {
        setLocale(c.all, c.messages, c.lang);
        EXPECT_EQ(eng::deviceLanguage(), c.expected)
            << c.all.value_or("-") << " " << c.messages.value_or("-") << " " << c.lang.value_or("-");
    }
    setLocale(oldAll, oldMessages, oldLang);
}

}  // namespace
