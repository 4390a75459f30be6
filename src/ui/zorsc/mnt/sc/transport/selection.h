#pragma once

#include "sc/transport/transport.h"

namespace zorsc::sc {

// Both choose the transport for a printer, without opening it. After a failure `*chosen` is null.

// `pu3` may be null.
SCResultCode SelectTransport(HANDLE printer, uint32_t mode, ISCPuWrapper* pu1, ISCPuWrapper* pu2, ISCPuWrapper* pu3,
                             ISCPuWrapper* spooler, ISCPuWrapper** chosen);

// For version-4 drivers.
SCResultCode SelectTransportV4(HANDLE printer, uint32_t mode, ISCPuWrapper* pu1, ISCPuWrapper* pu2,
                               ISCPuWrapper* manager, ISCPuWrapper** chosen);

// Tries a status query and gives the result of writing it.
SCResultCode ProbePu3(HANDLE printer, ISCPuWrapper* pu3);

}  // namespace zorsc::sc
