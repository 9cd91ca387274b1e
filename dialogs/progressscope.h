// A progress window shown for the length of one piece of long work, closed on every way out.
#pragma once

#include "progresswindow.h"

#include <QApplication>
#include <QLabel>
#include <utility>

class ProgressScope {
  public:
    // Runs work(scope) with the progress window shown and returns its result once the window
    // has gone. The window stays on top: a message about the work shown while it is up would
    // lie under it, so the caller tells the result only after this returns.
    template <typename Work>
    static auto Run(QWidget* owner, int bars, const QString& caption, const QString& label,
                    Work&& work) {
        ProgressScope scope(owner, bars, caption, label);
        return std::forward<Work>(work)(scope);
    }

    ~ProgressScope() { window_.Finish(); }
    ProgressScope(const ProgressScope&) = delete;
    ProgressScope& operator=(const ProgressScope&) = delete;
    TCluster_Progress& Window() { return window_; }
    ProgressSink* Sink() { return &sink_; }
    // True while such work runs: the events it pumps must not start anything on the shared
    // records.
    static bool Running() { return running_ > 0; }

  private:
    ProgressScope(QWidget* owner, int bars, const QString& caption, const QString& label)
        : window_(owner), sink_(window_) {
        window_.BarCount = bars;
        if (!caption.isEmpty()) window_.setWindowTitle(caption);
        window_.Label1->setText(label);
        window_.show();
        QApplication::processEvents();
    }

    // Built first and undone last, also when building the window or showing it throws: a
    // count left raised would refuse every later command.
    struct Busy {
        Busy() { ++running_; }
        ~Busy() { --running_; }
        Busy(const Busy&) = delete;
        Busy& operator=(const Busy&) = delete;
    };

    Busy busy_;
    TCluster_Progress window_;
    ProgressWindowSink sink_;
    static inline int running_ = 0;
};
