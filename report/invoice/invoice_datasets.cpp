/*
 * Turns a parsed e-invoice tree into the named datasets a report walks row by row. The tree is
 * read as CII when it has a SupplyChainTradeTransaction child and as UBL otherwise. SetInvoice
 * must be called first: it fixes the format, caches the row lists, references, line hierarchy and
 * validation messages, and resets the lazily built field list. Each dataset has a counter that
 * serves as its cursor, moved by Prior and SkipToEnd and tested by CheckEOF. GetValue answers a
 * field for the current row by trying, in order, constants and counters, computed datasets,
 * special shown values, row lookups, and finally format-specific paths from the header nodes.
 */
#include "invoice_datasets.h"

#include <algorithm>
#include <unordered_map>

#include "girocode.h"
#include "logging/logging.h"
#include "model/base64.h"
#include "model/text.h"
#include "validation/validation.h"

namespace kolibra {

namespace {

using DS = TInvoiceDataset;

// A null node yields nullptr, so lookups can be nested, as in Child(Child(x, "a"), "b"), without a
// check at each step.
const TBase_Object* Child(const TBase_Object* n, std::string_view key) {
  return n ? n->Get_Value(key).AsNode() : nullptr;
}

// Null-tolerant like Child, but for a list of nodes.
const TNodeList* ChildList(const TBase_Object* n, std::string_view key) {
  return n ? n->Get_Value(key).AsNodeList() : nullptr;
}

// These datasets take each row from one node of a list found by FindRows, so GetValue answers them
// through RowValue with the counter as the index.
bool IsRowDataset(DS ds) {
  return ds == DS::Umsatzsteuer || ds == DS::Anhaenge || ds == DS::Bank || ds == DS::Zuschlag ||
         ds == DS::Aufschlag || ds == DS::Position;
}

// The datasets that answer the constant NICHTS, on which the report groups once.
bool HasNichts(DS ds) {
  return ds == DS::Logging || ds == DS::Anhaenge || ds == DS::Bank || ds == DS::Zuschlag ||
         ds == DS::Aufschlag || ds == DS::Position || ds == DS::Referenzen;
}

// The fields of the document totals.
bool IsTotal(std::string_view field) {
  // GetValue uses this to look these fields up only in the document's total node, so a missing
  // total never picks up a value found deeper in the tree.
  for (const char* total :
       {"NETTO_BETRAG", "ZUSCHLAG", "ABSCHLAG", "STEUER_BETRAG", "BRUTTO_BETRAG",
        "VORAUSZAHLUNGSBETRAG", "RUNDUNGSBETRAG", "FAELLIGBETRAG"})
    if (same(field, total)) return true;
  return false;
}

// The sub-lines of a UBL line (or sub-line); nullptr when it has none.
const TNodeList* SubLines(const TBase_Object* line) {
  // Reads the line's own values directly rather than searching. An empty list counts as none, so
  // callers can test the pointer alone.
  const TValue* v = line ? line->Values().Find("subinvoicelines") : nullptr;
  const TNodeList* list = v ? v->AsNodeList() : nullptr;
  return list && !list->empty() ? list : nullptr;
}

// Copies the literal names into strings for the dataset table.
std::vector<std::string> Fields(std::initializer_list<const char*> names) {
  return std::vector<std::string>(names.begin(), names.end());
}

}  // namespace

// Returns the zero-based n-th tab-separated field, or empty when the row has fewer fields. For
// example, with "E\tX1\tHeader", n=1 gives "X1", n=2 runs to the end and gives "Header", and n=3
// finds no third tab and gives "".
std::string TabField(std::string_view row, int n) {
  size_t start = 0;
  for (int i = 0; i < n; ++i) {
    size_t tab = row.find('\t', start);
    if (tab == std::string_view::npos) return {};
    start = tab + 1;
  }
  size_t end = row.find('\t', start);
  return std::string(
      row.substr(start, end == std::string_view::npos ? row.size() - start : end - start));
}

// The table is built once, on first call. Each entry's id indexes fRows and fCounters. The row
// datasets list NICHTS first, which is the constant that HasNichts and IsConstant answer.
const std::vector<TInvoiceDatasetInfo>& TInvoiceDatasets::Datasets() {
  // Header and TradeAgreement also answer the order references; BUYERREFERENCE is the same
  // field as BuyerReference (names compare without case).
  static const std::vector<TInvoiceDatasetInfo> kDatasets = {
      {DS::Seller, "Seller",
       Fields({"ZAEHLER", "NAME", "ZEILE1", "ZEILE2", "ZEILE3", "PLZ", "ORT", "LAND",
               "ANSPRECHPARTNER", "TELEFONNUMMER", "FAXNUMMER", "EMAIL", "STEUERNUMMER",
               "UMSATZSTEUERID", "REGISTRATIONNAME", "COMPANYID", "COMPANYLEGALFORM",
               "BANKREFERENZKENNUNG"})},
      {DS::Buyer, "Buyer",
       Fields({"ZAEHLER", "NAME", "ZEILE1", "ZEILE2", "ZEILE3", "STRASSE", "PLZ", "ORT", "LAND",
               "ANSPRECHPARTNER", "TELEFONNUMMER", "FAXNUMMER", "EMAIL", "UMSATZSTEUERID",
               "REGISTRATIONNAME", "COMPANYID"})},
      {DS::Header, "Header",
       Fields({"ZAEHLER", "RECHNUNGSNUMMER", "RECHNUNGSDATUM", "RECHNUNGSTYP",
               "RECHNUNGSBEZEICHNUNG", "CONTENTCODE", "CONTENT", "SUBJECTCODE", "BEMERKUNG",
               "BuyerReference", "BESTELLNUMMER", "BESTELLDATUM", "BESTELLPOSITIONSNUMMER",
               "AUFTRAGSNUMMER"})},
      {DS::TradeSettlement, "TradeSettlement",
       Fields({"ZAEHLER",
               "ZUSCHLAG",
               "ABSCHLAG",
               "NETTO_BETRAG",
               "STEUER_BETRAG",
               "BRUTTO_BETRAG",
               "VORAUSZAHLUNGSBETRAG",
               "FAELLIGBETRAG",
               "RUNDUNGSBETRAG",
               "RECHNUNGSWAEHRUNG",
               "TYPECODE",
               "IBAN",
               "NAME",
               "KONTONR",
               "BIC",
               "START",
               "ENDE",
               "FAELLIGKEITSDATUM",
               "ZAHLUNGSBEDINGUNGEN",
               "VERWENDUNGSZWECK"})},
      {DS::TradeDelivery, "TradeDelivery",
       Fields({"ZAEHLER", "NAME", "ZEILE1", "ZEILE2", "ZEILE3", "PLZ", "ORT", "LAND",
               "REGISTRATIONNAME", "COMPANYID"})},
      {DS::TradeAgreement, "TradeAgreement",
       Fields({"ZAEHLER", "BuyerReference", "BESTELLNUMMER", "AUFTRAGSNUMMER", "BESTELLDATUM",
               "BESTELLPOSITIONSNUMMER"})},
      {DS::Umsatzsteuer, "Umsatzsteuer",
       Fields({"ZAEHLER", "UST_TYP", "UST_KATEGORIE", "UST_GRUND", "UST_GRUND_KE", "UST_BETRAG",
               "UST_SUMME", "UST_PROZENT"})},
      {DS::Anhaenge, "Anhaenge",
       Fields({"NICHTS", "ZAEHLER", "DATEINAME", "KENNUNG", "BESCHREIBUNG", "TYPECODE", "MIMETYP",
               "ADRESSE"})},
      {DS::Bank, "Bank",
       Fields({"NICHTS", "ZAEHLER", "IBAN", "BIC", "BANKNAME", "KONTONUMMER", "VERWENDUNGSZWECK",
               "BANKCODE", "CODEERKLAERUNG", "IBANLASTSCHRIFT", "MANDATSREFERENZNR", "KARTENNUMMER",
               "KARTENINHABER", "GIROCODE"})},
      {DS::Zuschlag, "Zuschlag",
       Fields({"NICHTS", "ZAEHLER", "GRUNDBETRAG", "ZUSCHLAG", "PROZENTSATZ", "UST_TYP",
               "UST_KATEGORIE", "UST_PROZ", "GRUND", "GRUNDCODE", "CHARGEINDICATOR"})},
      {DS::Aufschlag, "Aufschlag",
       Fields({"NICHTS", "ZAEHLER", "GRUNDBETRAG", "ZUSCHLAG", "PROZENTSATZ", "UST_TYP",
               "UST_KATEGORIE", "UST_PROZ", "GRUND", "GRUNDCODE", "CHARGEINDICATOR"})},
      {DS::Position, "Position", Fields({"NICHTS",        "ZAEHLER",        "ORDNUNGSZAHL",
                                         "BEZEICHNUNG",   "BESCHREIBUNG",   "MENGE",
                                         "NETTO_PREIS",   "GESAMTPREIS",    "UNITCODE",
                                         "EINHEIT",       "ARTIKELNUMMER",  "UST_PROZENT",
                                         "UST_KATEGORIE", "START",          "ENDE",
                                         "BASISMENGE",    "BASISEINHEIT",   "NETTOPREISPROEINHEIT",
                                         "BASISUNITCODE", "LISTENMENGE",    "LISTENPREIS",
                                         "LISTENEINHEIT", "LISTENUNITCODE", "RABATT",
                                         "EINZUG",        "STRUKTUR"})},
      {DS::Logging, "Logging", Fields({"NICHTS", "ZAEHLER", "TEXT"})},
      {DS::AllFields, "AllFields", Fields({"ZAEHLER", "PFAD", "FELD", "WERT"})},
      {DS::Validierung, "Validierung",
       Fields({"ZAEHLER", "SCHWERE", "CODE", "BEREICH", "PFAD", "FELD", "WERT", "MELDUNG",
               "HINWEIS"})},
      {DS::Referenzen, "Referenzen", Fields({"NICHTS", "ZAEHLER", "BEZEICHNUNG", "WERT"})},
  };
  return kDatasets;
}

// Linear search by name; `same` ignores case. `id` is left untouched when no dataset matches.
bool TInvoiceDatasets::Find(std::string_view name, TInvoiceDataset& id) {
  for (const auto& d : Datasets())
    if (same(d.name, name)) {
      id = d.id;
      return true;
    }
  return false;
}

// fCii must be set before the row lists are filled, because FindRows chooses its paths through
// IsCii.
void TInvoiceDatasets::SetInvoice(const TBase_Object* invoice) {
  fInvoice = invoice;
  fCii = Child(fInvoice, "SupplyChainTradeTransaction") != nullptr;
  fCiiHeader = Child(fInvoice, "ExchangedDocument") != nullptr;
  // Every dataset's list is cached up front. Those without a list store nullptr.
  for (const TInvoiceDatasetInfo& d : Datasets()) fRows[static_cast<size_t>(d.id)] = FindRows(d.id);
  fReferenzen = References(fInvoice, fCii);
  // Reads the Position list cached just above, so it must come after the loop.
  ListLines();
  // Swapping with an empty vector frees the old invoice's rows. Resetting the flag and setting the
  // count to -1 makes AllFields and AllFieldsCount rebuild them for the new tree.
  std::vector<std::string>().swap(fAllFields);
  fAllFieldsListed = false;
  fAllFieldsCount = -1;
  TERechnungValidation::Validate(fInvoice, &fValidierung);
}

// Built lazily on first use through mutable members. The count is taken from the built list, so
// CheckEOF and GetValue agree with it afterwards.
const std::vector<std::string>& TInvoiceDatasets::AllFields() const {
  if (!fAllFieldsListed) {
    if (fInvoice) fInvoice->CollectValues(&fAllFields, "Invoice");
    fAllFieldsListed = true;
    fAllFieldsCount = static_cast<int>(fAllFields.size());
  }
  return fAllFields;
}

// Counts by walking the tree with a callback, without storing rows. The result is cached until
// SetInvoice resets it to -1, unless AllFields has already set it.
int TInvoiceDatasets::AllFieldsCount() const {
  if (fAllFieldsCount < 0) {
    // The walk of AllFields(), without making its rows.
    size_t count = 0;
    if (fInvoice)
      fInvoice->CollectValues([&count](std::string_view, std::string_view) { ++count; }, "Invoice");
    fAllFieldsCount = static_cast<int>(count);
  }
  return fAllFieldsCount;
}

// Strips the directory and the last extension. For example, "C:\\in\\a.b.xml" gives "a.b". A name
// such as ".xml" whose only dot comes first is kept whole, and a name with no dot is returned as
// it is.
std::string TInvoiceDatasets::ExportBaseName() const {
  if (!fInvoice) return {};
  std::string name = fInvoice->FileName();
  size_t slash = name.find_last_of("/\\");
  if (slash != std::string::npos) name = name.substr(slash + 1);
  size_t dot = name.rfind('.');
  return dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
}

// Zuschlag and Aufschlag share one counter; FindRows gives both the same allowance/charge list.
// The reference returned is the cursor itself.
int& TInvoiceDatasets::Counter(TInvoiceDataset ds) {
  if (ds == DS::Aufschlag) ds = DS::Zuschlag;
  return fCounters[static_cast<size_t>(ds)];
}

// Only reads the counter; the cast reuses the mapping of Aufschlag to Zuschlag.
int TInvoiceDatasets::Counter(TInvoiceDataset ds) const {
  return const_cast<TInvoiceDatasets*>(this)->Counter(ds);
}

// Validierung stops at 0. Other counters can go below zero, and GetValue and RowValue then answer
// empty for computed and row datasets.
void TInvoiceDatasets::Prior(TInvoiceDataset ds) {
  int& c = Counter(ds);
  if (ds == DS::Validierung && c == 0) return;
  --c;
}

// Moves the cursor to the first row at which CheckEOF reports the end, and never backwards. For
// example, Position with 5 lines and counter 2 becomes 5, while a counter already at 7 stays 7.
void TInvoiceDatasets::SkipToEnd(TInvoiceDataset ds) {
  int& c = Counter(ds);
  int end;  // the first row at which CheckEOF says so
  switch (ds) {
    case DS::Seller:
    case DS::Buyer:
    case DS::Header:
    case DS::TradeSettlement:
    case DS::TradeDelivery:
      end = 1;
      break;
    case DS::TradeAgreement:  // never at its end
      return;
    case DS::Position:
      end = LineCount();
      break;
    case DS::AllFields:
      end = AllFieldsCount();
      break;
    case DS::Validierung:
      end = static_cast<int>(fValidierung.size());
      break;
    case DS::Referenzen:
      end = static_cast<int>(fReferenzen.size());
      break;
    case DS::Logging:
      end = static_cast<int>(AppLogging().List().size());
      break;
    default: {
      // Only the very count of rows ends these; a walk that is past it already never ends.
      const TNodeList* rows = Rows(ds);
      // Matches CheckEOF's equality test for these datasets.
      if (!rows || c > static_cast<int>(rows->size())) return;
      end = static_cast<int>(rows->size());
      break;
    }
  }
  c = std::max(c, end);
}

// Only meaningful for CII. On UBL the first step finds nothing and the result is nullptr.
const TBase_Object* TInvoiceDatasets::Transaction(std::string_view key) const {
  return Child(Child(fInvoice, "SupplyChainTradeTransaction"), key);
}

// Each list-backed dataset reads a different path in CII and in UBL. All other datasets have no
// node list and get nullptr.
const TNodeList* TInvoiceDatasets::FindRows(TInvoiceDataset ds) const {
  bool cii = IsCii();
  switch (ds) {
    case DS::Umsatzsteuer:
      return cii ? ChildList(Transaction("ApplicableHeaderTradeSettlement"), "ApplicableTradeTaxs")
                 : ChildList(Child(fInvoice, "TaxTotal"), "TaxSubtotals");
    case DS::Anhaenge:
      return cii ? ChildList(Transaction("ApplicableHeaderTradeAgreement"),
                             "AdditionalReferencedDocuments")
                 : ChildList(fInvoice, "AdditionalDocumentReferences");
    case DS::Bank:
      return cii ? ChildList(Transaction("ApplicableHeaderTradeSettlement"),
                             "SpecifiedTradeSettlementPaymentMeanss")
                 : ChildList(fInvoice, "PaymentMeanss");
    case DS::Zuschlag:
    case DS::Aufschlag:
      return cii ? ChildList(Transaction("ApplicableHeaderTradeSettlement"),
                             "SpecifiedTradeAllowanceCharges")
                 : ChildList(fInvoice, "AllowanceCharges");
    case DS::Position:
      return cii ? ChildList(Child(fInvoice, "SupplyChainTradeTransaction"),
                             "IncludedSupplyChainTradeLineItems")
                 : ChildList(fInvoice, "InvoiceLines");
    default:
      return nullptr;
  }
}

// Sets `eof` for the current counter. For TradeAgreement it leaves the caller's value unchanged.
void TInvoiceDatasets::CheckEOF(TInvoiceDataset ds, bool& eof) const {
  int c = Counter(ds);
  switch (ds) {
    case DS::Seller:
    case DS::Buyer:
    case DS::Header:
    case DS::TradeSettlement:
    case DS::TradeDelivery:
      // A single-row dataset ends as soon as its counter is past zero: row 0 is served and row 1
      // is the end.
      if (c > 0) eof = true;
      return;
    case DS::TradeAgreement:
      return;
    case DS::Position:
      eof = c >= LineCount();
      return;
    case DS::AllFields:
      eof = c >= AllFieldsCount();
      return;
    case DS::Validierung:
      eof = c >= static_cast<int>(fValidierung.size());
      return;
    case DS::Referenzen:
      eof = c >= static_cast<int>(fReferenzen.size());
      return;
    case DS::Logging:  // every line is served, the last one too
      eof = c >= static_cast<int>(AppLogging().List().size());
      return;
    default: {
      const TNodeList* rows = Rows(ds);
      // A missing list counts as ended. Otherwise the walk ends only when the counter equals the
      // list size exactly.
      eof = !rows || c == static_cast<int>(rows->size());
      return;
    }
  }
}

// Searches `start` first and falls back on `fallback` only when the first search gives no text.
// When both are null the result is an empty text.
TValue TInvoiceDatasets::Lookup(const TBase_Object* start, const TBase_Object* fallback,
                                std::string_view field) const {
  TValue v = start ? start->GetValues(field) : TValue(std::string());
  if (!v.HasText() && fallback) v = fallback->GetValues(field);
  return v;
}

// Position rows go through LineValue, because its row numbers index the flattened line hierarchy
// rather than the raw list.
TValue TInvoiceDatasets::RowValue(TInvoiceDataset ds, int row, std::string_view field) const {
  if (ds == DS::Position) return LineValue(row, field);
  const TNodeList* rows = Rows(ds);
  const TBase_Object* node =
      rows && row >= 0 && row < static_cast<int>(rows->size()) ? (*rows)[row].get() : nullptr;
  // CII bank rows also search the settlement's payment terms. This fallback applies even to a row
  // out of range, whose node is null.
  const TBase_Object* fallback =
      ds == DS::Bank && IsCii()
          ? Child(Transaction("ApplicableHeaderTradeSettlement"), "SpecifiedTradePaymentTerms")
          : nullptr;
  return Lookup(node, fallback, field);
}

// Picks the first bank row whose means code is a credit transfer and whose IBAN is valid, so at
// most one row carries a code. Otherwise, and on credit notes and self-billed invoices, it returns
// -1.
int TInvoiceDatasets::GiroCodeRow() const {
  const TNodeList* rows = Rows(DS::Bank);
  if (!rows) return -1;
  // On a credit note the seller owes the buyer; a self-billed invoice is read by the seller.
  const std::string type = GetValue(DS::Header, "RECHNUNGSTYP").Text();
  if (IsCreditNoteType(type) || IsSelfBillingType(type)) return -1;
  for (int i = 0; i < static_cast<int>(rows->size()); ++i) {
    // Credit transfers: 30 (unspecified), 42 (to a bank account), 58 (SEPA).
    const std::string code = trim(RowValue(DS::Bank, i, "BANKCODE").Text());
    if (code != "30" && code != "42" && code != "58") continue;
    if (TERechnungValidation::IsIban(RowValue(DS::Bank, i, "IBAN").Text())) return i;
  }
  return -1;
}

// Gathers the transfer from the invoice: the due amount, the currency, the seller's name, and the
// chosen row's account. GiroCodePayload returns empty when these give no valid code.
std::string TInvoiceDatasets::GiroCode(int row) const {
  TGiroCodeTransfer t;
  t.currency = GetValue(DS::TradeSettlement, "RECHNUNGSWAEHRUNG").Text();
  t.amount = GetValue(DS::TradeSettlement, "FAELLIGBETRAG").Text();
  // The seller's name (BT-27): in UBL the legal entity's name; the party name is a trade name.
  if (!IsCii())
    t.name = Lookup(Child(fInvoice, "AccountingSupplierParty"), nullptr, "RegistrationName").Text();
  if (trim(t.name).empty()) t.name = GetValue(DS::Seller, "NAME").Text();
  t.iban = RowValue(DS::Bank, row, "IBAN").Text();
  t.bic = RowValue(DS::Bank, row, "BIC").Text();
  // The payment reference of this means (UBL), of the settlement, or else the invoice number.
  t.remittance = RowValue(DS::Bank, row, "VERWENDUNGSZWECK").Text();
  if (trim(t.remittance).empty())
    t.remittance = GetValue(DS::TradeSettlement, "VERWENDUNGSZWECK").Text();
  if (trim(t.remittance).empty()) t.remittance = GetValue(DS::Header, "RECHNUNGSNUMMER").Text();
  return GiroCodePayload(t);
}

// Answers the fields the general search would get wrong or cannot find. A returned value, even an
// empty one, stops GetValue's further search; nullopt lets it continue.
std::optional<TValue> TInvoiceDatasets::ShownValue(TInvoiceDataset ds, int row,
                                                   std::string_view field) const {
  auto text = [](std::string t) { return std::optional<TValue>(TValue(std::move(t))); };
  const bool cii = IsCii();
  if (ds == DS::Header) {
    if (same(field, "LIEFERDATUM")) return text(DeliveryDate(fInvoice, cii));
    if (same(field, "VORAUSGEGANGENE_RECHNUNG")) return text(PrecedingInvoices(fInvoice, cii));
    // GUTSCHRIFT is "true" for a credit-note type code and empty otherwise.
    if (same(field, "GUTSCHRIFT"))
      return text(IsCreditNoteType(GetValue(DS::Header, "RECHNUNGSTYP").Text()) ? "true" : "");
  }
  if (ds == DS::TradeSettlement && same(field, "ZAHLUNGSBEDINGUNGEN")) {
    const TBase_Object* start = cii ? Transaction("ApplicableHeaderTradeSettlement") : fInvoice;
    // The raw payment terms are looked up in the CII settlement node, or in the UBL invoice root,
    // before being made readable.
    return text(ReadablePaymentTerms(Lookup(start, nullptr, field).Text()));
  }
  if (ds == DS::Position) {
    const TBase_Object* line = LineNode(row);
    if (same(field, "ANGABEN")) return text(LineDetails(line, cii));
    // The item's name, not a line note that the search meets first.
    if (cii && same(field, "BEZEICHNUNG"))
      return text(PathText(line, "SpecifiedTradeProduct/Name"));
  }
  if ((ds == DS::Seller || ds == DS::Buyer) &&
      (same(field, "NAME") || same(field, "REGISTRATIONNAME") || same(field, "HANDELSNAME"))) {
    // The name is the legal name (BT-27, BT-44); a trading name (BT-28, BT-45) stands beside
    // it when it is another one. A contact person's name is no party name.
    const TBase_Object* party = cii ? Child(Transaction("ApplicableHeaderTradeAgreement"),
                                            ds == DS::Seller ? "SellerTradeParty" : "Kaeufer")
                                    : Child(fInvoice, ds == DS::Seller ? "AccountingSupplierParty"
                                                                       : "AccountingCustomerParty");
    const std::string legal =
        PathText(party, cii ? "Name" : "Party/PartyLegalEntity/RegistrationName");
    const std::string trading = PathText(
        party, cii ? "SpecifiedLegalOrganization/TradingBusinessName" : "Party/PartyName/Name");
    // NAME falls back on the trading name when there is no legal name. HANDELSNAME is shown only
    // beside a distinct legal name. For example, legal "A GmbH" with trading "A" gives HANDELSNAME
    // "A"; legal empty with trading "A" gives NAME "A" and HANDELSNAME empty.
    if (same(field, "NAME")) return text(legal.empty() ? trading : legal);
    if (same(field, "REGISTRATIONNAME")) return text(legal);
    return text(legal.empty() || trading == legal ? "" : trading);
  }
  // The remaining overrides are for UBL only.
  if (cii) return std::nullopt;
  // UBL keeps these under names the general search does not know.
  if (ds == DS::TradeSettlement) {
    if (same(field, "VORAUSZAHLUNGSBETRAG"))
      return text(PathText(fInvoice, "LegalMonetaryTotal/PrepaidAmount"));
    if (same(field, "RUNDUNGSBETRAG"))
      return text(PathText(fInvoice, "LegalMonetaryTotal/PayableRoundingAmount"));
    if (same(field, "FAELLIGKEITSDATUM")) {
      // A credit note has its due date in the payment means.
      std::string date = PathText(fInvoice, "DueDate");
      if (date.empty()) date = PathText(fInvoice, "PaymentMeans/PaymentDueDate");
      return text(GermanDate(date));
    }
  }
  return std::nullopt;
}

// Flattens the lines into fLines in depth-first order, with depth, parent row and a group flag.
// fLines stays empty when no line has sub-lines (UBL) or a parent id (CII), and the other line
// methods then index the raw list directly.
void TInvoiceDatasets::ListLines() {
  fLines.clear();
  const TNodeList* lines = Rows(DS::Position);
  if (!lines) return;
  const int n = static_cast<int>(lines->size());
  std::vector<int> parent(n, -1);
  std::vector<TLineRow::Placement> placement(n, TLineRow::kPlaced);
  if (!IsCii()) {
    if (std::none_of(lines->begin(), lines->end(), [](const auto& l) { return SubLines(l.get()); }))
      return;
    // Depth first in document order, on a stack of its own however deep the nesting.
    struct Pending {
      const TBase_Object* node;
      int depth, parent;
    };
    std::vector<Pending> stack;
    // Lines are pushed in reverse so that the first line is popped first, which keeps document
    // order.
    for (int i = n - 1; i >= 0; --i) stack.push_back({(*lines)[i].get(), 0, -1});
    while (!stack.empty()) {
      const Pending p = stack.back();
      stack.pop_back();
      const TNodeList* subs = SubLines(p.node);
      const int row = static_cast<int>(fLines.size());
      // The row index is taken before the children are pushed, so each child records this row as
      // its parent.
      fLines.push_back({p.node, p.depth, p.parent, subs != nullptr, TLineRow::kPlaced});
      if (subs)
        for (auto it = subs->rbegin(); it != subs->rend(); ++it)
          stack.push_back({it->get(), p.depth + 1, row});
    }
    return;
  }

  // CII lines stand side by side; a line names its parent by the parent's line id.
  std::vector<std::string> parentIds(n);
  bool any = false;
  for (int i = 0; i < n; ++i) {
    const TBase_Object* document = Child((*lines)[i].get(), "AssociatedDocumentLineDocument");
    if (document) parentIds[i] = trim(document->Get_Value("ParentLineID").Text());
    any |= !parentIds[i].empty();
  }
  if (!any) return;
  std::unordered_map<std::string, int> byId;
  for (int i = 0; i < n; ++i) {
    const TBase_Object* document = Child((*lines)[i].get(), "AssociatedDocumentLineDocument");
    // try_emplace keeps the first line with a given id; later lines with the same id cannot become
    // parents.
    if (document) byId.try_emplace(trim(document->Get_Value("Ordnungszahl").Text()), i);
  }
  for (int i = 0; i < n; ++i) {
    if (parentIds[i].empty()) continue;
    auto it = byId.find(parentIds[i]);
    // A missing parent and a line naming itself are both shown at the top level, with the
    // placement recorded for LineStructure.
    if (it == byId.end())
      placement[i] = TLineRow::kParentMissing;
    else if (it->second == i)
      placement[i] = TLineRow::kCircle;
    else
      parent[i] = it->second;
  }
  // Lines whose parents lead back to themselves stand on their own, shown flat.
  std::vector<char> state(n, 0);  // 0: not seen, 1: on the path followed, 2: settled
  std::vector<int> path;
  for (int i = 0; i < n; ++i) {
    path.clear();
    int j = i;
    while (j >= 0 && state[j] == 0) {
      state[j] = 1;
      path.push_back(j);
      j = parent[j];
    }
    if (j >= 0 && state[j] == 1)
      for (auto k = std::find(path.begin(), path.end(), j); k != path.end(); ++k) {
        parent[*k] = -1;
        placement[*k] = TLineRow::kCircle;
      }
    for (int k : path) state[k] = 2;
  }
  // Children are collected in ascending index order, so siblings keep document order.
  std::vector<std::vector<int>> children(n);
  for (int i = 0; i < n; ++i)
    if (parent[i] >= 0) children[parent[i]].push_back(i);
  struct Pending {
    int line, depth, parentRow;
  };
  std::vector<Pending> stack;
  fLines.reserve(n);
  // Only lines without a parent start the walk, pushed in reverse for the same reason as in the
  // UBL branch.
  for (int i = n - 1; i >= 0; --i)
    if (parent[i] < 0) stack.push_back({i, 0, -1});
  while (!stack.empty()) {
    const Pending p = stack.back();
    stack.pop_back();
    const int row = static_cast<int>(fLines.size());
    fLines.push_back({(*lines)[p.line].get(), p.depth, p.parentRow, !children[p.line].empty(),
                      placement[p.line]});
    for (auto it = children[p.line].rbegin(); it != children[p.line].rend(); ++it)
      stack.push_back({*it, p.depth + 1, row});
  }
}

// With no hierarchy built, the count is the raw list's size, or 0 when there is no list.
int TInvoiceDatasets::LineCount() const {
  if (!fLines.empty()) return static_cast<int>(fLines.size());
  const TNodeList* rows = Rows(DS::Position);
  return rows ? static_cast<int>(rows->size()) : 0;
}

const TBase_Object* TInvoiceDatasets::LineNode(int row) const {
  if (row < 0 || row >= LineCount()) return nullptr;
  // Returns nullptr for any row out of range, so callers need no range check of their own.
  return fLines.empty() ? (*Rows(DS::Position))[row].get() : fLines[row].node;
}

TValue TInvoiceDatasets::LineValue(int row, std::string_view field) const {
  const TBase_Object* node = LineNode(row);
  if (!node) return TValue(std::string());
  if (fLines.empty()) return node->GetValues(field);
  // A UBL sub-line names its amount as the element does and has no unit text of its own.
  const bool subLine = node->GetXmlNodeName() == "cac:SubInvoiceLine";
  // GESAMTPREIS is renamed only for UBL sub-lines, whose element has a different name.
  if (subLine && same(field, "GESAMTPREIS")) field = "LineExtensionAmount";
  // The search of a line never enters its sub-lines: they are rows of their own.
  TValue v = node->GetValues(field);
  // The unit text is derived from the sub-line's unit code. The recursive call asks for UNITCODE,
  // not EINHEIT, so it cannot recurse again.
  if (subLine && same(field, "EINHEIT") && !v.HasText()) {
    const std::string code = trim(LineValue(row, "UNITCODE").Text());
    if (!code.empty()) return TValue(node->GetEinheitText(code));
  }
  return v;
}

// Builds the German notes for the STRUKTUR column, one per line of text, from the line's
// placement, its parent and its information status.
std::string TInvoiceDatasets::LineStructure(int row) const {
  const TBase_Object* node = LineNode(row);
  if (!node) return {};
  // A CII line for information only (status reason INFORMATION) counts in no total.
  const TBase_Object* document = IsCii() ? Child(node, "AssociatedDocumentLineDocument") : nullptr;
  const bool information =
      document && same(trim(document->Get_Value("Untertyp").Text()), "INFORMATION");
  // Without a hierarchy, only the information note can apply.
  if (fLines.empty()) return information ? "Nur zur Information, in keiner Summe enthalten" : "";
  const TLineRow& line = fLines[row];
  std::string text;
  auto add = [&text](const std::string& part) { text += (text.empty() ? "" : "\n") + part; };
  // kParentMissing arises only for CII lines whose document named a parent, so `document` is
  // non-null here.
  if (line.placement == TLineRow::kParentMissing)
    add("Übergeordnete Position „" + trim(document->Get_Value("ParentLineID").Text()) +
        "“ fehlt, daher für sich gezeigt");
  if (line.placement == TLineRow::kCircle)
    add("Übergeordnete Positionen verweisen im Kreis aufeinander, daher für sich gezeigt");
  // The parent is named by its ORDNUNGSZAHL, read through LineValue on the parent's flattened row.
  const std::string parent =
      line.parent >= 0 ? trim(LineValue(line.parent, "ORDNUNGSZAHL").Text()) : std::string();
  if (information)
    add(parent.empty()
            ? "Nur zur Information, in keiner Summe enthalten"
            : "Nur zur Information, nicht im Gesamtpreis von Position " + parent + " enthalten");
  else if (line.parent >= 0)
    add("Enthalten im Gesamtpreis von Position " + parent);
  if (line.group) add("Gesamtpreis enthält die Unterpositionen");
  return text;
}

bool TInvoiceDatasets::IsConstant(TInvoiceDataset ds, std::string_view field) {
  return HasNichts(ds) && same(field, "NICHTS");
}

// The order matters. NICHTS and the counter names come first, then the computed datasets, then
// ShownValue, then the GiroCode, indentation and structure fields, then row lookups, and only then
// the header paths.
TValue TInvoiceDatasets::GetValue(TInvoiceDataset ds, std::string_view field) const {
  const int c = Counter(ds);
  if (IsConstant(ds, field)) return TValue("NICHTS");
  // These datasets name their row after the zero-based counter; for example, Position at counter 3
  // gives "POSITION3". AllFields and Validierung instead number from 1 below, and other datasets
  // search for ZAEHLER like any other field.
  if (same(field, "ZAEHLER")) {
    switch (ds) {
      case DS::Anhaenge:
        return TValue("Anhang" + std::to_string(c));
      case DS::Zuschlag:
      case DS::Aufschlag:
        return TValue("Aufschlag" + std::to_string(c));
      case DS::Position:
        return TValue("POSITION" + std::to_string(c));
      default:
        break;
    }
  }

  switch (ds) {
    case DS::AllFields: {
      if (c < 0 || c >= AllFieldsCount()) return TValue(std::string());
      if (same(field, "ZAEHLER")) return TValue(std::to_string(c + 1));
      // Should the tree have changed since the rows were counted, the list decides.
      const std::vector<std::string>& rows = AllFields();
      if (static_cast<size_t>(c) >= rows.size()) return TValue(std::string());
      std::string_view row = rows[static_cast<size_t>(c)];
      // Each row has the form "path=value" and is split at the first '='. For example,
      // "Invoice.Seller.Name=A=B" gives PFAD "Invoice.Seller.Name", FELD "Name" and WERT "A=B".
      // The field may also be asked for by its last name or by its full path.
      size_t eq = row.find('=');
      std::string_view path = row.substr(0, eq);
      std::string_view value = eq == std::string_view::npos ? "" : row.substr(eq + 1);
      size_t dot = path.rfind('.');
      std::string_view name = dot == std::string_view::npos ? path : path.substr(dot + 1);
      if (same(field, "PFAD")) return TValue(std::string(path));
      if (same(field, "FELD")) return TValue(std::string(name));
      if (same(field, "WERT") || same(field, name) || same(field, path))
        return TValue(std::string(value));
      return TValue(std::string());
    }
    case DS::Validierung: {
      // The column order matches the tab-separated fields of each validation message, so the index
      // i goes straight to TabField.
      static constexpr const char* kColumns[] = {"SCHWERE", "CODE", "BEREICH", "PFAD",
                                                 "FELD",    "WERT", "MELDUNG", "HINWEIS"};
      if (c < 0 || c >= static_cast<int>(fValidierung.size())) return TValue(std::string());
      if (same(field, "ZAEHLER")) return TValue(std::to_string(c + 1));
      for (int i = 0; i < 8; ++i)
        if (same(field, kColumns[i])) return TValue(TabField(fValidierung[c], i));
      return TValue(std::string());
    }
    // A logging row is a single text, so every field of it answers the whole line.
    case DS::Logging: {
      const auto& lines = AppLogging().List();
      if (c < 0 || c >= static_cast<int>(lines.size())) return TValue(std::string());
      return TValue(lines[static_cast<size_t>(c)]);
    }
    case DS::Referenzen: {
      if (c < 0 || c >= static_cast<int>(fReferenzen.size())) return TValue(std::string());
      if (same(field, "BEZEICHNUNG")) return TValue(fReferenzen[c].caption);
      if (same(field, "WERT")) return TValue(fReferenzen[c].value);
      return TValue(std::string());
    }
    default:
      break;
  }
  if (std::optional<TValue> v = ShownValue(ds, c, field)) return *std::move(v);

  // Only the row chosen by GiroCodeRow gets a code. The choice is recomputed on each call, so it
  // follows the current tree.
  if (ds == DS::Bank && same(field, "GIROCODE"))
    return TValue(c == GiroCodeRow() ? GiroCode(c) : std::string());
  if (ds == DS::Position && same(field, "EINZUG")) {
    // Sub-lines stand indented below their line; past six levels the hint names the line.
    const int depth = fLines.empty() || c < 0 || c >= LineCount() ? 0 : fLines[c].depth;
    std::string indent;
    for (int i = 0; i < std::min(depth, 6); ++i) indent += "\u00A0\u00A0\u00A0";
    return TValue(indent);
  }
  if (ds == DS::Position && same(field, "STRUKTUR")) return TValue(LineStructure(c));
  if (ds == DS::Anhaenge) {
    // The attachment's MIME type and the address of an external one (BT-124, BT-125).
    if (same(field, "MIMETYP"))
      return RowValue(
          ds, c,
          IsCii() ? "AttachmentBinaryObject_mimeCode" : "EmbeddedDocumentBinaryObject_mimeCode");
    if (same(field, "ADRESSE")) return RowValue(ds, c, IsCii() ? "URIID" : "URI");
  }
  // Remaining fields of list-backed datasets come from the current row's node.
  if (IsRowDataset(ds)) return RowValue(ds, c, field);

  const bool cii = ds == DS::Header ? IsCii(true) : IsCii();
  // The totals are those the invoice states: a missing sum of charges stays empty instead of
  // showing the amount of the first charge (or allowance) found further down.
  if (ds == DS::TradeSettlement && IsTotal(field))
    return Lookup(cii ? Child(Transaction("ApplicableHeaderTradeSettlement"), "Rechnungssummen")
                      : Child(fInvoice, "LegalMonetaryTotal"),
                  nullptr, field);
  // UBL reads each party or the delivery from its own node, and everything else from the invoice
  // root.
  if (!cii) {
    const TBase_Object* start = fInvoice;
    if (ds == DS::Seller) start = Child(fInvoice, "AccountingSupplierParty");
    if (ds == DS::Buyer) start = Child(fInvoice, "AccountingCustomerParty");
    if (ds == DS::TradeDelivery) start = Child(fInvoice, "Delivery");
    // UBL keeps the invoice currency only as DocumentCurrencyCode; without it the totals
    // heading would end in "... der Rechnung in".
    if (ds == DS::TradeSettlement && same(field, "RECHNUNGSWAEHRUNG"))
      return Lookup(start, nullptr, "DocumentCurrencyCode");
    // With a payee who is not the seller, the creditor identifier is the payee's.
    if (ds == DS::Seller && same(field, "BANKREFERENZKENNUNG"))
      return Lookup(start, Child(fInvoice, "PayeeParty"), field);
    return Lookup(start, nullptr, field);
  }

  // CII keeps the header data in the transaction's agreement, settlement and delivery nodes and in
  // the exchanged document.
  const TBase_Object* agreement = Transaction("ApplicableHeaderTradeAgreement");
  const TBase_Object* settlement = Transaction("ApplicableHeaderTradeSettlement");
  switch (ds) {
    case DS::Seller:
      // The seller's fields that the party node lacks are searched for in the settlement.
      return Lookup(Child(agreement, "SellerTradeParty"), settlement, field);
    case DS::Buyer:
      return Lookup(Child(agreement, "Kaeufer"), nullptr, field);
    case DS::Header: {
      const TBase_Object* document = Child(fInvoice, "ExchangedDocument");
      if (same(field, "BEMERKUNG")) {
        std::string text;
        // Every note, the last one too, is followed by "\r\n".
        if (const TNodeList* notes = ChildList(document, "IncludedNotes"))
          for (const auto& note : *notes) text += note->Get_Value("Content").Text() + "\r\n";
        return TValue(text);
      }
      // Header falls back on the agreement, which holds the order references.
      return Lookup(document, agreement, field);
    }
    case DS::TradeAgreement:
      // TradeAgreement falls back on a search of the whole invoice.
      return Lookup(agreement, fInvoice, field);
    case DS::TradeDelivery:
      return Lookup(Transaction("ApplicableHeaderTradeDelivery"), nullptr, field);
    case DS::TradeSettlement:
      return Lookup(settlement, nullptr, field);
    default:
      return TValue(std::string());
  }
}

// Returns every attachment whose file name equals the trimmed shown name exactly, with its bytes
// decoded from base64. An empty name returns no matches. UBL keeps the data one level down, under
// Attachment.
std::vector<TAttachmentContent> TInvoiceDatasets::FindAttachments(
    std::string_view shownName) const {
  std::vector<TAttachmentContent> found;
  std::string name = trim(shownName);
  if (name.empty()) return found;
  const bool cii = IsCii();
  const TNodeList* entries = Rows(DS::Anhaenge);
  if (!entries) return found;
  for (const auto& entry : *entries) {
    if (entry->GetValues("Dateiname").Text() != name) continue;
    const TBase_Object* holder = cii ? entry.get() : Child(entry.get(), "Attachment");
    std::string base64 =
        holder ? holder->Get_Value(cii ? "AttachmentBinaryObject" : "EmbeddedDocumentBinaryObject")
                     .Text()
               : std::string();
    TAttachmentContent content{name, {}};
    DecodeBase64(base64, content.bytes);
    found.push_back(std::move(content));
  }
  return found;
}

}  // namespace kolibra
