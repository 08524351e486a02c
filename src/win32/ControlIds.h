#pragma once
// Control ids, private window messages and timer ids of the main window. The e2e tests find
// controls by these ids (GetDlgItem on the main window).
#include "win32/resource.h"  // IDC_VERLBL, IDC_OPLOG

// Header.
#define IDC_LOGOBTN 2001
#define IDC_LABEL1 2002
#define IDC_COMMPORTEDIT 2003
#define IDC_LABEL2 2004
#define IDC_DEVICEIDEDIT 2005
#define IDC_BAGLANBTN 2006
#define IDC_PAGECONTROL1 2007
#define IDC_LOGOIMAGE 2008
#define IDC_SHOWPROCCMSG 2009
// Every frame, with or without a caption (drawn by the window).
#define IDC_FRAME 2010

// Page 0 "İşlem Logları".
#define IDC_LOGTEMIZLEBTN 2101
#define IDC_LOGKAYDETBTN 2102

// Page 1 "Cihaz Ayarları".
#define IDC_EDIT5 2201
#define IDC_COMBOBOX1 2202
#define IDC_FISNOTU_1 2203
#define IDC_VARSAYILANBTN 2204
#define IDC_UYGULABTN 2205

// Page 2 "Kısım Tablosu": row n (1..8) uses IDC_K_ADI_1 + n - 1 and IDC_K_KDV_1 + n - 1.
#define IDC_K_ADI_1 2301
#define IDC_K_KDV_1 2311
#define IDC_DEPARTIPTALBTN 2321
#define IDC_DEPARTILETBTN 2322

// Page 3 "Mali Raporlar".
#define IDC_ZRAPORBTN 2401
#define IDC_XRAPORBTN 2402
#define IDC_LABELRPR 2403
#define IDC_EDIT4 2404

// Tray menu commands.
#define IDM_UYGULAMAYI_AC 2501
#define IDM_CIKIS 2502

#ifndef RC_INVOKED
#include <windows.h>

// Posted to itself after an activation, so the first-activation sequence runs outside
// WM_ACTIVATE (it pumps messages and may show dialogs).
inline constexpr UINT kActivatedMessage = WM_APP + 10;
// Posted to itself: shows start-up notices once the event loop runs.
inline constexpr UINT kNoticeMessage = WM_APP + 12;
// Tray icon notifications.
inline constexpr UINT kTrayMessage = WM_APP + 11;
// Posted by the event loop when the DataFolder's change notification fires.
inline constexpr UINT kFolderChangedMessage = WM_APP + 20;

// ListenFolderTimer: one tick a second, off at creation.
inline constexpr UINT_PTR kListenFolderTimerId = 1;
inline constexpr UINT kListenFolderIntervalMs = 1000;
// Keeps the status file fresh (it is rewritten at least once a minute), from creation to exit.
inline constexpr UINT_PTR kStatusTimerId = 2;
inline constexpr UINT kStatusIntervalMs = 10000;

inline constexpr UINT kTrayIconId = 1;
#endif
