/*
 * Tests TForm2, the developer window. Each command button asks the fake desktop for a file, builds
 * an adapter for it through the factory given to the form, and runs one adapter operation.
 * Failures are added as lines to Memo1 and also shown as a message. FakeAdapter logs the operation
 * with the file name and throws for a "kaputt" name. The XSLT test checks that Button1 lists the
 * failed assertions of a validation stylesheet in place of the earlier lines.
 */
#include <gtest/gtest.h>

#include <QPlainTextEdit>
#include <QPushButton>

#include "developer_form.h"
#include "model/errors.h"
#include "viewer_test_util.h"

namespace kolibra {
namespace {

// Records the operation asked for; a file named "kaputt..." fails in every operation.
class FakeAdapter : public IERechnung_ReaderAdapter {
 public:
  // The adapter keeps a reference to the window's log, so the log must outlive every adapter the
  // form creates.
  FakeAdapter(std::string file, std::vector<std::string>& log)
      : fFile(std::move(file)), fLog(log) {}
  void DesignReport() override { Do("design"); }
  void ShowReport() override { Do("show"); }
  void ExportToPDF() override { Do("pdf"); }
  void ExportToHtml() override { Do("html"); }

 private:
  void Do(const std::string& what) {
    // kKeineXRechnung appears in the form's output as "Das ist keine XRechnung!", as checked
    // below.
    if (fFile.find("kaputt") != std::string::npos) throw EKolibraError(kKeineXRechnung);
    fLog.push_back(what + " " + fFile);
  }
  std::string fFile;
  std::vector<std::string>& fLog;
};

// The factory captures this and writes to log. Because form is declared last, it is destroyed
// before log and desktop.
struct Window {
  Window() {
    test::WidgetApp();
    form = std::make_unique<TForm2>(desktop, [this](const std::string& file) {
      return std::make_unique<FakeAdapter>(file, log);
    });
  }
  // SkipEmptyParts makes an empty Memo1 count as zero lines, so the count can be compared with the
  // number of errors so far.
  QStringList Lines() const { return form->Memo1->toPlainText().split('\n', Qt::SkipEmptyParts); }

  test::FakeDesktop desktop;
  std::vector<std::string> log;
  std::unique_ptr<TForm2> form;
};

TEST(DeveloperForm, CommandsAskForAFileAndRunTheirOperation) {
  Window w;
  EXPECT_EQ(w.form->windowTitle(), "Kolibra");
  struct Case {
    QPushButton* button;
    QString caption, title, operation, prefix;
  } cases[] = {
      {w.form->bLaden, "Laden", "E-Rechnung laden", "show", "Rechnung konnte nicht geladen werden"},
      {w.form->bHTML, "HTML erstellen", "E-Rechnung als HTML exportieren", "html",
       "HTML-Export fehlgeschlagen"},
      {w.form->bPDF, "PDF erstellen", "E-Rechnung als PDF exportieren", "pdf",
       "PDF-Export fehlgeschlagen"},
      {w.form->bDesigner, "Design", "Rechnung fuer Report-Designer laden", "design",
       "Report-Designer konnte nicht gestartet werden"},
      {w.form->bLadenUBL, "Laden UBL", "UBL-Rechnung laden", "show",
       "Rechnung konnte nicht geladen werden"},
      {w.form->bLadenCII, "Laden CII", "CII/ZUGFeRD/Factur-X-Rechnung laden", "show",
       "Rechnung konnte nicht geladen werden"},
  };
  // Memo1 keeps earlier error lines across buttons, so the expected count grows by one with each
  // case.
  int errors = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.caption.toStdString());
    EXPECT_EQ(c.button->text(), c.caption);
    w.desktop.openQuestions.clear();
    w.log.clear();

    c.button->click();  // cancelled: nothing happens, the output stays
    // The open question is recorded even when no answer is queued and nothing is loaded.
    ASSERT_EQ(w.desktop.openQuestions.size(), 1u);
    EXPECT_EQ(w.desktop.openQuestions[0].title, c.title);
    EXPECT_EQ(w.desktop.openQuestions[0].filter,
              "E-Rechnung XML/PDF|*.xml;*.pdf|XML|*.xml|PDF|*.pdf|Alle Dateien|*.*");
    EXPECT_EQ(w.desktop.openQuestions[0].extra, "xml");
    EXPECT_TRUE(w.log.empty());
    EXPECT_EQ(w.Lines().size(), static_cast<qsizetype>(errors));

    w.desktop.openAnswers = {"/daten/gut.xml"};
    c.button->click();
    // Each button runs its own operation; all three loading buttons share "show".
    EXPECT_EQ(w.log, std::vector<std::string>{c.operation.toStdString() + " /daten/gut.xml"});

    w.desktop.openAnswers = {"/daten/kaputt.xml"};
    w.desktop.messages.clear();
    c.button->click();
    ++errors;
    // the error is a line of its own, kept with the earlier ones, and a message box
    ASSERT_EQ(w.Lines().size(), static_cast<qsizetype>(errors));
    // In Memo1 the prefix and the error text are joined by ": ", while in the message box they are
    // joined by "\r\n".
    EXPECT_EQ(w.Lines().last(), c.prefix + ": Das ist keine XRechnung!");
    EXPECT_EQ(w.desktop.messages, std::vector<QString>{c.prefix + "\r\nDas ist keine XRechnung!"});
  }
}

TEST(DeveloperForm, RealAdapterErrorsAreListed) {
  test::WidgetApp();
  test::FakeDesktop desktop;
  // The real adapter is used here, so the messages come from actual reading, not from FakeAdapter.
  TForm2 form(desktop, [&desktop](const std::string& file) {
    return std::make_unique<TERechnung_ReaderAdapter>(file, desktop);
  });
  desktop.openAnswers = {QString::fromStdString(test::WriteTempFile("notiz.xml", "kein XML")),
                         QString::fromStdString(test::NewFolder() + "/fehlt.pdf")};
  form.bLaden->click();
  form.bPDF->click();
  const QStringList lines = form.Memo1->toPlainText().split('\n');
  // The text is split without skipping empty parts, so exactly two lines means there is no empty
  // line around them.
  ASSERT_EQ(lines.size(), 2);
  EXPECT_EQ(lines[0], "Rechnung konnte nicht geladen werden: Das ist keine XRechnung!");
  // Only the prefix is checked, because the text after it comes from the failing PDF export.
  EXPECT_TRUE(lines[1].startsWith("PDF-Export fehlgeschlagen: ")) << lines[1].toStdString();
}

// The stylesheet has two failed assertions for the same rule context. The first has text padded
// with blanks, and the second has an empty text.
const char* kStylesheet = R"(<?xml version="1.0"?>
<xsl:stylesheet xmlns:xsl="http://www.w3.org/1999/XSL/Transform"
                xmlns:svrl="http://purl.oclc.org/dsdl/svrl" version="2.0">
  <xsl:template match="/ubl:Invoice" priority="10" mode="M1">
    <svrl:fired-rule context="/ubl:Invoice"/>
    <xsl:choose>
      <xsl:when test="cbc:ID"/>
      <xsl:otherwise>
        <svrl:failed-assert test="cbc:ID">
          <xsl:attribute name="id">BR-02</xsl:attribute>
          <xsl:attribute name="flag">fatal</xsl:attribute>
          <svrl:text>  Eine Rechnung muss eine Nummer haben.  </svrl:text>
        </svrl:failed-assert>
      </xsl:otherwise>
    </xsl:choose>
    <xsl:choose>
      <xsl:when test="cbc:IssueDate"/>
      <xsl:otherwise>
        <svrl:failed-assert test="cbc:IssueDate">
          <xsl:attribute name="id">BR-03</xsl:attribute>
          <xsl:attribute name="flag">warning</xsl:attribute>
          <svrl:text/>
        </svrl:failed-assert>
      </xsl:otherwise>
    </xsl:choose>
  </xsl:template>
</xsl:stylesheet>
)";

TEST(DeveloperForm, XsltCheckListsTheAsserts) {
  Window w;
  const QString xslt = QString::fromStdString(test::WriteTempFile("regeln.xslt", kStylesheet));
  const QString broken = QString::fromStdString(test::WriteTempFile("kaputt.xslt", "<xsl:"));
  w.desktop.openAnswers = {"/daten/kaputt.xml"};
  w.form->bLaden->click();  // an earlier error line
  // This error line is there to show that the XSLT check replaces earlier output.
  ASSERT_EQ(w.Lines().size(), 1);

  w.form->Button1->click();  // cancelled: the old line stays
  EXPECT_EQ(w.desktop.openQuestions.back().title, "Validierungs-XSLT laden");
  EXPECT_EQ(w.desktop.openQuestions.back().filter,
            "XSLT/XSL|*.xslt;*.xsl|XML|*.xml|Alle Dateien|*.*");
  EXPECT_EQ(w.desktop.openQuestions.back().extra, "xslt");
  EXPECT_EQ(w.Lines().size(), 1);

  // Both runs must give the same three lines, so the earlier error line and the first run's list
  // are both replaced.
  for (int run = 0; run < 2; ++run) {  // a second run shows only its own asserts
    w.desktop.openAnswers = {xslt};
    w.form->Button1->click();
    // Each assertion gives "id | flag | context". A non-empty text follows on its own line,
    // trimmed and indented by two blanks, while the empty text adds no visible line.
    EXPECT_EQ(w.Lines(), QStringList({"BR-02 | fatal | /ubl:Invoice",
                                      "  Eine Rechnung muss eine Nummer haben.",
                                      "BR-03 | warning | /ubl:Invoice"}));
  }
  w.desktop.messages.clear();
  w.desktop.openAnswers = {broken};
  w.form->Button1->click();
  // A stylesheet that cannot be read replaces the list with a single error line and shows the same
  // error as a message.
  EXPECT_EQ(w.Lines(), QStringList({"Validierungs-XSLT konnte nicht gelesen werden: Das ist keine "
                                    "xslt Datei!"}));
  EXPECT_EQ(w.desktop.messages,
            std::vector<QString>{
                "Validierungs-XSLT konnte nicht gelesen werden\r\nDas ist keine xslt Datei!"});
}

}  // namespace
}  // namespace kolibra
