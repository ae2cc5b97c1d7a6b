#pragma once

#include "core/ui/InterfaceParts.h"

// The self-drive search's interface files are made of the shared pieces.
using SearchInterfaceParts = InterfaceParts;
