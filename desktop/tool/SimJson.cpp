/*
 * Builds the JSON text by plain string appending, without a JSON library. simResultsJson() wraps
 * the array and derives each run's seed from its position, runJson() writes one run as a single
 * line, and quoted() escapes the gear names, the only free text that goes in.
 */
#include "desktop/tool/SimJson.h"

#include <cstdio>

namespace {

std::string quoted(const std::string& text) {
    std::string out = "\"";
    for (const char c : text) {
        // Bytes from 0x80 up, as in UTF-8 names, pass through unchanged; the unsigned cast below
        // keeps them from counting as control characters.
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04x", unsigned(c));
            out += escape;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

std::string runJson(const SimResult& r, uint32_t seed) {
    char time[32];
    std::snprintf(time, sizeof time, "%.3f", double(r.battleTime));
    std::string out = "{\"seed\":" + std::to_string(seed) + ",\"result\":\"" + (r.won ? "won" : "lost") +
                      "\",\"stars\":" + std::to_string(r.stars) + ",\"lives\":" + std::to_string(r.lives) +
                      ",\"gold\":" + std::to_string(r.gold) + ",\"finished\":" + (r.finished ? "true" : "false") +
                      ",\"battle_time\":" + time;
    // A negative count means there is nothing to report, so the key is left out.
    if (r.wavesSurvived >= 0) out += ",\"waves_survived\":" + std::to_string(r.wavesSurvived);
    if (!r.gear.empty()) {
        out += ",\"gear\":[";
        for (size_t i = 0; i < r.gear.size(); ++i) out += (i ? "," : "") + quoted(r.gear[i]);
        out += "]";
    }
    out += ",\"waves\":[";
    for (size_t i = 0; i < r.waves.size(); ++i) {
        const SimWaveLine& w = r.waves[i];
        out += std::string(i ? "," : "") + "{\"wave\":" + std::to_string(w.wave) + ",\"lives\":" + std::to_string(w.lives) +
               ",\"money\":" + std::to_string(w.money) + ",\"kills\":" + std::to_string(w.kills) +
               ",\"leaked\":" + std::to_string(w.leaked) + "}";
    }
    return out + "]}";
}

}  // namespace

std::string simResultsJson(const std::vector<SimResult>& results, uint32_t firstSeed) {
    std::string out = "[\n";
    // With firstSeed 5, the third result is labelled seed 7. The last object gets no comma, which
    // JSON forbids there.
    for (size_t k = 0; k < results.size(); ++k)
        out += runJson(results[k], firstSeed + uint32_t(k)) + (k + 1 < results.size() ? ",\n" : "\n");
    return out + "]\n";
}
