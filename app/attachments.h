// Opening embedded attachments: each is written into the run's private folder under a plain
// file name and opened with its program; one that could run code is only saved.
#pragma once

#include <string>
#include <vector>

#include "invoice_datasets.h"

class QWidget;

namespace kolibra {

class Desktop;

// Returns the files written. Write errors are shown as messages, not thrown.
std::vector<std::string> OpenAttachments(const std::vector<TAttachmentContent>& attachments,
                                         Desktop& desktop, QWidget* parent = nullptr);

}  // namespace kolibra
