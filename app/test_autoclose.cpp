/*
 * Closes the first window that gets painted, after the delay in milliseconds given by
 * KOLIBRA_TEST_CLOSE_MS. InstallTestAutoClose installs an application-wide event filter, which
 * arms one single-shot timer and then stays inert.
 */
#include "test_autoclose.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace kolibra {

namespace {

class AutoClose : public QObject {
 public:
  AutoClose(QObject* parent, int delay) : QObject(parent), fDelay(delay) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (!fArmed && event->type() == QEvent::Paint && watched->isWidgetType()) {
      // QPointer becomes null if the window is deleted before the delay ends, so the lambda then
      // skips close.
      QPointer<QWidget> window = static_cast<QWidget*>(watched)->window();
      if (window->isVisible()) {
        fArmed = true;
        QTimer::singleShot(fDelay, window, [window] {
          if (window) window->close();
        });
      }
    }
    // The filter never consumes the event, so painting goes on as usual.
    return false;
  }

 private:
  int fDelay;
  bool fArmed = false;
};

}  // namespace

void InstallTestAutoClose(QApplication& app) {
  bool ok = false;
  const int delay = qEnvironmentVariableIntValue("KOLIBRA_TEST_CLOSE_MS", &ok);
  // An unset, non-numeric or negative value installs nothing. Zero is accepted.
  if (!ok || delay < 0) return;
  app.installEventFilter(new AutoClose(&app, delay));
}

}  // namespace kolibra
