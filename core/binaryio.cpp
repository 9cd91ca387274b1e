#include "binaryio.h"

#include "parallel.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

constexpr size_t kReadPiece = size_t(1) << 20; // bytes one thread reads at a time

// Opens the file and hands its descriptor and size to `read`. Only a regular file is read: a
// pipe or a device (/dev/zero) may never end.
template <typename Read> int ReadFile(const std::string& fileName, Read read) {
    const FileDescriptor fd(fileName);
    if (fd.Get() < 0) return errno;
    struct stat info {};
    if (::fstat(fd.Get(), &info) != 0) return errno;
    if (S_ISDIR(info.st_mode)) return EISDIR;
    if (!S_ISREG(info.st_mode)) return ENOTSUP;
    return read(fd.Get(), static_cast<size_t>(info.st_size));
}

} // namespace

FileDescriptor::FileDescriptor(const std::string& fileName)
    : fd_(::open(fileName.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK)) {}

FileDescriptor::~FileDescriptor() {
    if (fd_ >= 0) ::close(fd_);
}

int ReadRange(int fd, int64_t offset, char* dest, size_t size,
              const std::function<bool(double)>& step) {
    const int pieces = static_cast<int>((size + kReadPiece - 1) / kReadPiece);
    std::atomic<int> failure{0};
    const bool finished = ParallelChunks(
        pieces,
        [&](int i) {
            const size_t at = static_cast<size_t>(i) * kReadPiece;
            const size_t length = std::min(kReadPiece, size - at);
            for (size_t done = 0; done < length && failure == 0;) {
                const ssize_t got = ::pread(fd, dest + at + done, length - done,
                                            static_cast<off_t>(offset + int64_t(at + done)));
                if (got < 0 && errno == EINTR) continue;
                if (got <= 0) failure = got < 0 ? errno : EIO; // or the file shrank meanwhile
                done += got > 0 ? static_cast<size_t>(got) : 0;
            }
        },
        step ? std::function<bool(int)>([&](int done) { return step(double(done) / pieces); })
             : nullptr);
    if (failure != 0) return failure;
    return finished ? 0 : ECANCELED;
}

int ReadWholeFile(const std::string& fileName, FileBytes& bytes,
                  const std::function<bool(double)>& step) {
    FileBytes read;
    const int err = ReadFile(fileName, [&](int fd, size_t size) {
        read.data.reset(new char[std::max<size_t>(size, 1)]);
        read.size = size;
        return ReadRange(fd, 0, read.data.get(), size, step);
    });
    bytes = err == 0 ? std::move(read) : FileBytes{};
    return err;
}

bool ReadWholeFile(const std::string& fileName, std::string& bytes, int& err) {
    std::string read;
    err = ReadFile(fileName, [&](int fd, size_t size) {
        read.resize(size);
        return ReadRange(fd, 0, read.data(), size);
    });
    if (err != 0) return false;
    bytes = std::move(read);
    return true;
}

int ReadFileStart(const std::string& fileName, size_t count, std::string& bytes,
                  int64_t* fileSize) {
    std::string read;
    int64_t size = 0;
    const int err = ReadFile(fileName, [&](int fd, size_t whole) {
        size = static_cast<int64_t>(whole);
        read.resize(std::min(count, whole));
        return ReadRange(fd, 0, read.data(), read.size());
    });
    if (err != 0) return err;
    bytes = std::move(read);
    if (fileSize) *fileSize = size;
    return 0;
}

void AppendU32(std::string& out, uint32_t v) {
    const char b[4] = {char(v & 0xff), char(v >> 8 & 0xff), char(v >> 16 & 0xff),
                       char(v >> 24 & 0xff)};
    out.append(b, 4);
}

void AppendText(std::string& out, std::string_view s) {
    AppendU32(out, static_cast<uint32_t>(s.size()));
    out.append(s);
}

bool ByteCursor::U32(uint32_t& v) {
    if (rest_.size() < 4) return false;
    v = LoadU32(rest_.data());
    rest_.remove_prefix(4);
    return true;
}

bool ByteCursor::I32(int32_t& v) {
    uint32_t u;
    if (!U32(u)) return false;
    v = static_cast<int32_t>(u);
    return true;
}

bool ByteCursor::Bytes(size_t n, std::string_view& out) {
    if (rest_.size() < n) return false;
    out = rest_.substr(0, n);
    rest_.remove_prefix(n);
    return true;
}

bool ByteCursor::Text(std::string_view& out) {
    if (rest_.size() < 4 || rest_.size() - 4 < LoadU32(rest_.data())) return false;
    const size_t n = LoadU32(rest_.data());
    out = rest_.substr(4, n);
    rest_.remove_prefix(4 + n);
    return true;
}

namespace {

namespace fs = std::filesystem;

using FileId = std::pair<dev_t, ino_t>;

constexpr int kTookItsPlace = -1; // another file has the name since the save began

std::string SystemError(int err) {
    return err == kTookItsPlace ? "another file took its place" : std::strerror(err);
}

std::string CannotWrite(const std::string& name, int err) {
    return "Cannot write file: " + name + " (" + SystemError(err) + ")";
}

// Whether `name` is the file `id` itself (not a link to it).
bool IsFile(const std::string& name, FileId id) {
    struct stat info {};
    return ::lstat(name.c_str(), &info) == 0 && FileId(info.st_dev, info.st_ino) == id;
}

// The file that `name` stands for: a symbolic link is followed to the file it names, so that the
// link stays and that file is replaced. Returns 0, or ELOOP for a loop of links.
int LinkedFile(const std::string& name, std::string& file) {
    fs::path path = name;
    for (int hops = 0; hops < 40; ++hops) {
        std::error_code notLink;
        const fs::path to = fs::read_symlink(path, notLink);
        if (notLink) {
            file = path.string();
            return 0;
        }
        path = to.is_absolute() ? to : path.parent_path() / to;
    }
    return ELOOP;
}

// Fills `out` through `get`, a call of the *xattr family that returns the size it needs when given
// no room; false with errno set when that fails.
template <typename Get> bool AttributeBytes(Get get, std::string& out) {
    for (;;) {
        const ssize_t size = get(nullptr, 0);
        if (size < 0) return false;
        out.resize(static_cast<size_t>(size));
        const ssize_t got = get(out.data(), out.size());
        if (got >= 0) {
            out.resize(static_cast<size_t>(got));
            return true;
        }
        if (errno != ERANGE) return false; // grown meanwhile: ask again
    }
}

// The names of the extended attributes that `list` (listxattr on one file) reports; none on a
// file system without them. False when they cannot be listed.
template <typename List> bool AttributeNames(List list, std::vector<std::string>& names) {
    std::string all;
    if (!AttributeBytes(list, all) && errno != ENOTSUP) return false;
    names.clear();
    for (size_t at = 0; at < all.size();) {
        const size_t end = std::min(all.find('\0', at), all.size());
        names.emplace_back(all, at, end - at);
        at = end + 1;
    }
    return true;
}

// Gives the open fresh file `fd` the extended attributes of `file`, its access control list among
// them, and none that `file` lacks (such as the list a folder hands down to its new files). False
// when that cannot be done in full.
bool CopyAttributes(const std::string& file, int fd) {
    std::vector<std::string> wanted, present;
    if (!AttributeNames([&](char* b, size_t n) { return ::listxattr(file.c_str(), b, n); },
                        wanted) ||
        !AttributeNames([&](char* b, size_t n) { return ::flistxattr(fd, b, n); }, present))
        return false;
    for (const std::string& name : present)
        if (std::find(wanted.begin(), wanted.end(), name) == wanted.end() &&
            ::fremovexattr(fd, name.c_str()) != 0)
            return false;
    std::string value, had;
    for (const std::string& name : wanted) {
        const auto get = [&](char* b, size_t n) {
            return ::getxattr(file.c_str(), name.c_str(), b, n);
        };
        const auto getFresh = [&](char* b, size_t n) {
            return ::fgetxattr(fd, name.c_str(), b, n);
        };
        if (!AttributeBytes(get, value)) return false;
        // One the fresh file has already is left: a user may keep a security label that the user
        // may not set, even to the same value.
        if (AttributeBytes(getFresh, had) && had == value) continue;
        if (::fsetxattr(fd, name.c_str(), value.data(), value.size(), 0) != 0) return false;
    }
    return true;
}

// Gives the fresh file `fd` the owner and group of `like`, or failing that at least its group.
// Returns whether it has both; `group` tells whether it has the group.
bool TakeOwnerAndGroup(int fd, const struct stat& like, bool& group) {
    struct stat fresh {};
    group = false;
    if (::fstat(fd, &fresh) != 0) return false;
    group = true;
    if (fresh.st_uid == like.st_uid && fresh.st_gid == like.st_gid) return true;
    if (::fchown(fd, like.st_uid, like.st_gid) == 0) return true;
    group = fresh.st_gid == like.st_gid || ::fchown(fd, uid_t(-1), like.st_gid) == 0;
    return false;
}

constexpr off_t kLargeFile = off_t(64) << 20;

// A descriptor of the file `name` when it is a large regular file, else -1.
int OpenLargeFile(const std::string& name) {
    struct stat info {};
    if (::stat(name.c_str(), &info) != 0 || !S_ISREG(info.st_mode) || info.st_size < kLargeFile)
        return -1;
    return ::open(name.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
}

// Opens `name` for writing when it is the file `id`, and opens nothing else: a device or a pipe
// put in its place is never opened, as that alone can have effects. Returns the descriptor, or -1
// with `err` set (kTookItsPlace for another file).
int OpenForWriting(const std::string& name, FileId id, int& err) {
    const int path = ::open(name.c_str(), O_PATH | O_CLOEXEC);
    struct stat found {};
    err = path < 0 || ::fstat(path, &found) != 0     ? errno
          : FileId(found.st_dev, found.st_ino) != id ? kTookItsPlace
                                                     : 0;
    int fd = -1;
    if (err == 0) {
        fd = ::open(("/proc/self/fd/" + std::to_string(path)).c_str(), O_WRONLY | O_CLOEXEC);
        if (fd < 0) err = errno;
    }
    if (path >= 0) ::close(path);
    return fd;
}

// Closes the last descriptor of a replaced or removed file on a thread of its own: freeing its
// cached pages and its blocks takes long (a third of a second for a gigabyte), and nothing waits
// for it.
void LetGo(int fd) {
    try {
        std::thread([fd] { ::close(fd); }).detach();
    } catch (...) {
        ::close(fd);
    }
}

// Writes all of `bytes` at the file's offset, counting them in `written`, and starts writing
// them back at once, so that the sync at the end finds little left to do. Returns 0 or the errno
// of the failure.
int WriteOut(int fd, std::string_view bytes, int64_t& written) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return errno;
        bytes.remove_prefix(static_cast<size_t>(n));
        ::sync_file_range(fd, written, n, SYNC_FILE_RANGE_WRITE);
        written += n;
    }
    return 0;
}

// Reserves the disk room for `size` bytes of the open file `fd` without changing its content, so
// that a full disk or a file-size limit fails before anything is overwritten. A file system that
// cannot reserve leaves it to the writes. Returns 0 or the errno of the failure.
int Reserve(int fd, int64_t size) {
    struct stat before {};
    if (size == 0) return 0;
    if (::fstat(fd, &before) != 0) return errno;
    int err = 0;
    do err = ::fallocate(fd, 0, 0, size) == 0 ? 0 : errno;
    while (err == EINTR);
    if (err == 0 || err == EOPNOTSUPP) return 0;
    // A reservation cut short may have lengthened the file: it gets its length back.
    return ::ftruncate(fd, before.st_size) == 0 ? err : errno;
}

// Copies the first `size` bytes of `from` over the start of `to` and cuts `to` there, synced.
// Overwriting needs no more room than the file grows by. Returns 0 or the errno of the failure.
int CopyOver(int from, int to, int64_t size) {
    std::string piece(kReadPiece, '\0');
    for (int64_t copied = 0; copied < size;) {
        const size_t length = static_cast<size_t>(std::min<int64_t>(kReadPiece, size - copied));
        int err = ReadRange(from, copied, piece.data(), length);
        if (err == 0) err = WriteOut(to, {piece.data(), length}, copied);
        if (err != 0) return err;
    }
    return ::ftruncate(to, size) == 0 && ::fsync(to) == 0 ? 0 : errno;
}

// Moves the finished new file `temp`, which could not be copied into `file`, to a name the user
// finds beside it: the file's own with ".new" before the extension, so that it opens as the same
// kind of file, and never over a file there. Returns the name it has then.
std::string KeepAside(const std::string& temp, const std::string& file) {
    const fs::path path = file;
    for (int n = 1; n < 100; ++n) {
        const std::string name =
            (path.parent_path() / (path.stem().string() + ".new" +
                                   (n > 1 ? std::to_string(n) : "") + path.extension().string()))
                .string();
        if (::renameat2(AT_FDCWD, temp.c_str(), AT_FDCWD, name.c_str(), RENAME_NOREPLACE) == 0)
            return name;
        if (errno != EEXIST) break;
    }
    return temp;
}

// Renames `from` to `to` when no file has that name; kTookItsPlace when one has.
int RenameToFreeName(const std::string& from, const std::string& to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
    if (errno == EEXIST) return kTookItsPlace;
    if (errno != EINVAL) return errno;
    // A file system that cannot refuse to replace: the check just before must do.
    struct stat any {};
    if (::lstat(to.c_str(), &any) == 0) return kTookItsPlace;
    return std::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

} // namespace

SaveFile::~SaveFile() {
    Discard();
}

void SaveFile::Discard() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    if (!temp_.empty()) std::remove(temp_.c_str());
    temp_.clear();
}

bool SaveFile::Open(const std::string& target, std::string& error) {
    Discard();
    target_ = target;
    errno_ = 0;
    written_ = 0;
    inPlace_ = false;
    replaced_.reset();
    const auto failed = [&](const char* what, int err) {
        error = what + target + " (" + SystemError(err) + ")";
        return false;
    };
    int err = LinkedFile(target, file_);
    if (err != 0) return failed("Cannot write file: ", err);
    // A file the user may not write is refused, not replaced: the rename would need only the
    // folder's permission. So is a pipe, a device or a socket, which a plain file would replace.
    struct stat present {};
    const bool replaces = ::stat(file_.c_str(), &present) == 0;
    if (replaces && S_ISDIR(present.st_mode)) return failed("Cannot write file: ", EISDIR);
    if (replaces && !S_ISREG(present.st_mode)) {
        error = "Cannot write file: " + target + " (not a regular file)";
        return false;
    }
    if (replaces && ::faccessat(AT_FDCWD, file_.c_str(), W_OK, AT_EACCESS) != 0)
        return failed("Cannot write file: ", errno);
    // A short fresh name beside the file (same file system, so the rename is atomic), which fits
    // wherever the file's own name does; O_EXCL never takes over someone else's file.
    const fs::path dir = fs::path(file_).parent_path();
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string name =
            (dir / (".save" + std::to_string(::getpid()) + "_" + std::to_string(attempt) + ".tmp"))
                .string();
        fd_ = ::open(name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd_ >= 0) {
            temp_ = std::move(name);
            if (!replaces) return true; // a new file follows the umask
            replaced_ = FileId(present.st_dev, present.st_ino);
            // The replaced file keeps its owner, group and extended attributes (its access control
            // list among them): a fresh file that cannot have them all (another user's file, a
            // group the user is not in), or that would split the names of a file with hard links,
            // is copied into the old file instead of renamed over it. Until then, and should it
            // be kept beside the file, it grants no group what the file's group did not have.
            bool group = false;
            const bool owner = TakeOwnerAndGroup(fd_, present, group);
            const bool attributes = CopyAttributes(file_, fd_);
            inPlace_ = present.st_nlink > 1 || !owner || !attributes;
            const mode_t mode = present.st_mode & (group && attributes ? 0777 : 0707);
            if (::fchmod(fd_, mode) == 0) return true;
            err = errno;
            Discard();
            return failed("Cannot create file: ", err);
        }
        if (errno != EEXIST) break;
    }
    err = errno;
    std::error_code unknown;
    error = "Cannot write file: " + target + " (its folder " +
            fs::absolute(file_, unknown).parent_path().string() +
            " cannot be written: " + SystemError(err) + ")";
    return false;
}

bool SaveFile::Write(std::string_view bytes) {
    if (fd_ < 0 || errno_ != 0) return false;
    errno_ = WriteOut(fd_, bytes, written_);
    return errno_ == 0;
}

bool SaveFile::Commit(std::string& error) {
    if (fd_ < 0) {
        error = "Cannot write file: " + target_;
        return false;
    }
    if (errno_ == 0 && ::fdatasync(fd_) != 0) errno_ = errno;
    if (errno_ == 0 && inPlace_) return CopyIntoTarget(error);
    if (::close(fd_) != 0 && errno_ == 0) errno_ = errno;
    fd_ = -1;
    const int replaced = errno_ == 0 ? OpenLargeFile(file_) : -1;
    if (errno_ == 0) errno_ = PutInPlace();
    const bool done = errno_ == 0;
    if (!done) error = CannotWrite(target_, errno_);
    Discard(); // the unfinished new file, or the replaced one
    if (replaced >= 0) LetGo(replaced);
    return done;
}

// Puts the fresh file in the target's place: exchanged with the file Open found there, which then
// has the fresh name, or put where there was none. Returns 0, the errno of the failure, or
// kTookItsPlace when another file has taken the name meanwhile; that file is left there.
int SaveFile::PutInPlace() {
    if (replaced_) {
        if (::renameat2(AT_FDCWD, temp_.c_str(), AT_FDCWD, file_.c_str(), RENAME_EXCHANGE) == 0) {
            if (IsFile(temp_, *replaced_)) return 0;
            // Put back; should that fail, the other file must not be removed with the fresh name.
            if (::renameat2(AT_FDCWD, temp_.c_str(), AT_FDCWD, file_.c_str(), RENAME_EXCHANGE) != 0)
                temp_.clear();
            return kTookItsPlace;
        }
        if (errno == EINVAL) { // a file system that cannot exchange: the check just before must do
            if (!IsFile(file_, *replaced_)) return kTookItsPlace;
            if (std::rename(temp_.c_str(), file_.c_str()) != 0) return errno;
            temp_.clear();
            return 0;
        }
        if (errno != ENOENT) return errno; // when removed meanwhile, the name is free
    }
    const int err = RenameToFreeName(temp_, file_);
    if (err == 0) temp_.clear();
    return err;
}

// The new content is complete and on disk beside the target: copies it into the target and
// removes the fresh file, which a large one lets go on a thread of its own.
bool SaveFile::CopyIntoTarget(std::string& error) {
    int err = 0;
    const int target = OpenForWriting(file_, *replaced_, err);
    if (err == 0) err = Reserve(target, written_);
    if (err != 0) {
        error = CannotWrite(target_, err);
        if (target >= 0) ::close(target);
        Discard(); // the target is as it was
        return false;
    }
    err = CopyOver(fd_, target, written_);
    if (::close(target) != 0 && err == 0) err = errno;
    if (err != 0) {
        // The target may hold part of the new content now: the whole of it is kept for the user.
        error = CannotWrite(target_, err) +
                ". It may now be incomplete; its complete new content is kept in " +
                KeepAside(temp_, file_);
        temp_.clear();
        Discard();
        return false;
    }
    std::remove(temp_.c_str());
    temp_.clear();
    if (written_ >= kLargeFile)
        LetGo(fd_);
    else
        ::close(fd_);
    fd_ = -1;
    return true;
}

bool WriteWholeFile(const std::string& target, std::string_view bytes, std::string& error) {
    SaveFile file;
    if (!file.Open(target, error)) return false;
    file.Write(bytes);
    return file.Commit(error); // also reports a failed write
}
