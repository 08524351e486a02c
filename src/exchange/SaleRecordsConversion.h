#pragma once
// How the texts of a sale file become record fields under the user's regional settings.
#include <cstdint>
#include <optional>
#include <string_view>

class Regional;

// A number written with `decimalSeparator` and no grouping: an optional sign, digits with at
// most one separator, an optional exponent ("1,5E3"). Infinite and out-of-range values are
// not numbers.
std::optional<double> ParseRegionalFloat(std::u16string_view text, char16_t decimalSeparator);

// Decimal fields: every "." becomes the regional decimal separator first, so "12.5" reads
// under any setting; anything that is then not a number gives `fallback`.
double DecimalValue(std::u16string_view text, double fallback, const Regional& regional);

// Small whole number fields: read without the "." replacement, rounded half to even. The
// result is a value from 0 to 255 or -1, the missing-value marker (a value that rounds to -1
// is taken for it); a text that is not a number or rounds outside that range gives
// `fallback`. Narrow the result with NarrowSmallWhole only after testing for the marker.
int SmallWholeValue(std::u16string_view text, int fallback, const Regional& regional);

// The 8-bit field: the marker -1 becomes 255.
inline std::uint8_t NarrowSmallWhole(int value) { return static_cast<std::uint8_t>(value); }

// Integer fields: a whole decimal number in the signed 32-bit range; nullopt otherwise.
std::optional<std::int32_t> IntegerValue(std::u16string_view text);
