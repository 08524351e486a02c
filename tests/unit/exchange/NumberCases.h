#pragma once
// Number texts of sale files and what the reader makes of them under a decimal comma and a
// decimal point: the reader's tests hold it to these, and the schema on the format page must
// accept every text the reader takes.

struct DecimalCase {
  const char* text;
  double comma;  // value with "," as the regional separator; -1: not taken
  double dot;    // with "."
};

inline constexpr DecimalCase kDecimalCases[] = {
    {"12.5", 12.5, 12.5},   {"12,5", 12.5, -1},    {"1.234,56", -1, -1}, {"1,234.56", -1, -1},
    {"1.234", 1.234, 1.234}, {"", -1, -1},          {"abc", -1, -1},      {"-0.25e1", -2.5, -2.5},
};

struct SmallWholeCase {
  const char* text;
  int comma;  // -7: not taken
  int dot;
};

inline constexpr SmallWholeCase kSmallWholeCases[] = {
    {"3", 3, 3},         {"3.0", -7, 3},      {"3,0", 3, -7},      {"2,5", 2, -7},
    {"3,5", 4, -7},      {"0,5", 0, -7},      {"1,5", 2, -7},      {"2,51", 3, -7},
    {"254,5", 254, -7},  {"255", 255, 255},   {"255,5", -7, -7},   {"256", -7, -7},
    {"-1", -1, -1},      {"-0,6", -1, -7},    {"-0,5", 0, -7},     {"-1,5", -7, -7},
    {"-2", -7, -7},      {"1e2", 100, 100},   {"1e300", -7, -7},   {"", -7, -7},
    {"iki", -7, -7},     {"1,0", 1, -7},
};
