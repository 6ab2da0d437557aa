/*
 * Model data lookups here find nothing: finders return null, parsing yields no model, loading
 * gives an empty model, and model_data returns one shared empty instance for any index.
 */
#include "data.hpp"
namespace vd {
const CapData* ModelData::find_cap(std::string_view) const { return nullptr; }
const Explain* ModelData::find_explain(std::string_view) const { return nullptr; }
std::optional<ModelData> parse_model_data(std::string_view) { return std::nullopt; }
ModelData load_model(const tf::InstalledModel&) { return {}; }
const ModelData& model_data(std::size_t) { static const ModelData empty; return empty; }
const ModelData* model_data_for(std::string_view) { return nullptr; }
}  // namespace vd
