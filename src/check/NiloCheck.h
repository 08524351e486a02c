#pragma once
// The whole checker behind the platform's entry point: the command line in, the report and
// the exit status out (0 all accepted, 1 some refused, 2 some not readable or a bad command line).
// With --durum, the status check instead (StatusCheck.h).
#include <string>
#include <vector>

#include "check/CheckOutput.h"
#include "check/SaleCheck.h"
#include "check/SupportBundle.h"

// `decimalChoosable`: whether --decimal may replace ports.regional's decimal separator.
// `program`: what --version prints and the support bundle names.
CheckOutput RunNiloCheck(const std::vector<std::u16string>& args, const CheckPorts& ports, CheckRegister& reg,
                         const std::u16string& workFolder, bool decimalChoosable = true,
                         const CheckProgram& program = {});
