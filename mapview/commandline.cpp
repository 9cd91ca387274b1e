/*
 * Turns the program's arguments into switches, in their given order, one for each argument that
 * begins with /cghmat=, /expmat= or /adjustexpmat=.
 */
#include "commandline.h"

namespace {
QString AfterFirstEquals(const QString& arg) {
    // Each prefix ends in '=', so indexOf never gives -1 here; with "/cghmat=a=b.txt" the value is
    // "a=b.txt".
    return arg.mid(arg.indexOf(QLatin1Char('=')) + 1);
}
} // namespace

std::vector<CommandLineSwitch> ParseCommandLine(const QStringList& args) {
    std::vector<CommandLineSwitch> switches;
    for (const QString& arg : args) {
        CommandLineSwitch s;
        if (arg.startsWith(QLatin1String("/cghmat="))) {
            s.kind = CommandLineSwitch::CGHMatrix;
            s.file = AfterFirstEquals(arg);
        } else if (arg.startsWith(QLatin1String("/expmat="))) {
            s.kind = CommandLineSwitch::ExpressionMatrix;
            s.matrix = ParseExpressionEntry(AfterFirstEquals(arg).toStdString());
        } else if (arg.startsWith(QLatin1String("/adjustexpmat="))) {
            s.kind = CommandLineSwitch::AdjustExpressionMatrix;
            s.adjust = AfterFirstEquals(arg);
        } else {
            continue;
        }
        switches.push_back(s);
    }
    return switches;
}
