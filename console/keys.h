// One key is one key: a key press can send several bytes (an arrow's escape sequence, an Alt
// combination, a UTF-8 letter), and a key wait must take all of them.
#pragma once

#include <cstddef>
#include <span>

// How many of the first bytes belong to the first key; 0 when the bytes end inside that key
// (or there are none), so that more are on their way.
size_t firstKeyLength(std::span<const unsigned char> bytes);
