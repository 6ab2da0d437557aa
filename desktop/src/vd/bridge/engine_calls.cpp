/*
 * Passes the installed model's pack and the caller's text to the engine's figures builder and
 * question reader, and returns their results as they are.
 */
#include "vd/bridge/engine_calls.hpp"

#include "vo/figures/figures.hpp"
#include "vo/reader/ask_driver.hpp"

namespace vd {

std::string engine_figures_json(const vo::Pack& pack, std::string_view request) {
  return vo::figures_json(pack, request);
}

vo::Json engine_ask(const vo::Pack& pack, std::string_view question) { return vo::ask(pack, question); }

}  // namespace vd
