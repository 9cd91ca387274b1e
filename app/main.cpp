/*
 * Starts the program: a lone version argument is answered before any QApplication exists;
 * otherwise it installs the viewers, hands the main window the remaining arguments and runs the
 * event loop.
 */
#include "installviewers.h"
#include "mainwindow.h"
#include "processsignals.h"
#include "programupdate.h"

#include <QApplication>
#include <string_view>

int main(int argc, char* argv[]) {
    // Before any display is needed: the update tries a download this way.
    if (argc == 2 && argv[1] == std::string_view(kVersionArgument)) return AnswerVersion();
    IgnoreFileSizeSignal();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("JX-Quorbel"));
    InstallPlotViewers();
    TfQuorbelView window;
    CloseOnTermination(window);
    // mid(1) drops the program's own path, so the window gets only the user's arguments.
    window.SetCommandLine(QCoreApplication::arguments().mid(1));
    window.show();
    return QApplication::exec();
}
