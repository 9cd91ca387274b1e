#include "processsignals.h"

#include <QApplication>
#include <QSocketNotifier>
#include <QWidget>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace {
int terminationPipe[2] = {-1, -1};

// Only hands the request on: a signal handler may not touch the windows.
void OnTermination(int) {
    const int saved = errno;
    const char request = 1;
    [[maybe_unused]] const ssize_t sent = ::write(terminationPipe[1], &request, 1); // or full
    errno = saved;
}
} // namespace

void IgnoreFileSizeSignal() {
    std::signal(SIGXFSZ, SIG_IGN);
}

void CloseOnTermination(QWidget& mainWindow) {
    if (::pipe2(terminationPipe, O_CLOEXEC | O_NONBLOCK) != 0) return;
    auto* notifier = new QSocketNotifier(terminationPipe[0], QSocketNotifier::Read, &mainWindow);
    QObject::connect(notifier, &QSocketNotifier::activated, &mainWindow, [&mainWindow] {
        char requests[64];
        while (::read(terminationPipe[0], requests, sizeof requests) > 0) continue;
        // Closing the window behind a modal box would pull the data from under the work that
        // waits for the box.
        if (QWidget* modal = QApplication::activeModalWidget())
            modal->close();
        else
            mainWindow.close();
    });
    struct sigaction action {};
    action.sa_handler = OnTermination;
    action.sa_flags = SA_RESTART;
    sigemptyset(&action.sa_mask);
    ::sigaction(SIGTERM, &action, nullptr);
}
