// Which groups are open: the template gives each collapsible group header an initial state,
// the user toggles single group instances and may collapse or expand everything at once.
#pragma once

#include <QString>
#include <optional>
#include <set>
#include <utility>

namespace kolibra::report {

// One printing of a group header: its name and the count of earlier groups it started in this
// report (0 for the first). The count includes groups hidden inside closed outer groups, so an
// instance keeps its number when something above it opens or closes.
struct GroupInstance {
  QString group;
  int index = 0;

  bool operator==(const GroupInstance&) const = default;
  bool operator<(const GroupInstance& o) const {
    return group != o.group ? group < o.group : index < o.index;
  }
};

class DrillDown {
 public:
  // `initiallyOpen` is the template's state for this group header.
  bool isOpen(const GroupInstance& instance, bool initiallyOpen) const;

  void toggle(const GroupInstance& instance);
  // Every collapsible group closed (opened) from now on; single toggles are forgotten.
  void collapseAll();
  void expandAll();

 private:
  std::optional<bool> allOpen_;  // replaces the template's initial states once set
  std::set<GroupInstance> toggled_;
};

}  // namespace kolibra::report
