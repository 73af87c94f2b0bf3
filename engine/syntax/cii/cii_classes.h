// The node classes of the UN/CEFACT Cross Industry Invoice.
#pragma once

#include "model/base_object.h"

namespace kolibra {

extern const TNodeClass T_CrossIndustryInvoice;

}  // namespace kolibra
