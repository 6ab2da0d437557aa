// vo-run: a line-oriented test driver of the engine. Reads one JSON request
// per line on standard input and writes exactly one line per request:
//   {"op":"load","path":P}     loads the pack document in file P
//   {"op":"load","model":M}    takes the installed model M (by its id), with
//                              its native procedures
//   {"op":"solve","request":R} the answer of solve_json for R
//   {"op":"search","query":Q,"limit":N} the text of search on the pack
//   {"op":"ask","question":Q}  the result object of ask on the pack
//   {"op":"figures","request":R} solves R, then the figures array for R
// Any other line gives {"error":TEXT}.
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "vo/reader/ask_driver.hpp"
#include "vo/search/ask_search.hpp"
#include "vo/engine/engine.hpp"
#include "vo/figures/figures.hpp"
#include "vo/core/json.hpp"
#include "vo/engine/pack.hpp"
#include "tf/model.hpp"

namespace {

struct Driver {
  // The pack requests go to: one loaded from a file (owned here) or an
  // installed model's (which lives as long as the process).
  const vo::Pack* pack = nullptr;
  // Every pack loaded from a file stays alive: the search-index cache knows a
  // pack by its address, which must not be reused by another pack.
  std::vector<std::unique_ptr<vo::Pack>> loaded;
};

std::string error_line(const std::string& text) {
  vo::Json j = vo::Json::object();
  j.push("error", vo::Json(text));
  return j.dump();
}

std::string op_load_model(Driver& d, const std::string& id) {
  for (const tf::InstalledModel& model : tf::INSTALLED_MODELS) {
    if (model.id != id) continue;
    d.pack = &model.engine_pack();
    return R"({"loaded":true})";
  }
  return error_line("no installed model is called " + id);
}

std::string op_load(Driver& d, const vo::Json& req) {
  const vo::Json* model = req.find("model");
  const vo::Json* path = req.find("path");
  if (model && model->is_string()) return op_load_model(d, model->text());
  if (model || !path || !path->is_string()) return error_line("load needs a \"model\" text or a \"path\" text");
  std::ifstream in(path->text(), std::ios::binary);
  if (!in) return error_line("cannot read the file " + path->text());
  std::stringstream buf;
  buf << in.rdbuf();
  auto result = vo::load_pack(buf.str());
  if (!result) return error_line(result.error());
  d.loaded.push_back(std::make_unique<vo::Pack>(std::move(*result)));
  d.pack = d.loaded.back().get();
  return R"({"loaded":true})";
}

std::string op_solve(Driver& d, const vo::Json& req) {
  if (!d.pack) return error_line("no pack is loaded");
  const vo::Json* r = req.find("request");
  if (!r) return error_line("solve needs a \"request\"");
  return vo::solve_json(*d.pack, r->dump());
}

std::string op_search(Driver& d, const vo::Json& req) {
  if (!d.pack) return error_line("no pack is loaded");
  const vo::Json* query = req.find("query");
  const vo::Json* limit = req.find("limit");
  if (!query || !query->is_string()) return error_line("search needs a \"query\" text");
  std::optional<std::uint64_t> n = limit ? limit->as_u64() : std::nullopt;
  if (!n) return error_line("search needs a \"limit\" count");
  return vo::search(*d.pack, query->text(), static_cast<std::size_t>(*n));
}

std::string op_ask(Driver& d, const vo::Json& req) {
  if (!d.pack) return error_line("no pack is loaded");
  const vo::Json* question = req.find("question");
  if (!question || !question->is_string()) return error_line("ask needs a \"question\" text");
  return vo::ask(*d.pack, question->text()).dump();
}

// A compute followed by its figures on this thread, as the desktop does it:
// the figures find the answer that the solve left behind.
std::string op_figures(Driver& d, const vo::Json& req) {
  if (!d.pack) return error_line("no pack is loaded");
  const vo::Json* r = req.find("request");
  if (!r) return error_line("figures needs a \"request\"");
  const std::string text = r->dump();
  vo::solve_json(*d.pack, text);
  return vo::figures(*d.pack, text);
}

using Op = std::function<std::string(Driver&, const vo::Json&)>;

// The ops by name; further ops are added here.
const std::map<std::string, Op, std::less<>>& ops() {
  static const std::map<std::string, Op, std::less<>> table = {
      {"load", op_load},
      {"solve", op_solve},
      {"search", op_search},
      {"ask", op_ask},
      {"figures", op_figures},
  };
  return table;
}

std::string handle(Driver& d, const std::string& line) {
  auto parsed = vo::json_parse(line);
  if (!parsed) return error_line("not a JSON request: " + parsed.error());
  const vo::Json& req = *parsed;
  if (!req.is_object()) return error_line("a request must be a JSON object");
  const vo::Json* op = req.find("op");
  if (!op || !op->is_string()) return error_line("a request needs an \"op\" text");
  auto it = ops().find(op->text());
  if (it == ops().end()) return error_line("unknown op: " + op->text());
  return it->second(d, req);
}

// Reads the next line of `in` without its newline into `line`, keeping at
// most `keep` bytes of it; `length` is the whole line's length. False at the
// end of the input when no line is left.
bool read_bounded_line(std::istream& in, std::string& line, std::size_t keep, std::size_t& length) {
  line.clear();
  length = 0;
  std::streambuf* buf = in.rdbuf();
  bool any = false;
  for (int c = buf->sbumpc(); c != std::char_traits<char>::eof(); c = buf->sbumpc()) {
    any = true;
    if (c == '\n') return true;
    if (length < keep) line.push_back(static_cast<char>(c));
    ++length;
  }
  return any;
}

}  // namespace

int main() {
  std::ios::sync_with_stdio(false);
  Driver d;
  std::string line;
  std::size_t length = 0;
  // A line longer than the engine reads as one request is refused unread, as
  // solve_json refuses such a request, and only its length is kept.
  while (read_bounded_line(std::cin, line, vo::kMaxRequestBytes, length)) {
    std::string out;
    try {
      out = length > vo::kMaxRequestBytes ? vo::request_too_long_json(length) : handle(d, line);
    } catch (const std::exception& e) {
      out = error_line(std::string("internal error: ") + e.what());
    }
    std::cout << out << '\n' << std::flush;
  }
  return 0;
}
