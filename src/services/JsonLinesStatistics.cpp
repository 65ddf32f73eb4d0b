/*
 * Turns each usage event into one line of JSON at the end of a file, after passing it to the debug
 * log. Events and the two application notices all go through write(), which reads the clock, has
 * line() build the object with quote() escaping its strings, and flushes the result.
 */
#include "services/JsonLinesStatistics.h"

#include "engine/Log.h"
#include "services/WallClock.h"

JsonLinesStatistics::JsonLinesStatistics(const std::string& path) {
    // Append mode keeps the lines of earlier runs, and binary mode keeps each line break a single
    // byte.
    file_ = std::fopen(path.c_str(), "ab");
    if (!file_) eng::log("statistics: cannot open [" + path + "]; events are not written");
}

JsonLinesStatistics::~JsonLinesStatistics() {
    if (file_) std::fclose(file_);
}

std::string JsonLinesStatistics::quote(const std::string& text) {
    static const char* const kHex = "0123456789abcdef";
    std::string out = "\"";
    // Unsigned, so that UTF-8 bytes from 0x80 up do not turn negative and pass for control
    // characters below 0x20.
    for (unsigned char c : text) {
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                if (c < 0x20 || c == 0x7f) {
                    out += "\\u00";
                    out += kHex[c >> 4];
                    out += kHex[c & 15];
                } else {
                    out += char(c);  // UTF-8 passes through
                }
        }
    }
    return out + "\"";
}

std::string JsonLinesStatistics::line(long long time, const std::string& name, const ParamCollection& params) {
    std::string text = "{\"time\":" + std::to_string(time) + ",\"event\":" + quote(name) + ",\"params\":{";
    bool first = true;
    for (const auto& [key, value] : params) {
        if (!first) text += ",";
        first = false;
        // Values are written as JSON strings, even those that hold numbers.
        text += quote(key) + ":" + quote(value);
    }
    return text + "}}";
}

void JsonLinesStatistics::write(const std::string& name, const ParamCollection& params) {
    if (!file_) return;
    int64_t now = 0;
    // When the clock cannot be read, the event is still written, with time 0.
    if (!WallClock::current().now(now)) now = 0;
    const std::string text = line((long long)now, name, params) + "\n";
    std::fwrite(text.data(), 1, text.size(), file_);
    // A run that ends abruptly keeps what it reported.
    std::fflush(file_);
}

void JsonLinesStatistics::event(const std::string& name, const ParamCollection& params, bool push) {
    log_.event(name, params, push);
    write(name, params);
}

void JsonLinesStatistics::applicationClosed() {
    log_.applicationClosed();
    write("application_closed", {});
}

void JsonLinesStatistics::applicationOpened() {
    log_.applicationOpened();
    write("application_opened", {});
}
