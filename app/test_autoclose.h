// For the end-to-end test on a virtual display: with KOLIBRA_TEST_CLOSE_MS set, the first window
// painted closes itself that many milliseconds later. Without the variable nothing happens.
#pragma once

class QApplication;

namespace kolibra {

void InstallTestAutoClose(QApplication& app);

}  // namespace kolibra
