// Attachment rules and the format rules over the flat field list.
#include "rule_case.h"

namespace kolibra::test {
namespace {

// Tests append the CII attachment and list paths to this header prefix.
const std::string kAgreement = "SupplyChainTradeTransaction.ApplicableHeaderTradeAgreement";

// Builds one CII reference entry marked "Anlage". Each of content, file name and MIME type is
// stored only when its argument is non-null, so a case can leave out exactly the part it tests.
NodePtr CiiAttachment(const char* content, const char* name, const char* mime) {
  NodePtr n = Node({{"Kennung", "Anlage"}});
  if (content) n->Set_Value("AttachmentBinaryObject", TValue(std::string(content)));
  if (name) n->Set_Value("AttachmentBinaryObject_filename", TValue(std::string(name)));
  if (mime) n->Set_Value("AttachmentBinaryObject_mimeCode", TValue(std::string(mime)));
  return n;
}

// The same parts as for CII, but under the keys UBL uses and nested in an "Attachment" node. Only
// the outer entry carries the "Anlage" mark.
NodePtr UblAttachment(const char* content, const char* name, const char* mime) {
  NodePtr a = Node({});
  if (content) a->Set_Value("EmbeddedDocumentBinaryObject", TValue(std::string(content)));
  if (name) a->Set_Value("EmbeddedDocumentBinaryObject_filename", TValue(std::string(name)));
  if (mime) a->Set_Value("EmbeddedDocumentBinaryObject_mimeCode", TValue(std::string(mime)));
  return Node({{"Kennung", "Anlage"}, {"Attachment", std::move(a)}});
}

// Each case names itself, edits a clean CII invoice, and lists the expected findings as code,
// place and value joined by bars. An empty list means the edited invoice gives no finding.
TEST(AttachmentRules, Cii) {
  RunCases(CleanCiiInvoice,
           {
               {"complete attachment",
                [](auto& i) {
                  Set(i, kAgreement + ".AdditionalReferencedDocuments",
                      List(CiiAttachment("JVBERi0=", "a.pdf", "application/pdf")));
                },
                {}},
               {"neither name nor type, after an empty entry and a plain reference",
                [](auto& i) {
                  // The null list entry and the entry without content give no row. Only the entry
                  // that has content but neither a name nor a type is reported, once with
                  // VAL-D-001 and once with VAL-D-002.
                  Set(i, kAgreement + ".AdditionalReferencedDocuments",
                      List(nullptr, CiiAttachment(nullptr, nullptr, nullptr),
                           CiiAttachment("JVBERi0=", nullptr, nullptr)));
                },
                {"VAL-D-001|Anhaenge|", "VAL-D-002|Anhaenge|"}},
           });
}

TEST(AttachmentRules, Ubl) {
  RunCases(CleanUblInvoice, {
                                {"complete attachment and an external link",
                                 [](auto& i) {
                                   // An entry marked "Link" with an empty attachment node must
                                   // give no finding, so only "Anlage" entries are checked for
                                   // name and type.
                                   Set(i, "AdditionalDocumentReferences",
                                       List(UblAttachment("JVBERi0=", "a.pdf", "application/pdf"),
                                            Node({{"Kennung", "Link"}, {"Attachment", Node({})}})));
                                 },
                                 {}},
                                {"no type",
                                 [](auto& i) {
                                   // A missing type gives VAL-D-102; a missing name, in the next
                                   // case, gives VAL-D-101.
                                   Set(i, "AdditionalDocumentReferences",
                                       List(UblAttachment("JVBERi0=", "a.pdf", nullptr)));
                                 },
                                 {"VAL-D-102|Anhaenge|"}},
                                {"no name",
                                 [](auto& i) {
                                   Set(i, "AdditionalDocumentReferences",
                                       List(UblAttachment("JVBERi0=", nullptr, "application/pdf")));
                                 },
                                 {"VAL-D-101|Anhaenge|"}},
                            });
}

// The format rules read every value in the tree, not only fixed paths. A finding outside the named
// sections is placed by the value's lowercased dotted path, with list positions in brackets and
// counted from 1.
TEST(FormatRules, ValuesAnywhereInTheTree) {
  RunCases(
      CleanUblInvoice,
      {
          {"delivery country of three letters",
           [](auto& i) {
             // Only the three-letter value under a country key is reported, with the place
             // "Adresse".
             Set(i, "Delivery",
                 Node({{"DeliveryLocation",
                        Node({{"Address", Node({{"Country", Node({{"Land", "DEU"}})}})}})}}));
           },
           {"VAL-F-003|Adresse|DEU"}},
          {"long values under country-like keys are left alone",
           [](auto& i) {
             // "Deutschland" under "Land" and a long code under a key ending in
             // "_IdentificationCode" give no finding.
             Set(i, "Delivery",
                 Node({{"Land", "Deutschland"}, {"GLN_IdentificationCode", "4000001000005"}}));
           },
           {}},
          {"date format attribute is no date",
           [](auto& i) {
             // A key ending in "_format" is an attribute of the date, not a date. "20240301" and
             // "01.03.2024" both pass, so both notations are read as dates.
             Set(i, "Extra",
                 Node({{"IssueDateTime_format", "102"},
                       {"IssueDateTime", "20240301"},
                       {"Lieferdatum", "01.03.2024"}}));
           },
           {}},
          {"unreadable dates",
           [](auto& i) {
             // 30 February is refused as a date just as plain words are.
             Set(i, "Extra", Node({{"IssueDateTime", "20240230"}, {"Lieferdatum", "morgen"}}));
           },
           {"VAL-F-005|extra.issuedatetime|20240230", "VAL-F-005|extra.lieferdatum|morgen"}},
          {"unit code attribute that no line rule reads",
           [](auto& i) {
             // A unit code attribute in an allowance is still checked by the format rule, at its
             // list position.
             Set(i, "AllowanceCharges", List(Node({{"BaseQuantity_unitCode", "XXX"}})));
           },
           {"VAL-F-001|allowancecharges[1].basequantity_unitcode|XXX"}},
          {"currency attribute in lower case",
           [](auto& i) { Set(i, "LegalMonetaryTotal.PayableAmount_currencyID", "eur"); },
           {"VAL-F-002|Summen|eur"}},
          {"e-mail keys",
           [](auto& i) {
             // A bare "Email" key at the root is reported at the place "email". In the next
             // setter, keys ending in "_URIID" count as e-mails only below an e-mail communication
             // name, so "Other_URIID" passes, and a valid address passes too.
             Set(i, "Email", "kaputt");
             Set(i, "Extra",
                 Node({{"EmailURIUniversalCommunication_URIID", "kaputt 1"},
                       {"Other_URIID", "kaputt 2"},
                       {"ElectronicMail", "kaputt 3"},
                       {"Reply_EmailAddress", "ok@example.de"}}));
           },
           {"VAL-F-004|email|kaputt",
            "VAL-F-004|extra.emailuriuniversalcommunication_uriid|kaputt 1",
            "VAL-F-004|extra.electronicmail|kaputt 3"}},
          {"one bad value under several keys of a node, and copied to the root, is told once",
           [](auto& i) {
             // Expected: one row for "Extra", though two of its keys hold the bad text; none for
             // the root copy; one for "Other", a separate node.
             Set(i, "Email", "kaputt");
             Set(i, "Extra", Node({{"ElectronicMail", "kaputt"}, {"Contact_Email", "kaputt"}}));
             Set(i, "Other", Node({{"ElectronicMail", "kaputt"}}));
           },
           {"VAL-F-004|extra.electronicmail|kaputt", "VAL-F-004|other.electronicmail|kaputt"}},
          {"an e-mail below an e-mail communication node",
           [](auto& i) {
             // The same URIID key is an e-mail below an e-mail communication node and plain text
             // below any other node.
             Set(i, "Extra",
                 Node({{"EmailURIUniversalCommunication", Node({{"URIID", "kaputt"}})},
                       {"OtherCommunication", Node({{"URIID", "kaputt"}})}}));
           },
           {"VAL-F-004|extra.emailuriuniversalcommunication.uriid|kaputt"}},
          {"a name that two entries give is tested once, with the first value",
           [](auto& i) {
             // The dotted key "Sub.Email" and the node "Sub" with "Email" flatten to the same
             // name. Only the first value, "kaputt", is tested.
             Set(i, "Extra",
                 Node({{"Sub.Email", "kaputt"}, {"Sub", Node({{"Email", "auch kaputt"}})}}));
           },
           {"VAL-F-004|extra.sub.email|kaputt"}},
          {"meta keys are not e-mails or countries",
           [](auto& i) {
             // Keys ending in "_schemeID" or "_listID" hold metadata and are skipped by the e-mail
             // and country rules.
             Set(i, "Extra", Node({{"Email_schemeID", "kaputt"}, {"Land_listID", "XYZ"}}));
           },
           {}},
      });
}

}  // namespace
}  // namespace kolibra::test
