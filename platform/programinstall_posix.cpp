// Checking and installing a downloaded program on Linux: an ELF file, tried once without a
// display, put in place by rename.
#include "programupdate.h"

#include "sinks.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileDevice>
#include <QProcess>
#include <QProcessEnvironment>
#include <algorithm>
#include <climits>
#include <cstring>
#include <elf.h>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr qint64 kHeader = 20; // e_ident, e_type and e_machine of an ELF header
// Offsets in the header: EI_CLASS at 4 and EI_DATA at 5 in e_ident, then e_type at 16 and
// e_machine at 18, two 16-bit fields stored in the byte order that EI_DATA gives.
constexpr int kClass = 4, kData = 5, kType = 16, kMachine = 18;
// The four ELF magic bytes, split into two literals so that the E is not read as part of the
// hexadecimal escape; startsWith compares only these four bytes, since it stops at the terminating
// zero.
constexpr char kElfMagic[] = "\x7f"
                             "ELF";
// A program's answer to its version argument comes at once; a download that takes longer, or
// writes more, is not this program.
constexpr int kAnswerMs = 5000;
// Each wait for the tried program lasts at most this long, so progress events are pumped and
// cancelling is seen between waits.
constexpr int kPollMs = 50;
// The cap applies to standard output and standard error separately.
constexpr qint64 kAnswerBytes = 64 * 1024;

UpdateResult Failed(const QString& reason) {
    return {false, reason};
}

QString Text(const std::error_code& ec) {
    return QString::fromStdString(ec.message());
}

// Bytes as a message shows them: what is not printable ASCII becomes a dot.
QString Beginning(const QByteArray& head) {
    QString s;
    // A non-ASCII byte fails one of the two bounds whether char is signed or unsigned, so it also
    // becomes a dot.
    for (const char c : head) s += c >= 0x20 && c < 0x7f ? QLatin1Char(c) : QLatin1Char('.');
    return s;
}

// The first line of what a tried program wrote, as much as a message shows.
QString FirstLine(QByteArray text) {
    // Only the text before the first newline is kept, then trimmed and cut to 200 characters, so
    // an answer of "x 1.0\nmore" yields "x 1.0".
    const qsizetype end = text.indexOf('\n');
    if (end >= 0) text.truncate(end);
    return Beginning(text.trimmed().left(200));
}

bool IsElf(const QByteArray& head) {
    // A file shorter than the 20 bytes that were asked for is refused here, before any offset is
    // indexed.
    return head.size() == kHeader && head.startsWith(kElfMagic);
}

int Half(const QByteArray& head, int at) {
    const auto b0 = static_cast<unsigned char>(head[at]),
               b1 = static_cast<unsigned char>(head[at + 1]);
    // EI_DATA 2 means big-endian. For example, the bytes 0x02 0x00 give 512 in a big-endian file
    // and 2 in a little-endian one.
    return head[kData] == 2 ? b0 << 8 | b1 : b1 << 8 | b0;
}

// These three helpers give the fixed openings of the failure messages, and Failed gives every
// failure's shape.
UpdateResult Damaged(const QString& what) {
    return Failed(QStringLiteral("the download is cut short or damaged: ") + what);
}

UpdateResult NoProgram(const QString& what) {
    return Failed(QStringLiteral("the download is no program; it is ") + what);
}

UpdateResult CannotStart(const QString& why) {
    return Failed(QStringLiteral("the download cannot start: ") + why);
}

QString Bits(const QByteArray& head) {
    // Called only after the class has been checked to be 32 or 64, so any other value reading as
    // 32-bit does not arise.
    return head[kClass] == ELFCLASS64 ? QStringLiteral("64-bit") : QStringLiteral("32-bit");
}

QString ByteOrder(const QByteArray& head) {
    return head[kData] == ELFDATA2MSB ? QStringLiteral("big-endian")
                                      : QStringLiteral("little-endian");
}

QString MachineName(int machine) {
    // A number missing from this table is shown as "machine type N" rather than refused.
    static constexpr std::pair<int, const char*> kNames[] = {
        {EM_386, "x86 32-bit"},     {EM_X86_64, "x86-64"}, {EM_ARM, "ARM 32-bit"},
        {EM_AARCH64, "ARM 64-bit"}, {EM_RISCV, "RISC-V"},  {EM_PPC64, "PowerPC 64-bit"},
        {EM_S390, "IBM Z"}};
    for (const auto& [number, name] : kNames)
        if (number == machine) return QLatin1String(name);
    return QStringLiteral("machine type %1").arg(machine);
}

// A program cut short or damaged after its first bytes would be installed and then crash: its
// header tables, and every segment and section they name, must lie within the file. The file is
// of the running program's class and byte order, so its headers read as this computer's own.
template <typename Ehdr, typename Phdr, typename Shdr> UpdateResult CheckElf(QIODevice& file) {
    const uint64_t size = static_cast<uint64_t>(file.size());
    // The conditions are ordered so that nothing wraps. Testing count <= size / entry first keeps
    // count * entry within size, and testing offset <= size first keeps size - offset from
    // underflowing. For example, with size 1000, offset 900 and two entries of 56 bytes, 112 > 100
    // gives outside. The entry size is never zero: it is either a struct size or a segment or
    // section size that was checked to be nonzero.
    const auto inside = [size](uint64_t offset, uint64_t count, uint64_t entry) {
        return count <= size / entry && offset <= size && count * entry <= size - offset;
    };
    const auto outside = [size](const QString& part) {
        return Damaged(QStringLiteral("%1 lies outside its %2 bytes").arg(part).arg(size));
    };
    // Seeks and then reads; a read shorter than asked for counts as a failure.
    const auto read = [&file](uint64_t offset, void* to, uint64_t length) {
        return file.seek(static_cast<qint64>(offset)) &&
               file.read(static_cast<char*>(to), static_cast<qint64>(length)) ==
                   static_cast<qint64>(length);
    };
    const auto unread = [&file] {
        return Failed(QStringLiteral("cannot read the downloaded file: ") + file.errorString());
    };
    const auto wrongSize = [](const char* what, uint64_t entry, uint64_t expected) {
        return Damaged(QStringLiteral("its %1 are %2 bytes long, not %3")
                           .arg(QLatin1String(what))
                           .arg(entry)
                           .arg(expected));
    };

    Ehdr header{};
    // Testing one header at offset 0 refuses a file smaller than a whole ELF header.
    if (!inside(0, 1, sizeof header)) return outside(QStringLiteral("the ELF header"));
    if (!read(0, &header, sizeof header)) return unread();
    // Linux reads the program headers by the header's own count, so a count kept in section 0
    // is refused when the program starts.
    if (header.e_phnum == PN_XNUM)
        return CannotStart(QStringLiteral("it has more program headers than Linux loads"));
    // Section 0 holds a section count too large for the header's field.
    uint64_t sections = 0;
    // An e_shoff of 0 means there is no section header table. The count then stays 0, its later
    // range check passes trivially, and no sections are read.
    if (header.e_shoff != 0) {
        // The tables are read straight into arrays of Shdr and Phdr, so any other entry size would
        // misalign every entry after the first.
        if (header.e_shentsize != sizeof(Shdr))
            return wrongSize("section headers", header.e_shentsize, sizeof(Shdr));
        Shdr first{};
        if (!inside(header.e_shoff, 1, sizeof first))
            return outside(QStringLiteral("the section header table"));
        if (!read(header.e_shoff, &first, sizeof first)) return unread();
        // With a table present, an e_shnum of 0 means the real count is in section 0's sh_size.
        sections = header.e_shnum != 0 ? header.e_shnum : first.sh_size;
    }
    const uint64_t segments = header.e_phnum;
    // A file with no program headers gives Linux nothing to map.
    if (segments == 0) return Damaged(QStringLiteral("it has no program headers"));
    if (header.e_phentsize != sizeof(Phdr))
        return wrongSize("program headers", header.e_phentsize, sizeof(Phdr));
    // Both whole tables must fit before they are read. This also bounds the vectors below by the
    // file's size, whatever counts the header claims.
    if (!inside(header.e_phoff, segments, sizeof(Phdr)))
        return outside(QStringLiteral("the program header table"));
    if (!inside(header.e_shoff, sections, sizeof(Shdr)))
        return outside(QStringLiteral("the section header table"));

    std::vector<Phdr> phdrs(segments);
    if (!read(header.e_phoff, phdrs.data(), segments * sizeof(Phdr))) return unread();
    // A segment with no file bytes, such as one that is only zero-filled memory, has no offset to
    // check.
    for (uint64_t i = 0; i < segments; ++i)
        if (phdrs[i].p_filesz != 0 && !inside(phdrs[i].p_offset, 1, phdrs[i].p_filesz))
            return outside(QStringLiteral("segment %1").arg(i));
    std::vector<Shdr> shdrs(sections);
    if (!read(header.e_shoff, shdrs.data(), sections * sizeof(Shdr))) return unread();
    // SHT_NULL and SHT_NOBITS sections occupy no bytes of the file, so only the other sections are
    // checked.
    for (uint64_t i = 0; i < sections; ++i) {
        const Shdr& s = shdrs[i];
        if (s.sh_type != SHT_NULL && s.sh_type != SHT_NOBITS && s.sh_size != 0 &&
            !inside(s.sh_offset, 1, s.sh_size))
            return outside(QStringLiteral("section %1").arg(i));
    }

    // A shared library passes every check above, and so would install and then crash at its
    // start: a position-independent file is a program only with a program interpreter, and the
    // entry point must be code that is loaded.
    const auto interpreter = std::find_if(phdrs.begin(), phdrs.end(),
                                          [](const Phdr& p) { return p.p_type == PT_INTERP; });
    // An ET_EXEC file needs no interpreter, because it is a statically placed program.
    if (header.e_type == ET_DYN && interpreter == phdrs.end())
        return NoProgram(QStringLiteral("a shared library"));
    if (std::none_of(phdrs.begin(), phdrs.end(), [&header](const Phdr& p) {
            // The entry point must fall in [p_vaddr, p_vaddr + p_memsz) of an executable PT_LOAD
            // segment. The bound is written as a subtraction, so a large p_vaddr cannot overflow
            // the sum.
            return p.p_type == PT_LOAD && (p.p_flags & PF_X) != 0 && header.e_entry >= p.p_vaddr &&
                   header.e_entry - p.p_vaddr < p.p_memsz;
        }))
        return Failed(
            QStringLiteral("the download is no program; its entry point lies outside its code"));
    // With no interpreter the program is statically linked, and no loader is looked for.
    if (interpreter == phdrs.end()) return {true, {}};

    // Linux starts such a program through the loader it names (the first one).
    std::string loader(std::min<uint64_t>(interpreter->p_filesz, PATH_MAX), '\0');
    // At most PATH_MAX bytes of the interpreter segment are read.
    if (!read(interpreter->p_offset, loader.data(), loader.size())) return unread();
    // The name is cut at its first zero byte, which drops the terminating NUL and anything after
    // it.
    loader.resize(std::strlen(loader.c_str()));
    if (loader.empty())
        return CannotStart(QStringLiteral("the name of the loader it needs is empty"));
    std::error_code ec;
    // exists with an error code also returns false when the check itself fails, so that case is
    // reported as a missing loader too.
    if (!fs::exists(loader, ec))
        return CannotStart(QStringLiteral("the loader it needs, %1, is not on this computer")
                               .arg(QString::fromLocal8Bit(loader)));
    return {true, {}};
}

} // namespace

// The download is held against the running program's own header from /proc/self/exe, in this
// order: ELF magic, a known class and byte order, an executable or shared type, then the same
// class, byte order and machine. Only then does CheckElf check the whole file. Because the class
// and byte order match this process, CheckElf can read the headers as native structs.
UpdateResult CheckProgramFile(QIODevice& file) {
    QFile self(QStringLiteral("/proc/self/exe"));
    // When the file fails to open, the array stays empty and IsElf refuses it.
    const QByteArray own = self.open(QIODevice::ReadOnly) ? self.read(kHeader) : QByteArray();
    if (!IsElf(own)) return Failed(QStringLiteral("the running program's own file cannot be read"));
    // The download has just been written, so the read position starts at its end.
    if (!file.seek(0)) return Failed(file.errorString());
    const QByteArray head = file.read(kHeader);
    if (!IsElf(head))
        return Failed(
            QStringLiteral("the download is no program; it begins \"%1\"").arg(Beginning(head)));
    // The class and byte order are checked first, because Half, Bits and ByteOrder rely on them.
    if ((head[kClass] != ELFCLASS32 && head[kClass] != ELFCLASS64) ||
        (head[kData] != ELFDATA2LSB && head[kData] != ELFDATA2MSB))
        return Damaged(QStringLiteral("its ELF identification is unknown"));
    // Half reads e_type in the download's own byte order.
    switch (const int type = Half(head, kType)) {
    case ET_EXEC:
    case ET_DYN:
        break;
    case ET_REL:
        return NoProgram(QStringLiteral("an object file, a part that programs are built from"));
    case ET_CORE:
        return NoProgram(QStringLiteral("a core file, the memory of a program that crashed"));
    default:
        return NoProgram(QStringLiteral("an ELF file of unknown type %1").arg(type));
    }
    if (head[kClass] != own[kClass])
        return Failed(QStringLiteral("the download is a %1 program, not a %2 one like the present "
                                     "program")
                          .arg(Bits(head), Bits(own)));
    if (head[kData] != own[kData])
        return Failed(QStringLiteral("the download is a program for %1 computers; this one is %2")
                          .arg(ByteOrder(head), ByteOrder(own)));
    if (const int machine = Half(head, kMachine); machine != Half(own, kMachine))
        return Failed(QStringLiteral("the download is a program for another kind of computer: %1, "
                                     "not %2")
                          .arg(MachineName(machine), MachineName(Half(own, kMachine))));
    return head[kClass] == ELFCLASS64 ? CheckElf<Elf64_Ehdr, Elf64_Phdr, Elf64_Shdr>(file)
                                      : CheckElf<Elf32_Ehdr, Elf32_Phdr, Elf32_Shdr>(file);
}

// Runs the download once with the version argument, with no display, Qt's offscreen platform and
// null input, so it can open no window and wait for no typing. It succeeds only on a normal exit
// with code 0 and a first output line of the program name, a space and some text.
UpdateResult TryProgramFile(const QString& file, ProgressSink* progress) {
    QProcess run;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    run.setProcessEnvironment(environment);
    run.setStandardInputFile(QProcess::nullDevice());
    run.start(file, {QString::fromLatin1(kVersionArgument)});
    if (!run.waitForStarted())
        return Failed(QStringLiteral("the download cannot be started: ") + run.errorString());
    // The process is killed and awaited, so no tried program is left running after a failure.
    const auto stop = [&run](const QString& why) {
        run.kill();
        run.waitForFinished();
        return Failed(why);
    };
    QByteArray answer, errors;
    QElapsedTimer clock;
    clock.start();
    for (;;) {
        if (progress) {
            progress->Pump();
            if (progress->Cancelled()) return stop(QStringLiteral("the update was cancelled"));
        }
        // Output is taken every round so the pipes cannot fill and block the program, and so the
        // byte caps are measured on what has arrived.
        run.waitForFinished(kPollMs);
        answer += run.readAllStandardOutput();
        errors += run.readAllStandardError();
        // The pumped events may have seen it end already.
        if (run.state() == QProcess::NotRunning) break;
        if (answer.size() > kAnswerBytes || errors.size() > kAnswerBytes)
            return stop(QStringLiteral(
                "the download wrote more than an answer when it was started, and was stopped"));
        if (clock.elapsed() > kAnswerMs)
            return stop(QStringLiteral("the download did not answer within %1 seconds when it was "
                                       "started, and was stopped")
                            .arg(kAnswerMs / 1000));
    }
    if (run.exitStatus() == QProcess::CrashExit)
        return Failed(QStringLiteral("the download crashed when it was started"));
    if (run.exitCode() != 0) {
        // The loader's message begins with the program's path, which tells the user nothing.
        const QByteArray path = QFile::encodeName(file) + ": ";
        // Only a leading "path: " written by the loader is removed; the rest of its text is kept.
        if (errors.startsWith(path)) errors.remove(0, path.size());
        const QString said = FirstLine(errors);
        return Failed(QStringLiteral("the download failed when it was started (exit code %1)%2")
                          .arg(run.exitCode())
                          .arg(said.isEmpty() ? QString() : QStringLiteral(": ") + said));
    }
    const QByteArray expected = QByteArray(kProgramName) + ' ';
    const QString said = FirstLine(answer);
    // For a program name N, "N 2.0" passes. "N" alone fails, because trimming removed the space
    // that expected ends with.
    if (!said.startsWith(QLatin1String(expected)) || said.size() == expected.size())
        return Failed(QStringLiteral("the download is not %1: asked for its version it %2")
                          .arg(QLatin1String(kProgramName),
                               said.isEmpty() ? QStringLiteral("gave no answer")
                                              : QStringLiteral("answered \"%1\"").arg(said)));
    return {true, {}};
}

// The Qt buffer is flushed and then fsync is called, so the bytes are on disk before any rename
// names them. Then the present program's permission bits, including its execute bits, are copied
// onto the new file.
UpdateResult ReadyProgramFile(QFileDevice& download, const QString& program) {
    // The new program reaches the disk before its name does.
    if (!download.flush() || ::fsync(download.handle()) != 0)
        return Failed(QStringLiteral("cannot write the downloaded file: ") +
                      download.errorString());
    std::error_code ec;
    // status follows a symbolic link, so the mode comes from the file the link points to.
    const fs::perms mode = fs::status(program.toStdString(), ec).permissions();
    if (ec) return Failed(QStringLiteral("cannot read the program file: ") + Text(ec));
    fs::permissions(download.fileName().toStdString(), mode, ec);
    if (ec) return Failed(QStringLiteral("cannot set the new program's permissions: ") + Text(ec));
    return {true, {}};
}

// The present program is first hard-linked, or copied where linking fails, to "_old.part". That
// name is then renamed over any earlier "_old", and only after that is the fresh file renamed over
// the program. If keeping the present program fails, the program is left untouched and the partial
// copy is removed.
UpdateResult InstallProgramFile(const QString& file, const QString& program) {
    const fs::path target = program.toStdString();
    const fs::path fresh = file.toStdString();
    std::error_code ec;
    // The present program is kept as "_old"; an older one is replaced only once that is ready.
    fs::path old = target, staging = target;
    old += "_old";
    staging += "_old.part";
    // A leftover "_old.part" is cleared. Its error is dropped, because the next call resets ec.
    fs::remove(staging, ec);
    fs::create_hard_link(target, staging, ec);
    // Copying is the fallback when the link fails, for example on a filesystem without hard links.
    if (ec) fs::copy_file(target, staging, fs::copy_options::overwrite_existing, ec);
    if (!ec) fs::rename(staging, old, ec);
    if (ec) {
        std::error_code ignored;
        fs::remove(staging, ignored);
        return Failed(QStringLiteral("cannot keep the present program as %1: %2")
                          .arg(QString::fromStdString(old.string()), Text(ec)));
    }
    // FetchProgramFile makes the fresh file in the program's own folder, so this rename stays on
    // one filesystem and replaces the program in a single step.
    fs::rename(fresh, target, ec);
    if (ec) return Failed(QStringLiteral("cannot put the new program in place: ") + Text(ec));
    return {true, {}};
}
