/*
 * Runs the core's registrations first, then those that loaded libraries added.
 */
#include "host/class_registration.h"

#include "document/recommendation_operations.h"
#include "submit/kvx_part.h"

#include <vector>

namespace qelm {

namespace {
// A function-local static, so registrations made from other files' static initialisers find the
// list built whatever the order of initialisation.
std::vector<ClassRegistration>& Additions() {
  static std::vector<ClassRegistration> additions;
  return additions;
}
}  // namespace

bool AddClassRegistration(ClassRegistration registration) {
  Additions().push_back(registration);
  return true;
}

void RegisterSystemClasses(HostContext& context) {
  RegisterRecommendationClasses(context.Registry);
  RegisterPartClasses(context.Registry);
  for (ClassRegistration registration : Additions()) registration(context);
}

}  // namespace qelm
