// The node classes of the UBL 2.1 invoice. Classes refer to each other only by address, so the
// order in which the constants are initialised does not matter.
#pragma once

#include "model/base_object.h"

namespace kolibra {

// The root and its header.
extern const TNodeClass T_UBL_Invoice;

// Periods and document references.
extern const TNodeClass T_InvoicePeriod;
// Shown here only as a declaration; no definition or use of this class appears in these files.
extern const TNodeClass T_OrderReference;
extern const TNodeClass T_BillingReference;
extern const TNodeClass T_InvoiceDocumentReference;
extern const TNodeClass T_DespatchDocumentReference;
extern const TNodeClass T_ReceiptDocumentReference;
extern const TNodeClass T_OriginatorDocumentReference;
extern const TNodeClass T_ContractDocumentReference;
extern const TNodeClass T_ProjectReference;
extern const TNodeClass T_AdditionalDocumentReference;
extern const TNodeClass T_Attachment;
extern const TNodeClass T_ExternalReference;

// Parties and delivery.
extern const TNodeClass T_AccountingSupplierParty;
// Both accounting parties wrap one T_Party under cac:Party, so the VAT and tax number lookup of
// PartyGetValues works for seller and buyer alike.
extern const TNodeClass T_AccountingCustomerParty;
extern const TNodeClass T_Party;
// Shared by T_Party, T_PayeeParty and T_DeliveryParty; it keeps a creditor identifier only when
// its first cbc:ID has the schemeID SEPA.
extern const TNodeClass T_PartyIdentification;
extern const TNodeClass T_PartyName;
extern const TNodeClass T_PostalAddress;
// Used for the address of a delivery location; it reads the same elements as T_PostalAddress but
// keeps cbc:CountrySubentity as Region.
extern const TNodeClass T_Address;
extern const TNodeClass T_AddressLine;
extern const TNodeClass T_Country;
extern const TNodeClass T_PartyLegalEntity;
extern const TNodeClass T_PartyTaxScheme;
extern const TNodeClass T_TaxScheme;
extern const TNodeClass T_Contact;
extern const TNodeClass T_PayeeParty;
extern const TNodeClass T_TaxRepresentativeParty;
extern const TNodeClass T_Delivery;
extern const TNodeClass T_DeliveryLocation;
extern const TNodeClass T_DeliveryParty;

// Payment.
extern const TNodeClass T_PaymentMeans;
extern const TNodeClass T_PayeeFinancialAccount;
extern const TNodeClass T_FinancialInstitutionBranch;
extern const TNodeClass T_PaymentMandate;
extern const TNodeClass T_PayerFinancialAccount;
extern const TNodeClass T_CardAccount;
extern const TNodeClass T_PaymentTerms;

// Tax, totals, allowances and charges.
extern const TNodeClass T_TaxTotal;
extern const TNodeClass T_TaxSubtotal;
extern const TNodeClass T_TaxCategory;
// The tax category of an item, built as the ClassifiedTaxCategory node of T_Item.
extern const TNodeClass T_ClassifiedTaxCategory;
extern const TNodeClass T_LegalMonetaryTotal;
extern const TNodeClass T_AllowanceCharge;

// Lines.
extern const TNodeClass T_InvoiceLine;
// Refers to itself through SubInvoiceLines, so sub-lines can nest to any depth.
extern const TNodeClass T_SubInvoiceLine;
extern const TNodeClass T_OrderLineReference;
extern const TNodeClass T_Price;
extern const TNodeClass T_Item;
extern const TNodeClass T_BuyersItemIdentification;
extern const TNodeClass T_SellersItemIdentification;
extern const TNodeClass T_StandardItemIdentification;
extern const TNodeClass T_CommodityClassification;
extern const TNodeClass T_AdditionalItemProperty;
// Reads the same cbc:IdentificationCode as T_Country, under the same name Land.
extern const TNodeClass T_OriginCountry;

}  // namespace kolibra
