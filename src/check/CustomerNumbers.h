#pragma once
// Customer numbers kept out of what leaves the till: a TCKN has 11 digits, a VKN 10. Every run of
// exactly 10 or 11 ASCII digits that no other digit touches becomes as many '*', in any text: the
// sale file's customer fields, a log line, a reason file, a sale file's name ("s10000000146").
// Broader than the numbers' own check digits on purpose: a number typed wrong is still somebody's.
// Texts in `keep` (the register's device id, "KR5807491359") stay as they are.
#include <string>
#include <string_view>
#include <vector>

// The bytes with such runs starred; `masked` counts them. Single-byte texts (Windows-1254,
// UTF-8) and UTF-16 with its byte-order mark alike.
std::string MaskCustomerNumbers(std::string_view bytes, int* masked = nullptr,
                                const std::vector<std::string>& keep = {});
