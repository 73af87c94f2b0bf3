// The item of a line with its identifiers, classifications, properties and tax category.
#include "syntax/ubl/ubl_classes.h"

namespace kolibra {

// The property entries and the rules name the same nine values but not in the same order, so the
// order of one list says nothing about the other. CommodityClassifications and
// AdditionalItemPropertys are built as lists. The other five children are single nodes.
const TNodeClass T_Item("T_Item", "cac:Item", 19,
                        {Prop("Beschreibung", "cbc:Description"), Prop("Bezeichnung", "cbc:Name"),
                         Prop("BuyersItemIdentification", "cac:BuyersItemIdentification"),
                         Prop("SellersItemIdentification", "cac:SellersItemIdentification"),
                         Prop("StandardItemIdentification", "cac:StandardItemIdentification"),
                         Prop("OriginCountry", "cac:OriginCountry"),
                         Prop("CommodityClassifications", "cac:CommodityClassification"),
                         Prop("ClassifiedTaxCategory", "cac:ClassifiedTaxCategory"),
                         Prop("AdditionalItemPropertys", "cac:AdditionalItemProperty")},
                        {Read("Beschreibung"), Read("Bezeichnung"),
                         Node("BuyersItemIdentification", T_BuyersItemIdentification),
                         Node("SellersItemIdentification", T_SellersItemIdentification),
                         Node("StandardItemIdentification", T_StandardItemIdentification),
                         Node("OriginCountry", T_OriginCountry),
                         List("CommodityClassifications", T_CommodityClassification),
                         List("AdditionalItemPropertys", T_AdditionalItemProperty),
                         Node("ClassifiedTaxCategory", T_ClassifiedTaxCategory)});

// The buyer's identifier keeps the name ID. The seller's and the standard identifier below read
// the same cbc:ID under other names.
const TNodeClass T_BuyersItemIdentification("T_BuyersItemIdentification",
                                            "cac:BuyersItemIdentification", 48,
                                            {Prop("ID", "cbc:ID")}, {Read("ID")});

// The seller's cbc:ID is stored as Artikelnummer.
const TNodeClass T_SellersItemIdentification("T_SellersItemIdentification",
                                             "cac:SellersItemIdentification", 49,
                                             {Prop("Artikelnummer", "cbc:ID")},
                                             {Read("Artikelnummer")});

// The standard identifier's cbc:ID is stored as StandardItemID, so the three identifications of an
// item never share a value name.
const TNodeClass T_StandardItemIdentification("T_StandardItemIdentification",
                                              "cac:StandardItemIdentification", 51,
                                              {Prop("StandardItemID", "cbc:ID")},
                                              {Read("StandardItemID")});

// An item may carry several of these; each element becomes one entry of the
// CommodityClassifications list of T_Item and keeps only its code.
const TNodeClass T_CommodityClassification("T_CommodityClassification",
                                           "cac:CommodityClassification", 52,
                                           {Prop("ItemClassificationCode",
                                                 "cbc:ItemClassificationCode")},
                                           {Read("ItemClassificationCode")});

// One entry of the AdditionalItemPropertys list of T_Item. Each of the five values is a plain read
// with a Property prefix, and none is derived.
const TNodeClass T_AdditionalItemProperty(
    "T_AdditionalItemProperty", "cac:AdditionalItemProperty", 53,
    {Prop("PropertyName", "cbc:Name"), Prop("PropertyValue", "cbc:Value"),
     Prop("PropertyValueQualifier", "cbc:ValueQualifier"),
     Prop("PropertyImportanceCode", "cbc:ImportanceCode"),
     Prop("PropertyListValue", "cbc:ListValue")},
    {Read("PropertyName"), Read("PropertyValue"), Read("PropertyValueQualifier"),
     Read("PropertyImportanceCode"), Read("PropertyListValue")});

// Uses the same element and value name as T_Country, so an item's origin country and an address
// country are both read as Land.
const TNodeClass T_OriginCountry("T_OriginCountry", "cac:OriginCountry", 55,
                                 {Prop("Land", "cbc:IdentificationCode")}, {Read("Land")});

}  // namespace kolibra
