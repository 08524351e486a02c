// nilo-check on Linux: the POSIX ports (libxml2, Windows-1254, Turkish number format) and the
// stand-in register linked in, over a temporary work folder that is removed at the end.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "SimExports.h"
#include "SimGlobal.h"
#include "check/CheckTexts.h"
#include "check/NiloCheck.h"
#include "common/Utf.h"
#include "device/DeviceLibrary.h"
#include "posix/Cp1254CodePage.h"
#include "posix/FixedRegional.h"
#include "posix/LibXmlDom.h"
#include "posix/OpenSslSha256.h"
#include "posix/PosixFileSystem.h"
#include "posix/SystemClock.h"

namespace {

class StandInRegister final : public CheckRegister {
 public:
  void Reset(const std::u16string& rollPath) override {
    sim::SimConfig config;
    if (!rollPath.empty()) config.rollPath = ToPosixPath(rollPath);
    sim::Global().Reset(config);
  }
};

void Write(std::FILE* stream, const std::string& text) {
  std::fwrite(text.data(), 1, text.size(), stream);
  std::fflush(stream);
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::u16string> args;
  for (int i = 1; i < argc; ++i) args.push_back(Utf8ToUtf16(argv[i]));

  const char* tmp = std::getenv("TMPDIR");
  std::string folder = std::string(tmp && *tmp ? tmp : "/tmp") + "/nilo-check-XXXXXX";
  if (mkdtemp(folder.data()) == nullptr) {
    Write(stderr, Utf16ToUtf8(check_text::kWorkFolderFailed) + "\n");
    return 2;
  }

  PosixFileSystem files;
  Cp1254CodePage codePage;
  // The shop's setting unless --decimal says otherwise: Turkish separators, as Windows reports
  // them under a Turkish locale.
  const FixedRegional regional = FixedRegional::Turkish();
  SystemClock clock;
  DeviceLibrary device(sim::ExportedApi());
  LibXmlDom xml;
  OpenSslSha256 sha256;
  StandInRegister reg;
  // No Windows here to read file versions from: the bundle says so.
  const CheckProgram program{Utf8ToUtf16(NILO_CHECK_VERSION), u"linux-x86_64", nullptr};
  const CheckOutput output = RunNiloCheck(args, CheckPorts{files, codePage, regional, clock, device, xml, sha256}, reg,
                                          Utf8ToUtf16(folder), true, program);
  rmdir(folder.c_str());
  Write(stdout, output.out);
  Write(stderr, output.err);
  return output.status;
}
