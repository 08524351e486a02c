#pragma once
// The register's daily X and Z reports.
struct AppContext;

void PrintZReport(AppContext& ctx);
void PrintXReport(AppContext& ctx);

// The register's answer to a second Z report of the day; the report counts as printed.
inline constexpr int kZReportAlreadyTaken = -81;
