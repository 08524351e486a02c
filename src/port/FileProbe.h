#pragma once
// What the file system says about a path, in a header of its own so that records can keep a
// file's stamp without seeing the file system (whose member names windows.h would rename).
#include <cstdint>
#include <string>
#include <vector>

// What the system said about a path. Only "not found" means not there: a folder that is
// briefly unreachable must never pass for a missing file.
enum class Presence { There, NotThere, CannotTell };

// Tells one file from another written later under the same name.
struct FileStamp {
  std::int64_t size = 0;
  std::int64_t writeTime = 0;  // the system's last-write time, in its own units
  bool operator==(const FileStamp&) const = default;
};

struct FileProbe {
  Presence presence = Presence::NotThere;
  FileStamp stamp;        // when there
  std::u16string reason;  // the system's words when it could not tell
};

struct FileListing {
  bool complete = true;   // false: the folder could not be read; names is then no answer
  std::vector<std::u16string> names;
  std::u16string reason;  // the system's words when not complete
};

struct VolumeKind {
  std::u16string fileSystem;
  bool network = false;
};
