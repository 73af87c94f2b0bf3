/*
 * Turns parts of the invoice tree into shown text for the references dataset and the Position
 * details, in either the CII layout or the other one. PathText and PathNodes walk the node tree by
 * element names. References and LineDetails call them with fixed paths for each layout and drop
 * every empty value through Add, AddLine and Joined. GermanDate and GermanAmount reformat plain
 * ISO-like values, and ReadablePaymentTerms puts readable discount sentences before the original
 * payment terms text.
 */
#include "invoice_references.h"

#include <algorithm>

#include "model/text.h"

namespace kolibra {

namespace {

// A null node gives nullptr without asking the tree, so lookups can be chained, as in
// Child(Child(invoice, a), b).
const TBase_Object* Child(const TBase_Object* n, std::string_view key) {
  return n ? n->Get_Value(key).AsNode() : nullptr;
}

const TNodeList* ChildList(const TBase_Object* n, std::string_view key) {
  return n ? n->Get_Value(key).AsNodeList() : nullptr;
}

// The value is trimmed, and a value that is empty after trimming adds no row, so a reference the
// invoice does not carry never shows as an empty line.
void Add(std::vector<TReference>& rows, std::string caption, std::string value) {
  value = trim(value);
  if (!value.empty()) rows.push_back({std::move(caption), std::move(value)});
}

// Builds a multi-line text of "caption: value" lines separated by "\n"; an empty value leaves the
// text unchanged.
void AddLine(std::string& text, std::string_view caption, std::string value) {
  value = trim(value);
  if (value.empty()) return;
  if (!text.empty()) text += "\n";
  // An attribute may come without its name.
  text += (caption.empty() ? std::string("Merkmal") : std::string(caption)) + ": " + value;
}

// "a, b" of the parts that are there.
std::string Joined(std::initializer_list<std::string> parts, std::string_view separator = ", ") {
  std::string out;
  for (const std::string& p : parts) {
    std::string t = trim(p);
    // Parts that are empty after trimming are skipped, so no separator is doubled: {"A", " ", "B"}
    // gives "A, B".
    if (t.empty()) continue;
    if (!out.empty()) out += separator;
    out += t;
  }
  return out;
}

// The CII header paths all start below the transaction.
std::string Trade(const TBase_Object* invoice, std::string_view path) {
  return PathText(invoice, "SupplyChainTradeTransaction/" + std::string(path));
}

}  // namespace

// Two ways of finding the text. First comes one exact key: for a node whose local element name is
// Invoice, the path "Delivery/ActualDeliveryDate" becomes the key
// "invoice_delivery_actualdeliverydate". Failing that, the search descends one step and tries the
// rest of the path below the child. The result is trimmed, and it is empty for a null node or an
// empty path.
std::string PathText(const TBase_Object* node, std::string_view path) {
  if (!node || path.empty()) return {};
  // A node keeps the elements below it under their path from its own element, the steps
  // joined by "_" (the document's root keeps every depth, other nodes their own children):
  // an exact key, so a look-alike elsewhere never answers.
  const std::string own = ascii_lower(local(node->GetXmlNodeName()));
  std::string key = own + "_";
  for (char c : path) key += c == '/' ? '_' : c;
  // Only a leaf value answers the exact key; a node or node list stored under it falls through to
  // the step-by-step descent.
  if (const TValue* v = node->Values().Find(ascii_lower(key));
      v && !v->IsNode() && !v->IsNodeList())
    return trim(v->Text());
  // Otherwise the child node of the first step, found by its element's name.
  const size_t slash = path.find('/');
  // A single step with no leaf under its key has nothing further to descend into.
  if (slash == std::string_view::npos) return {};
  const std::string_view step = path.substr(0, slash);
  const std::string_view rest = path.substr(slash + 1);
  // The first entry that matches ends the search, even when its subtree yields nothing, so a later
  // entry with the same element name is never tried.
  for (const TValueStore::Entry& e : node->Values()) {
    if (const TBase_Object* child = e.value.AsNode()) {
      if (same(local(child->GetXmlNodeName()), step)) return PathText(child, rest);
    } else if (const TNodeList* list = e.value.AsNodeList()) {
      // A list is matched by the name of its first item only; its items are then tried in order,
      // and the first non-empty text wins.
      if (list->empty() || !same(local(list->front()->GetXmlNodeName()), step)) continue;
      for (const auto& item : *list)
        if (std::string t = PathText(item.get(), rest); !t.empty()) return t;
      return {};
    }
  }
  return {};
}

// Collects every node reached by the path, step by step across all matches of the previous step,
// in the order the stores list them. An empty path returns the start node itself, and a null start
// returns nothing. Unlike PathText, no exact-key lookup is tried, so only child nodes and node
// lists count.
std::vector<const TBase_Object*> PathNodes(const TBase_Object* node, std::string_view path) {
  std::vector<const TBase_Object*> nodes;
  if (node) nodes.push_back(node);
  while (!path.empty() && !nodes.empty()) {
    const size_t slash = path.find('/');
    const std::string_view step = path.substr(0, slash);
    // The last step leaves the path empty, which ends the loop after that step has been expanded.
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    std::vector<const TBase_Object*> next;
    for (const TBase_Object* n : nodes)
      for (const TValueStore::Entry& e : n->Values()) {
        if (const TBase_Object* child = e.value.AsNode()) {
          if (same(local(child->GetXmlNodeName()), step)) next.push_back(child);
        } else if (const TNodeList* list = e.value.AsNodeList()) {
          if (list->empty() || !same(local(list->front()->GetXmlNodeName()), step)) continue;
          for (const auto& item : *list) next.push_back(item.get());
        }
      }
    nodes = std::move(next);
  }
  return nodes;
}

// "YYYY-MM-DD" and "YYYYMMDD" both become "DD.MM.YYYY". Any other text comes back trimmed and
// unchanged. The length test runs before digits(), so digits() never reads past the end.
std::string GermanDate(std::string_view text) {
  std::string t = trim(text);
  auto digits = [&](size_t from, size_t n) {
    return std::all_of(t.begin() + from, t.begin() + from + n,
                       [](char c) { return c >= '0' && c <= '9'; });
  };
  if (t.size() == 10 && t[4] == '-' && t[7] == '-' && digits(0, 4) && digits(5, 2) && digits(8, 2))
    return t.substr(8, 2) + "." + t.substr(5, 2) + "." + t.substr(0, 4);
  if (t.size() == 8 && digits(0, 8))
    return t.substr(6, 2) + "." + t.substr(4, 2) + "." + t.substr(0, 4);
  return t;
}

// Turns a dot-decimal number into the German form: "-1234567.5" becomes "-1.234.567,50". A leading
// "+" is dropped, "12." gives "12,00", and decimals beyond two are kept as they are.
std::string GermanAmount(std::string_view text) {
  std::string t = trim(text);
  std::string sign;
  if (!t.empty() && (t[0] == '-' || t[0] == '+')) {
    if (t[0] == '-') sign = "-";
    t.erase(0, 1);
  }
  const size_t dot = t.find('.');
  std::string whole = t.substr(0, dot);
  std::string frac = dot == std::string::npos ? "" : t.substr(dot + 1);
  auto isDigits = [](const std::string& s) {
    return std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
  };
  // Anything that is not sign, digits and an optional dot-fraction, such as "1,5" or "abc", comes
  // back as the trimmed input with its sign.
  if (whole.empty() || !isDigits(whole) || !isDigits(frac)) return trim(text);
  while (frac.size() < 2) frac += '0';
  std::string grouped;
  for (size_t i = 0; i < whole.size(); ++i) {
    // A dot goes in wherever the digits still to come are a multiple of three: for "1234567" that
    // is before index 1 (6 left) and before index 4 (3 left).
    if (i > 0 && (whole.size() - i) % 3 == 0) grouped += '.';
    grouped += whole[i];
  }
  return sign + grouped + "," + frac;
}

// True when the trimmed code is one of the fixed list; surrounding spaces in the tree do not
// matter.
bool IsCreditNoteType(std::string_view typeCode) {
  static constexpr std::string_view kCodes[] = {"381", "261", "262", "296", "308",
                                                "396", "420", "458", "532"};
  const std::string code = trim(typeCode);
  return std::find(std::begin(kCodes), std::end(kCodes), code) != std::end(kCodes);
}

// Same test as IsCreditNoteType against its own two codes.
bool IsSelfBillingType(std::string_view typeCode) {
  const std::string code = trim(typeCode);
  return code == "389" || code == "527";
}

// CII keeps the date below the transaction's header delivery, the other layout directly under
// Delivery; both come back in German date form.
std::string DeliveryDate(const TBase_Object* invoice, bool cii) {
  return GermanDate(cii ? Trade(invoice,
                                "ApplicableHeaderTradeDelivery/ActualDeliverySupplyChainEvent/"
                                "OccurrenceDateTime/DateTimeString")
                        : PathText(invoice, "Delivery/ActualDeliveryDate"));
}

// Each entry is "number vom date", the number alone without a date, or the date alone without a
// number. CII yields at most one entry.
std::string PrecedingInvoices(const TBase_Object* invoice, bool cii) {
  auto entry = [](const std::string& number, const std::string& date) {
    return date.empty() ? number : Joined({number, GermanDate(date)}, " vom ");
  };
  if (cii)
    return entry(Trade(invoice,
                       "ApplicableHeaderTradeSettlement/InvoiceReferencedDocument/"
                       "IssuerAssignedID"),
                 Trade(invoice,
                       "ApplicableHeaderTradeSettlement/InvoiceReferencedDocument/"
                       "FormattedIssueDateTime/DateTimeString"));
  std::string text;
  if (const TNodeList* refs =
          ChildList(Child(invoice, "BillingReference"), "InvoiceDocumentReferences")) {
    // One line per listed reference; references without number and date are skipped.
    for (const auto& ref : *refs) {
      std::string one = entry(PathText(ref.get(), "ID"), PathText(ref.get(), "IssueDate"));
      if (one.empty()) continue;
      if (!text.empty()) text += "\n";
      text += one;
    }
  }
  // When the list is absent or gives no text, the single reference path is read instead.
  if (text.empty())
    text = entry(PathText(invoice, "BillingReference/InvoiceDocumentReference/ID"),
                 PathText(invoice, "BillingReference/InvoiceDocumentReference/IssueDate"));
  return text;
}

// Rows come in a fixed caption order, and a reference appears only when its trimmed value is
// non-empty. A null invoice gives no rows.
std::vector<TReference> References(const TBase_Object* invoice, bool cii) {
  std::vector<TReference> rows;
  if (!invoice) return rows;
  if (cii) {
    const std::string agreement = "ApplicableHeaderTradeAgreement/";
    const std::string delivery = "ApplicableHeaderTradeDelivery/";
    const std::string settlement = "ApplicableHeaderTradeSettlement/";
    Add(rows, "Kontierungsreferenz des Käufers",
        Trade(invoice, settlement + "ReceivableSpecifiedTradeAccountingAccount/ID"));
    Add(rows, "Vertragsnummer",
        Trade(invoice, agreement + "ContractReferencedDocument/IssuerAssignedID"));
    Add(rows, "Projekt",
        Joined({Trade(invoice, agreement + "SpecifiedProcuringProject/ID"),
                Trade(invoice, agreement + "SpecifiedProcuringProject/Name")}));
    Add(rows, "Lieferavis",
        Trade(invoice, delivery + "DespatchAdviceReferencedDocument/IssuerAssignedID"));
    Add(rows, "Wareneingangsmeldung",
        Trade(invoice, delivery + "ReceivingAdviceReferencedDocument/IssuerAssignedID"));
    // Tender or lot (type 50) and invoiced object (130) are additional documents by type.
    if (const TNodeList* docs = ChildList(
            Child(Child(invoice, "SupplyChainTradeTransaction"), "ApplicableHeaderTradeAgreement"),
            "AdditionalReferencedDocuments")) {
      for (const auto& doc : *docs) {
        const std::string type = PathText(doc.get(), "TypeCode");
        if (type == "50")
          Add(rows, "Vergabe- oder Losnummer", PathText(doc.get(), "IssuerAssignedID"));
        if (type == "130") Add(rows, "Objektkennung", PathText(doc.get(), "IssuerAssignedID"));
      }
    }
    const std::string payee = settlement + "PayeeTradeParty/";
    Add(rows, "Zahlungsempfänger", Trade(invoice, payee + "Name"));
    Add(rows, "Kennung des Zahlungsempfängers",
        Joined({Trade(invoice, payee + "ID"), Trade(invoice, payee + "GlobalID")}));
    Add(rows, "Registernummer des Zahlungsempfängers",
        Trade(invoice, payee + "SpecifiedLegalOrganization/ID"));
    const std::string rep = agreement + "SellerTaxRepresentativeTradeParty/";
    Add(rows, "Steuervertreter des Verkäufers", Trade(invoice, rep + "Name"));
    // Gives for example "LineOne, LineTwo, PostcodeCode CityName, CountryID": postcode and city
    // form one part joined by a space, and missing parts leave no gap.
    Add(rows, "Anschrift des Steuervertreters",
        Joined({Trade(invoice, rep + "PostalTradeAddress/LineOne"),
                Trade(invoice, rep + "PostalTradeAddress/LineTwo"),
                Trade(invoice, rep + "PostalTradeAddress/LineThree"),
                Joined({Trade(invoice, rep + "PostalTradeAddress/PostcodeCode"),
                        Trade(invoice, rep + "PostalTradeAddress/CityName")},
                       " "),
                Trade(invoice, rep + "PostalTradeAddress/CountryID")}));
    Add(rows, "Umsatzsteuer-ID des Steuervertreters",
        Trade(invoice, rep + "SpecifiedTaxRegistration/ID"));
    Add(rows, "Kennung des Käufers",
        Joined({Trade(invoice, agreement + "BuyerTradeParty/ID"),
                Trade(invoice, agreement + "BuyerTradeParty/GlobalID")}));
  } else {
    Add(rows, "Kontierungsreferenz des Käufers", PathText(invoice, "AccountingCost"));
    Add(rows, "Vertragsnummer", PathText(invoice, "ContractDocumentReference/ID"));
    Add(rows, "Projekt", PathText(invoice, "ProjectReference/ID"));
    Add(rows, "Lieferavis", PathText(invoice, "DespatchDocumentReference/ID"));
    Add(rows, "Wareneingangsmeldung", PathText(invoice, "ReceiptDocumentReference/ID"));
    // In this layout the tender or lot comes from OriginatorDocumentReference, and only additional
    // documents of type 130 give object rows.
    Add(rows, "Vergabe- oder Losnummer", PathText(invoice, "OriginatorDocumentReference/ID"));
    if (const TNodeList* docs = ChildList(invoice, "AdditionalDocumentReferences"))
      for (const auto& doc : *docs)
        if (PathText(doc.get(), "DocumentTypeCode") == "130")
          Add(rows, "Objektkennung", PathText(doc.get(), "ID"));
    Add(rows, "Zahlungsempfänger", PathText(invoice, "PayeeParty/PartyName/Name"));
    Add(rows, "Kennung des Zahlungsempfängers",
        PathText(invoice, "PayeeParty/PartyIdentification/ID"));
    Add(rows, "Registernummer des Zahlungsempfängers",
        PathText(invoice, "PayeeParty/PartyLegalEntity/CompanyID"));
    const std::string rep = "TaxRepresentativeParty/";
    Add(rows, "Steuervertreter des Verkäufers", PathText(invoice, rep + "PartyName/Name"));
    Add(rows, "Anschrift des Steuervertreters",
        Joined({PathText(invoice, rep + "PostalAddress/StreetName"),
                PathText(invoice, rep + "PostalAddress/AdditionalStreetName"),
                PathText(invoice, rep + "PostalAddress/AddressLine/Line"),
                Joined({PathText(invoice, rep + "PostalAddress/PostalZone"),
                        PathText(invoice, rep + "PostalAddress/CityName")},
                       " "),
                PathText(invoice, rep + "PostalAddress/Country/IdentificationCode")}));
    Add(rows, "Umsatzsteuer-ID des Steuervertreters",
        PathText(invoice, rep + "PartyTaxScheme/CompanyID"));
    Add(rows, "Kennung des Käufers",
        PathText(invoice, "AccountingCustomerParty/Party/PartyIdentification/ID"));
  }
  return rows;
}

// Collects the further details of one invoice line as "caption: value" lines, skipping absent
// values; a null line gives an empty text.
std::string LineDetails(const TBase_Object* line, bool cii) {
  std::string text;
  if (!line) return text;
  if (cii) {
    // A note of content only is kept as the note element's text.
    std::string note = PathText(line, "AssociatedDocumentLineDocument/IncludedNote/Content");
    // Falls back to the note element's own text when it has no Content child.
    if (note.empty()) note = PathText(line, "AssociatedDocumentLineDocument/IncludedNote");
    AddLine(text, "Notiz", note);
    AddLine(text, "Bestellposition",
            PathText(line, "SpecifiedLineTradeAgreement/BuyerOrderReferencedDocument/LineID"));
    AddLine(text, "Kontierung",
            PathText(line,
                     "SpecifiedLineTradeSettlement/ReceivableSpecifiedTradeAccountingAccount/ID"));
    AddLine(text, "Artikelnummer des Käufers",
            PathText(line, "SpecifiedTradeProduct/BuyerAssignedID"));
    AddLine(text, "Standardkennung", PathText(line, "SpecifiedTradeProduct/GlobalID"));
    // Each product characteristic becomes its own line, captioned by its description, or by
    // "Merkmal" when the description is empty.
    for (const TBase_Object* characteristic :
         PathNodes(line, "SpecifiedTradeProduct/ApplicableProductCharacteristic"))
      AddLine(text, PathText(characteristic, "Description"), PathText(characteristic, "Value"));
    AddLine(text, "Herkunftsland", PathText(line, "SpecifiedTradeProduct/OriginTradeCountry/ID"));
  } else {
    AddLine(text, "Notiz", PathText(line, "Note"));
    AddLine(text, "Bestellposition", PathText(line, "OrderLineReference/LineID"));
    AddLine(text, "Kontierung", PathText(line, "AccountingCost"));
    AddLine(text, "Artikelnummer des Käufers", PathText(line, "Item/BuyersItemIdentification/ID"));
    AddLine(text, "Standardkennung", PathText(line, "Item/StandardItemIdentification/ID"));
    for (const TBase_Object* property : PathNodes(line, "Item/AdditionalItemProperty"))
      AddLine(text, PathText(property, "Name"), PathText(property, "Value"));
    AddLine(text, "Herkunftsland", PathText(line, "Item/OriginCountry/IdentificationCode"));
  }
  return text;
}

// Reads each line that starts with "#SKONTO#", ignoring case, as '#'-separated name=value parts.
// TAGE and PROZENT are required and BASISBETRAG is optional. "#SKONTO#TAGE=14#PROZENT=2.00#" gives
// "2,00 % Skonto bei Zahlung innerhalb von 14 Tagen". The sentences, one per line, precede a blank
// line and the unchanged terms; with no sentence the terms come back as they were.
std::string ReadablePaymentTerms(std::string_view terms) {
  std::string sentences;
  size_t start = 0;
  // The "<=" lets a last line without a trailing newline be read. Setting start past the end after
  // that line stops the loop, and empty terms run once on an empty line.
  while (start <= terms.size()) {
    size_t end = terms.find('\n', start);
    if (end == std::string_view::npos) end = terms.size();
    const std::string line = trim(terms.substr(start, end - start));
    start = end + 1;
    if (!starts_with_nocase(line, "#SKONTO#")) continue;
    std::string days, percent, base;
    // Skips the eight characters of "#SKONTO#".
    size_t p = 8;
    while (p < line.size()) {
      size_t hash = line.find('#', p);
      if (hash == std::string::npos) hash = line.size();
      const std::string part = line.substr(p, hash - p);
      p = hash + 1;
      const size_t eq = part.find('=');
      // Parts without "=" are ignored; when a name repeats, its last value wins.
      if (eq == std::string::npos) continue;
      const std::string name = ascii_lower(trim(part.substr(0, eq)));
      const std::string value = trim(part.substr(eq + 1));
      if (name == "tage") days = value;
      if (name == "prozent") percent = value;
      if (name == "basisbetrag") base = value;
    }
    if (days.empty() || percent.empty()) continue;
    std::string sentence = GermanAmount(percent) + " % Skonto bei Zahlung innerhalb von " + days +
                           (days == "1" ? " Tag" : " Tagen");
    if (!base.empty()) sentence += " auf einen Betrag von " + GermanAmount(base);
    if (!sentences.empty()) sentences += "\n";
    sentences += sentence;
  }
  if (sentences.empty()) return std::string(terms);
  return sentences + "\n\n" + std::string(terms);
}

}  // namespace kolibra
