#pragma once

#include "common/list_lock.h"

// The list lock lives in the shared foundation, since the test editor takes it too.
namespace measures {

using common::CLock;
using common::kDatenGesperrtText;
using common::ReadLockDatei;

} // namespace measures
