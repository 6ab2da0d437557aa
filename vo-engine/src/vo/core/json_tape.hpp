// A read-only JSON document laid out flat: one small node per value, in
// document order, with strings and numbers left in the document's own text.
// Reading a large document this way makes one allocation for its nodes where
// the Json tree makes one or more per value, so a loader that only reads the
// values into records of its own (the pack loader) never builds and frees a
// tree. JsonView reads it with the same calls as a const Json.
//
// The tape refers to the text it was read from: the text must outlive it.
// The grammar, the depth bound and the fault texts are those of json_parse.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "vo/core/fallible.hpp"
#include "vo/core/json.hpp"

namespace vo {

class JsonView;

class JsonTape {
 public:
  // One value in eight bytes. `head` holds the value's type in its top three
  // bits, a flag for text decoded from escapes, and in its low 28 bits the
  // offset of a string's or number's text (in the document, or in the
  // decoded text) or, for an array or object, the index just past its last
  // descendant. `length` is the text's length, a boolean's value, or the
  // number of children of an array or object (an object's children are key,
  // value, key, value ...).
  struct Node {
    std::uint32_t head = 0;
    std::uint32_t length = 0;
  };
  static constexpr std::uint32_t kFieldBits = 28;
  static constexpr std::uint32_t kFieldMask = (1u << kFieldBits) - 1;
  static constexpr std::uint32_t kDecoded = 1u << kFieldBits;
  // The type code of a raw node: an array or object below the node depth,
  // kept as the offset (in `head`) and length of its text.
  static constexpr std::uint32_t kRaw = 6;

  static constexpr std::uint32_t code(const Node& n) { return n.head >> (kFieldBits + 1); }
  static constexpr bool laid_out_container(const Node& n) {
    return code(n) == static_cast<std::uint32_t>(Json::Type::Array) ||
           code(n) == static_cast<std::uint32_t>(Json::Type::Object);
  }
  // The index just past node i and its descendants.
  static std::uint32_t next(const std::vector<Node>& nodes, std::uint32_t i) {
    return laid_out_container(nodes[i]) ? (nodes[i].head & kFieldMask) : i + 1;
  }

  // The document's value; the tape must not move while views of it are used.
  JsonView root() const;


 private:
  friend class JsonView;
  friend class TapeSink;
  friend Fallible<JsonTape> json_tape_parse(std::string_view, std::size_t, std::size_t);
  std::string_view source_;
  std::string decoded_;  // the text of strings with escapes
  std::vector<Node> nodes_;
};

// Reads one JSON document onto a tape: the same documents as json_parse
// accepts, with the same fault texts; a text of 256 MiB (2^28 bytes) or more
// is refused ("document too large"). Arrays and objects nested in more than
// `node_depth` others are not laid out: each outermost one becomes a raw
// value that keeps only its text (JsonView::raw_text), to be read onto a tape
// of its own when needed, so a reader that takes a large document part by
// part needs memory for one part at a time.
Fallible<JsonTape> json_tape_parse(std::string_view text, std::size_t max_depth = kJsonMaxDepth,
                                   std::size_t node_depth = static_cast<std::size_t>(-1));

// One value of a tape.
class JsonView {
 public:
  JsonView(const JsonTape& tape, std::uint32_t index) : tape_(&tape), index_(index) {}

  Json::Type type() const {
    const std::uint32_t code = node().head >> (JsonTape::kFieldBits + 1);
    return code == JsonTape::kRaw ? raw_type() : static_cast<Json::Type>(code);
  }
  // An array or object that was not laid out: it reads as empty until its
  // raw text is read onto a tape of its own.
  bool is_raw() const { return (node().head >> (JsonTape::kFieldBits + 1)) == JsonTape::kRaw; }
  std::string_view raw_text() const;
  bool is_null() const { return type() == Json::Type::Null; }
  bool is_bool() const { return type() == Json::Type::Bool; }
  bool is_number() const { return type() == Json::Type::Number; }
  bool is_string() const { return type() == Json::Type::String; }
  bool is_array() const { return type() == Json::Type::Array; }
  bool is_object() const { return type() == Json::Type::Object; }

  bool as_bool() const { return is_bool() && node().length != 0; }
  // The text of a string, or the decimal text of a number; empty otherwise.
  std::string_view text() const;
  // As Json::as_f64.
  std::optional<double> as_f64() const;

  // The first member named `key` of an object; nothing for other kinds.
  std::optional<JsonView> find(std::string_view key) const;

  // Items of an array, members (key, value) of an object; empty for others.
  template <bool kMembers>
  class Range;
  using Items = Range<false>;
  using Members = Range<true>;
  Items items() const;
  Members members() const;
  std::size_t size() const { return JsonTape::laid_out_container(node()) ? node().length : 0; }

  // A Json tree holding this value (a raw value read in full).
  Json to_json() const;
  // Compact text, as Json::dump_to writes the same value.
  void dump_to(std::string& out) const;

 private:
  const JsonTape::Node& node() const { return tape_->nodes_[index_]; }
  Json::Type raw_type() const;
  // The index just past this value and its descendants.
  std::uint32_t next() const { return JsonTape::next(tape_->nodes_, index_); }

  const JsonTape* tape_;
  std::uint32_t index_;
};

// The items of an array (kMembers false: JsonView each) or the members of an
// object (kMembers true: key and value each), in document order.
template <bool kMembers>
class JsonView::Range {
 public:
  class iterator {
   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = std::conditional_t<kMembers, std::pair<std::string_view, JsonView>, JsonView>;
    using difference_type = std::ptrdiff_t;
    using pointer = void;
    using reference = value_type;
    iterator() = default;
    iterator(const JsonTape* tape, std::uint32_t index) : tape_(tape), index_(index) {}
    value_type operator*() const {
      if constexpr (kMembers) {
        return {JsonView(*tape_, index_).text(), JsonView(*tape_, index_ + 1)};
      } else {
        return JsonView(*tape_, index_);
      }
    }
    iterator& operator++() {
      // A member is its key followed by its value.
      index_ = JsonView(*tape_, index_ + (kMembers ? 1 : 0)).next();
      return *this;
    }
    iterator operator++(int) {
      iterator old = *this;
      ++*this;
      return old;
    }
    bool operator==(const iterator& o) const { return index_ == o.index_; }

   private:
    const JsonTape* tape_ = nullptr;
    std::uint32_t index_ = 0;
  };

  Range(const JsonTape* tape, std::uint32_t first, std::uint32_t end, std::size_t count)
      : tape_(tape), first_(first), end_(end), count_(count) {}
  iterator begin() const { return {tape_, first_}; }
  iterator end() const { return {tape_, end_}; }
  std::size_t size() const { return count_; }
  bool empty() const { return count_ == 0; }
  // Item i of an array (walks the items before it); i must be below size().
  JsonView operator[](std::size_t i) const
    requires(!kMembers)
  {
    auto it = begin();
    for (; i > 0; --i) ++it;
    return *it;
  }

 private:
  const JsonTape* tape_;
  std::uint32_t first_, end_;
  std::size_t count_;
};

inline JsonView JsonTape::root() const { return JsonView(*this, 0); }

// A JSON value kept read-only in compact form: its own text, and the tape
// over it (eight bytes per value, where a Json tree takes 40 or more) laid
// out when it is first read. Copies share both. The default document is null.
// Whether a text outlives everything read from it (text built into the
// program does): what is read from a lasting text may refer to it rather
// than copy it.
enum class TextLife { Passing, Lasting };

class JsonDocument {
 public:
  JsonDocument();
  // A copy of `value`; with a lasting text, a raw value's text is referred to,
  // not copied. Throws std::bad_alloc when memory runs out.
  explicit JsonDocument(const JsonView& value, TextLife life = TextLife::Passing);
  explicit JsonDocument(const Json& value);

  // The value; its tape is laid out on the first call (from any thread).
  JsonView root() const;

 private:
  struct Data {
    std::string owned;      // the text, unless it lasts elsewhere
    std::string_view text;
    mutable std::once_flag laid_out;
    mutable JsonTape tape;
  };
  std::shared_ptr<const Data> data_;
};

}  // namespace vo
