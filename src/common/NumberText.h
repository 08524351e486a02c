#pragma once
// Numbers as the operator sees them (regional separators) and integers as the program reads
// them from its own files and fields.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

class Regional;

// Amounts in log lines: regional thousands and decimal separators, exactly two decimals
// (1234.5 -> "1.234,50" with Turkish separators). The value is taken to 18 significant
// digits and then rounded to two decimals, a half away from zero; a result of zero carries
// no sign. Values of 1e18 and above have no room for cents and are shown as RateText does.
std::u16string AmountText(double value, const Regional& regional);

// VAT rates and similar: up to 15 significant digits, no trailing zeros, the regional decimal
// separator only when there are decimals, no grouping (18 -> "18", 0.5 -> "0,5"). More than
// 15 integer digits or a value below 0.00001 takes exponent form ("1E20", "1,5E-6").
std::u16string RateText(double value, const Regional& regional);

// A whole decimal number in the signed 32-bit range: leading spaces, an optional '+' or '-',
// then ASCII digits only. Trailing blanks, hexadecimal forms ("$1F", "0x1F"), grouping and
// an empty text are refused, as the integer fields of the settings always refused them.
std::optional<std::int32_t> ParseInt32(std::u16string_view text);

// Decimal digits with a leading '-' for negatives.
std::u16string IntText(std::int64_t value);
