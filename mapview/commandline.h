// The program's command-line switches, parsed in the order given.
#pragma once

#include "recentlist.h"

#include <QString>
#include <QStringList>
#include <vector>

struct CommandLineSwitch {
    enum Kind { CGHMatrix, ExpressionMatrix, AdjustExpressionMatrix };
    Kind kind = CGHMatrix;
    QString file;   // CGHMatrix
    QString adjust; // AdjustExpressionMatrix: the text after "="
    // ExpressionMatrix: the file and its reader settings (a missing or malformed number is 0).
    ExpressionMatrixEntry matrix;
};

// The switches among args, in order; a switch counts only at the start of an argument, and
// other arguments are ignored.
std::vector<CommandLineSwitch> ParseCommandLine(const QStringList& args);
