/*
 * Form lookups here find nothing: labels come back empty and every capability form request yields
 * no form.
 */
#include "data.hpp"
namespace vd {
std::string lookup_label(const vo::Pack&, std::string_view) { return {}; }
std::optional<CapabilityForm> build_capability_form(const vo::Pack&, const ModelData*, std::string_view) { return std::nullopt; }
namespace data {
std::optional<CapabilityForm> load_capability(std::string_view) { return std::nullopt; }
}
}  // namespace vd
