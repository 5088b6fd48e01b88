/*
 * Fills the registry with the recommendation classes first and then the part classes.
 */
#include "addin/class_registration.h"

#include "document/recommendation_operations.h"
#include "submit/kvx_part.h"

namespace qelm {

void RegisterCoreClasses(ClassRegistry& registry) {
  RegisterRecommendationClasses(registry);
  RegisterPartClasses(registry);
}

}  // namespace qelm
