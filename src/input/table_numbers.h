#pragma once

#include <optional>
#include <string_view>

// The number a table's field holds, or nothing when it holds none: a decimal number with an
// optional sign, fraction and exponent ("3", "-0.5", "1e3"), blanks around it allowed, finite.
// With decimalComma, a comma may stand for the decimal point ("3,5"), as spreadsheets write
// numbers in a semicolon file.
std::optional<double> TableNumber(std::string_view field, bool decimalComma);
