// The update of the program from its distribution site, against a local HTTP server and a fake
// program in a temporary folder: the program running the tests is never touched.
#include "guitest.h"
#include "mainwindow.h"
#include "ordinaryuser.h"
#include "programupdate.h"
#include "registry.h"
#include "sinks.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <cstring>
#include <elf.h>
#include <filesystem>
#include <link.h>
#include <memory>
#include <optional>
#include <random>

namespace {

// These permissions are 0750, the mode ExpectUntouched requires of the fake program.
const QFileDevice::Permissions kMode = QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                       QFileDevice::ExeOwner | QFileDevice::ReadGroup |
                                       QFileDevice::ExeGroup;

// Answers every request on the loopback with one canned response, then closes the connection,
// or, with `stall` set, keeps it open and calls it.
class TestServer {
  public:
    // The server listens on a free port of the loopback; Base builds the matching URL.
    TestServer() {
        EXPECT_TRUE(server_.listen(QHostAddress::LocalHost));
        QObject::connect(&server_, &QTcpServer::newConnection, [this] {
            QTcpSocket* socket = server_.nextPendingConnection();
            // The buffer is shared by pointer because the read handler is copied by the
            // connection, and a request may arrive in several reads.
            auto got = std::make_shared<QByteArray>();
            QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket, got] {
                *got += socket->readAll();
                // Nothing is answered until the blank line that ends the request header has
                // arrived.
                if (!got->contains("\r\n\r\n")) return;
                requests.push_back(*got);
                socket->write(response);
                socket->flush();
                // With stall set, the connection stays open after the response, so the client
                // keeps waiting for bytes that never come.
                if (stall)
                    stall();
                else
                    socket->disconnectFromHost();
            });
        });
    }
    QString Base() const {
        return QStringLiteral("http://127.0.0.1:%1/").arg(server_.serverPort());
    }
    // The length announced is the body's own unless given.
    void Answer(int status, const QByteArray& reason, const QByteArray& body,
                qint64 announced = -1) {
        // An announced length that differs from the body fakes a cut download: 1000 bytes sent
        // with 4064 announced.
        response =
            "HTTP/1.1 " + QByteArray::number(status) + ' ' + reason +
            "\r\nContent-Length: " + QByteArray::number(announced < 0 ? body.size() : announced) +
            "\r\nConnection: close\r\n\r\n" + body;
    }

    std::vector<QByteArray> requests;
    QByteArray response;
    std::function<void()> stall;

  private:
    QTcpServer server_;
};

// The bytes are the object's own representation in this machine's byte order, used to splice ELF
// structures into a file.
template <typename T> QByteArray Bytes(const T& t) {
    return QByteArray(reinterpret_cast<const char*>(&t), sizeof t);
}

// A whole program file for this computer, as small as can be: the running program's ELF
// identification and machine, and one segment of code that holds the file and the entry point.
// Started, it runs off the end of its code.
QByteArray Program(Elf64_Half type = ET_EXEC, std::optional<Elf64_Half> machine = {}) {
    // The header of the running program is copied, so the fake's identification and machine match
    // this computer unless changed.
    QFile self(QStringLiteral("/proc/self/exe"));
    EXPECT_TRUE(self.open(QIODevice::ReadOnly));
    Elf64_Ehdr header{};
    EXPECT_EQ(self.read(reinterpret_cast<char*>(&header), sizeof header), qint64(sizeof header));
    EXPECT_EQ(header.e_ident[EI_CLASS], ELFCLASS64);
    header.e_type = type;
    header.e_machine = machine.value_or(header.e_machine);
    // The single program header sits right after the 64-byte file header, and the file has no
    // sections.
    header.e_phoff = sizeof header;
    header.e_phentsize = sizeof(Elf64_Phdr);
    header.e_phnum = 1;
    header.e_shoff = header.e_shnum = header.e_shstrndx = 0;
    Elf64_Phdr segment{};
    segment.p_type = PT_LOAD;
    segment.p_flags = PF_R | PF_X;
    segment.p_vaddr = segment.p_paddr = 0x400000;
    // The one segment maps the whole file: 64 + 56 + 4000 = 4120 bytes at 0x400000.
    segment.p_filesz = segment.p_memsz = sizeof header + sizeof segment + 4000;
    segment.p_align = 4096;
    // The entry is file offset 120, the first filler byte after both headers.
    header.e_entry = segment.p_vaddr + sizeof header + sizeof segment;
    return Bytes(header) + Bytes(segment) + QByteArray(4000, 'p');
}

// The real program, as the distribution site serves it.
const QByteArray& RealProgram() {
    // The program is read once and the same bytes serve every case that needs them.
    static const QByteArray bytes = [] {
        QFile file(QStringLiteral(QB_PROGRAM));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << QB_PROGRAM;
        return file.readAll();
    }();
    return bytes;
}

// The real program naming another loader: `name` in place of its program interpreter's.
QByteArray WithLoader(const QByteArray& name) {
    // Only the PT_INTERP segment's string is overwritten in place, so the file keeps its size and
    // every offset stays valid.
    QByteArray bytes = RealProgram();
    Elf64_Ehdr header;
    std::memcpy(&header, bytes.constData(), sizeof header);
    for (int i = 0; i < header.e_phnum; ++i) {
        Elf64_Phdr p;
        std::memcpy(&p, bytes.constData() + header.e_phoff + i * sizeof p, sizeof p);
        if (p.p_type != PT_INTERP) continue;
        // The new name plus its closing NUL must fit within the old string's space.
        EXPECT_LT(name.size(), qsizetype(p.p_filesz));
        return bytes.replace(qsizetype(p.p_offset), name.size() + 1, name + '\0');
    }
    ADD_FAILURE() << "the real program names no loader";
    return bytes;
}

// The file of a shared library that the running program has loaded.
QByteArray LoadedLibrary(const char* name) {
    // The first loaded object whose name contains `name` is taken; the callback returns 1 to stop
    // the walk there.
    struct Search {
        const char* name;
        QString path;
    } search{name, {}};
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* data) {
            auto* s = static_cast<Search*>(data);
            if (!std::strstr(info->dlpi_name, s->name)) return 0;
            s->path = QString::fromLocal8Bit(info->dlpi_name);
            return 1;
        },
        &search);
    QFile file(search.path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name << " is not loaded";
    return file.readAll();
}

// Pump is called only while the download is tried as a program, where a user's Cancel arrives.
struct CancelSink : ProgressSink {
    // Cancelled reports `cancel`; Pump raises it only when cancelWhenPumped is set, so a cancel
    // can be timed to the moment the download is tried.
    void SetMaximum(int) override {}
    void SetPosition(int) override {}
    void Pump() override { cancel = cancel || cancelWhenPumped; }
    bool Cancelled() const override { return cancel; }
    bool cancel = false, cancelWhenPumped = false;
};

// The folder cannot be written while it lives, by root too.
class Unwritable {
  public:
    // Write permission is removed before the OrdinaryUser is created; the destructor undoes these
    // steps in reverse order.
    explicit Unwritable(const QString& dir) : dir_(dir) {
        QFile::setPermissions(dir, QFileDevice::ReadOwner | QFileDevice::ExeOwner |
                                       QFileDevice::ReadOther | QFileDevice::ExeOther);
        user_.emplace();
    }
    ~Unwritable() {
        user_.reset();
        QFile::setPermissions(dir_, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                        QFileDevice::ExeOwner);
    }

  private:
    QString dir_;
    std::optional<OrdinaryUser> user_;
};

class ProgramUpdateTest : public ::testing::Test {
  protected:
    // Each test gets a fake program holding "old program" with mode 0750, and no stored settings.
    void SetUp() override {
        Registry::DeleteKey(QStringLiteral("software\\JX-Quorbel\\"));
        program = dir.filePath(QStringLiteral("quorbel-fake"));
        QFile file(program);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("old program");
        file.close();
        QFile::setPermissions(program, kMode);
    }
    void TearDown() override { Registry::DeleteKey(QStringLiteral("software\\JX-Quorbel\\")); }

    // A file that cannot be opened reads as empty, so a missing file fails the content checks.
    QByteArray Read(const QString& name) const {
        QFile file(dir.filePath(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    std::filesystem::perms Mode() const {
        return std::filesystem::status(program.toStdString()).permissions();
    }
    // Hidden and system entries are listed too, so any partial file left behind is seen.
    QStringList Files() const {
        return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    }
    // Untouched means the same contents, the same 0750 mode, and no other file in the folder.
    void ExpectUntouched(const char* what) const {
        EXPECT_EQ(Read(QStringLiteral("quorbel-fake")), QByteArray("old program")) << what;
        EXPECT_EQ(Mode(), std::filesystem::perms(0750)) << what;
        EXPECT_EQ(Files(), QStringList{QStringLiteral("quorbel-fake")}) << what;
    }

    QTemporaryDir dir;
    QString program;
    TestServer server;
};

// Each case sets up the server, runs one update, and must fail with a reason that begins with its
// text, leaving the folder unchanged.
TEST_F(ProgramUpdateTest, EveryFailureLeavesTheProgramAndNoPartialFile) {
    CancelSink sink;
    const QByteArray program1000 = Program().left(1000);
    QByteArray random;
    // The fixed seed repeats the same bytes each run; four bytes are added at a time up to exactly
    // 4000.
    std::mt19937 engine(7);
    while (random.size() < 4000) random += Bytes(uint32_t(engine()));
    const struct {
        const char* what;
        std::function<void()> setUp;
        const char* reason;
    } cases[] = {
        {"404", [&] { server.Answer(404, "Not Found", "<html>gone</html>"); },
         "the server answered 404 Not Found"},
        {"short body", [&] { server.Answer(200, "OK", program1000, 4064); },
         "only 1000 of the 4064 bytes the server announced arrived"},
        {"HTML body",
         [&] { server.Answer(200, "OK", "<!DOCTYPE html><html><body>moved</body></html>"); },
         "the download is no program; it begins \"<!DOCTYPE html><html\""},
        {"object file", [&] { server.Answer(200, "OK", Program(ET_REL)); },
         "the download is no program; it is an object file, a part that programs are built from"},
        {"core file", [&] { server.Answer(200, "OK", Program(ET_CORE)); },
         "the download is no program; it is a core file, the memory of a program that crashed"},
        {"32-bit program",
         [&] {
             // Only the class byte changes, so the rest still has the 64-bit layout.
             server.Answer(200, "OK", Program().replace(EI_CLASS, 1, QByteArray(1, ELFCLASS32)));
         },
         "the download is a 32-bit program, not a 64-bit one like the present program"},
        {"another machine's program",
         [&] { server.Answer(200, "OK", Program(ET_EXEC, EM_AARCH64)); },
         "the download is a program for another kind of computer: ARM 64-bit, not x86-64"},
        {"a shared library of this computer",
         [&] { server.Answer(200, "OK", LoadedLibrary("/libQt6Core.so")); },
         "the download is no program; it is a shared library"},
        {"the C library, which runs as a program",
         [&] { server.Answer(200, "OK", LoadedLibrary("/libc.so.6")); },
         "the download is not JX-Quorbel: asked for its version it answered \"GNU C Library"},
        {"a library it needs is missing",
         [&] {
             // The replacement name has the same length, so the file stays well formed but the
             // loader cannot find the library and exits with 127.
             server.Answer(200, "OK",
                           QByteArray(RealProgram()).replace("libQt6Core.so.6", "libQt6Kore.so.6"));
         },
         "the download failed when it was started (exit code 127): error while loading shared "
         "libraries: libQt6Kore.so.6: cannot open shared object file"},
        {"its loader does not exist",
         [&] { server.Answer(200, "OK", WithLoader("/nonexistent/ld.so")); },
         "the download cannot start: the loader it needs, /nonexistent/ld.so, is not on this "
         "computer"},
        {"its loader's name is empty", [&] { server.Answer(200, "OK", WithLoader("")); },
         "the download cannot start: the name of the loader it needs is empty"},
        {"program headers counted in section 0",
         [&] {
             // PN_XNUM in e_phnum means the true count is in section 0's sh_info; that section
             // header is appended after the file, at offset 4120.
             Elf64_Shdr first{};
             first.sh_info = 1;
             QByteArray bytes = Program();
             Elf64_Ehdr header;
             std::memcpy(&header, bytes.constData(), sizeof header);
             header.e_phnum = PN_XNUM;
             header.e_shoff = Elf64_Off(bytes.size());
             header.e_shentsize = sizeof first;
             header.e_shnum = 1;
             server.Answer(200, "OK",
                           bytes.replace(0, sizeof header, Bytes(header)) + Bytes(first));
         },
         "the download cannot start: it has more program headers than Linux loads"},
        {"a program that crashes", [&] { server.Answer(200, "OK", Program()); },
         "the download crashed when it was started"},
        {"a program that never answers",
         [&] {
             // Offset 120 is the entry point, as set in Program.
             const qsizetype entry = sizeof(Elf64_Ehdr) + sizeof(Elf64_Phdr);
             server.Answer(200, "OK", Program().replace(entry, 2, "\xeb\xfe")); // jmp to itself
         },
         "the download did not answer within 5 seconds when it was started, and was stopped"},
        {"cancel while it is tried",
         [&] {
             server.Answer(200, "OK", RealProgram());
             sink.cancelWhenPumped = true;
         },
         "the update was cancelled"},
        {"entry point outside the code",
         [&] {
             // 0x1000 lies below the segment's start at 0x400000.
             server.Answer(200, "OK",
                           Program().replace(offsetof(Elf64_Ehdr, e_entry), sizeof(Elf64_Addr),
                                             Bytes(Elf64_Addr(0x1000))));
         },
         "the download is no program; its entry point lies outside its code"},
        {"announced length below the body", [&] { server.Answer(200, "OK", Program(), 2000); },
         "the download is cut short or damaged: segment 0 lies outside its 2000 bytes"},
        {"no length, connection closed halfway",
         [&] {
             // With no Content-Length, closing the connection ends the body after 2000 bytes.
             server.response =
                 "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n" + Program().left(2000);
         },
         "the download is cut short or damaged: segment 0 lies outside its 2000 bytes"},
        {"ELF header and random bytes",
         [&] { server.Answer(200, "OK", Program().left(sizeof(Elf64_Ehdr)) + random); },
         "the download is cut short or damaged: segment 0 lies outside its 4064 bytes"},
        {"cancel",
         [&] {
             // After 1000 of 4064 bytes the connection stalls, and the stall hook sets cancel.
             server.Answer(200, "OK", program1000, 4064);
             server.stall = [&] { sink.cancel = true; };
         },
         "the download was cancelled"},
    };
    for (const auto& c : cases) {
        // The sink and the stall hook are reset, since earlier cases set them.
        sink.cancel = sink.cancelWhenPumped = false;
        server.stall = nullptr;
        c.setUp();
        const UpdateResult r =
            UpdateProgramFile(server.Base() + QStringLiteral("bin/quorbel-fake"), program, &sink);
        EXPECT_FALSE(r.ok) << c.what;
        // What the loader or the C library says goes on in their own words.
        EXPECT_TRUE(r.reason.startsWith(QLatin1String(c.reason)))
            << c.what << ": " << r.reason.toStdString();
        ExpectUntouched(c.what);
    }

    // With the folder unwritable, the update must fail before anything is fetched, so the request
    // list is cleared first and checked afterwards.
    server.Answer(200, "OK", Program());
    server.requests.clear();
    {
        const Unwritable folder(dir.path());
        const UpdateResult r = UpdateProgramFile(server.Base(), program, nullptr);
        EXPECT_FALSE(r.ok);
        EXPECT_TRUE(r.reason.startsWith(QStringLiteral("cannot write in the program's folder")))
            << r.reason.toStdString();
    }
    EXPECT_TRUE(server.requests.empty()) << "nothing is fetched that cannot be kept";
    ExpectUntouched("unwritable folder");
}

// A limit of 5 keeps "hello"; 0 keeps the whole text. Each download appends one entry after
// "before".
TEST_F(ProgramUpdateTest, ADownloadCollectsItsTextUpToTheLimit) {
    server.Answer(200, "OK", "hello world");
    QStringList text{QStringLiteral("before")};
    EXPECT_TRUE(DownloadUrlToFile(server.Base(), nullptr, &text, 5).ok);
    EXPECT_TRUE(DownloadUrlToFile(server.Base(), nullptr, &text, 0).ok);
    EXPECT_EQ(text, QStringList({QStringLiteral("before"), QStringLiteral("hello"),
                                 QStringLiteral("hello world")}));
}

TEST_F(ProgramUpdateTest, TheNewProgramReplacesTheOldOneWhichIsKeptAndStarts) {
    // A file already holding the _old name is replaced by the current program's contents.
    QFile older(program + QStringLiteral("_old"));
    ASSERT_TRUE(older.open(QIODevice::WriteOnly));
    older.write("older program");
    older.close();
    server.Answer(200, "OK", RealProgram());
    std::vector<QStringList> started;
    // The hook records the restart instead of starting a process; the previous hook is set back
    // after the click.
    const RestartHook previous = SetRestartHook([&](const QString& p, const QStringList& args) {
        started.push_back(QStringList{p} + args);
        return true;
    });
    TfQuorbelView w;
    w.show();
    // Dropping the trailing "/" yields the request path "/bin/quorbel-fake".
    w.UpdateSiteAddress = server.Base().chopped(1); // the "/" before "bin/" is added
    w.ProgramFile = program;
    MessageCapture boxes(MsgResult::Yes);
    w.Help_UpdateQuorbelClick();
    SetRestartHook(previous);

    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_TRUE(boxes.shown[0].text.startsWith(
        QStringLiteral("Quorbel will try to download a new program version\n")));
    EXPECT_EQ(boxes.shown[0].buttons, MsgButtons::YesNo);
    ASSERT_EQ(server.requests.size(), 1u);
    EXPECT_TRUE(server.requests[0].startsWith("GET /bin/quorbel-fake HTTP/1.1\r\n"));
    EXPECT_TRUE(server.requests[0].contains("\r\nUser-Agent: gui_tests\r\n"));
    EXPECT_EQ(Read(QStringLiteral("quorbel-fake")), RealProgram());
    EXPECT_EQ(Mode(), std::filesystem::perms(0750));
    EXPECT_EQ(Read(QStringLiteral("quorbel-fake_old")), QByteArray("old program"));
    EXPECT_EQ(Files(),
              QStringList({QStringLiteral("quorbel-fake"), QStringLiteral("quorbel-fake_old")}));
    // Closed the ordinary way, settings written, before the new program starts.
    EXPECT_FALSE(w.isVisible());
    EXPECT_TRUE(Registry::KeyExists(QStringLiteral("software\\JX-Quorbel\\")));
    EXPECT_EQ(started, std::vector<QStringList>({QStringList{program, QStringLiteral("\\new")}}));
}

// With no site, one box explains it; a No answer gives one box and a beep; neither sends a
// request.
TEST_F(ProgramUpdateTest, TheCommandAsksFirstAndSaysWhyNothingChanged) {
    TfQuorbelView w;
    w.ProgramFile = program;
    w.UpdateSiteAddress.clear();
    {
        MessageCapture boxes;
        w.Help_UpdateQuorbelClick();
        ASSERT_EQ(boxes.shown.size(), 1u);
        EXPECT_TRUE(boxes.shown[0].text.contains(QStringLiteral("no distribution site")));
    }
    w.UpdateSiteAddress = server.Base();
    {
        MessageCapture boxes(MsgResult::No);
        BeepCounter beeps;
        w.Help_UpdateQuorbelClick();
        EXPECT_EQ(boxes.shown.size(), 1u);
        EXPECT_EQ(beeps.count, 1);
    }
    EXPECT_TRUE(server.requests.empty());
    server.Answer(404, "Not Found", "gone");
    {
        // A Yes followed by a 404 gives a second, Stop box, and the status bar panel is left
        // empty.
        MessageCapture boxes(MsgResult::Yes);
        w.Help_UpdateQuorbelClick();
        ASSERT_EQ(boxes.shown.size(), 2u);
        EXPECT_EQ(boxes.shown[1].icon, MsgIcon::Stop);
        EXPECT_EQ(boxes.shown[1].text,
                  QStringLiteral("The new version of Quorbel could not be installed:\n\nthe server "
                                 "answered 404 Not Found\n\nThe present program is unchanged."));
    }
    EXPECT_TRUE(w.StatusBar1_Panels[1]->text().isEmpty());
    ExpectUntouched("404");
}

} // namespace
