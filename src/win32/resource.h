// Resource and control ids of Nilo.exe, shared with the resource script and the e2e tests.
#pragma once

#define IDI_APP 101

#define IDC_VERLBL 1001
#define IDC_OPLOG 1002
