/*
 * Wraps the program's whole-file writer for Qt callers. SaveFileBytes passes the name in the local
 * 8-bit file encoding and turns the writer's reason into `error`. SaveImageFile encodes the image
 * in memory first, so only a finished encoding is handed on to be written.
 */
#include "filesave.h"

#include "binaryio.h"

#include <QBuffer>
#include <QFile>
#include <cerrno>
#include <cstring>
#include <new>
#include <string>

bool SaveFileBytes(const QString& fileName, std::string_view bytes, QString& error) {
    std::string why;
    if (WriteWholeFile(QFile::encodeName(fileName).toStdString(), bytes, why)) return true;
    error = QString::fromStdString(why);
    return false;
}

bool SaveImageFile(const QImage& image, const QString& fileName, const char* format,
                   QString& error) {
    QByteArray bytes;
    try {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        if (!image.save(&buffer, format)) {
            error =
                QStringLiteral("The picture cannot be written as %1.").arg(QLatin1String(format));
            return false;
        }
    } catch (const std::bad_alloc&) {
        // Running out of memory while encoding returns the system's text for ENOMEM, and the file
        // is never opened.
        error = QString::fromLocal8Bit(std::strerror(ENOMEM));
        return false;
    }
    return SaveFileBytes(fileName, {bytes.constData(), size_t(bytes.size())}, error);
}
