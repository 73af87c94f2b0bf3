#include "syntax/cii/cii_classes.h"

namespace kolibra {

const TNodeClass T_CrossIndustryInvoice("T_CrossIndustryInvoice", "rsm:CrossIndustryInvoice", 48,
                                        {}, {}, {.root = true});

}  // namespace kolibra
