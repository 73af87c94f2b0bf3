/*
 * Computes a group instance's open state as its default, flipped when the instance is in the
 * toggled set.
 */
#include "report/drill_down.h"

namespace kolibra::report {

bool DrillDown::isOpen(const GroupInstance& instance, bool initiallyOpen) const {
  const bool initial = allOpen_.value_or(initiallyOpen);
  return toggled_.contains(instance) ? !initial : initial;
}

void DrillDown::toggle(const GroupInstance& instance) {
  // erase returns 0 when the instance is absent, so toggling twice removes it again.
  if (!toggled_.erase(instance)) toggled_.insert(instance);
}

void DrillDown::collapseAll() {
  allOpen_ = false;
  toggled_.clear();
}

void DrillDown::expandAll() {
  allOpen_ = true;
  toggled_.clear();
}

}  // namespace kolibra::report
