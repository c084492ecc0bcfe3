/*
 * Builds the --scores listing. showHallOfFame loads each record file in the folder and turns it
 * into facts through replayFacts, or into a damaged entry when it cannot be read. It then orders
 * the entries with sortHallOfFame and writes one hallOfFameRow for each. Rows are built from
 * padded columns, so padded, dollars and shownTime line the columns up whenever values fit their
 * widths.
 */
#include "game/hall_of_fame.h"

#include "console/journal_store.h"
#include "console/visible.h"
#include "game/record.h"

#include <algorithm>
#include <ostream>
#include <tuple>

namespace {

// The longest name a row shows whole.
constexpr size_t kNameShown = 16;

// 2640484 as $2,640,484.
std::string dollars(int32_t amount) {
    // Negating in int64_t keeps INT32_MIN in range. For 2640484, with seven digits, a comma goes
    // before index 1 and index 4, where 6 and 3 digits remain, giving $2,640,484.
    const std::string digits = std::to_string(amount < 0 ? -static_cast<int64_t>(amount) : amount);
    std::string grouped;
    for (size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) {
            grouped += ',';
        }
        grouped += digits[i];
    }
    return (amount < 0 ? "-$" : "$") + grouped;
}

std::string padded(std::string text, size_t width) {
    // Pads only: text longer than width is kept whole and pushes the later columns right.
    if (text.size() < width) {
        text.append(width - text.size(), ' ');
    }
    return text;
}

// The time a row shows: "2026-12-13 10:15" from "2026-12-13T10:15:02Z".
std::string shownTime(const std::string& ended) {
    // Anything shorter than a full timestamp shows as "?" padded to the same 16 columns.
    return ended.size() >= 16 ? ended.substr(0, 10) + " " + ended.substr(11, 5) : padded("?", 16);
}

} // namespace

void sortHallOfFame(std::vector<ListedGame>& games) {
    const auto isWin = [](const ListedGame& game) {
        return game.facts.problem.empty() && game.facts.won;
    };
    std::stable_sort(
        games.begin(), games.end(), [&isWin](const ListedGame& a, const ListedGame& b) {
            // Wins come first, and a damaged record never counts as one. Wins order by more cash,
            // then fewer days, then the later end time, then file name descending, with a and b
            // swapped in the last two places. The rest order by the later end time, then file
            // descending. Ended strings compare as text, which orders ISO timestamps by time.
            if (isWin(a) != isWin(b)) {
                return isWin(a);
            }
            if (isWin(a)) {
                return std::tuple(-static_cast<int64_t>(a.facts.cash), a.facts.day, b.facts.ended,
                                  b.file) < std::tuple(-static_cast<int64_t>(b.facts.cash),
                                                       b.facts.day, a.facts.ended, a.file);
            }
            return std::tie(b.facts.ended, b.file) < std::tie(a.facts.ended, a.file);
        });
}

std::string hallOfFameRow(const ListedGame& game) {
    const GameFacts& facts = game.facts;
    std::string row = shownTime(facts.ended) + "  ";
    if (!facts.problem.empty()) {
        return row + "damaged: " + escaped(facts.problem) + "  " + game.file;
    }
    // A name is one word; visible() leaves no control character in it, and escaped() nothing
    // beyond it that could break the line.
    std::string name = visible(facts.name);
    std::replace_if(
        name.begin(), name.end(), [](char c) { return c == '\n' || c == '\t'; }, '?');
    if (name.size() > kNameShown) {
        // Cuts the name to 13 characters plus "...", exactly kNameShown wide.
        name.replace(kNameShown - 3, std::string::npos, "...");
    }
    row += padded(name, kNameShown) + "  ";
    row += facts.won ? "won   " : "lost  ";
    row += padded(dollars(facts.cash) + " of " + dollars(facts.worth), 28);
    row += "  day " + padded(std::to_string(facts.day), 3);
    std::string cheats;
    for (const std::string& word : facts.cheats) {
        cheats += (cheats.empty() ? "" : ",") + word;
    }
    row += "  cheats: " + padded(cheats.empty() ? "none" : cheats, 8);
    row += "  seed " + padded(std::to_string(facts.seed), 10);
    if (!facts.daily.empty()) {
        row += "  daily " + facts.daily;
    }
    return row + "  " + game.file;
}

int showHallOfFame(JournalFolder& folder, std::ostream& out, std::ostream& err) {
    std::vector<ListedGame> games;
    const std::string prepared = folder.prepare();
    if (prepared.empty()) {
        std::vector<std::string> names = folder.list();
        // Sorting the names makes the load order, and so the input to the stable sort, the same on
        // every run whatever order list returns.
        std::sort(names.begin(), names.end());
        for (const std::string& name : names) {
            if (!isRecordName(name)) {
                continue;
            }
            ListedGame game;
            game.file = escaped(folder.path(name));
            const FileLoad loaded = folder.load(name, kJournalBound);
            if (loaded.missing) {
                continue; // gone since the list was read
            }
            if (!loaded.problem.empty()) {
                game.facts.problem = loaded.problem;
            } else if (loaded.tooLarge) {
                game.facts.problem = "larger than any record";
            } else {
                game.facts = replayFacts(loaded.bytes);
            }
            games.push_back(std::move(game));
        }
    }
    // A folder that could not be prepared leaves games empty, so the empty message is still
    // written and the reason follows on err. The exit status stays 0 in that case.
    if (games.empty()) {
        out << "No finished games yet: each game played to its finale is kept in "
            << escaped(folder.path("")) << '\n';
    } else {
        sortHallOfFame(games);
        for (const ListedGame& game : games) {
            out << hallOfFameRow(game) << '\n';
        }
    }
    out.flush();
    if (!prepared.empty()) {
        err << "zantrovell: cannot read the finished games: " << escaped(prepared) << '\n';
    }
    // Checked after the flush so that a failed final write is seen too.
    if (!out) {
        err << "zantrovell: cannot write to standard output\n" << std::flush;
        return 1;
    }
    return 0;
}
