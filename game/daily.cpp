/*
 * Converts calendar times to UTC dates written "YYYY-MM-DD" and back, and dates to seeds of the
 * game of the day. utcDate floors a time to whole days and converts the count with civilFromDays;
 * timeOfUtcDate goes the other way through daysFromCivil, on text that isUtcDate has already
 * accepted. dailyDateOf walks back a day at a time through utcDate and dailySeed to find the
 * recent date that a seed belongs to.
 */
#include "game/daily.h"

#include <cstdio>

namespace {

struct CivilDate {
    int64_t year;
    unsigned month; // 1 to 12
    unsigned day;   // 1 to 31
};

// Days since 1970-01-01 to a date in the proleptic Gregorian calendar (Howard Hinnant's
// civil_from_days): no time zone, no C library, the same on every platform.
CivilDate civilFromDays(int64_t days) {
    // Traced for day 0: era 4, dayOfEra 135080, yearOfEra 369, dayOfYear 306 and shiftedMonth 10
    // give day 1, month 1 and year 369 + 1600 + 1 = 1970.
    days += 719468;
    const int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    const auto dayOfEra = static_cast<uint64_t>(days - era * 146097);
    const uint64_t yearOfEra =
        (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const uint64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const uint64_t shiftedMonth = (5 * dayOfYear + 2) / 153;
    const auto day = static_cast<unsigned>(dayOfYear - (153 * shiftedMonth + 2) / 5 + 1);
    const auto month =
        static_cast<unsigned>(shiftedMonth < 10 ? shiftedMonth + 3 : shiftedMonth - 9);
    const int64_t year = static_cast<int64_t>(yearOfEra) + era * 400 + (month <= 2 ? 1 : 0);
    return {year, month, day};
}

// The inverse: days since 1970-01-01 of a date (Howard Hinnant's days_from_civil).
int64_t daysFromCivil(int64_t year, unsigned month, unsigned day) {
    // Traced for 1970-01-02: year 1969, dayOfYear 307 and dayOfEra 135081 give a result of 1.
    year -= month <= 2 ? 1 : 0;
    const int64_t era = (year >= 0 ? year : year - 399) / 400;
    const auto yearOfEra = static_cast<uint64_t>(year - era * 400);
    const uint64_t dayOfYear = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
    const uint64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + static_cast<int64_t>(dayOfEra) - 719468;
}

bool leapYear(int64_t year) {
    return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

unsigned daysInMonth(int64_t year, unsigned month) {
    constexpr unsigned kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && leapYear(year) ? 29 : kDays[month - 1];
}

} // namespace

std::string utcDate(std::time_t when) {
    constexpr int64_t kSecondsPerDay = 86400;
    const auto seconds = static_cast<int64_t>(when);
    int64_t days = seconds / kSecondsPerDay;
    // Division truncates toward zero, so -1 second gives 0 days with a remainder of -1; stepping
    // back to day -1 yields 1969-12-31.
    if (seconds % kSecondsPerDay < 0) {
        --days; // before 1970: the day that began before the time
    }
    const CivilDate date = civilFromDays(days);
    char text[32];
    std::snprintf(text, sizeof text, "%04lld-%02u-%02u", static_cast<long long>(date.year),
                  date.month, date.day);
    return text;
}

uint32_t dailySeed(std::string_view date) {
    // These are FNV-1a's offset basis and prime. uint32_t arithmetic wraps modulo 2^32, and the
    // unsigned char cast makes bytes above 127 hash alike whatever the signedness of char.
    uint32_t hash = 2166136261u;
    for (const char c : std::string("zantrovell-daily-") + std::string(date)) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 16777619u;
    }
    return hash;
}

std::time_t timeOfUtcDate(std::string_view date) {
    const auto number = [&date](size_t from, size_t length) {
        unsigned value = 0;
        for (size_t i = from; i < from + length; ++i) {
            // The digits are not checked here, so the date must have passed isUtcDate first.
            value = value * 10 + static_cast<unsigned>(date[i] - '0');
        }
        return value;
    };
    return static_cast<std::time_t>(daysFromCivil(number(0, 4), number(5, 2), number(8, 2)) *
                                    86400);
}

std::string dailyDateOf(uint32_t seed, std::time_t when) {
    // back 0 is the date of when itself, so if two days in the window share a seed, the later date
    // is returned.
    for (int back = 0; back < kDailyDaysKept; ++back) {
        std::string date = utcDate(when - static_cast<std::time_t>(back) * 86400);
        if (dailySeed(date) == seed) {
            return date;
        }
    }
    return "";
}

bool isUtcDate(std::string_view text) {
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') {
        return false;
    }
    unsigned parts[3] = {0, 0, 0};
    const size_t starts[3] = {0, 5, 8};
    const size_t lengths[3] = {4, 2, 2};
    for (size_t part = 0; part < 3; ++part) {
        for (size_t i = starts[part]; i < starts[part] + lengths[part]; ++i) {
            if (text[i] < '0' || text[i] > '9') {
                return false;
            }
            parts[part] = parts[part] * 10 + static_cast<unsigned>(text[i] - '0');
        }
    }
    // Short-circuiting keeps daysInMonth from indexing kDays with a month outside 1 to 12. For
    // example, 2024-02-29 passes and 2023-02-29 fails.
    return parts[0] >= 1970 && parts[1] >= 1 && parts[1] <= 12 && parts[2] >= 1 &&
           parts[2] <= daysInMonth(parts[0], parts[1]);
}
