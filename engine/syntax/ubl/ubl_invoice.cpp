#include "syntax/ubl/ubl_classes.h"

namespace kolibra {

const TNodeClass T_UBL_Invoice("T_UBL_Invoice", "ubl:Invoice", 23, {}, {}, {.root = true});

}  // namespace kolibra
