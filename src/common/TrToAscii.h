#pragma once
// The register prints plain ASCII letters best: the twelve Turkish letters outside ASCII are
// folded to their base letters before a text is sent. Nothing else changes, nor the length.
#include <string>
#include <string_view>

std::u16string TrToAscii(std::u16string_view text);
