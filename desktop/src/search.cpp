/*
 * Search and ask here produce no hits and no reading: hit_before orders nothing, a made hit keeps
 * only its key, and interpret_ask always reports a failure.
 */
#include "search.hpp"
namespace vd {
bool hit_before(const SearchHit&, const SearchHit&) { return false; }
SearchHit make_hit(std::string_view, std::string_view key, std::string_view, float, std::string_view) { SearchHit h; h.key = key; return h; }
std::vector<SearchHit> hits_from_engine(std::string_view) { return {}; }
ReadInput read_input(std::string name, const vo::Json&) { return {std::move(name), {}, {}}; }
AskResult interpret_ask(const vo::Json&, std::string_view, const std::function<std::vector<SearchHit>()>&) { return AskFailure{}; }
namespace search {
std::vector<SearchHit> search(std::string_view, std::size_t) { return {}; }
// Fails with the kTypeAQuestion text and nothing else, whatever the question.
AskResult ask(std::string_view) { return AskFailure{std::string(kTypeAQuestion), {}}; }
std::size_t engine_search_count() { return 0; }
}
}  // namespace vd
