// The classes the add-in's core creates by name: the recommendation document
// of each award type ("uWord_file.TFMJRecommendation") and the part checkers
// with their manager ("uKVXPart.TKVXPartManager"). A program registers them
// through initiaMain's step 4, with whatever classes of its own it brings.
#pragma once

#include "host/class_registry.h"

namespace qelm {

void RegisterCoreClasses(ClassRegistry& registry);

}  // namespace qelm
