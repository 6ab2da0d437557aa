#include "vo/core/json_tape.hpp"

#include <algorithm>
#include <limits>
#include <new>

#include "vo/core/json_grammar.hpp"

namespace vo {

// Appends one node per value; a container's node is written when it opens
// and completed (child count, end) when it closes. A container nested below
// the node depth becomes one raw node holding its text's place, and nothing
// inside it is written.
class TapeSink {
 public:
  TapeSink(JsonTape& tape, std::size_t node_depth) : tape_(tape), node_depth_(node_depth) {}

  void null_value() {
    if (laid_out()) push(Json::Type::Null, 0, 0);
  }
  void bool_value(bool b) {
    if (laid_out()) push(Json::Type::Bool, 0, b ? 1 : 0);
  }
  void number(std::string_view text) {
    if (laid_out()) push(Json::Type::Number, offset_of(text), size_of(text));
  }
  void string(std::string_view text, bool in_source) {
    if (laid_out()) text_node(text, in_source);
  }
  void key(std::string_view text, bool in_source) {
    if (laid_out()) text_node(text, in_source);
  }

  std::uint32_t begin_array(std::size_t start) { return open(Json::Type::Array, start); }
  void end_array(std::uint32_t mark, std::size_t count, std::size_t end) { close(mark, count, end); }
  std::uint32_t begin_object(std::size_t start) { return open(Json::Type::Object, start); }
  void end_object(std::uint32_t mark, std::size_t count, std::size_t end) { close(mark, count, end); }

 private:
  JsonTape& tape_;
  std::size_t node_depth_;
  std::size_t depth_ = 0;  // containers open

  bool laid_out() const { return depth_ <= node_depth_; }

  std::uint32_t offset_of(std::string_view text) const {
    return static_cast<std::uint32_t>(text.data() - tape_.source_.data());
  }
  static std::uint32_t size_of(std::string_view text) { return static_cast<std::uint32_t>(text.size()); }

  // Offsets, lengths, counts and node indices all stay below the document's
  // size, which json_tape_parse bounds to the 28-bit field.
  void push(Json::Type type, std::uint32_t field, std::uint32_t length) {
    const std::uint32_t head = (static_cast<std::uint32_t>(type) << (JsonTape::kFieldBits + 1)) | field;
    tape_.nodes_.push_back({head, length});
  }

  void text_node(std::string_view text, bool in_source) {
    if (in_source) {
      push(Json::Type::String, offset_of(text), size_of(text));
      return;
    }
    // Decoded text is never longer than the literal it came from, so the
    // decoded store stays below the document's size.
    const auto offset = static_cast<std::uint32_t>(tape_.decoded_.size());
    tape_.decoded_.append(text);
    push(Json::Type::String, offset | JsonTape::kDecoded, size_of(text));
  }

  std::uint32_t open(Json::Type type, std::size_t start) {
    const auto index = static_cast<std::uint32_t>(tape_.nodes_.size());
    if (depth_ < node_depth_) {
      push(type, 0, 0);
    } else if (depth_ == node_depth_) {
      const std::uint32_t head = (JsonTape::kRaw << (JsonTape::kFieldBits + 1)) | static_cast<std::uint32_t>(start);
      tape_.nodes_.push_back({head, 0});
    }
    ++depth_;
    return index;
  }

  void close(std::uint32_t mark, std::size_t count, std::size_t end) {
    --depth_;
    if (depth_ > node_depth_) return;
    JsonTape::Node& n = tape_.nodes_[mark];
    if (depth_ == node_depth_) {
      n.length = static_cast<std::uint32_t>(end - (n.head & JsonTape::kFieldMask));
      return;
    }
    n.length = static_cast<std::uint32_t>(count);
    n.head |= static_cast<std::uint32_t>(tape_.nodes_.size());
  }
};

Fallible<JsonTape> json_tape_parse(std::string_view text, std::size_t max_depth, std::size_t node_depth) {
  // Every offset kept in a node's 28-bit field lies below the text's size,
  // so a text of up to 2^28 - 1 bytes fits; 256 MiB (2^28 bytes) or more is
  // refused.
  if (text.size() > JsonTape::kFieldMask) return fail("document too large");
  try {
    JsonTape tape;
    tape.source_ = text;
    // Every value but the document's own follows one of , : [ { so their
    // count bounds the number of nodes: one allocation, and pages past the
    // nodes actually written are never touched.
    std::size_t bound = 1;
    for (char c : text) bound += (c == ',') | (c == ':') | (c == '[') | (c == '{');
    tape.nodes_.reserve(bound);
    TapeSink sink(tape, node_depth);
    json_grammar::Parser<TapeSink> parser(text, max_depth, sink);
    if (!parser.run()) return fail(parser.error_text());
    return tape;
  } catch (const std::bad_alloc&) {
    return fail("out of memory");
  }
}

namespace {

// The tape of a text known to be one well-formed JSON value, written from a
// value whose depth was bounded when it was first read.
JsonTape tape_of(std::string_view text) {
  auto tape = json_tape_parse(text, std::numeric_limits<std::size_t>::max());
  if (!tape) throw std::bad_alloc();  // only memory can fail here
  return std::move(tape).value();
}

}  // namespace

std::string_view JsonView::text() const {
  if (!is_string() && !is_number()) return {};
  const JsonTape::Node& n = node();
  const std::string_view store = (n.head & JsonTape::kDecoded) ? std::string_view(tape_->decoded_) : tape_->source_;
  return store.substr(n.head & JsonTape::kFieldMask, n.length);
}

Json::Type JsonView::raw_type() const {
  return tape_->source_[node().head & JsonTape::kFieldMask] == '[' ? Json::Type::Array : Json::Type::Object;
}

std::string_view JsonView::raw_text() const {
  if (!is_raw()) return {};
  return tape_->source_.substr(node().head & JsonTape::kFieldMask, node().length);
}

std::optional<double> JsonView::as_f64() const {
  if (!is_number()) return std::nullopt;
  return json_number_f64(text());
}

std::optional<JsonView> JsonView::find(std::string_view key) const {
  const std::vector<JsonTape::Node>& nodes = tape_->nodes_;
  const JsonTape::Node& n = nodes[index_];
  if (JsonTape::code(n) != static_cast<std::uint32_t>(Json::Type::Object)) return std::nullopt;
  const std::uint32_t end = n.head & JsonTape::kFieldMask;
  for (std::uint32_t k = index_ + 1; k < end; k = JsonTape::next(nodes, k + 1)) {
    // Keys are strings: compare lengths before reading the text.
    if (nodes[k].length == key.size() && JsonView(*tape_, k).text() == key) return JsonView(*tape_, k + 1);
  }
  return std::nullopt;
}

JsonView::Items JsonView::items() const {
  if (!is_array() || is_raw()) return Items(tape_, index_ + 1, index_ + 1, 0);
  return Items(tape_, index_ + 1, next(), node().length);
}

JsonView::Members JsonView::members() const {
  if (!is_object() || is_raw()) return Members(tape_, index_ + 1, index_ + 1, 0);
  return Members(tape_, index_ + 1, next(), node().length);
}


Json JsonView::to_json() const {
  if (is_raw()) return JsonView(tape_of(raw_text()), 0).to_json();
  switch (type()) {
    case Json::Type::Null: return Json();
    case Json::Type::Bool: return Json(as_bool());
    case Json::Type::Number: return Json::number_text(std::string(text()));
    case Json::Type::String: return Json(text());
    case Json::Type::Array: {
      JsonArray out;
      out.reserve(size());
      for (JsonView v : items()) out.push_back(v.to_json());
      return Json(std::move(out));
    }
    case Json::Type::Object: {
      JsonObject out;
      out.reserve(size());
      for (const auto& [k, v] : members()) out.emplace_back(std::string(k), v.to_json());
      return Json(std::move(out));
    }
  }
  return Json();
}

void JsonView::dump_to(std::string& out) const {
  if (is_raw()) {
    JsonView(tape_of(raw_text()), 0).dump_to(out);
    return;
  }
  switch (type()) {
    case Json::Type::Null: out += "null"; break;
    case Json::Type::Bool: out += as_bool() ? "true" : "false"; break;
    case Json::Type::Number: out += text(); break;
    case Json::Type::String: json_escape_to(out, text()); break;
    case Json::Type::Array: {
      out.push_back('[');
      bool first = true;
      for (const JsonView v : items()) {
        if (!first) out.push_back(',');
        first = false;
        v.dump_to(out);
      }
      out.push_back(']');
      break;
    }
    case Json::Type::Object: {
      out.push_back('{');
      bool first = true;
      for (const auto& [k, v] : members()) {
        if (!first) out.push_back(',');
        first = false;
        json_escape_to(out, k);
        out.push_back(':');
        v.dump_to(out);
      }
      out.push_back('}');
      break;
    }
  }
}

JsonDocument::JsonDocument() {
  static const std::shared_ptr<const Data> null_document = [] {
    auto d = std::make_shared<Data>();
    d->text = "null";
    return d;
  }();
  data_ = null_document;
}

JsonDocument::JsonDocument(const JsonView& value, TextLife life) {
  auto d = std::make_shared<Data>();
  if (value.is_raw()) {
    // Already the text of one well-formed value.
    if (life == TextLife::Lasting) {
      d->text = value.raw_text();
    } else {
      d->owned = value.raw_text();
      d->text = d->owned;
    }
  } else {
    value.dump_to(d->owned);
    d->text = d->owned;
  }
  data_ = std::move(d);
}

JsonDocument::JsonDocument(const Json& value) {
  auto d = std::make_shared<Data>();
  value.dump_to(d->owned);
  d->text = d->owned;
  data_ = std::move(d);
}

JsonView JsonDocument::root() const {
  const Data& d = *data_;
  std::call_once(d.laid_out, [&d] { d.tape = tape_of(d.text); });
  return d.tape.root();
}

}  // namespace vo
