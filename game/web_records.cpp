// What the page asks of the records: the facts of one, found by playing it again, as JSON. The
// page's hall of fame lists them, and spells no rule of its own.
#ifdef __EMSCRIPTEN__

#include "game/daily.h"
#include "game/record_facts.h"

#include <ctime>
#include <emscripten.h>
#include <string>

// clang-format off
EM_JS(int, webRecordLength, (), {
    return Module.zantrovellRecord ? Module.zantrovellRecord.length : 0;
});
EM_JS(void, webRecordCopy, (char* buffer, int size), {
    HEAPU8.set(Module.zantrovellRecord.subarray(0, size), buffer);
});
// clang-format on

namespace {

// Text as a JSON string, quotes included; control characters as \u00XX.
std::string json(std::string_view text) {
    std::string out = "\"";
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (byte < 0x20 || byte == 0x7f) {
            constexpr const char* kHex = "0123456789abcdef";
            out += "\\u00";
            out += kHex[byte >> 4];
            out += kHex[byte & 0xf];
        } else {
            out += c;
        }
    }
    return out + "\"";
}

} // namespace

// The facts of Module.zantrovellRecord (a Uint8Array), as a JSON object in static memory.
extern "C" EMSCRIPTEN_KEEPALIVE const char* zantrovell_record_facts() {
    std::string bytes(static_cast<size_t>(webRecordLength()), '\0');
    webRecordCopy(bytes.data(), static_cast<int>(bytes.size()));
    const GameFacts facts = replayFacts(bytes);
    std::string cheats;
    for (const std::string& word : facts.cheats) {
        cheats += (cheats.empty() ? "" : ",") + json(word);
    }
    static std::string out;
    out = "{\"problem\":" + json(facts.problem) + ",\"game\":" + std::to_string(facts.game) +
          ",\"ended\":" + json(facts.ended) + ",\"daily\":" + json(facts.daily) +
          ",\"seed\":" + std::to_string(facts.seed) + ",\"name\":" + json(facts.name) +
          ",\"won\":" + (facts.won ? "true" : "false") + ",\"cash\":" + std::to_string(facts.cash) +
          ",\"worth\":" + std::to_string(facts.worth) + ",\"day\":" + std::to_string(facts.day) +
          ",\"cheats\":[" + cheats + "]}";
    return out.c_str();
}

// Today's date (UTC) and its seed, by the rule --daily follows: {"date":...,"seed":N}.
extern "C" EMSCRIPTEN_KEEPALIVE const char* zantrovell_daily() {
    static std::string out;
    const std::string date = utcDate(std::time(nullptr));
    out = "{\"date\":" + json(date) + ",\"seed\":" + std::to_string(dailySeed(date)) + "}";
    return out.c_str();
}

#endif
