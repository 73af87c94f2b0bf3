// Payment means with their accounts, mandate and card, and the payment terms of a UBL invoice.
#include "syntax/ubl/ubl_classes.h"

namespace kolibra {

namespace {

// The payment means code and, next to it, its German name.
void ReadPaymentMeansCode(TBase_Object& self, pugi::xml_node own) {
  // Reads the code into Bankcode first, because the name on the next line is looked up from that
  // text.
  self.ReadProp(own, "Bankcode");
  // CODEERKLAERUNG is set whether or not a code was read, and holds whatever GetPaymentMeansName
  // gives for the text.
  self.Set_Value("CODEERKLAERUNG", TBase_Object::GetPaymentMeansName(self.Get_Text("Bankcode")));
}

}  // namespace

// ReadPaymentMeansCode takes the place of a plain Read of the code, so that the code and its
// German name are set together. The remaining values are plain reads, plus three single child
// nodes.
const TNodeClass T_PaymentMeans(
    "T_PaymentMeans", "cac:PaymentMeans", 10,
    {Prop("BankCode", "cbc:PaymentMeansCode"), Prop("PaymentDueDate", "cbc:PaymentDueDate"),
     Prop("InstructionID", "cbc:InstructionID"), Prop("InstructionNote", "cbc:InstructionNote"),
     Prop("PaymentChannelCode", "cbc:PaymentChannelCode"),
     Prop("Verwendungszweck", "cbc:PaymentID"), Prop("CardAccount", "cac:CardAccount"),
     Prop("PayeeFinancialAccount", "cac:PayeeFinancialAccount"),
     Prop("PaymentMandate", "cac:PaymentMandate")},
    {Derive(ReadPaymentMeansCode), Read("PaymentDueDate"), Read("InstructionID"),
     Read("InstructionNote"), Read("PaymentChannelCode"), Read("Verwendungszweck"),
     Node("CardAccount", T_CardAccount), Node("PayeeFinancialAccount", T_PayeeFinancialAccount),
     Node("PaymentMandate", T_PaymentMandate)});

// The account the payee is paid into: its cbc:ID is read as IBAN. The BIC sits one level deeper,
// in T_FinancialInstitutionBranch.
const TNodeClass T_PayeeFinancialAccount(
    "T_PayeeFinancialAccount", "cac:PayeeFinancialAccount", 11,
    {Prop("IBAN", "cbc:ID"), Prop("BankName", "cbc:Name"),
     Prop("FinancialInstitutionBranch", "cac:FinancialInstitutionBranch")},
    {Read("IBAN"), Read("BankName"),
     Node("FinancialInstitutionBranch", T_FinancialInstitutionBranch)});

const TNodeClass T_FinancialInstitutionBranch("T_FinancialInstitutionBranch",
                                              "cac:FinancialInstitutionBranch", 50,
                                              {Prop("BIC", "cbc:ID")}, {Read("BIC")});

// The mandate reference of a direct debit, plus the payer's account nested below it, whose cbc:ID
// is read as IBANLastschrift.
const TNodeClass T_PaymentMandate("T_PaymentMandate", "cac:PaymentMandate", 46,
                                  {Prop("Mandatsreferenznr", "cbc:ID"),
                                   Prop("PayerFinancialAccount", "cac:PayerFinancialAccount")},
                                  {Read("Mandatsreferenznr"),
                                   Node("PayerFinancialAccount", T_PayerFinancialAccount)});

const TNodeClass T_PayerFinancialAccount("T_PayerFinancialAccount", "cac:PayerFinancialAccount", 45,
                                         {Prop("IBANLastschrift", "cbc:ID")},
                                         {Read("IBANLastschrift")});

// The card number, network and holder name are plain reads, with no derived values.
const TNodeClass T_CardAccount("T_CardAccount", "cac:CardAccount", 44,
                               {Prop("Kartennummer", "cbc:PrimaryAccountNumberID"),
                                Prop("NetworkID", "cbc:NetworkID"),
                                Prop("Karteninhaber", "cbc:HolderName")},
                               {Read("Kartennummer"), Read("NetworkID"), Read("Karteninhaber")});

// Only the note of the terms is read, as Zahlungsbedingungen. The root builds a single
// PaymentTerms node, not a list.
const TNodeClass T_PaymentTerms("T_PaymentTerms", "cac:PaymentTerms", 12,
                                {Prop("Zahlungsbedingungen", "cbc:Note")},
                                {Read("Zahlungsbedingungen")});

}  // namespace kolibra
