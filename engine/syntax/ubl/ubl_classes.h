// The node classes of the UBL 2.1 invoice.
#pragma once

#include "model/base_object.h"

namespace kolibra {

extern const TNodeClass T_UBL_Invoice;

}  // namespace kolibra
