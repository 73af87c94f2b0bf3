// The data side of the invoice report: sixteen named datasets answered from the invoice tree and
// from the validation findings. Knows nothing of the report engine.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "invoice_references.h"
#include "model/base_object.h"

namespace kolibra {

enum class TInvoiceDataset {
  Seller,
  Buyer,
  Header,
  TradeSettlement,
  TradeDelivery,
  TradeAgreement,
  Umsatzsteuer,
  Anhaenge,
  Bank,
  Zuschlag,
  Aufschlag,
  Position,
  Logging,
  AllFields,
  Validierung,
  Referenzen,  // references and further parties, one row per value the invoice has
};

struct TInvoiceDatasetInfo {
  TInvoiceDataset id;
  const char* name;                 // the name under which the report addresses it
  std::vector<std::string> fields;  // declared fields, with the ones added at creation
};

// An embedded attachment found by its file name.
struct TAttachmentContent {
  std::string fileName;
  std::string bytes;  // decoded; what decoded before a fault when the text is damaged
};

class TInvoiceDatasets {
 public:
  static const std::vector<TInvoiceDatasetInfo>& Datasets();
  // The dataset of a report name (ASCII case ignored); false when there is none.
  static bool Find(std::string_view name, TInvoiceDataset& id);

  // Lists all values and runs the validation; the tree stays owned by the caller.
  void SetInvoice(const TBase_Object* invoice);
  const TBase_Object* Invoice() const { return fInvoice; }
  // N: the invoice's file name without folder and extension; empty without invoice.
  std::string ExportBaseName() const;

  void First(TInvoiceDataset ds) { Counter(ds) = 0; }
  void Next(TInvoiceDataset ds) {
    const int c = ++Counter(ds);
    // The report reads the rows in order: the coming ones are fetched from memory ahead.
    if (const TNodeList* rows = Rows(ds);
        rows && c >= 0 && (ds != TInvoiceDataset::Position || fLines.empty()))
      PrefetchAhead(*rows, static_cast<size_t>(c));
  }
  void Prior(TInvoiceDataset ds);
  // Moves to the row at which Next() would first meet the end, without passing the rows
  // between.
  void SkipToEnd(TInvoiceDataset ds);
  // The end test: eof comes in as the engine holds it and goes out as the dataset decides.
  void CheckEOF(TInvoiceDataset ds, bool& eof) const;
  bool Eof(TInvoiceDataset ds) const {
    bool eof = false;
    CheckEOF(ds, eof);
    return eof;
  }
  // The value of a field in the current row: text, or a date-time where the tree holds one.
  TValue GetValue(TInvoiceDataset ds, std::string_view field) const;
  // Whether GetValue gives the field the same value on every row of every dataset ("NICHTS").
  static bool IsConstant(TInvoiceDataset ds, std::string_view field);

  // Every attachment entry whose file name equals the given text (trimmed), decoded.
  std::vector<TAttachmentContent> FindAttachments(std::string_view shownName) const;

  // The rows path=value of every value of the invoice, listed when first asked for: a big
  // invoice has hundreds of thousands, and "Alle Felder" is mostly left closed.
  const std::vector<std::string>& AllFields() const;
  // How many rows AllFields() has, counted without listing them.
  int AllFieldsCount() const;
  const std::vector<std::string>& Validierung() const { return fValidierung; }

 private:
  int& Counter(TInvoiceDataset ds);
  int Counter(TInvoiceDataset ds) const;
  bool IsCii(bool header = false) const { return header ? fCiiHeader : fCii; }
  const TBase_Object* Transaction(std::string_view key) const;
  const TNodeList* Rows(TInvoiceDataset ds) const { return fRows[static_cast<size_t>(ds)]; }
  const TNodeList* FindRows(TInvoiceDataset ds) const;
  TValue Lookup(const TBase_Object* start, const TBase_Object* fallback,
                std::string_view field) const;
  // A field of one row of a dataset whose rows are nodes.
  TValue RowValue(TInvoiceDataset ds, int row, std::string_view field) const;
  // The Bank row that shows the GiroCode: the first credit transfer with a valid IBAN; -1 if
  // none. The code itself may still be empty (another currency, nothing to pay).
  int GiroCodeRow() const;
  // The fields whose values the general search would take from the wrong element, or that
  // are shown in a readable form; nothing when the general search answers.
  std::optional<TValue> ShownValue(TInvoiceDataset ds, int row, std::string_view field) const;
  std::string GiroCode(int row) const;

  // A row of Position when lines have sub-lines (UBL) or name a parent line (CII): every line
  // in reading order below the line it belongs to.
  struct TLineRow {
    const TBase_Object* node;
    int depth;   // 0: a line of its own
    int parent;  // the row of the line it belongs to; -1: none
    bool group;  // has sub-lines
    // Why a line that names a parent stands on its own: its parent is missing, or the
    // parents form a circle.
    enum Placement { kPlaced, kParentMissing, kCircle } placement;
  };
  void ListLines();
  int LineCount() const;
  const TBase_Object* LineNode(int row) const;
  TValue LineValue(int row, std::string_view field) const;
  std::string LineStructure(int row) const;

  // Counters; Zuschlag and Aufschlag share one.
  std::array<int, static_cast<size_t>(TInvoiceDataset::Referenzen) + 1> fCounters{};
  mutable std::vector<std::string> fAllFields;
  mutable bool fAllFieldsListed = false;
  mutable int fAllFieldsCount = -1;  // -1: not counted yet
  std::vector<std::string> fValidierung;
  const TBase_Object* fInvoice = nullptr;
  // Found once per invoice: every row of every band asks for them.
  bool fCii = false;
  bool fCiiHeader = false;
  std::array<const TNodeList*, static_cast<size_t>(TInvoiceDataset::Referenzen) + 1> fRows{};
  std::vector<TReference> fReferenzen;
  // Empty while no line has sub-lines or a parent: the rows are then the list of lines.
  std::vector<TLineRow> fLines;
};

// The n-th TAB-separated field of a row; empty when the row has fewer fields.
std::string TabField(std::string_view row, int n);

}  // namespace kolibra
