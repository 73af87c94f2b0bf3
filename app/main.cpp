// kolibra: the desktop viewer.
#include <QApplication>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <cstdio>

#include "desktop.h"
#include "developer_form.h"
#include "reader_adapter.h"
#include "report/font_check.h"
#include "start_routine.h"
#include "test_autoclose.h"

using namespace kolibra;

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QCoreApplication::setApplicationName(QStringLiteral("Kolibra"));
  QCoreApplication::setApplicationVersion(QStringLiteral(KOLIBRA_VERSION));
  QGuiApplication::setDesktopFileName(QStringLiteral("kolibra"));
  QGuiApplication::setWindowIcon(QIcon(QStringLiteral(":/kolibra/kolibra.png")));

  // Everything the user reads is German, Qt's own buttons and dialogs included.
  QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  // The translator lives on main's stack until app.exec() returns, because installTranslator keeps
  // only a pointer to it. If the file cannot be loaded, the program only warns and goes on.
  QTranslator qtGerman;
  if (qtGerman.load(QStringLiteral("qtbase_de"),
                    QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    QCoreApplication::installTranslator(&qtGerman);
  else
    std::fputs(
        "Qt-Übersetzung qtbase_de.qm fehlt (Paket qt6-translations-l10n); die "
        "Standardknöpfe erscheinen englisch.\n",
        stderr);

  InstallTestAutoClose(app);
  QtDesktop qtDesktop;
  Desktop& desktop = qtDesktop;

  // A font problem is written to stderr and also shown to the user, and then start-up carries on.
  const QString fontProblem = report::ArialFontProblem();
  if (!fontProblem.isEmpty()) {
    std::fprintf(stderr, "%s\n", qPrintable(fontProblem));
    desktop.ShowMessage(fontProblem, MessageKind::Warning);
  }

  // The factory given to TStartRoutine makes adapters that have no window.
  const AdapterFactory adapters = [&desktop](const std::string& path) {
    return std::make_unique<TERechnung_ReaderAdapter>(path, desktop);
  };
  TStartRoutine start(desktop, adapters, [&desktop, &app] {
    // The factory inside captures `window` by reference, so adapters made after the next
    // assignment get the form. Any adapter made while TForm2's constructor runs gets null.
    TForm2* window = nullptr;
    TForm2 form(desktop, [&desktop, &window](const std::string& path) {
      return std::make_unique<TERechnung_ReaderAdapter>(path, desktop, window);
    });
    window = &form;
    form.show();
    return app.exec();
  });
  // mid(1) drops the program's own path, so Run sees only the user's arguments; its result is the
  // exit code.
  return start.Run(QCoreApplication::arguments().mid(1));
}
