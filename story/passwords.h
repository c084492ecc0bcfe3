// The cheat passwords: checked at start-up, in the market and at the booth, and listed to the
// player after a won game.
#pragma once

#include <array>

struct Password {
    const char* word;
    const char* what; // what the list after a won game says it does
};

inline constexpr Password kStartupPassword{"grumbelo", "at the start up activates cheats"};
inline constexpr Password kPricesPassword{"mirth", "allows you to alter market prices"};
inline constexpr Password kCashPassword{"tovelk", "allows you to find $$"};
inline constexpr Password kWookiePassword{"bosco", "gives you a pet Wookie"};
inline constexpr Password kOptionsPassword{"kor-vint", "allows you to edit options"};

// In the order the list shows them.
inline constexpr std::array kPasswords{kStartupPassword, kPricesPassword, kCashPassword,
                                       kWookiePassword, kOptionsPassword};
