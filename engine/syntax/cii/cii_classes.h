// The node classes of the UN/CEFACT Cross Industry Invoice.
#pragma once

#include "model/base_object.h"

namespace kolibra {

// Document and header (cii_invoice.cpp).
extern const TNodeClass T_CrossIndustryInvoice;
// The context class also takes over ProfileID and CustomizationID from the two parameter classes
// declared next to it, so both identifiers can be found on the context node itself.
extern const TNodeClass T_ExchangedDocumentContext;
extern const TNodeClass T_BusinessProcessSpecifiedDocumentContextParameter;
extern const TNodeClass T_GuidelineSpecifiedDocumentContextParameter;
// Besides its own fields, the exchanged document derives Rechnungsbezeichnung from its type code.
extern const TNodeClass T_ExchangedDocument;
extern const TNodeClass T_IncludedNote;
extern const TNodeClass T_SupplyChainTradeTransaction;

// Header trade agreement and referenced documents (cii_agreement.cpp).
extern const TNodeClass T_ApplicableHeaderTradeAgreement;
extern const TNodeClass T_SellerOrderReferencedDocument;
extern const TNodeClass T_BuyerOrderReferencedDocument;
extern const TNodeClass T_ContractReferencedDocument;
extern const TNodeClass T_SpecifiedProcuringProject;
extern const TNodeClass T_AdditionalReferencedDocument;

// Parties (cii_parties.cpp).
extern const TNodeClass T_SellerTradeParty;
extern const TNodeClass T_BuyerTradeParty;
extern const TNodeClass T_DeliverTradeParty;
// The address, URI, contact and legal organisation classes are shared by the seller, buyer and
// ship-to party classes.
extern const TNodeClass T_PostalTradeAddress;
extern const TNodeClass T_URIUniversalCommunication;
extern const TNodeClass T_DefinedTradeContact;
extern const TNodeClass T_TelephoneUniversalCommunication;
extern const TNodeClass T_FaxUniversalCommunication;
extern const TNodeClass T_EmailURIUniversalCommunication;
extern const TNodeClass T_SpecifiedLegalOrganization;
// Both tax registration classes read the same SpecifiedTaxRegistration element and differ only in
// the schemeID they accept, FC here and VA in the next.
extern const TNodeClass T_Steuernummer;
extern const TNodeClass T_SpecifiedTaxRegistration;

// Header trade delivery (cii_delivery.cpp).
extern const TNodeClass T_ApplicableHeaderTradeDelivery;
extern const TNodeClass T_ActualDeliverySupplyChainEvent;
extern const TNodeClass T_DespatchAdviceReferencedDocument;
extern const TNodeClass T_ReceivingAdviceReferencedDocument;

// Header trade settlement (cii_settlement.cpp).
extern const TNodeClass T_ApplicableHeaderTradeSettlement;
extern const TNodeClass T_SpecifiedTradeSettlementPaymentMeans;
extern const TNodeClass T_PayeePartyCreditorFinancialAccount;
extern const TNodeClass T_PayeeSpecifiedCreditorFinancialInstitution;
extern const TNodeClass T_PayerPartyDebtorFinancialAccount;
extern const TNodeClass T_ApplicableTradeSettlementFinancialCard;
// The header reads these as a list under ApplicableTradeTaxs, while a line settlement reads one
// node under ApplicableTradeTax.
extern const TNodeClass T_ApplicableTradeTax;
extern const TNodeClass T_SpecifiedTradeSettlementHeaderMonetarySummation;
extern const TNodeClass T_SpecifiedTradePaymentTerms;
extern const TNodeClass T_InvoiceReferencedDocument;
extern const TNodeClass T_TaxApplicableTradeCurrencyExchange;
extern const TNodeClass T_ReceivableSpecifiedTradeAccountingAccount;
extern const TNodeClass T_SpecifiedAdvancePayment;
extern const TNodeClass T_BillingSpecifiedPeriod;
// Used both in the header settlement and in each line settlement, in both places as a list under
// SpecifiedTradeAllowanceCharges.
extern const TNodeClass T_SpecifiedTradeAllowanceCharge;
extern const TNodeClass T_CategoryTradeTax;
extern const TNodeClass T_SpecifiedLogisticsServiceCharge;

// Line items (cii_lines.cpp).
extern const TNodeClass T_IncludedSupplyChainTradeLineItem;
extern const TNodeClass T_AssociatedDocumentLineDocument;
extern const TNodeClass T_SpecifiedTradeProduct;
extern const TNodeClass T_DesignatedProductClassification;
extern const TNodeClass T_ApplicableProductCharacteristic;
extern const TNodeClass T_OriginTradeCountry;
extern const TNodeClass T_SpecifiedLineTradeAgreement;
extern const TNodeClass T_NetPriceProductTradePrice;
extern const TNodeClass T_GrossPriceProductTradePrice;
extern const TNodeClass T_AppliedTradeAllowanceCharge;
// Nested under AppliedTradeAllowanceCharge as its own node, whereas SpecifiedTradeAllowanceCharge
// keeps its ChargeIndicator as a plain boolean value.
extern const TNodeClass T_ChargeIndicator;
extern const TNodeClass T_SpecifiedLineTradeDelivery;
// The only class here with its own save function, which writes the quantity together with its
// unitCode attribute.
extern const TNodeClass T_BilledQuantity;
extern const TNodeClass T_SpecifiedLineTradeSettlement;
extern const TNodeClass T_SpecifiedTradeSettlementLineMonetarySummation;

}  // namespace kolibra
