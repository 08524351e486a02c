#pragma once
// The operator's void (a click on the logo): it voids whatever receipt the register has open,
// also one of ours in the middle of a sale.
struct AppContext;

// A sale on the register is marked first, on disk: registers differ on whether a voided
// receipt takes a receipt number, so its numbers can no longer prove that it printed.
void VoidOpenReceipt(AppContext& ctx);
