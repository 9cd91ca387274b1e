// The update's check of a downloaded program on arbitrary bytes: every file it accepts has its
// headers, tables and every segment and section inside the file, and can start (its loader
// exists).
#include "programupdate.h"

#include <QBuffer>
#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <elf.h>
#include <string>
#include <unistd.h>

namespace {

template <typename T> T At(const uint8_t* data, uint64_t offset) {
    T t;
    std::memcpy(&t, data + offset, sizeof t);
    return t;
}

// Checked without the checker's arithmetic: in 128 bits nothing overflows. What has no bytes
// lies nowhere.
void RequireInside(size_t size, uint64_t offset, uint64_t count, uint64_t entry) {
    const auto length = static_cast<unsigned __int128>(count) * entry;
    if (length != 0 && offset + length > size) std::abort();
}

// An accepted file has the running program's class and byte order, so it reads as native.
template <typename Ehdr, typename Phdr, typename Shdr>
void RequireWhole(const uint8_t* data, size_t size) {
    RequireInside(size, 0, 1, sizeof(Ehdr));
    const auto header = At<Ehdr>(data, 0);
    // Linux starts no program whose header count is kept in section 0.
    if (header.e_phentsize != sizeof(Phdr) || header.e_phnum == PN_XNUM) std::abort();
    const uint64_t segments = header.e_phnum;
    uint64_t sections = 0;
    if (header.e_shoff != 0) {
        if (header.e_shentsize != sizeof(Shdr)) std::abort();
        RequireInside(size, header.e_shoff, 1, sizeof(Shdr));
        const auto first = At<Shdr>(data, header.e_shoff); // holds a count too large for the header
        sections = header.e_shnum != 0 ? header.e_shnum : first.sh_size;
    }
    RequireInside(size, header.e_phoff, segments, sizeof(Phdr));
    RequireInside(size, header.e_shoff, sections, sizeof(Shdr));

    bool interpreter = false, entry = false;
    for (uint64_t i = 0; i < segments; ++i) {
        const auto p = At<Phdr>(data, header.e_phoff + i * sizeof(Phdr));
        RequireInside(size, p.p_offset, 1, p.p_filesz);
        // The loader that starts the program, the first one named, exists.
        if (p.p_type == PT_INTERP && !interpreter) {
            const auto name = reinterpret_cast<const char*>(data + p.p_offset);
            const std::string loader(name, strnlen(name, std::min<uint64_t>(p.p_filesz, PATH_MAX)));
            if (loader.empty() || access(loader.c_str(), F_OK) != 0) std::abort();
        }
        interpreter |= p.p_type == PT_INTERP;
        entry |= p.p_type == PT_LOAD && (p.p_flags & PF_X) && p.p_vaddr <= header.e_entry &&
                 static_cast<unsigned __int128>(header.e_entry) <
                     static_cast<unsigned __int128>(p.p_vaddr) + p.p_memsz;
    }
    for (uint64_t i = 0; i < sections; ++i) {
        const auto s = At<Shdr>(data, header.e_shoff + i * sizeof(Shdr));
        if (s.sh_type != SHT_NULL && s.sh_type != SHT_NOBITS)
            RequireInside(size, s.sh_offset, 1, s.sh_size);
    }
    if (!entry || !(header.e_type == ET_EXEC || (header.e_type == ET_DYN && interpreter)))
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    QByteArray bytes =
        QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    QBuffer file(&bytes);
    if (!file.open(QIODevice::ReadOnly)) std::abort();
    const UpdateResult result = CheckProgramFile(file);
    if (result.ok == !result.reason.isEmpty()) std::abort();
    if (!result.ok) return 0;
    if (size <= EI_CLASS) std::abort();
    if (data[EI_CLASS] == ELFCLASS64)
        RequireWhole<Elf64_Ehdr, Elf64_Phdr, Elf64_Shdr>(data, size);
    else
        RequireWhole<Elf32_Ehdr, Elf32_Phdr, Elf32_Shdr>(data, size);
    return 0;
}
