#pragma once
// Numbers as text files and wire texts need them: the same digits whatever the process
// locale (the point is always "."), so a file written under one locale reads under any other.

#include <string>

namespace vor {

class InvariantFormat {
public:
    // General form with at most 7 significant digits and no trailing zeros: "12.5", "-130",
    // "0.3333333"; exponent form from decimal exponent 7 up or -5 down ("1E+07", "1.5E-05");
    // negative zero is "0"; "NaN", "Infinity", "-Infinity".
    static std::string Float(float value);
    static void AppendFloat(std::string& out, float value);
    // Two fixed decimals: the float is first taken to 7 significant digits, then rounded half
    // away from zero (1.005f gives "1.01", 0.125f "0.13"); a value that rounds to zero is
    // "0.00"; "NaN", "Infinity", "-Infinity".
    static std::string F2(float value);
};

} // namespace vor
