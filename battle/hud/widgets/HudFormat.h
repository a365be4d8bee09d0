#pragma once
// The screen's formats filled with names that other players chose: "{0}已回到战场" and the like.
// Each name is cut to a set number of characters and its markup escaped before the positional
// formatter puts it in, so a name shows as written and never restyles the label. A format from
// the localisation data with other braces keeps them as text.

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace vor::hud {

// The most characters one name keeps inside a format (a setting).
std::size_t& FormatNameLength();

// A name as a label shows it: at most FormatNameLength() characters, markup escaped.
std::string FormatName(std::string_view name);

// `format` with "{0}", "{1}", ... replaced by the names, each made safe by FormatName.
std::string FormatNames(std::string_view format, std::initializer_list<std::string_view> names);

// `format` with "{0}" replaced by `caption` as given, "{1}" by `value` in its shortest decimal
// form and "{1:F}" by `value` with two decimals; "." whatever the locale.
std::string FormatValue(std::string_view format, std::string_view caption, double value);

// Whole seconds as the screen's clocks show them: minutes and seconds of at least two digits
// each, joined by ":" (75 gives "01:15", 6000 "100:00"); a negative count shows as "00:00".
std::string ClockText(std::int32_t seconds);

} // namespace vor::hud
