// The CII header trade delivery: ship-to party, delivery date, despatch and receiving advice.
#include "syntax/cii/cii_classes.h"

namespace kolibra {

// Each Prop pairs a value key with the CII element it is read from; the ship-to party sits under
// Deliver and the three delivery details under keys of their own, each as a child node.
const TNodeClass T_ApplicableHeaderTradeDelivery(
    "T_ApplicableHeaderTradeDelivery", "ApplicableHeaderTradeDelivery", 8,
    {Prop("Deliver", "ShipToTradeParty"), Prop("Info", "ActualDeliverySupplyChainEvent"),
     Prop("Info_Lieferavis", "DespatchAdviceReferencedDocument"),
     Prop("Info_Wareneingang", "ReceivingAdviceReferencedDocument")},
    {Node("Deliver", T_DeliverTradeParty), Node("Info", T_ActualDeliverySupplyChainEvent),
     Node("Info_Lieferavis", T_DespatchAdviceReferencedDocument),
     Node("Info_Wareneingang", T_ReceivingAdviceReferencedDocument)});

// Only the delivery date is read, declared as a DateProp on OccurrenceDateTime.
const TNodeClass T_ActualDeliverySupplyChainEvent("T_ActualDeliverySupplyChainEvent",
                                                  "ActualDeliverySupplyChainEvent", 7,
                                                  {DateProp("LieferDatum", "OccurrenceDateTime")},
                                                  {Read("LieferDatum")});

// Both advice classes keep their date under IssueDate; they do not clash because each is a
// separate child node of the delivery, with its number under its own key.
const TNodeClass T_DespatchAdviceReferencedDocument("T_DespatchAdviceReferencedDocument",
                                                    "DespatchAdviceReferencedDocument", 63,
                                                    {Prop("Lieferavisnummer", "IssuerAssignedID"),
                                                     Prop("IssueDate", "FormattedIssueDateTime")},
                                                    {Read("Lieferavisnummer"), Read("IssueDate")});

// Differs from the despatch advice class only in its number key, Wareneingangsnummer.
const TNodeClass T_ReceivingAdviceReferencedDocument(
    "T_ReceivingAdviceReferencedDocument", "ReceivingAdviceReferencedDocument", 64,
    {Prop("Wareneingangsnummer", "IssuerAssignedID"), Prop("IssueDate", "FormattedIssueDateTime")},
    {Read("Wareneingangsnummer"), Read("IssueDate")});

}  // namespace kolibra
