// The vetting of readings: the rules by which the driver refuses or doubts
// what the readers read, listed in ask_vetting.cpp in the order they run.
// A refused reading is marked `asks_other_quantity` (it never wins, see the
// last rule); a doubted one gets a doubt, which keeps it from being solved
// without the user's look at its form. Every rule reads the question's
// shared facts (ask_facts.hpp) and never the question again.
//
// vet_readings runs the rules that need no order among the readings;
// the driver then orders them (stable_sort_readings), and drop_other_quantities
// runs rule 10, which needs that order, and drop_empty_readings rule 11.
#pragma once

#include <string>
#include <vector>

#include "vo/engine/pack.hpp"
#include "vo/reader/ask_facts.hpp"
#include "vo/reader/ask_result.hpp"
#include "vo/search/ask_index.hpp"

namespace vo {

// Rules 1 to 9 on the readers' readings: `formulas` and `procedures` are
// the formula and procedure readings, `partial` the relations read in part,
// `notes` the formula reader's notes.
void vet_readings(const Pack& pack, const SearchIndex& index, const SharedFacts& facts,
                  const std::vector<std::string>& notes, std::vector<Reading>& formulas,
                  std::vector<Reading>& procedures, std::vector<Reading>& partial);

// Rule 10 on the ordered readings: a reading marked `asks_other_quantity`
// never wins. It is dropped, and when no reading left gives the asked
// quantity, the partial readings of the relations that do give it come
// first (ordered among themselves). When no reading is left at all, two
// kinds of partial reading of the asked symbol stand for their relations:
// those read in part because a value's words name another quantity
// (`value_named_otherwise`); those whose open values are open only for
// their units (`units_read_short`: it places at least one value, each
// unplaced value's unit was read only in part or has a dimension that
// neither an input nor the target has, no value read in part fills an
// input, and no value is set aside by its words). A value whose words fit
// two inputs too closely to place is no such reason: the relation is not
// read. Both kinds are kept only when the question names every situation
// the relation requires (rule 6); a multiplier word (rule 8) also
// withdraws the second kind, since the values left in place may be the
// ones it changes.
void drop_other_quantities(std::vector<Reading>& readings, std::vector<Reading>& partial);

// Rule 11, after rule 10: when no reading is complete, a reading that
// places none of the stated values because a value's words name another
// quantity than its slot ("reduced by 20 %" beside a Reynolds number) is no
// form to offer while another reading places some of them: it would lead
// only by its words. Where `placed_in_part`, a relation read in part and not
// refused placed some of them before rule 10 set it aside: a reading that
// places none because the question changes, restates or takes in part the
// value it would fill (`Reading::open_for_change`) is no form either ("Oil
// moving at 0.8 m/s in a 40 mm tube passes into a section half that
// diameter" speaks of two sections, and no Reynolds number's one).
void drop_empty_readings(std::vector<Reading>& readings, bool placed_in_part = false);

}  // namespace vo
