#include "common/TrToAscii.h"

namespace {

char16_t Fold(char16_t c) {
  switch (c) {
    case u'Ç': return u'C';
    case u'Ö': return u'O';
    case u'Ü': return u'U';
    case u'ç': return u'c';
    case u'ö': return u'o';
    case u'ü': return u'u';
    case u'Ğ': return u'G';
    case u'ğ': return u'g';
    case u'İ': return u'I';
    case u'ı': return u'i';
    case u'Ş': return u'S';
    case u'ş': return u's';
    default: return c;
  }
}

}  // namespace

std::u16string TrToAscii(std::u16string_view text) {
  std::u16string out(text);
  for (char16_t& c : out) c = Fold(c);
  return out;
}
