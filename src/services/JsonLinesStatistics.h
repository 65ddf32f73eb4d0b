#pragma once
// JsonLinesStatistics: the statistics of a desktop run in a file, one JSON
// object a line, for authors balancing the game (`palisade --stats FILE`).
// Each event also goes to the debug log. The file is appended to, so runs
// add up; a file that cannot be opened loses the lines and says so once.
//   {"time":1766664000,"event":"shop_item_buy","params":{"item":"bonusitem_bomb"}}
//   {"time":1766664010,"event":"application_closed","params":{}}
// "time" is the calendar time in seconds (UTC).
#include <cstdio>
#include <string>

#include "services/StatisticsCollector.h"

class JsonLinesStatistics : public StatisticsCollector {
public:
    explicit JsonLinesStatistics(const std::string& path);
    ~JsonLinesStatistics() override;
    JsonLinesStatistics(const JsonLinesStatistics&) = delete;
    JsonLinesStatistics& operator=(const JsonLinesStatistics&) = delete;

    bool isOpen() const { return file_ != nullptr; }

    void event(const std::string& name, const ParamCollection& params, bool push) override;
    void applicationClosed() override;
    void applicationOpened() override;

    // One line of the file, without its line break.
    static std::string line(long long time, const std::string& name, const ParamCollection& params);
    // A JSON string literal of the text, quotes included.
    static std::string quote(const std::string& text);

private:
    void write(const std::string& name, const ParamCollection& params);

    std::FILE* file_ = nullptr;
    LogStatistics log_;
};
