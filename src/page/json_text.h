#pragma once

// Pieces of the page's JSON data block.

#include <string>
#include <string_view>
#include <vector>

// Appends UTF-8 text as the content of a JSON string: the quotation mark and the reverse
// solidus are escaped, control characters and "<" (which could close the script element that
// holds the data block) become \u escapes.
void AppendEscaped(std::string& page, std::string_view utf8);

// Appends utf8 in quotation marks, escaped; an empty text is null.
void AppendTextOrNull(std::string& page, std::string_view utf8);

// Appends number in its shortest form that reads back the same ("3", "3.5", "1e+21").
// REQUIRES: number is finite.
void AppendNumber(std::string& page, double number);

// Appends the numbers separated by commas.
void AppendNumbers(std::string& page, const std::vector<double>& numbers);
