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

// The calendar time of a UTC date "YYYY-MM-DD" at midnight; the date must be isUtcDate's.
std::time_t timeOfUtcDate(std::string_view date);

// How far back a game is still known as the game of its day.
inline constexpr int kDailyDaysKept = 366;

// The date whose game of the day has this seed, among the kDailyDaysKept days up to the date of
// when; "" for none. A seed is the game of the day whichever option gave it.
std::string dailyDateOf(uint32_t seed, std::time_t when);
