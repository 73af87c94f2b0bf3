// The finding row, its normalisation, the display path and the catalogue texts.
#include <gtest/gtest.h>

#include <set>

#include "validation/catalogue.h"
#include "validation/finding.h"

namespace kolibra {
namespace {

// Round-trips one finding through FormatFindingRow and ParseFindingRow. Each field is cleaned
// before joining, so every tab, CR or LF inside a field becomes a space and the ends are trimmed.
// The tab then only ever separates fields, and the row splits back into the same eight positions.
TEST(FindingRow, FieldsAreCleanedAndJoinedByTabs) {
  // Eight fields are given in row order. The fourth (Pfad) holds an embedded tab, the fifth is
  // empty, the sixth (Wert) holds CR, LF and a trailing LF, and the eighth (Hinweis) starts with a
  // tab and ends with a space.
  TFinding f{"Fehler", "VAL-X", "Kopf", " a\tb ", "", "x\r\ny\n", "M", "\tH "};
  std::string row = FormatFindingRow(f);
  // Worked trace: " a\tb " becomes " a b " and trims to "a b". "x\r\ny\n" becomes "x  y " and
  // trims to "x  y", because each control character maps to one space and runs are not collapsed.
  // "\tH " trims to "H". The empty fifth field still keeps its slot as two adjacent tabs, so the
  // row always has seven tabs.
  EXPECT_EQ(row, "Fehler\tVAL-X\tKopf\ta b\t\tx  y\tM\tH");
  // Parsing splits at the tabs and assigns fields by position. The cleaned values therefore come
  // back unchanged, which shows cleaning is done once when the row is written and is stable when
  // read.
  TFinding back = ParseFindingRow(row);
  EXPECT_EQ(back.Pfad, "a b");
  EXPECT_EQ(back.Wert, "x  y");
  EXPECT_EQ(back.Hinweis, "H");
  // Control bytes outside tab, CR and LF (here 0x01 and 0x1f) are also dropped at the ends. Only
  // the inner "a" survives the trim.
  EXPECT_EQ(CleanText("\x01 a \x1f"), "a");
}

// One DisplayPath expectation: the finding's area, the raw path inside the invoice, and the short
// label the user should see.
struct PathCase {
  // Area name of the finding, which DisplayPath falls back to when the path gives no better label.
  const char* area;
  // Raw element path; it may be empty, carry bracketed indexes, or be longer than 70 characters.
  const char* path;
  // Exact label DisplayPath must return for this area and path.
  const char* expected;
};

// Checks the label rules, case by case. An empty path gives an empty label whatever the area. Line
// paths with a numeric index give "Position N", and a malformed index gives plain "Position".
// Party and keyword substrings map to fixed labels such as Verkaeufer, Kaeufer, Umsatzsteuer or
// Adresse, even outside their own area. Otherwise a path of at most 70 characters is shown as is,
// and a longer one falls back to the area name.
TEST(DisplayPath, Labels) {
  // p70 sits exactly on the length limit and p71 is one past it. The last three cases show 70
  // characters still pass verbatim, while 71 fall back to the area ("Format" or "Rechnungskopf").
  const std::string p70(70, 'x'), p71(71, 'x');
  // Notable cases. Under Rechnungskopf, "ExchangedDocument" shows the area, while a buyer-order
  // path shows "Kaeufer". "InvoiceLine[ ]" and "a]InvoiceLine[3" have no usable index, so they
  // show only "Position". The same area, Positionen, shows "SupplyChainTradeTransaction" verbatim
  // because it is neither a line path nor a keyword. "INVOICELINES[1].MENGE" under Format is
  // likewise returned unchanged.
  const PathCase cases[] = {
      {"Rechnungskopf", "ExchangedDocument", "Rechnungskopf"},
      {"Rechnungskopf", "", ""},
      {"Rechnungskopf", "ApplicableHeaderTradeAgreement.BuyerOrderReferencedDocument", "Kaeufer"},
      {"Positionen", "InvoiceLine[3].Price", "Position 3"},
      {"Positionen", "IncludedSupplyChainTradeLineItem[12].SpecifiedTradeProduct", "Position 12"},
      {"Positionen", "InvoiceLine[ ]", "Position"},
      {"Positionen", "a]InvoiceLine[3", "Position"},
      {"Umsatzsteuer", "TaxSubtotal[2]", "Umsatzsteuer"},
      {"Positionen", "SupplyChainTradeTransaction", "SupplyChainTradeTransaction"},
      {"Stammdaten", "AccountingSupplierParty.Party", "Verkaeufer"},
      {"Stammdaten", "ApplicableHeaderTradeAgreement.SellerTradeParty.Verkaeufer", "Verkaeufer"},
      {"Stammdaten", "x.verkaeufer", "Verkaeufer"},  // caught before "kaeufer"
      {"Stammdaten", "AccountingCustomerParty.Party.PostalAddress", "Kaeufer"},
      {"Zahlung", "PaymentMeans[2].IBAN", "Zahlung"},
      {"Format", "a.custom.value", "Umsatzsteuer"},  // "ust" inside "custom"
      {"Summen", "LegalMonetaryTotal", "Summen"},
      {"Anhaenge", "AdditionalDocumentReference[1]", "Anhaenge"},
      {"Format", "delivery.deliverylocation.address.land", "Adresse"},
      {"Format", "INVOICELINES[1].MENGE", "INVOICELINES[1].MENGE"},
      {"Format", p70.c_str(), p70.c_str()},
      {"Format", p71.c_str(), "Format"},
      {"Rechnungskopf", p71.c_str(), "Rechnungskopf"},
  };
  // Runs every case through DisplayPath. The streamed area and path name the failing row, since
  // the loop would otherwise report only the two strings that differ.
  for (const PathCase& c : cases)
    EXPECT_EQ(DisplayPath(c.area, c.path), c.expected) << c.area << " / " << c.path;
}

// One expected catalogue text: the code looked up, and the three strings its entry must hold.
struct CatalogueCase {
  // Code passed to FindCatalogueEntry, written in upper case as the catalogue uses it.
  const char* code;
  // Expected field label of the entry, compared with e->feld.
  const char* feld;
  // Expected user message of the entry, compared with e->meldung.
  const char* meldung;
  // Expected hint text of the entry, compared with e->hinweis.
  const char* hinweis;
};

// Pins the exact texts of every catalogue code and checks the opposite direction too: no
// catalogued code may be missing from this table. Adding a code to the catalogue therefore needs a
// new row here, and changing any text needs the row updated.
TEST(Catalogue, TextOfEveryCode) {
  // Many codes appear in pairs with identical texts, for example VAL-H-001 and VAL-H-103, or
  // VAL-C-002 and VAL-F-004. Each one is listed separately because every code must resolve on its
  // own through FindCatalogueEntry.
  const CatalogueCase cases[] = {
      {"VAL-000", "Datei", "Es wurde keine Rechnung geladen.",
       "Bitte zuerst eine Rechnung oeffnen."},
      {"VAL-001", "Datei", "Die Datei wurde nicht eindeutig als E-Rechnung erkannt.",
       "Bitte pruefen, ob die Datei eine UBL-, CII-, XRechnung- oder ZUGFeRD-Rechnung enthaelt."},
      {"VAL-H-001", "Rechnungsnummer", "Die Rechnungsnummer fehlt.",
       "Bitte eine eindeutige Rechnungsnummer eintragen."},
      {"VAL-H-103", "Rechnungsnummer", "Die Rechnungsnummer fehlt.",
       "Bitte eine eindeutige Rechnungsnummer eintragen."},
      {"VAL-H-002", "Rechnungsdatum", "Das Rechnungsdatum fehlt.",
       "Bitte das Ausstellungsdatum der Rechnung eintragen."},
      {"VAL-H-104", "Rechnungsdatum", "Das Rechnungsdatum fehlt.",
       "Bitte das Ausstellungsdatum der Rechnung eintragen."},
      {"VAL-H-003", "Rechnungsdatum", "Das Rechnungsdatum ist nicht lesbar.",
       "Bitte ein gueltiges Datum verwenden."},
      {"VAL-H-105", "Rechnungsdatum", "Das Rechnungsdatum ist nicht lesbar.",
       "Bitte ein gueltiges Datum verwenden."},
      {"VAL-H-004", "Rechnungsart", "Die Rechnungsart fehlt.",
       "Bitte angeben, ob es eine Rechnung, Gutschrift oder Korrektur ist."},
      {"VAL-H-106", "Rechnungsart", "Die Rechnungsart fehlt.",
       "Bitte angeben, ob es eine Rechnung, Gutschrift oder Korrektur ist."},
      {"VAL-H-005", "Rechnungsart", "Die Rechnungsart wirkt ungewoehnlich.",
       "Bitte pruefen, ob Rechnung, Gutschrift oder Korrektur richtig gekennzeichnet ist."},
      {"VAL-H-107", "Rechnungsart", "Die Rechnungsart wirkt ungewoehnlich.",
       "Bitte pruefen, ob Rechnung, Gutschrift oder Korrektur richtig gekennzeichnet ist."},
      {"VAL-H-006", "Waehrung", "Die Rechnungswaehrung fehlt.",
       "Bitte die Waehrung eintragen, zum Beispiel EUR."},
      {"VAL-H-108", "Waehrung", "Die Rechnungswaehrung fehlt.",
       "Bitte die Waehrung eintragen, zum Beispiel EUR."},
      {"VAL-H-007", "Waehrung", "Die Rechnungswaehrung ist ungueltig.",
       "Bitte einen dreistelligen Waehrungscode verwenden, zum Beispiel EUR."},
      {"VAL-H-109", "Waehrung", "Die Rechnungswaehrung ist ungueltig.",
       "Bitte einen dreistelligen Waehrungscode verwenden, zum Beispiel EUR."},
      {"VAL-H-008", "E-Rechnungsstandard", "Der verwendete E-Rechnungsstandard fehlt.",
       "Die Rechnung muss angeben, nach welchem Standard sie erstellt wurde, zum Beispiel "
       "XRechnung, ZUGFeRD/Factur-X oder Peppol."},
      {"VAL-H-101", "E-Rechnungsstandard", "Der verwendete E-Rechnungsstandard fehlt.",
       "Die Rechnung muss angeben, nach welchem Standard sie erstellt wurde, zum Beispiel "
       "XRechnung, ZUGFeRD/Factur-X oder Peppol."},
      {"VAL-H-009", "Versandprozess", "Die Angabe zum Versandprozess fehlt.",
       "Das ist vor allem bei XRechnung oder Peppol wichtig. Bei ZUGFeRD/Factur-X kann diese "
       "Warnung meist ignoriert werden."},
      {"VAL-H-102", "Versandprozess", "Die Angabe zum Versandprozess fehlt.",
       "Das ist vor allem bei XRechnung oder Peppol wichtig. Bei ZUGFeRD/Factur-X kann diese "
       "Warnung meist ignoriert werden."},
      {"VAL-H-010", "Kaeufer-/Bestellreferenz", "Kaeuferreferenz oder Bestellnummer fehlt.",
       "Bitte die vom Kunden verlangte Referenz eintragen, zum Beispiel Leitweg-ID, Kostenstelle "
       "oder Bestellnummer."},
      {"VAL-H-110", "Kaeufer-/Bestellreferenz", "Kaeuferreferenz oder Bestellnummer fehlt.",
       "Bitte die vom Kunden verlangte Referenz eintragen, zum Beispiel Leitweg-ID, Kostenstelle "
       "oder Bestellnummer."},
      {"VAL-H-011", "Bestellnummer", "Die Bestellnummer fehlt.",
       "Bitte die Bestellnummer aus der Kundenbestellung eintragen. Wenn es keine Kundenbestellung "
       "gibt, bitte intern klaeren, ob diese Angabe entfallen darf."},
      {"VAL-H-111", "Bestellnummer", "Die Bestellnummer fehlt.",
       "Bitte die Bestellnummer aus der Kundenbestellung eintragen. Wenn es keine Kundenbestellung "
       "gibt, bitte intern klaeren, ob diese Angabe entfallen darf."},
      {"VAL-P-001", "Stammdaten", "Stammdaten fehlen.", "Bitte Name und Adresse ergaenzen."},
      {"VAL-P-101", "Stammdaten", "Stammdaten fehlen.", "Bitte Name und Adresse ergaenzen."},
      {"VAL-P-002", "Name", "Der Name fehlt.", "Bitte den Firmen- oder Personennamen eintragen."},
      {"VAL-P-102", "Name", "Der Name fehlt.", "Bitte den Firmen- oder Personennamen eintragen."},
      {"VAL-P-003", "Elektronische Adresse",
       "Zur elektronischen Adresse fehlt die Art der Adresse.",
       "Bitte kennzeichnen, ob es zum Beispiel eine E-Mail-Adresse, Leitweg-ID oder Peppol-ID "
       "ist."},
      {"VAL-P-004", "Elektronische Adresse",
       "Die elektronische Adresse fuer den Rechnungsaustausch fehlt.",
       "Das ist je nach Kunde zum Beispiel eine Leitweg-ID, E-Mail-Adresse oder Peppol-ID. Bitte "
       "beim Kunden erfragen und in den Stammdaten hinterlegen."},
      {"VAL-P-103", "Elektronische Adresse",
       "Die elektronische Adresse fuer den Rechnungsaustausch fehlt.",
       "Das ist je nach Kunde zum Beispiel eine Leitweg-ID, E-Mail-Adresse oder Peppol-ID. Bitte "
       "beim Kunden erfragen und in den Stammdaten hinterlegen."},
      {"VAL-P-005", "Steuerdaten", "Steuernummer oder Umsatzsteuer-ID des Verkaeufers fehlt.",
       "Bitte mindestens eine steuerliche Kennung des Verkaeufers eintragen."},
      {"VAL-P-104", "Steuerdaten", "Steuernummer oder Umsatzsteuer-ID des Verkaeufers fehlt.",
       "Bitte mindestens eine steuerliche Kennung des Verkaeufers eintragen."},
      {"VAL-A-001", "Adresse", "Die Adresse fehlt.", "Bitte die komplette Anschrift eintragen."},
      {"VAL-A-002", "Strasse/Adresszeile", "Strasse oder Adresszeile fehlt.",
       "Bitte die Strasse oder erste Adresszeile eintragen."},
      {"VAL-A-003", "Ort", "Der Ort fehlt.", "Bitte den Ort eintragen."},
      {"VAL-A-004", "Postleitzahl", "Die Postleitzahl fehlt.", "Bitte die Postleitzahl eintragen."},
      {"VAL-A-005", "Land", "Das Land fehlt.", "Bitte das Land eintragen, zum Beispiel DE."},
      {"VAL-A-006", "Land", "Das Land ist ungueltig.",
       "Bitte einen zweistelligen Laendercode verwenden, zum Beispiel DE."},
      {"VAL-C-001", "Kontakt", "Kontaktdaten fehlen.",
       "Das ist nicht immer Pflicht, hilft aber bei Rueckfragen."},
      {"VAL-C-002", "E-Mail-Adresse", "Die E-Mail-Adresse ist ungueltig.",
       "Bitte die E-Mail-Adresse pruefen."},
      {"VAL-F-004", "E-Mail-Adresse", "Die E-Mail-Adresse ist ungueltig.",
       "Bitte die E-Mail-Adresse pruefen."},
      {"VAL-Z-001", "Faelligkeit/Zahlungsbedingungen",
       "Faelligkeitsdatum oder Zahlungsbedingungen fehlen.",
       "Bitte angeben, wann oder wie die Rechnung bezahlt werden soll."},
      {"VAL-Z-101", "Faelligkeit/Zahlungsbedingungen",
       "Faelligkeitsdatum oder Zahlungsbedingungen fehlen.",
       "Bitte angeben, wann oder wie die Rechnung bezahlt werden soll."},
      {"VAL-Z-002", "Zahlungsweg", "Der Zahlungsweg fehlt.",
       "Bitte angeben, wie bezahlt werden soll, zum Beispiel Ueberweisung oder Lastschrift."},
      {"VAL-Z-102", "Zahlungsweg", "Der Zahlungsweg fehlt.",
       "Bitte angeben, wie bezahlt werden soll, zum Beispiel Ueberweisung oder Lastschrift."},
      {"VAL-Z-003", "IBAN", "Die IBAN ist ungueltig.",
       "Bitte IBAN auf Tippfehler, Laenge und Pruefziffer pruefen."},
      {"VAL-Z-103", "IBAN", "Die IBAN ist ungueltig.",
       "Bitte IBAN auf Tippfehler, Laenge und Pruefziffer pruefen."},
      {"VAL-Z-004", "IBAN", "Fuer diese Zahlungsart fehlt die IBAN.",
       "Bitte bei Ueberweisung oder Lastschrift eine IBAN eintragen."},
      {"VAL-Z-104", "IBAN", "Fuer diese Zahlungsart fehlt die IBAN.",
       "Bitte bei Ueberweisung oder Lastschrift eine IBAN eintragen."},
      {"VAL-S-001", "Positionssumme", "Die Summe der Positionsbetraege fehlt.",
       "Bitte die Rechnungssummen neu berechnen oder ausgeben lassen."},
      {"VAL-S-101", "Positionssumme", "Die Summe der Positionsbetraege fehlt.",
       "Bitte die Rechnungssummen neu berechnen oder ausgeben lassen."},
      {"VAL-S-002", "Nettobetrag", "Der Nettobetrag fehlt.",
       "Bitte den Gesamtbetrag ohne Umsatzsteuer eintragen."},
      {"VAL-S-102", "Nettobetrag", "Der Nettobetrag fehlt.",
       "Bitte den Gesamtbetrag ohne Umsatzsteuer eintragen."},
      {"VAL-S-003", "Bruttobetrag", "Der Bruttobetrag fehlt.",
       "Bitte den Gesamtbetrag inklusive Umsatzsteuer eintragen."},
      {"VAL-S-103", "Bruttobetrag", "Der Bruttobetrag fehlt.",
       "Bitte den Gesamtbetrag inklusive Umsatzsteuer eintragen."},
      {"VAL-S-004", "Zu zahlender Betrag", "Der zu zahlende Betrag fehlt.",
       "Bitte den Endbetrag eintragen."},
      {"VAL-S-104", "Zu zahlender Betrag", "Der zu zahlende Betrag fehlt.",
       "Bitte den Endbetrag eintragen."},
      {"VAL-S-005", "Bruttobetrag", "Der Bruttobetrag passt rechnerisch nicht.",
       "Netto plus Umsatzsteuer muss den Bruttobetrag ergeben."},
      {"VAL-S-105", "Bruttobetrag", "Der Bruttobetrag passt rechnerisch nicht.",
       "Netto plus Umsatzsteuer muss den Bruttobetrag ergeben."},
      {"VAL-S-006", "Zu zahlender Betrag", "Der zu zahlende Betrag passt rechnerisch nicht.",
       "Bitte Brutto, Vorauszahlungen und Rundungen pruefen."},
      {"VAL-S-106", "Zu zahlender Betrag", "Der zu zahlende Betrag passt rechnerisch nicht.",
       "Bitte Brutto, Vorauszahlungen und Rundungen pruefen."},
      {"VAL-S-007", "Positionssumme", "Die Summe der Positionen passt nicht zur Rechnungssumme.",
       "Bitte Positionsbetraege und Rechnungssummen vergleichen."},
      {"VAL-S-107", "Positionssumme", "Die Summe der Positionen passt nicht zur Rechnungssumme.",
       "Bitte Positionsbetraege und Rechnungssummen vergleichen."},
      {"VAL-T-001", "Umsatzsteuer", "Die Umsatzsteuer-Aufschluesselung fehlt.",
       "Die Rechnung muss zeigen, wie sich die Umsatzsteuer zusammensetzt."},
      {"VAL-T-102", "Umsatzsteuer", "Die Umsatzsteuer-Aufschluesselung fehlt.",
       "Die Rechnung muss zeigen, wie sich die Umsatzsteuer zusammensetzt."},
      {"VAL-T-101", "Umsatzsteuer", "Der Umsatzsteuer-Gesamtbetrag fehlt.",
       "Bitte den gesamten Umsatzsteuerbetrag eintragen."},
      {"VAL-T-900", "Umsatzsteuer", "Umsatzsteuerangaben fehlen.",
       "Bitte Steuerart, Steuersatz und Steuerbetrag pruefen."},
      {"VAL-T-901", "Umsatzsteuerart", "Die Umsatzsteuerart fehlt.",
       "Bitte angeben, ob es normale Umsatzsteuer, steuerfrei oder Reverse Charge ist."},
      {"VAL-T-902", "Umsatzsteuerart", "Die Umsatzsteuerart ist unbekannt.",
       "Bitte die Steuerart in den Steuerdaten pruefen."},
      {"VAL-T-903", "Umsatzsteuer-Prozent", "Der Umsatzsteuer-Prozentsatz fehlt.",
       "Bitte den Steuersatz eintragen, auch bei 0 Prozent."},
      {"VAL-T-904", "Umsatzsteuer-Prozent", "Der Umsatzsteuer-Prozentsatz ist keine Zahl.",
       "Bitte nur einen Zahlenwert eintragen."},
      {"VAL-T-905", "Umsatzsteuer-Prozent", "Der Umsatzsteuer-Prozentsatz ist unplausibel.",
       "Bitte den Steuersatz pruefen."},
      {"VAL-T-906", "Umsatzsteuer-Prozent", "Die Steuerart passt nicht zum Steuersatz.",
       "Bei steuerfrei oder Reverse Charge ist normalerweise 0 Prozent einzutragen."},
      {"VAL-T-907", "Steuergrund", "Der Grund fuer Steuerfreiheit oder Reverse Charge fehlt.",
       "Bitte den Grund eintragen, wenn keine normale Umsatzsteuer berechnet wird."},
      {"VAL-T-908", "Steuerbasis", "Die Steuerbasis fehlt.",
       "Bitte den Betrag eintragen, auf den die Umsatzsteuer berechnet wird."},
      {"VAL-T-909", "Steuerbetrag", "Der Steuerbetrag fehlt.",
       "Bitte den Umsatzsteuerbetrag eintragen."},
      {"VAL-T-910", "Steuerbetrag", "Der Steuerbetrag passt rechnerisch nicht.",
       "Bitte Steuerbasis, Steuersatz und Rundung pruefen."},
      {"VAL-L-001", "Positionen", "Es wurden keine Rechnungspositionen gefunden.",
       "Bitte mindestens eine Leistung oder einen Artikel eintragen."},
      {"VAL-L-101", "Positionen", "Es wurden keine Rechnungspositionen gefunden.",
       "Bitte mindestens eine Leistung oder einen Artikel eintragen."},
      {"VAL-L-002", "Position", "Eine Rechnungsposition ist leer.",
       "Bitte die Positionsdaten pruefen."},
      {"VAL-L-102", "Position", "Eine Rechnungsposition ist leer.",
       "Bitte die Positionsdaten pruefen."},
      {"VAL-L-003", "Positionsnummer", "Die Positionsnummer fehlt.",
       "Bitte jeder Rechnungsposition eine Nummer geben."},
      {"VAL-L-103", "Positionsnummer", "Die Positionsnummer fehlt.",
       "Bitte jeder Rechnungsposition eine Nummer geben."},
      {"VAL-L-004", "Menge", "Die Menge fehlt.", "Bitte die Menge der Position eintragen."},
      {"VAL-L-104", "Menge", "Die Menge fehlt.", "Bitte die Menge der Position eintragen."},
      {"VAL-L-005", "Positionsbetrag", "Der Positionsbetrag fehlt.",
       "Bitte den Nettobetrag der Position eintragen."},
      {"VAL-L-105", "Positionsbetrag", "Der Positionsbetrag fehlt.",
       "Bitte den Nettobetrag der Position eintragen."},
      {"VAL-L-006", "Einheit", "Die Einheit fehlt.",
       "Bitte eine Einheit zur Menge eintragen, zum Beispiel Stueck, kg oder m2."},
      {"VAL-L-106", "Einheit", "Die Einheit fehlt.",
       "Bitte eine Einheit zur Menge eintragen, zum Beispiel Stueck, kg oder m2."},
      {"VAL-L-007", "Einheit", "Die Einheit ist ungueltig.",
       "Bitte die Einheit in den Artikeldaten pruefen, zum Beispiel Stueck, kg oder m2."},
      {"VAL-L-107", "Einheit", "Die Einheit ist ungueltig.",
       "Bitte die Einheit in den Artikeldaten pruefen, zum Beispiel Stueck, kg oder m2."},
      {"VAL-L-008", "Menge", "Die Menge muss groesser als 0 sein.",
       "Bitte eine positive Menge eintragen."},
      {"VAL-L-108", "Menge", "Die Menge muss groesser als 0 sein.",
       "Bitte eine positive Menge eintragen."},
      {"VAL-L-009", "Bezeichnung", "Artikel- oder Leistungsbezeichnung fehlt.",
       "Bitte beschreiben, was berechnet wird."},
      {"VAL-L-109", "Bezeichnung", "Artikel- oder Leistungsbezeichnung fehlt.",
       "Bitte beschreiben, was berechnet wird."},
      {"VAL-L-010", "Einzelpreis", "Der Einzelpreis fehlt.",
       "Bitte den Nettopreis der Position eintragen."},
      {"VAL-L-110", "Einzelpreis", "Der Einzelpreis fehlt.",
       "Bitte den Nettopreis der Position eintragen."},
      {"VAL-L-011", "Basismenge", "Die Basismenge ist ungueltig.",
       "Bitte die Basismenge weglassen oder als positive Zahl eintragen."},
      {"VAL-L-111", "Basismenge", "Die Basismenge ist ungueltig.",
       "Bitte die Basismenge weglassen oder als positive Zahl eintragen."},
      {"VAL-L-012", "Positionsbetrag", "Der Positionsbetrag passt rechnerisch nicht.",
       "Bitte Menge, Einzelpreis, Rabatte und Zuschlaege pruefen."},
      {"VAL-L-112", "Positionsbetrag", "Der Positionsbetrag passt rechnerisch nicht.",
       "Bitte Menge, Einzelpreis, Rabatte und Zuschlaege pruefen."},
      {"VAL-D-001", "Dateiname", "Ein Anhang hat keinen Dateinamen.",
       "Bitte fuer den eingebetteten Anhang einen Dateinamen mitgeben."},
      {"VAL-D-101", "Dateiname", "Ein Anhang hat keinen Dateinamen.",
       "Bitte fuer den eingebetteten Anhang einen Dateinamen mitgeben."},
      {"VAL-D-002", "Dateityp", "Ein Anhang hat keinen Dateityp.",
       "Bitte fuer den eingebetteten Anhang einen Dateityp angeben, zum Beispiel PDF."},
      {"VAL-D-102", "Dateityp", "Ein Anhang hat keinen Dateityp.",
       "Bitte fuer den eingebetteten Anhang einen Dateityp angeben, zum Beispiel PDF."},
      {"VAL-F-001", "Einheit", "Eine Einheit ist ungueltig.",
       "Bitte die Einheit in den Artikeldaten pruefen."},
      {"VAL-F-002", "Waehrung", "Eine Waehrung ist ungueltig.",
       "Bitte einen dreistelligen Waehrungscode verwenden, zum Beispiel EUR."},
      {"VAL-F-003", "Land", "Ein Laendercode ist ungueltig.",
       "Bitte einen zweistelligen Laendercode verwenden, zum Beispiel DE."},
      {"VAL-F-005", "Datum", "Ein Datum ist ungueltig.", "Bitte das Datum pruefen."},
  };
  // Collects every code checked above, so the reverse walk over CatalogueEntries can detect
  // entries that this table does not cover.
  std::set<std::string> listed;
  for (const CatalogueCase& c : cases) {
    // Lookup by code string; a null result means the catalogue has no entry for it.
    const TCatalogueEntry* e = FindCatalogueEntry(c.code);
    // ASSERT rather than EXPECT: a null entry ends the test here, because the three comparisons
    // below dereference e.
    ASSERT_NE(e, nullptr) << c.code;
    // EXPECT_STREQ compares the C string contents character by character, not the pointers. Any
    // change in wording, spelling or punctuation therefore fails.
    EXPECT_STREQ(e->feld, c.feld) << c.code;
    EXPECT_STREQ(e->meldung, c.meldung) << c.code;
    EXPECT_STREQ(e->hinweis, c.hinweis) << c.code;
    // Records the code only after its texts were checked; a missing entry has already aborted the
    // test before this point.
    listed.insert(c.code);
  }
  // Nothing in the catalogue beyond these codes, and the summary has no entry.
  for (const TCatalogueEntry& e : CatalogueEntries())
    for (const char* code : e.codes)
      if (code) {
        // Each entry's codes array is walked with null slots skipped. Every non-null code must be
        // one of the rows above, so a catalogue code without a test row fails here with the code
        // printed.
        EXPECT_TRUE(listed.count(code)) << code;
      }
  // The summary code must not resolve to any entry, so it never receives catalogue texts.
  EXPECT_EQ(FindCatalogueEntry(kSummaryCode), nullptr);
  // A lower-case spelling of an existing code still finds its entry. Lookups therefore work
  // whatever case the caller uses.
  EXPECT_NE(FindCatalogueEntry("val-h-001"), nullptr);  // lookup ignores case
}

}  // namespace
}  // namespace kolibra
