#include "engine_calls.hpp"


#if __has_include("figures.hpp")
#include "figures.hpp"
#define VD_HAVE_FIGURES 1
#endif
#if __has_include("ask_driver.hpp")
#include "ask_driver.hpp"
#define VD_HAVE_ASK 1
#endif

namespace vd {

#ifdef VD_HAVE_ASK
namespace {
// The reader's result as a JSON value, whether it comes as a value or as text.
[[maybe_unused]] vo::Json as_json(vo::Json value) { return value; }
[[maybe_unused]] vo::Json as_json(const std::string& text) {
  vo::JsonParseResult parsed = vo::json_parse(text);
  return parsed.value ? std::move(*parsed.value) : vo::Json::object();
}
}  // namespace
#endif

std::string engine_figures_json(const vo::Pack& pack, std::string_view request) {
#ifdef VD_HAVE_FIGURES
  return vo::figures_json(pack, request);
#else
  (void)pack;
  (void)request;
  return "[]";
#endif
}

vo::Json engine_ask(const vo::Pack& pack, std::string_view question) {
#ifdef VD_HAVE_ASK
  return as_json(vo::ask(pack, question));
#else
  // Without the question reader every question is unread.
  (void)pack;
  (void)question;
  vo::Json r = vo::Json::object();
  r.push("capability", vo::Json());
  r.push("inputs", vo::Json::object());
  r.push("alternatives", vo::Json::array());
  r.push("outcome", vo::Json("UNRECOGNIZED_FORMAT"));
  r.push("message", vo::Json("No capability of this model reads this question. Search the capabilities, or use a documented example."));
  return r;
#endif
}

}  // namespace vd
