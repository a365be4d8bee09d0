#pragma once
// Floats written the same whatever the process locale: "." as the decimal mark, "-" for
// negatives, no grouping.

#include <string>

namespace vor::text {

// Fixed two decimals: the float is first taken to 7 significant digits, then rounded half
// away from zero (1.005f gives "1.01"); a value that rounds to zero is "0.00". Not-a-number
// and infinities are "NaN", "Infinity" and "-Infinity".
std::string FormatF2(float value);
// At most 7 significant digits, trailing zeros dropped, an exponent as "1e+08".
std::string FormatG7(float value);

} // namespace vor::text
