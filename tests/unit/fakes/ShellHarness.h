#pragma once
// The application object with files in memory and no register library (the pairing fails):
// the shell's handlers as the window calls them.
#include <string>

#include "app/outside/KeyValueFile.h"
#include "fakes/FakeClock.h"
#include "fakes/FakeFolderWatch.h"
#include "fakes/FakeHost.h"
#include "fakes/FakeView.h"
#include "fakes/MemoryFileSystem.h"
#include "posix/Cp1254CodePage.h"
#include "posix/FixedRegional.h"
#include "posix/LibXmlDom.h"
#include "posix/OpenSslSha256.h"
#include "shell/MainForm.h"

struct Shell {
  FakeView view;
  MemoryFileSystem files;
  Cp1254CodePage codePage;
  FixedRegional regional = FixedRegional::Turkish();
  FakeClock clock;
  FakeHost host;
  DeviceLibrary device;
  LibXmlDom xml;
  OpenSslSha256 sha256;
  FakeFolderWatch watch;
  MainForm form{Ports{view, files, codePage, regional, clock, host, device, xml, watch, sha256}};

  // The data folder FakeHost's computer and user name give.
  static inline const std::u16string kData = u"C:\\Kasa\\Sync\\KASA1.kasiyer";

  // The point-of-sale application's program beside the exchange folder.
  Shell() { files.Put(u"C:\\Kasa\\Ormanta.Exe", ""); }

  // A key of NiloOKC.status, or "<no file>".
  std::u16string Status(const char* key) const {
    const auto bytes = files.Get(kData + u"\\NiloOKC.status");
    return bytes ? KeyValueOf(*bytes, key, codePage) : u"<no file>";
  }
};
