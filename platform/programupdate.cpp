/*
 * Fetches a URL with Qt Network into a file, a text list, or both, and uses this to update the
 * program. FetchProgramFile downloads into a temporary file beside the program and runs
 * CheckProgramFile and ReadyProgramFile on it. UpdateProgramFile then tries the file and installs
 * it, and removes it on any failure. Transfer drives one reply in a local event loop, copying
 * chunks as they arrive and checking for cancelling every 100 ms. Its Result then turns what
 * happened into an UpdateResult.
 */
#include "programupdate.h"

#include "sinks.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QScopeGuard>
#include <QTemporaryFile>
#include <QTimer>
#include <QUrl>
#include <cstdio>

namespace {

// Passed to setTransferTimeout; Result reports either of the reply's cancel or timeout errors as
// this silence.
constexpr int kSilenceMs = 30000;
constexpr int kCancelPollMs = 100;

UpdateResult Failed(const QString& reason) {
    return {false, reason};
}

// One transfer: the reply's bytes to the file and the text, until it finishes or is stopped.
class Transfer {
  public:
    // The reply and file are not owned here. file may be null, and limit counts only when the body
    // is also collected as text.
    Transfer(QNetworkReply* reply, QIODevice* file, bool collect, qint64 limit,
             ProgressSink* progress)
        : reply_(reply), file_(file), collect_(collect), limit_(limit), progress_(progress) {}

    // The loop is entered only while the reply runs, since a finished signal that was already sent
    // would never quit it. Disconnecting stops later signals from calling back, and the last Take
    // drains any bytes still buffered.
    void Run() {
        QEventLoop loop;
        QTimer poll;
        poll.setInterval(kCancelPollMs);
        QObject::connect(reply_, &QNetworkReply::readyRead, reply_, [this] { Take(); });
        QObject::connect(reply_, &QNetworkReply::downloadProgress, reply_,
                         [this](qint64 got, qint64 total) { ShowProgress(got, total); });
        QObject::connect(reply_, &QNetworkReply::finished, &loop, &QEventLoop::quit);
        QObject::connect(&poll, &QTimer::timeout, &poll, [this] { Stop(); });
        poll.start();
        if (!reply_->isFinished()) loop.exec();
        poll.stop();
        QObject::disconnect(reply_, nullptr, nullptr, nullptr);
        Take();
    }

    // The order matters. Reaching the limit aborts the reply, which then reports a cancel error,
    // so the limit and this object's own stops are checked before the network error. The HTTP
    // status comes before the length check, and an answer with no HTTP status, such as from a
    // non-HTTP scheme, fails last.
    UpdateResult Result() const {
        if (cancelled_) return Failed(QStringLiteral("the download was cancelled"));
        if (!writeError_.isEmpty()) return Failed(writeError_);
        if (limitReached_) return {true, {}};
        const QNetworkReply::NetworkError error = reply_->error();
        if (error == QNetworkReply::OperationCanceledError || error == QNetworkReply::TimeoutError)
            return Failed(QStringLiteral("no data came for %1 seconds").arg(kSilenceMs / 1000));
        const QVariant status = reply_->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        if (status.isValid() && status.toInt() != 200)
            return Failed(
                QStringLiteral("the server answered %1 %2")
                    .arg(status.toInt())
                    .arg(reply_->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString()));
        const QVariant length = reply_->header(QNetworkRequest::ContentLengthHeader);
        if (length.isValid() && length.toLongLong() != received_)
            return Failed(QStringLiteral("only %1 of the %2 bytes the server announced arrived")
                              .arg(received_)
                              .arg(length.toLongLong()));
        if (error != QNetworkReply::NoError) return Failed(reply_->errorString());
        if (!status.isValid()) return Failed(QStringLiteral("the address gave no HTTP answer"));
        return {true, {}};
    }

    const QByteArray& Text() const { return text_; }

  private:
    void Take() {
        while (reply_->bytesAvailable() > 0 && !Stopped()) {
            QByteArray chunk = reply_->read(64 * 1024);
            // The body is cut exactly at the limit. For example, with a limit of 100, 90 bytes
            // received and a 64-byte chunk, 10 bytes are kept and received_ becomes 100. Reaching
            // the limit exactly also stops the transfer.
            if (collect_ && limit_ > 0 && received_ + chunk.size() >= limit_) {
                chunk.truncate(limit_ - received_);
                limitReached_ = true;
            }
            received_ += chunk.size();
            // A failed write is recorded, which ends this loop through Stopped; Stop then aborts
            // the reply.
            if (file_ && file_->write(chunk) != chunk.size())
                writeError_ =
                    QStringLiteral("cannot write the downloaded file: ") + file_->errorString();
            if (collect_) text_ += chunk;
        }
        Stop();
    }

    bool Stopped() const { return cancelled_ || limitReached_ || !writeError_.isEmpty(); }

    // Ends the transfer once it is cancelled, complete by the limit or no longer written.
    void Stop() {
        if (progress_ && progress_->Cancelled()) cancelled_ = true;
        // Aborting makes the reply finish, which quits the loop in Run.
        if (Stopped() && reply_->isRunning()) reply_->abort();
    }

    void ShowProgress(qint64 got, qint64 total) {
        if (!progress_ || total <= 0) return;
        progress_->SetMaximum(1000);
        // Shown in thousandths. For example, 250 of 1000 bytes gives 250; an unknown total of 0 or
        // -1 leaves the bar unchanged.
        progress_->SetPosition(static_cast<int>(std::min<qint64>(got, total) * 1000 / total));
    }

    QNetworkReply* reply_;
    QIODevice* file_;
    bool collect_;
    qint64 limit_;
    ProgressSink* progress_;
    qint64 received_ = 0;
    QByteArray text_;
    bool cancelled_ = false, limitReached_ = false;
    QString writeError_;
};

// Downloads and checks the new program into a fresh file beside `program`, ready to run: its name
// goes to `fresh`. On failure no file is left.
UpdateResult FetchProgramFile(const QString& address, const QString& program,
                              ProgressSink* progress, QString& fresh) {
    const QFileInfo info(program);
    // XXXXXX becomes a unique suffix. Creating the file beside the program keeps the later install
    // rename within one folder.
    QTemporaryFile download(info.absolutePath() + QLatin1Char('/') + info.fileName() +
                            QStringLiteral("_new.XXXXXX"));
    if (!download.open())
        return Failed(QStringLiteral("cannot write in the program's folder %1: %2")
                          .arg(info.absolutePath(), download.errorString()));
    // The program is downloaded only into the file, with no text and no limit.
    UpdateResult result = DownloadUrlToFile(address, &download, nullptr, 0, progress);
    if (result.ok) result = CheckProgramFile(download);
    if (result.ok) result = ReadyProgramFile(download, program);
    if (!result.ok) return result;
    // Its handle stays open until the object goes, and Linux runs no file open for writing.
    fresh = download.fileName();
    // Every earlier return leaves auto-removal on, so a failed fetch deletes the partial file.
    download.setAutoRemove(false);
    return result;
}

} // namespace

UpdateResult DownloadUrlToFile(const QString& address, QIODevice* file, QStringList* text,
                               qint64 byteLimit, ProgressSink* progress) {
    const QUrl url(address);
    // An address with no scheme, such as "example.org/file", is refused before any request.
    if (!url.isValid() || url.scheme().isEmpty())
        return Failed(QStringLiteral("\"%1\" is no valid address").arg(address));
    QNetworkAccessManager manager;
    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::UserAgentHeader,
                      QFileInfo(QCoreApplication::applicationFilePath()).fileName());
    // The bytes as the server holds them, so their count can be held against the one announced.
    request.setRawHeader("Accept-Encoding", "identity");
    request.setTransferTimeout(kSilenceMs);
    // The reply belongs to the manager and is destroyed with it on return.
    QNetworkReply* reply = manager.get(request);
    Transfer transfer(reply, file, text != nullptr, byteLimit, progress);
    transfer.Run();
    const UpdateResult result = transfer.Result();
    // The whole body is appended as one UTF-8 entry, and only on success.
    if (result.ok && text) text->append(QString::fromUtf8(transfer.Text()));
    return result;
}

UpdateResult UpdateProgramFile(const QString& address, const QString& program,
                               ProgressSink* progress) {
    QString fresh;
    UpdateResult result = FetchProgramFile(address, program, progress, fresh);
    if (!result.ok) return result;
    // Removed again on every way out but success.
    auto remove = qScopeGuard([&fresh] { QFile::remove(fresh); });
    result = TryProgramFile(fresh, progress);
    if (result.ok) result = InstallProgramFile(fresh, program);
    if (result.ok) remove.dismiss();
    return result;
}

int AnswerVersion() {
    // Writes the name, a space and the version on one line, the form that TryProgramFile requires.
    // The result is 0 only if printing and flushing both succeed.
    return std::printf("%s %s\n", kProgramName, QB_VERSION) > 0 && std::fflush(stdout) == 0 ? 0 : 1;
}
