#include "posix/PosixFileSystem.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

#include "common/Utf.h"

namespace {

char16_t FoldAscii(char16_t c) { return (c >= u'a' && c <= u'z') ? c - (u'a' - u'A') : c; }

bool StatIs(const std::string& path, mode_t type) {
  struct stat st{};
  return ::stat(path.c_str(), &st) == 0 && (st.st_mode & S_IFMT) == type;
}

// The folder holding path is there (a folder, not a file).
bool FolderOfIsThere(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return StatIs(".", S_IFDIR);
  return StatIs(slash == 0 ? std::string("/") : path.substr(0, slash), S_IFDIR);
}

class Fd {
 public:
  explicit Fd(int fd) : fd_(fd) {}
  ~Fd() { Close(); }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  int get() const { return fd_; }
  bool Close() {
    if (fd_ < 0) return true;
    const bool ok = ::close(fd_) == 0;
    fd_ = -1;
    return ok;
  }

 private:
  int fd_;
};

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

// A new, exclusively created file beside target; empty name when none could be made.
std::string CreateTempBeside(const std::string& target, int& fd) {
  static std::atomic<unsigned> counter{0};
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::string name = target + ".tmp" + std::to_string(::getpid()) + "." +
                       std::to_string(counter.fetch_add(1));
    fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0) return name;
    if (errno != EEXIST) break;
  }
  fd = -1;
  return {};
}

// A rename is on the disk once its folder is.
bool SyncFolderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
  Fd dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  return dir.get() >= 0 && ::fsync(dir.get()) == 0;
}

struct DirCloser {
  void operator()(DIR* d) const { ::closedir(d); }
};

}  // namespace

std::string ToPosixPath(const std::u16string& path) {
  std::string out = Utf16ToUtf8(path);
  std::replace(out.begin(), out.end(), '\\', '/');
  return out;
}

bool MatchesFileMask(std::u16string_view name, std::u16string_view mask) {
  // Greedy match with one back-track point for the last '*'.
  std::size_t n = 0, m = 0, starM = std::u16string_view::npos, starN = 0;
  while (n < name.size()) {
    if (m < mask.size() && (mask[m] == u'?' || FoldAscii(mask[m]) == FoldAscii(name[n]))) {
      ++n, ++m;
    } else if (m < mask.size() && mask[m] == u'*') {
      starM = m++;
      starN = n;
    } else if (starM != std::u16string_view::npos) {
      m = starM + 1;
      n = ++starN;
    } else {
      return false;
    }
  }
  while (m < mask.size() && mask[m] == u'*') ++m;
  return m == mask.size();
}

FileProbe PosixFileSystem::ProbeFile(const std::u16string& path) const {
  FileProbe probe;
  struct stat st{};
  if (::stat(ToPosixPath(path).c_str(), &st) != 0) {
    const int error = errno;
    // Not there only when its folder is: a folder gone on the way says nothing about the name,
    // as Windows' "path not found".
    if (error == ENOENT && FolderOfIsThere(ToPosixPath(path))) return probe;
    probe.presence = Presence::CannotTell;
    probe.reason = Utf8ToUtf16(std::strerror(error));
    return probe;
  }
  if ((st.st_mode & S_IFMT) != S_IFREG) return probe;
  probe.presence = Presence::There;
  probe.stamp.size = static_cast<std::int64_t>(st.st_size);
  probe.stamp.writeTime = static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
  return probe;
}

std::optional<std::int64_t> PosixFileSystem::UnixMsOf(const FileStamp& stamp) const {
  return stamp.writeTime / 1000000;  // nanoseconds since 1970
}

bool PosixFileSystem::FolderExists(const std::u16string& path) const {
  return StatIs(ToPosixPath(path), S_IFDIR);
}

bool PosixFileSystem::CreateFolder(const std::u16string& path) {
  return ::mkdir(ToPosixPath(path).c_str(), 0777) == 0;
}

std::optional<std::string> PosixFileSystem::ReadFile(const std::u16string& path) const {
  const std::string p = ToPosixPath(path);
  if (!StatIs(p, S_IFREG)) return std::nullopt;
  Fd fd(::open(p.c_str(), O_RDONLY | O_CLOEXEC));
  if (fd.get() < 0) return std::nullopt;
  std::string out;
  char buf[65536];
  for (;;) {
    const ssize_t n = ::read(fd.get(), buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return std::nullopt;
    if (n == 0) break;
    out.append(buf, static_cast<std::size_t>(n));
  }
  return out;
}

bool PosixFileSystem::WriteFile(const std::u16string& path, std::string_view bytes) {
  const std::string target = ToPosixPath(path);
  if (StatIs(target, S_IFDIR)) return false;
  int raw = -1;
  const std::string temp = CreateTempBeside(target, raw);
  if (temp.empty()) return false;
  Fd fd(raw);
  const bool written = WriteAll(fd.get(), bytes) && fd.Close();
  if (!written || ::rename(temp.c_str(), target.c_str()) != 0) {
    ::unlink(temp.c_str());
    return false;
  }
  return true;
}

bool PosixFileSystem::AppendFile(const std::u16string& path, std::string_view bytes, bool flush) {
  Fd fd(::open(ToPosixPath(path).c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644));
  return fd.get() >= 0 && WriteAll(fd.get(), bytes) && (!flush || ::fsync(fd.get()) == 0) && fd.Close();
}

bool PosixFileSystem::WriteFileDurably(const std::u16string& path, std::string_view bytes) {
  const std::string target = ToPosixPath(path);
  if (StatIs(target, S_IFDIR)) return false;
  const std::string temp = target + ".tmp";
  Fd fd(::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666));
  if (fd.get() < 0) return false;
  const bool written = WriteAll(fd.get(), bytes) && ::fsync(fd.get()) == 0 && fd.Close();
  if (!written || ::rename(temp.c_str(), target.c_str()) != 0) {
    ::unlink(temp.c_str());
    return false;
  }
  return SyncFolderOf(target);
}

bool PosixFileSystem::DeleteFile(const std::u16string& path) {
  const std::string p = ToPosixPath(path);
  return StatIs(p, S_IFREG) && ::unlink(p.c_str()) == 0;
}

bool PosixFileSystem::MoveFile(const std::u16string& from, const std::u16string& to) {
  const std::string src = ToPosixPath(from);
  const std::string dst = ToPosixPath(to);
  if (::renameat2(AT_FDCWD, src.c_str(), AT_FDCWD, dst.c_str(), RENAME_NOREPLACE) == 0) {
    return true;
  }
  if (errno != EINVAL && errno != ENOSYS) return false;
  // File systems without the no-replace rename: a hard link fails on an existing target too.
  return ::link(src.c_str(), dst.c_str()) == 0 && ::unlink(src.c_str()) == 0;
}

bool PosixFileSystem::MoveFileDurably(const std::u16string& from, const std::u16string& to) {
  return MoveFile(from, to) && SyncFolderOf(ToPosixPath(to));
}

FileListing PosixFileSystem::ListFilesChecked(const std::u16string& folder,
                                              const std::u16string& mask) const {
  FileListing listing;
  std::vector<std::u16string>& names = listing.names;
  const std::string dir = ToPosixPath(folder);
  std::unique_ptr<DIR, DirCloser> d(::opendir(dir.c_str()));
  if (!d) {
    // A missing folder too: it may be back in a moment with every file in it.
    listing.complete = false;
    listing.reason = Utf8ToUtf16(std::strerror(errno));
    return listing;
  }
  for (;;) {
    errno = 0;
    const dirent* e = ::readdir(d.get());
    if (!e) {
      if (errno != 0) {
        listing.complete = false;
        listing.reason = Utf8ToUtf16(std::strerror(errno));
        names.clear();
        return listing;
      }
      break;
    }
    const std::string raw = e->d_name;
    if (raw == "." || raw == "..") continue;
    if (!StatIs(dir + "/" + raw, S_IFREG)) continue;
    std::u16string name = Utf8ToUtf16(raw);
    if (MatchesFileMask(name, mask)) names.push_back(std::move(name));
  }
  std::sort(names.begin(), names.end(), [](const std::u16string& a, const std::u16string& b) {
    return std::lexicographical_compare(
        a.begin(), a.end(), b.begin(), b.end(),
        [](char16_t x, char16_t y) { return FoldAscii(x) < FoldAscii(y); });
  });
  return listing;
}

bool PosixFileSystem::IsOpenForWriting(const std::u16string&) const { return false; }

VolumeKind PosixFileSystem::VolumeOf(const std::u16string& folder) const {
  VolumeKind kind;
  struct statfs fs{};
  if (::statfs(ToPosixPath(folder).c_str(), &fs) != 0) return kind;
  switch (static_cast<unsigned long>(fs.f_type)) {
    case 0xEF53: kind.fileSystem = u"ext4"; break;
    case 0x58465342: kind.fileSystem = u"xfs"; break;
    case 0x9123683E: kind.fileSystem = u"btrfs"; break;
    case 0x01021994: kind.fileSystem = u"tmpfs"; break;
    case 0x794C7630: kind.fileSystem = u"overlay"; break;
    case 0x4D44: kind.fileSystem = u"FAT"; break;
    case 0x2011BAB0: kind.fileSystem = u"exFAT"; break;
    case 0x5346544E: kind.fileSystem = u"NTFS"; break;
    case 0x6969: kind.fileSystem = u"nfs"; kind.network = true; break;
    case 0xFF534D42: kind.fileSystem = u"cifs"; kind.network = true; break;
    case 0xFE534D42: kind.fileSystem = u"smb2"; kind.network = true; break;
    default: break;
  }
  return kind;
}
