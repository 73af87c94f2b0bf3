/*
 * Builds a synthetic UBL invoice as one string, from a fixed header and party blocks, computed tax
 * and monetary totals, and one InvoiceLine per position. All amounts are kept in integer cents and
 * only turned into text by Cents, so line amounts, net, tax and payable totals agree exactly. Each
 * line's price and quantity follow fixed formulas of its line number, so a given line count and
 * flag always yield the same bytes.
 */
#include "large_invoice.h"

#include <cstdio>

namespace kolibra::bench {

namespace {

// Splits integer cents into whole units and two zero-padded digits. For example, 12345 gives
// "123.45" and 5 gives "0.05". Every amount passed in from this file is non-negative.
std::string Cents(long long cents) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%lld.%02lld", cents / 100, cents % 100);
  return buf;
}

// The header has a constant ID, dates and buyer reference. The optional order reference is
// inserted directly after it.
const char* kUblHead = R"(<?xml version="1.0" encoding="UTF-8"?>
<ubl:Invoice xmlns:ubl="urn:oasis:names:specification:ubl:schema:xsd:Invoice-2"
 xmlns:cac="urn:oasis:names:specification:ubl:schema:xsd:CommonAggregateComponents-2"
 xmlns:cbc="urn:oasis:names:specification:ubl:schema:xsd:CommonBasicComponents-2">
 <cbc:CustomizationID>urn:cen.eu:en16931:2017#compliant#urn:xeinkauf.de:kosit:xrechnung_3.0</cbc:CustomizationID>
 <cbc:ProfileID>urn:fdc:peppol.eu:2017:poacc:billing:01:1.0</cbc:ProfileID>
 <cbc:ID>RE-GROSS-1</cbc:ID>
 <cbc:IssueDate>2024-03-01</cbc:IssueDate>
 <cbc:DueDate>2024-03-31</cbc:DueDate>
 <cbc:InvoiceTypeCode>380</cbc:InvoiceTypeCode>
 <cbc:DocumentCurrencyCode>EUR</cbc:DocumentCurrencyCode>
 <cbc:BuyerReference>04011000-12345-03</cbc:BuyerReference>
)";

// The supplier, customer and payment blocks are the same in every generated invoice.
const char* kUblParties = R"( <cac:AccountingSupplierParty><cac:Party>
  <cbc:EndpointID schemeID="EM">rechnung@muster.example</cbc:EndpointID>
  <cac:PartyName><cbc:Name>Muster GmbH</cbc:Name></cac:PartyName>
  <cac:PostalAddress><cbc:StreetName>Hauptstr. 1</cbc:StreetName><cbc:CityName>Berlin</cbc:CityName>
   <cbc:PostalZone>10115</cbc:PostalZone><cac:Country><cbc:IdentificationCode>DE</cbc:IdentificationCode></cac:Country></cac:PostalAddress>
  <cac:PartyTaxScheme><cbc:CompanyID>DE123456789</cbc:CompanyID><cac:TaxScheme><cbc:ID>VAT</cbc:ID></cac:TaxScheme></cac:PartyTaxScheme>
  <cac:PartyLegalEntity><cbc:RegistrationName>Muster GmbH</cbc:RegistrationName></cac:PartyLegalEntity>
  <cac:Contact><cbc:ElectronicMail>kontakt@muster.example</cbc:ElectronicMail></cac:Contact>
 </cac:Party></cac:AccountingSupplierParty>
 <cac:AccountingCustomerParty><cac:Party>
  <cbc:EndpointID schemeID="0204">04011000-12345-03</cbc:EndpointID>
  <cac:PostalAddress><cbc:StreetName>Amtsweg 5</cbc:StreetName><cbc:CityName>Potsdam</cbc:CityName>
   <cbc:PostalZone>14467</cbc:PostalZone><cac:Country><cbc:IdentificationCode>DE</cbc:IdentificationCode></cac:Country></cac:PostalAddress>
  <cac:PartyLegalEntity><cbc:RegistrationName>Stadtverwaltung</cbc:RegistrationName></cac:PartyLegalEntity>
 </cac:Party></cac:AccountingCustomerParty>
 <cac:PaymentMeans><cbc:PaymentMeansCode>58</cbc:PaymentMeansCode>
  <cac:PayeeFinancialAccount><cbc:ID>DE89370400440532013000</cbc:ID></cac:PayeeFinancialAccount></cac:PaymentMeans>
)";

}  // namespace

std::string MakeLargeUblInvoice(int lines, bool orderReference) {
  std::string body;
  long long net = 0;
  // With lines <= 0 the loop never runs, there are no InvoiceLine elements, and every total is
  // 0.00.
  for (int i = 1; i <= lines; ++i) {
    long long price = 100 + i % 997;  // cents
    int quantity = 1 + i % 7;
    long long amount = price * quantity;
    net += amount;
    body += " <cac:InvoiceLine><cbc:ID>" + std::to_string(i) +
            "</cbc:ID><cbc:InvoicedQuantity unitCode=\"C62\">" + std::to_string(quantity) +
            "</cbc:InvoicedQuantity><cbc:LineExtensionAmount currencyID=\"EUR\">" + Cents(amount) +
            "</cbc:LineExtensionAmount>\n  <cac:Item><cbc:Name>Artikel " + std::to_string(i) +
            "</cbc:Name><cac:SellersItemIdentification><cbc:ID>A-" + std::to_string(i) +
            "</cbc:ID></cac:SellersItemIdentification><cac:ClassifiedTaxCategory><cbc:ID>S</cbc:ID>"
            "<cbc:Percent>19</cbc:Percent><cac:TaxScheme><cbc:ID>VAT</cbc:ID></cac:TaxScheme>"
            "</cac:ClassifiedTaxCategory></cac:Item>\n  <cac:Price><cbc:PriceAmount "
            "currencyID=\"EUR\">" +
            Cents(price) + "</cbc:PriceAmount></cac:Price></cac:InvoiceLine>\n";
  }
  // This is 19 % tax, rounded half up to whole cents. For net 1050: (19950 + 50) / 100 = 200
  // cents, where the exact value is 199.5.
  long long tax = (net * 19 + 50) / 100;
  std::string totals =
      " <cac:TaxTotal><cbc:TaxAmount currencyID=\"EUR\">" + Cents(tax) +
      "</cbc:TaxAmount><cac:TaxSubtotal><cbc:TaxableAmount currencyID=\"EUR\">" + Cents(net) +
      "</cbc:TaxableAmount><cbc:TaxAmount currencyID=\"EUR\">" + Cents(tax) +
      "</cbc:TaxAmount><cac:TaxCategory><cbc:ID>S</cbc:ID><cbc:Percent>19</cbc:Percent>"
      "<cac:TaxScheme><cbc:ID>VAT</cbc:ID></cac:TaxScheme></cac:TaxCategory></cac:TaxSubtotal>"
      "</cac:TaxTotal>\n <cac:LegalMonetaryTotal><cbc:LineExtensionAmount currencyID=\"EUR\">" +
      Cents(net) + "</cbc:LineExtensionAmount><cbc:TaxExclusiveAmount currencyID=\"EUR\">" +
      Cents(net) + "</cbc:TaxExclusiveAmount><cbc:TaxInclusiveAmount currencyID=\"EUR\">" +
      Cents(net + tax) + "</cbc:TaxInclusiveAmount><cbc:PayableAmount currencyID=\"EUR\">" +
      Cents(net + tax) + "</cbc:PayableAmount></cac:LegalMonetaryTotal>\n";
  // When orderReference is false the string is empty and the document has no OrderReference
  // element.
  std::string order =
      orderReference ? " <cac:OrderReference><cbc:ID>B-77</cbc:ID></cac:OrderReference>\n" : "";
  // The lines are built first because the totals need their sum. In the output they come last,
  // after the header, the optional order reference, the parties and the totals.
  return kUblHead + order + kUblParties + totals + body + "</ubl:Invoice>\n";
}

}  // namespace kolibra::bench
