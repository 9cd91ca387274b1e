// The windows' saves, through the program's one save (SaveFile) with its guarantees.
#pragma once

#include <QImage>
#include <QString>
#include <string_view>

// Writes `bytes` as the whole of the file `fileName`; false with `error` set, the file then as it
// was.
bool SaveFileBytes(const QString& fileName, std::string_view bytes, QString& error);
// Writes the image as a file of `format` ("BMP") the same way.
bool SaveImageFile(const QImage& image, const QString& fileName, const char* format,
                   QString& error);
