#pragma once
// Sending the operator's section table to the register.
struct AppContext;

// Sends the eight rows after confirmation, shows the summary and ends the program.
void SendSectionTable(AppContext& ctx);
