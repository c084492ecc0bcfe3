// The records of a run's finished games: each game that a finale decides, won or lost, leaves
// one, in the games folder beside the journal, written once and never changed. A folder that
// cannot be written never stops the game: one line says so at the end.
#pragma once

#include "console/journal_folder.h"
#include "console/run_wiring.h"
#include "game/record.h"
#include "game/startup.h"

#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

class FinishedGames : public GamesObserver {
  public:
    FinishedGames(JournalFolder& folder, uint32_t seed, std::time_t (*clock)(std::time_t*));

    // What the run serves the game: the run's wiring keeps it here.
    ServedInput served;

    void passwordAsked() override;
    void passwordRead() override;
    void gameOver(const GameState& state, const World& world, int32_t day) override;

  private:
    size_t consumed() const;
    std::string keep(const std::string& bytes, std::time_t when);

    JournalFolder& folder_;
    uint32_t seed_;
    std::time_t (*clock_)(std::time_t*);
    int finished_ = 0;
    std::vector<InputSpan> passwords_;
    size_t passwordFrom_ = 0;
    bool failed_ = false;
};
