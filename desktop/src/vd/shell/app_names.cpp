/*
 * Builds the program's naming texts from the first entry of tf::INSTALLED_MODELS: the title takes
 * that model's display name from the model index, and the program name takes its id.
 */
#include "vd/shell/app_names.hpp"

#include "vd/bridge/data.hpp"
#include "tf/model.hpp"

namespace vd {

std::string_view installed_model_id() { return tf::INSTALLED_MODELS[0].id; }

std::string app_title() {
  // The display name comes from the index entry for the id, not from the installed model itself.
  if (const IndexModel* m = find_index_model(installed_model_id())) return "Velmor " + m->display;
  return "Velmor";
}

std::string program_name() { return "velmor-" + std::string(installed_model_id()); }

}  // namespace vd
