#include "engine_calls.hpp"
namespace vd {
std::string engine_figures_json(const vo::Pack&, std::string_view) { return "[]"; }
vo::Json engine_ask(const vo::Pack&, std::string_view) { return vo::Json::object(); }
}
