#pragma once
// The keys of the accelerator tables as Qt key sequences: virtual-key numbers and the
// Shift/Ctrl/Alt bits of the "UI" and "FUS" entries.
#include <QKeySequence>
#include <vector>

#include "formats/MenuFile.h"
#include "shell/commands/Commands.h"

namespace vetra {

// An empty sequence for a key Qt has no name for.
QKeySequence AcceleratorKey(uint8_t modifiers, uint16_t vk);
std::vector<Accelerator> MenuAccelerators(const MenuFile &file);

} // namespace vetra
