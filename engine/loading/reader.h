// The invoice reader: keeps a memory copy of the input and builds the node tree from it.
#pragma once

#include <pugixml.hpp>

#include <cstdint>
#include <istream>
#include <memory>
#include <string>
#include <vector>

#include "model/base_object.h"

namespace kolibra {

enum class TERechnungProfile : uint8_t {
  tzfMinimum,
  tzfBasicWL,
  tzfBasic,
  tzfComfort,
  tzfExtended,
  tzfXRechnung
};

enum class TXRechVersion : uint8_t { txrVer122, txrVer210, txrVer220, txrVer301 };

class IERechnung_Filer {
 public:
  virtual ~IERechnung_Filer() = default;
  virtual TERechnungProfile GetProfile() const = 0;
  virtual void SetProfile(TERechnungProfile aProfile) = 0;
  virtual TXRechVersion GetXRechVersion() const = 0;
  virtual void SetXRechVersion(TXRechVersion aVersion) = 0;
  virtual std::string GetProfileName() const = 0;
};

class IERechnung_Reader : public virtual IERechnung_Filer {};

class TERechnung_Filer : public virtual IERechnung_Filer {
 public:
  TERechnungProfile GetProfile() const override { return FProfile; }
  void SetProfile(TERechnungProfile aProfile) override { FProfile = aProfile; }
  TXRechVersion GetXRechVersion() const override { return FXRechVersion; }
  void SetXRechVersion(TXRechVersion aVersion) override { FXRechVersion = aVersion; }
  std::string GetProfileName() const override;

 protected:
  TERechnungProfile FProfile = TERechnungProfile::tzfBasic;
  TXRechVersion FXRechVersion = TXRechVersion::txrVer122;
  std::unique_ptr<pugi::xml_document> FXMLDoc;
};

class TERechnung_Reader : public TERechnung_Filer, public IERechnung_Reader {
 public:
  // Copies the whole input; empties the program log so that its lines belong to this document.
  TERechnung_Reader(std::istream& aStream, std::string aFileName);
  TERechnung_Reader(std::string aBytes, std::string aFileName);

  // Parses the memory copy and builds a fresh tree; throws "Das ist keine XRechnung!".
  // The previous tree is freed first.
  TBase_Object* Load();

  TBase_Object* Invoice() const { return fInvoice.get(); }
  const std::string& Stream() const { return fstream; }
  // Frees the parsed document and the copy of the input, which the tree no longer needs: a
  // caller that only shows or exports the invoice keeps a big one in far less memory. Stream()
  // is empty afterwards.
  void ReleaseSource();
  const std::string& FileName() const { return fFilename; }

 private:
  std::string fFilename;
  std::unique_ptr<TBase_Object> fInvoice;
  std::string fstream;
};

// Documents nested deeper than this are refused; real invoices stay far below it.
inline constexpr int kMaxXmlDepth = 400;

// Parses invoice XML bytes: encoding detection and transcoding of other charsets to UTF-8.
// Returns false when the bytes are no well-formed XML.
bool ParseInvoiceXml(const std::string& bytes, pugi::xml_document& doc);

}  // namespace kolibra
