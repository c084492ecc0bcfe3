// The game of the day: one seed per UTC date, the same on every front end. The rule, which the
// manual gives and the page repeats: the 32-bit FNV-1a hash of "zantrovell-daily-YYYY-MM-DD".
// A hash rather than the date as a number, since the generator's first draws from neighbouring
// seeds are neighbours too, and days in a row would start alike.
#pragma once

#include <cstdint>
#include <ctime>
#include <string>
#include <string_view>

// The UTC date of a calendar time, "YYYY-MM-DD".
std::string utcDate(std::time_t when);

// The seed of the game of the day for a date written "YYYY-MM-DD".
uint32_t dailySeed(std::string_view date);

// Whether text is a date as utcDate writes it (a real day of the year 1970 or later).
bool isUtcDate(std::string_view text);
