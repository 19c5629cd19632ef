#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QTimer>
#include <QWidget>

#include <chrono>
#include <cstdio>

namespace valgard {

// The end of a start-up measurement (scripts/measure): the program quits
// once its window has been painted for the first time and the work that
// paint queued has run (the editor builds its hidden pages then), so that
// time, instructions and memory all count the same start. When the
// environment variable VALGARD_LAUNCH_NS holds the launch time in
// nanoseconds since the epoch, the time to that point is printed on
// standard error as "started-ms N". Header-only, so that the editor's start
// and the floor windows it is compared with quit in exactly the same way.
class ExitAfterShow : public QObject {
public:
    static constexpr const char* kLaunchVariable = "VALGARD_LAUNCH_NS";

    static void watch(QWidget& window) { window.installEventFilter(new ExitAfterShow(window)); }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && !done_) {
            done_ = true;
            // The first timer runs once this paint pass, children included,
            // has finished; the zero timers the paint started are due by
            // then and run before the second.
            QTimer::singleShot(0, QCoreApplication::instance(), [] {
                QTimer::singleShot(0, QCoreApplication::instance(), [] {
                    report();
                    QCoreApplication::quit();
                });
            });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    explicit ExitAfterShow(QWidget& window) : QObject(&window) {}

    static void report()
    {
        bool ok = false;
        const long long launched = qEnvironmentVariable(kLaunchVariable).toLongLong(&ok);
        if (!ok || launched <= 0)
            return;
        const long long now = std::chrono::duration_cast<std::chrono::nanoseconds>(
                                  std::chrono::system_clock::now().time_since_epoch())
                                  .count();
        std::fprintf(stderr, "started-ms %.2f\n", static_cast<double>(now - launched) / 1e6);
    }

    bool done_ = false;
};

} // namespace valgard
